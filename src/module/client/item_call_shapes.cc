/*
 * Holds the JSON tables of the item call shapes that are not templates; those of the templates
 * stand in the header, where each instantiation can see them.
 */
#include "src/module/client/item_call_shapes.h"

#include "src/module/client/api_fields.h"

namespace zettrapad {

// Defines JsonFields for one type. D names that type inside the entries, and the static table is
// built once, on the first call. |image_folder| gets no entry in ChunkContentBody's table, which
// keeps it out of the request.
#define ZP_ITEM_TABLE(Type, ...)                                           \
  const JsonTable<Type>& Type::JsonFields() {                              \
    using D = Type;                                                        \
    static const JsonTable<D> table = JsonTable<D>::Strict({__VA_ARGS__}); \
    return table;                                                          \
  }

ZP_ITEM_TABLE(ChunkPriorityBody, jf::Text<&D::chunk_id>(u"chunk_id"),
              jf::Text<&D::priority>(u"priority"))
ZP_ITEM_TABLE(ChunkContentBody, jf::Text<&D::chunk_id>(u"chunk_id"),
              jf::Text<&D::content>(u"content"))
ZP_ITEM_TABLE(TeamChunkNotifyUsersRequest, jf::Text<&D::team_id>(u"team_id"),
              jf::Text<&D::chunk_id>(u"chunk_id"),
              jf::Text<&D::notify_user_ids>(u"notify_user_ids"))
ZP_ITEM_TABLE(ChunkTopEntry, jf::Text<&D::chunk_id>(u"chunk_id"), jf::Text<&D::top>(u"top"),
              jf::Int<&D::top_at>(u"top_at"))
ZP_ITEM_TABLE(ChunkTopSortEntry, (jf::BaseFields<D, ChunkTopEntry>()), jf::Int<&D::sort>(u"sort"))
ZP_ITEM_TABLE(ChunkSortEntry, jf::Text<&D::chunk_id>(u"chunk_id"), jf::Int<&D::sort>(u"sort"))
ZP_ITEM_TABLE(ChunksDeleteBody, jf::IdArray<&D::chunk_ids>(u"chunks", u"chunk_id"))

#undef ZP_ITEM_TABLE

}  // namespace zettrapad
