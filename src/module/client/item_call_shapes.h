// The requests and responses of the remind, time-axis and to-do note calls,
// one template per shape over the side and the kind (each kind's records come
// from ItemKindRecords). The team form of a personal body is TeamBody<...>
// ("team_id" first). Each call's own request and response names
// (PostTeamRemindNoteCreateRequest ...) are aliases of these (item_calls.h).
//
// |image_folder| (never sent) is where the account's note images are kept,
// ending in '/'; the calls that upload or download item images read it.
//
// Thread: any; plain values.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "src/module/client/common_note_records.h"
#include "src/module/client/folder_records.h"
#include "src/module/client/item_note_records.h"
#include "src/module/client/item_records.h"
#include "src/module/client/note_call_shapes.h"

namespace zettrapad {

// The item records a kind's calls carry. Create<Side> is the whole item with
// its creation time (the team's "AllInfo", the personal "CreateAllInfo"),
// Whole<Side> the whole item a change sends, TeamModify what the team's item
// change sends, Info<Side> the item as the service answers it.
template <class Kind>
struct ItemKindRecords;

template <>
struct ItemKindRecords<RemindKind> {
  template <class Side>
  using Create = RemindItemCreateInfo<Side>;
  template <class Side>
  using Whole = RemindItemSortInfo<Side>;
  using TeamModify = RemindItemContentInfo<TeamSide>;
  template <class Side>
  using Info = RemindItemInfo<Side>;
};

template <>
struct ItemKindRecords<TimeAxisKind> {
  template <class Side>
  using Create = TimeAxisItemCreateInfo<Side>;
  template <class Side>
  using Whole = TimeAxisItemPriorityInfo<Side>;
  using TeamModify = TimeAxisItemPriorityInfo<TeamSide>;
  template <class Side>
  using Info = TimeAxisItemInfo<Side>;
};

template <>
struct ItemKindRecords<TodoKind> {
  template <class Side>
  using Create = std::conditional_t<Side::kTeam, TodoItemAllInfo<TeamSide>, TodoUserItemCreateInfo>;
  template <class Side>
  using Whole = TodoItemAllInfo<Side>;
  using TeamModify = TodoItemAllInfo<TeamSide>;
  template <class Side>
  using Info = TodoItemChunkInfo<Side>;
};

template <class Kind, class Side>
using ItemCreate = typename ItemKindRecords<Kind>::template Create<Side>;
template <class Kind, class Side>
using ItemInfo = typename ItemKindRecords<Kind>::template Info<Side>;

// The note record a side creates with: the team's always carries "create_at".
template <class Kind, class Side>
using ItemNoteCreate =
    std::conditional_t<Side::kTeam, TeamItemNoteInfo<Kind>, WithCreateAt<UserItemNoteInfo<Kind>>>;

// A team form, or the personal body itself.
template <class Side, class Personal>
using SideBody = std::conditional_t<Side::kTeam, TeamBody<Personal>, Personal>;

#define ZP_ITEM_SHAPE(Type)                   \
  static const JsonTable<Type>& JsonFields(); \
  bool operator==(const Type&) const = default

// ---- Lists ----

// A page of items ("chunks"), as NotesPageResponse for notes; the team lists
// read "team_id" too.
template <class Item, bool kTeam>
class ChunksPageResponse : public ApiDataResponse<ChunksPageResponse<Item, kTeam>> {
 public:
  int64_t limit = 0;
  std::u16string cursor;
  std::u16string next_cursor;
  std::u16string more;     // "on" while pages follow
  std::u16string team_id;  // team side only
  std::vector<Item> chunks;
  ZP_ITEM_SHAPE(ChunksPageResponse);
};

// Items changed since a time, deleted ones included ("delete_at" not 0).
template <class Item, bool kTeam>
class RecentChunksResponse : public ApiDataResponse<RecentChunksResponse<Item, kTeam>> {
 public:
  int64_t limit = 0;
  int64_t update_at = 0;
  int64_t next_update_at = 0;
  std::u16string more;
  std::u16string team_id;  // team side only
  std::vector<Item> chunks;
  ZP_ITEM_SHAPE(RecentChunksResponse);
};

// ---- Note calls ----

// A note with its items: the note's keys at the root, "folder" only with
// |has_folder|, then "chunks" (always).
template <class Kind, class Side>
class ItemNoteCreateRequest : public ApiBodyRequest<ItemNoteCreateRequest<Kind, Side>> {
 public:
  ItemNoteCreate<Kind, Side> note;
  bool has_folder = false;
  APIRequestFolderInfo folder;
  std::vector<ItemCreate<Kind, Side>> chunks;
  std::u16string image_folder;
  ZP_ITEM_SHAPE(ItemNoteCreateRequest);
};

// A copy into a team, from a personal or a team note: "team_id" (the receiving
// team), the note's keys, "chunks", then "to_folder" only with |has_to_folder|.
template <class Kind>
class ItemNoteCopyToTeamRequest : public ApiBodyRequest<ItemNoteCopyToTeamRequest<Kind>> {
 public:
  std::u16string team_id;
  TeamItemNoteInfo<Kind> note;
  std::vector<ItemCreate<Kind, TeamSide>> chunks;
  bool has_to_folder = false;
  APIRequestFolderInfo to_folder;
  std::u16string image_folder;
  ZP_ITEM_SHAPE(ItemNoteCopyToTeamRequest);
};

// {"team_note": {"team_id", "note_id"}, "user_note": {the note's keys, "chunks"}}
template <class Kind>
class ItemNoteToPrivateRequest : public ApiBodyRequest<ItemNoteToPrivateRequest<Kind>> {
 public:
  std::u16string team_id;
  std::u16string note_id;
  ItemNoteCreate<Kind, UserSide> user_note;
  std::vector<ItemCreate<Kind, UserSide>> chunks;
  ZP_ITEM_SHAPE(ItemNoteToPrivateRequest);
};

// "note_id", then the items restored with it ("chunks", always).
template <class Kind, class Side>
class ItemNoteRecoverBody : public ApiBodyRequest<ItemNoteRecoverBody<Kind, Side>> {
 public:
  std::u16string note_id;
  std::vector<ItemCreate<Kind, Side>> chunks;
  std::u16string image_folder;
  ZP_ITEM_SHAPE(ItemNoteRecoverBody);
};
template <class Kind, class Side>
using ItemNoteRecoverRequest = SideBody<Side, ItemNoteRecoverBody<Kind, Side>>;

// {"team_id", "opcs": {"notes": [...]}}
template <class Kind>
class ItemNotesOpcsRequest : public ApiBodyRequest<ItemNotesOpcsRequest<Kind>> {
 public:
  std::u16string team_id;
  std::vector<WithLocalNoteAndTeamFolder<TeamItemNoteInfo<Kind>>> notes;
  ZP_ITEM_SHAPE(ItemNotesOpcsRequest);
};

// The note's keys with "folder_id" and "note_id" at the root; "new_chunks"
// (with local ids), "update_chunks" (with remote ids), "delete_chunks"
// ([{"chunk_id"}]), all three always.
template <class Kind>
class ItemNoteFullModifyRequest : public ApiBodyRequest<ItemNoteFullModifyRequest<Kind>> {
 public:
  WithFolderAndNoteId<UserItemNoteInfo<Kind>> note;
  std::vector<WithLocalChunkId<ItemCreate<Kind, UserSide>>> new_chunks;
  std::vector<WithChunkId<typename ItemKindRecords<Kind>::template Whole<UserSide>>> update_chunks;
  std::vector<std::u16string> delete_chunks;  // remote item ids
  std::u16string image_folder;
  ZP_ITEM_SHAPE(ItemNoteFullModifyRequest);
};

// Folders, notes and items the service does not have yet, each with its local id;
// a child names its parent by remote id or by the local id of a parent created here.
template <class Kind>
class ItemDatasRecursiveCreateRequest
    : public ApiBodyRequest<ItemDatasRecursiveCreateRequest<Kind>> {
 public:
  std::vector<APIRequestCreateUserFolderWithLocalId> folders;
  std::vector<WithLocalNoteAndFolderPair<ItemNoteCreate<Kind, UserSide>>> notes;
  std::vector<WithLocalChunkAndNotePair<ItemCreate<Kind, UserSide>>> chunks;
  std::u16string image_folder;
  ZP_ITEM_SHAPE(ItemDatasRecursiveCreateRequest);
};

// {"note": {...}}.
template <class Note>
class ItemNoteResponse : public ApiDataResponse<ItemNoteResponse<Note>> {
 public:
  Note note;
  ZP_ITEM_SHAPE(ItemNoteResponse);
};

// {"note": {the note's keys, "chunks": [...]}}: the items inside the note.
template <class Kind, class Side>
class ItemNoteWithChunksResponse : public ApiDataResponse<ItemNoteWithChunksResponse<Kind, Side>> {
 public:
  ItemNoteInfo<Side, Kind> note;
  std::vector<ItemInfo<Kind, Side>> chunks;
  ZP_ITEM_SHAPE(ItemNoteWithChunksResponse);
};

// "team_id" (team answers that carry it), "note_id", "chunks".
template <class Kind, class Side, bool kReadsTeam>
class ItemNoteRecoverResponse
    : public ApiDataResponse<ItemNoteRecoverResponse<Kind, Side, kReadsTeam>> {
 public:
  std::u16string team_id;
  std::u16string note_id;
  std::vector<ItemInfo<Kind, Side>> chunks;
  ZP_ITEM_SHAPE(ItemNoteRecoverResponse);
};

template <class Note>
class ItemNotesWithLocalIdResponse : public ApiDataResponse<ItemNotesWithLocalIdResponse<Note>> {
 public:
  std::vector<WithLocalNoteId<Note>> notes;
  ZP_ITEM_SHAPE(ItemNotesWithLocalIdResponse);
};

template <class Kind>
class ItemDatasRecursiveCreateResponse
    : public ApiDataResponse<ItemDatasRecursiveCreateResponse<Kind>> {
 public:
  std::vector<APIResponseUserFolderInfoWithLocalId> folders;
  std::vector<WithLocalNoteId<ItemNoteInfo<UserSide, Kind>>> notes;
  std::vector<WithLocalChunkId<ItemInfo<Kind, UserSide>>> chunks;
  ZP_ITEM_SHAPE(ItemDatasRecursiveCreateResponse);
};

// ---- Item calls ----

// The team's item create: "team_id", "note_id", then the item's keys.
template <class Kind>
class ItemChunkCreateRequest : public ApiBodyRequest<ItemChunkCreateRequest<Kind>> {
 public:
  std::u16string team_id;
  std::u16string note_id;
  ItemCreate<Kind, TeamSide> chunk;
  std::u16string image_folder;
  ZP_ITEM_SHAPE(ItemChunkCreateRequest);
};

// "chunk_id", then |chunk|'s keys (a whole item, its reminder, or its repeat
// and notification part).
template <class Record>
class ChunkIdAndRecordBody : public ApiBodyRequest<ChunkIdAndRecordBody<Record>> {
 public:
  std::u16string chunk_id;
  Record chunk;
  std::u16string image_folder;
  ZP_ITEM_SHAPE(ChunkIdAndRecordBody);
};

// The personal whole-item change: the item's keys, "chunk_id" last.
template <class Record>
class WholeChunkBody : public ApiBodyRequest<WholeChunkBody<Record>> {
 public:
  WithChunkId<Record> chunk;
  std::u16string image_folder;
  ZP_ITEM_SHAPE(WholeChunkBody);
};

class ChunkPriorityBody : public ApiBodyRequest<ChunkPriorityBody> {
 public:
  std::u16string chunk_id;
  std::u16string priority;  // "ui", "nui", "uni", "nuni"
  ZP_ITEM_SHAPE(ChunkPriorityBody);
};

class ChunkContentBody : public ApiBodyRequest<ChunkContentBody> {
 public:
  std::u16string chunk_id;
  std::u16string content;
  std::u16string image_folder;
  ZP_ITEM_SHAPE(ChunkContentBody);
};

class TeamChunkNotifyUsersRequest : public ApiBodyRequest<TeamChunkNotifyUsersRequest> {
 public:
  std::u16string team_id;
  std::u16string chunk_id;
  std::u16string notify_user_ids;  // "", "all" or ids joined by ","
  ZP_ITEM_SHAPE(TeamChunkNotifyUsersRequest);
};

// Entries of the batch pin and order changes; the callers set top "on" when
// top_at > 0.
struct ChunkTopEntry {
  std::u16string chunk_id;
  std::u16string top;
  int64_t top_at = 0;
  ZP_ITEM_SHAPE(ChunkTopEntry);
};
struct ChunkTopSortEntry : ChunkTopEntry {
  int64_t sort = 0;
  ZP_ITEM_SHAPE(ChunkTopSortEntry);
};
struct ChunkSortEntry {
  std::u16string chunk_id;
  int64_t sort = 0;
  ZP_ITEM_SHAPE(ChunkSortEntry);
};

// {"chunks": [...]}, always.
template <class Entry>
class ChunksEntriesBody : public ApiBodyRequest<ChunksEntriesBody<Entry>> {
 public:
  std::vector<Entry> chunks;
  ZP_ITEM_SHAPE(ChunksEntriesBody);
};

// {"chunks": [{"chunk_id": id}, ...]}, always.
class ChunksDeleteBody : public ApiBodyRequest<ChunksDeleteBody> {
 public:
  std::vector<std::u16string> chunk_ids;
  ZP_ITEM_SHAPE(ChunksDeleteBody);
};

// Items leave their note ("from_chunks", by remote id) and are created in a team
// note ("to_chunks"); the team form names the team they leave first.
template <class Kind, class Side>
class ItemChunksMoveToTeamRequest : public ApiBodyRequest<ItemChunksMoveToTeamRequest<Kind, Side>> {
 public:
  std::u16string from_team_id;  // team side only
  std::vector<std::u16string> from_chunk_ids;
  std::u16string to_team_id;
  std::u16string to_note_id;
  std::vector<ItemCreate<Kind, TeamSide>> to_chunks;
  std::u16string image_folder;
  ZP_ITEM_SHAPE(ItemChunksMoveToTeamRequest);
};

// {"team_id", "opcs": {"chunks": [...]}}
template <class Kind>
class ItemChunksOpcsRequest : public ApiBodyRequest<ItemChunksOpcsRequest<Kind>> {
 public:
  std::u16string team_id;
  std::vector<WithLocalChunkAndNoteId<ItemCreate<Kind, TeamSide>>> chunks;
  std::u16string image_folder;
  ZP_ITEM_SHAPE(ItemChunksOpcsRequest);
};

// Personal items created in notes the service has: {"chunks": [...]}.
template <class Kind>
class ItemChunksCreateRequest : public ApiBodyRequest<ItemChunksCreateRequest<Kind>> {
 public:
  std::vector<WithLocalChunkAndNoteId<ItemCreate<Kind, UserSide>>> chunks;
  std::u16string image_folder;
  ZP_ITEM_SHAPE(ItemChunksCreateRequest);
};

// A to-do item done: "chunk_id" (after "team_id" on the team side), then only
// what its flags ask for. The sides order the optional keys differently: the
// team's "constant_at" before "create_at", the personal one after; "doer_username"
// before "doer_nickname" on both. "done_chunks" (the items the completion
// creates): always on the team side, only when there are any on the personal.
template <class Side>
class TodoChunkDoRequest : public ApiBodyRequest<TodoChunkDoRequest<Side>> {
 public:
  std::u16string team_id;  // team side only
  std::u16string chunk_id;
  bool has_do_info = false;
  std::u16string done;
  std::u16string closed;
  int64_t done_at = 0;
  std::u16string doer_id;
  std::u16string doer_nickname;
  std::u16string doer_username;
  bool has_constant_at = false;
  std::u16string constant_at;
  bool has_create_at = false;
  int64_t create_at = 0;
  std::vector<ItemCreate<TodoKind, Side>> done_chunks;
  std::u16string image_folder;
  ZP_ITEM_SHAPE(TodoChunkDoRequest);
};

// Undone: all keys always, "sort" among them; the personal form carries "done_at".
template <class Side>
class TodoChunkUnDoneRequest : public ApiBodyRequest<TodoChunkUnDoneRequest<Side>> {
 public:
  std::u16string team_id;  // team side only
  std::u16string chunk_id;
  std::u16string done;
  std::u16string closed;
  int64_t done_at = 0;  // personal side only
  int64_t sort = 0;
  ZP_ITEM_SHAPE(TodoChunkUnDoneRequest);
};

// {"chunk": {...}}
template <class Item>
class ChunkResponse : public ApiDataResponse<ChunkResponse<Item>> {
 public:
  Item chunk;
  ZP_ITEM_SHAPE(ChunkResponse);
};

// {"chunks": [...]}
template <class Item>
class ChunksResponse : public ApiDataResponse<ChunksResponse<Item>> {
 public:
  std::vector<Item> chunks;
  ZP_ITEM_SHAPE(ChunksResponse);
};

// The item a done or undone names, as the service holds it now, and the items
// the completion created ("done_chunks", may be []).
template <class Side>
class TodoChunkDoResponse : public ApiDataResponse<TodoChunkDoResponse<Side>> {
 public:
  TodoItemChunkInfo<Side> origin_chunk;
  std::vector<TodoItemChunkInfo<Side>> done_chunks;
  ZP_ITEM_SHAPE(TodoChunkDoResponse);
};

#undef ZP_ITEM_SHAPE

// ---- Tables ----

#define ZP_ITEM_TABLE(Template, Type, ...)                                 \
  Template const JsonTable<Type>& Type::JsonFields() {                     \
    using D = Type;                                                        \
    static const JsonTable<D> table = JsonTable<D>::Strict({__VA_ARGS__}); \
    return table;                                                          \
  }
#define ZP_COMMA ,

namespace item_calls_internal {
template <class D, bool kTeam, auto Member>
JsonField<D> OnTeamSide(std::u16string_view key) {
  return kTeam ? jf::Text<Member>(key) : jf::Nothing<D>();
}
}  // namespace item_calls_internal

ZP_ITEM_TABLE(template <class Item ZP_COMMA bool kTeam>, ChunksPageResponse<Item ZP_COMMA kTeam>,
              jf::Int<&D::limit>(u"limit"), jf::Text<&D::cursor>(u"cursor"),
              jf::Text<&D::next_cursor>(u"next_cursor"), jf::Text<&D::more>(u"more"),
              (item_calls_internal::OnTeamSide<D, kTeam, &D::team_id>(u"team_id")),
              jf::Array<&D::chunks>(u"chunks", JsonElements::kStopAtBad))
ZP_ITEM_TABLE(template <class Item ZP_COMMA bool kTeam>, RecentChunksResponse<Item ZP_COMMA kTeam>,
              jf::Int<&D::limit>(u"limit"), jf::Int<&D::update_at>(u"update_at"),
              jf::Int<&D::next_update_at>(u"next_update_at"), jf::Text<&D::more>(u"more"),
              (item_calls_internal::OnTeamSide<D, kTeam, &D::team_id>(u"team_id")),
              jf::Array<&D::chunks>(u"chunks", JsonElements::kStopAtBad))
ZP_ITEM_TABLE(template <class Kind ZP_COMMA class Side>, ItemNoteCreateRequest<Kind ZP_COMMA Side>,
              jf::Flat<&D::note>(),
              jf::Object<&D::folder>(u"folder").template SetsFlag<&D::has_folder>(),
              jf::Array<&D::chunks>(u"chunks", JsonElements::kStopAtBad))
ZP_ITEM_TABLE(template <class Kind>, ItemNoteCopyToTeamRequest<Kind>,
              jf::Text<&D::team_id>(u"team_id"), jf::Flat<&D::note>(),
              jf::Array<&D::chunks>(u"chunks", JsonElements::kStopAtBad),
              jf::Object<&D::to_folder>(u"to_folder").template SetsFlag<&D::has_to_folder>())
ZP_ITEM_TABLE(template <class Kind>, ItemNoteToPrivateRequest<Kind>,
              jf::Group<D>(u"team_note",
                           {jf::Text<&D::team_id>(u"team_id"), jf::Text<&D::note_id>(u"note_id")}),
              jf::Group<D>(u"user_note",
                           {jf::Flat<&D::user_note>(),
                            jf::Array<&D::chunks>(u"chunks", JsonElements::kStopAtBad)}))
ZP_ITEM_TABLE(template <class Kind ZP_COMMA class Side>, ItemNoteRecoverBody<Kind ZP_COMMA Side>,
              jf::Text<&D::note_id>(u"note_id"),
              jf::Array<&D::chunks>(u"chunks", JsonElements::kStopAtBad))
ZP_ITEM_TABLE(template <class Kind>, ItemNotesOpcsRequest<Kind>, jf::Text<&D::team_id>(u"team_id"),
              jf::Group<D>(u"opcs", {jf::Array<&D::notes>(u"notes", JsonElements::kStopAtBad)}))
ZP_ITEM_TABLE(template <class Kind>, ItemNoteFullModifyRequest<Kind>, jf::Flat<&D::note>(),
              jf::Array<&D::new_chunks>(u"new_chunks", JsonElements::kStopAtBad),
              jf::Array<&D::update_chunks>(u"update_chunks", JsonElements::kStopAtBad),
              jf::IdArray<&D::delete_chunks>(u"delete_chunks", u"chunk_id"))
ZP_ITEM_TABLE(template <class Kind>, ItemDatasRecursiveCreateRequest<Kind>,
              jf::Array<&D::folders>(u"folders", JsonElements::kStopAtBad),
              jf::Array<&D::notes>(u"notes", JsonElements::kStopAtBad),
              jf::Array<&D::chunks>(u"chunks", JsonElements::kStopAtBad))
ZP_ITEM_TABLE(template <class Note>, ItemNoteResponse<Note>, jf::Object<&D::note>(u"note"))
ZP_ITEM_TABLE(template <class Kind ZP_COMMA class Side>,
              ItemNoteWithChunksResponse<Kind ZP_COMMA Side>,
              jf::Group<D>(u"note", {jf::Flat<&D::note>(),
                                     jf::Array<&D::chunks>(u"chunks", JsonElements::kStopAtBad)}))
ZP_ITEM_TABLE(template <class Kind ZP_COMMA class Side ZP_COMMA bool kReadsTeam>,
              ItemNoteRecoverResponse<Kind ZP_COMMA Side ZP_COMMA kReadsTeam>,
              (item_calls_internal::OnTeamSide<D, kReadsTeam, &D::team_id>(u"team_id")),
              jf::Text<&D::note_id>(u"note_id"),
              jf::Array<&D::chunks>(u"chunks", JsonElements::kStopAtBad))
ZP_ITEM_TABLE(template <class Note>, ItemNotesWithLocalIdResponse<Note>,
              jf::Array<&D::notes>(u"notes", JsonElements::kStopAtBad))
ZP_ITEM_TABLE(template <class Kind>, ItemDatasRecursiveCreateResponse<Kind>,
              jf::Array<&D::folders>(u"folders", JsonElements::kStopAtBad),
              jf::Array<&D::notes>(u"notes", JsonElements::kStopAtBad),
              jf::Array<&D::chunks>(u"chunks", JsonElements::kStopAtBad))
ZP_ITEM_TABLE(template <class Kind>, ItemChunkCreateRequest<Kind>,
              jf::Text<&D::team_id>(u"team_id"), jf::Text<&D::note_id>(u"note_id"),
              jf::Flat<&D::chunk>())
ZP_ITEM_TABLE(template <class Record>, ChunkIdAndRecordBody<Record>,
              jf::Text<&D::chunk_id>(u"chunk_id"), jf::Flat<&D::chunk>())
ZP_ITEM_TABLE(template <class Record>, WholeChunkBody<Record>, jf::Flat<&D::chunk>())
ZP_ITEM_TABLE(template <class Entry>, ChunksEntriesBody<Entry>,
              jf::Array<&D::chunks>(u"chunks", JsonElements::kStopAtBad))
ZP_ITEM_TABLE(template <class Kind ZP_COMMA class Side>,
              ItemChunksMoveToTeamRequest<Kind ZP_COMMA Side>,
              (item_calls_internal::OnTeamSide<D, Side::kTeam, &D::from_team_id>(u"from_team_id")),
              jf::IdArray<&D::from_chunk_ids>(u"from_chunks", u"chunk_id"),
              jf::Text<&D::to_team_id>(u"to_team_id"), jf::Text<&D::to_note_id>(u"to_note_id"),
              jf::Array<&D::to_chunks>(u"to_chunks", JsonElements::kStopAtBad))
ZP_ITEM_TABLE(template <class Kind>, ItemChunksOpcsRequest<Kind>, jf::Text<&D::team_id>(u"team_id"),
              jf::Group<D>(u"opcs", {jf::Array<&D::chunks>(u"chunks", JsonElements::kStopAtBad)}))
ZP_ITEM_TABLE(template <class Kind>, ItemChunksCreateRequest<Kind>,
              jf::Array<&D::chunks>(u"chunks", JsonElements::kStopAtBad))
ZP_ITEM_TABLE(template <class Item>, ChunkResponse<Item>, jf::Object<&D::chunk>(u"chunk"))
ZP_ITEM_TABLE(template <class Item>, ChunksResponse<Item>,
              jf::Array<&D::chunks>(u"chunks", JsonElements::kStopAtBad))
ZP_ITEM_TABLE(template <class Side>, TodoChunkDoResponse<Side>,
              jf::Object<&D::origin_chunk>(u"origin_chunk"),
              jf::Array<&D::done_chunks>(u"done_chunks", JsonElements::kStopAtBad))
ZP_ITEM_TABLE(template <class Side>, TodoChunkUnDoneRequest<Side>,
              (item_calls_internal::OnTeamSide<D, Side::kTeam, &D::team_id>(u"team_id")),
              jf::Text<&D::chunk_id>(u"chunk_id"), jf::Text<&D::done>(u"done"),
              jf::Text<&D::closed>(u"closed"),
              Side::kTeam ? jf::Nothing<D>() : jf::Int<&D::done_at>(u"done_at"),
              jf::Int<&D::sort>(u"sort"))

template <class Side>
const JsonTable<TodoChunkDoRequest<Side>>& TodoChunkDoRequest<Side>::JsonFields() {
  using D = TodoChunkDoRequest<Side>;
  auto constant_at = [] {
    return jf::Text<&D::constant_at>(u"constant_at").template When<&D::has_constant_at>();
  };
  auto create_at = [] {
    return jf::Int<&D::create_at>(u"create_at").template When<&D::has_create_at>();
  };
  static const JsonTable<D> table = JsonTable<D>::Strict({
      item_calls_internal::OnTeamSide<D, Side::kTeam, &D::team_id>(u"team_id"),
      jf::Text<&D::chunk_id>(u"chunk_id"),
      jf::Text<&D::done>(u"done").template When<&D::has_do_info>(),
      jf::Text<&D::closed>(u"closed").template When<&D::has_do_info>(),
      jf::Int<&D::done_at>(u"done_at").template When<&D::has_do_info>(),
      jf::Text<&D::doer_id>(u"doer_id").template When<&D::has_do_info>(),
      jf::Text<&D::doer_username>(u"doer_username").template When<&D::has_do_info>(),
      jf::Text<&D::doer_nickname>(u"doer_nickname").template When<&D::has_do_info>(),
      Side::kTeam ? constant_at() : create_at(),
      Side::kTeam ? create_at() : constant_at(),
      // The team side always sends the list, [] when the completion leaves no copy.
      Side::kTeam ? jf::Array<&D::done_chunks>(u"done_chunks", JsonElements::kStopAtBad)
                  : jf::ArrayIfAny<&D::done_chunks>(u"done_chunks", JsonElements::kStopAtBad),
  });
  return table;
}

#undef ZP_COMMA
#undef ZP_ITEM_TABLE

}  // namespace zettrapad
