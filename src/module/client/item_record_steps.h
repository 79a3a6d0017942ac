// What the wire records of remind, time-axis and to-do notes and items are made
// of: the sides (a personal record names its owner "user_id", a team record
// "team_id" and carries the team-only members), the kind tags, and the steps a
// record adds to the record it extends. A step is a template over its base: its
// table is the base's table followed by its own keys, so every form of a record
// writes and reads its base's keys first.
//
// Thread: any; plain values.
#pragma once

#include <cstdint>
#include <string>

#include "src/module/client/api_fields.h"
#include "src/module/db/records/json_fields.h"

namespace zettrapad {

// A part a side leaves out: no members, no keys. The tag keeps two empty parts
// of one record distinct bases.
template <int Tag>
struct NoItemMembers {
  static const JsonTable<NoItemMembers>& JsonFields() {
    static const JsonTable<NoItemMembers> table(JsonRule::kGate,
                                                std::initializer_list<JsonField<NoItemMembers>>{});
    return table;
  }
  bool operator==(const NoItemMembers&) const = default;
};

struct UserOwned {
  std::u16string user_id;
  ZP_JSON_SHAPE(UserOwned);
};
struct TeamOwned {
  std::u16string team_id;
  ZP_JSON_SHAPE(TeamOwned);
};
struct NotePrivacy {
  std::u16string privacy;  // "on" or "off"
  ZP_JSON_SHAPE(NotePrivacy);
};
// The members a team remind or time-axis item adds to its reminder.
struct TeamRemindUsers {
  std::u16string remind_user_ids;
  ZP_JSON_SHAPE(TeamRemindUsers);
};
// A team to-do item's assignment: "" nobody, "all", or user ids joined by ",";
// the per-assignee progress as the compact text of an assignment record.
struct TeamTodoAssignees {
  std::u16string notify_user_ids;
  std::u16string over_user_ids;
  std::u16string assignment_extra_data;
  ZP_JSON_SHAPE(TeamTodoAssignees);
};

struct UserSide {
  static constexpr bool kTeam = false;
  using Owner = UserOwned;
  using Privacy = NotePrivacy;
  using RemindUsers = NoItemMembers<1>;
  using Assignees = NoItemMembers<2>;
};
struct TeamSide {
  static constexpr bool kTeam = true;
  using Owner = TeamOwned;
  using Privacy = NoItemMembers<3>;
  using RemindUsers = TeamRemindUsers;
  using Assignees = TeamTodoAssignees;
};

// Kinds only tell the records apart as types; no key depends on them.
struct RemindKind {};
struct TimeAxisKind {};
struct TodoKind {};

namespace jf {

// No key at all (the side that leaves a part out).
template <class T>
JsonField<T> Nothing() {
  return Splice<T>({});
}

}  // namespace jf

// Declares a step: a template over its base that adds |members| and whose
// table is the base's followed by |fields| (entries over D, the step itself).
#define ZP_ITEM_RECORD_STEP(Name, members, ...)                                         \
  template <class Base>                                                                 \
  struct Name : Base {                                                                  \
    members;                                                                            \
    static const ::zettrapad::JsonTable<Name>& JsonFields() {                           \
      using D = Name;                                                                   \
      static const ::zettrapad::JsonTable<D> table = ::zettrapad::JsonTable<D>::Strict( \
          {::zettrapad::jf::BaseFields<D, Base>(), __VA_ARGS__});                       \
      return table;                                                                     \
    }                                                                                   \
    bool operator==(const Name&) const = default;                                       \
  }

// "create_at" after the base's keys.
ZP_ITEM_RECORD_STEP(WithCreateAt, int64_t create_at = 0, jf::Int<&D::create_at>(u"create_at"));
// Deleted records in the recent lists: "delete_at" (0 for a live one).
ZP_ITEM_RECORD_STEP(WithDeleteAt, int64_t delete_at = 0, jf::Int<&D::delete_at>(u"delete_at"));
// The local id a created item was sent with, answered back for pairing.
ZP_ITEM_RECORD_STEP(WithLocalChunkId, std::u16string local_chunk_id,
                    jf::Text<&D::local_chunk_id>(u"local_chunk_id"));
ZP_ITEM_RECORD_STEP(WithLocalNoteId, std::u16string local_note_id,
                    jf::Text<&D::local_note_id>(u"local_note_id"));
// The item's remote id last (the changed items of a full modification).
ZP_ITEM_RECORD_STEP(WithChunkId, std::u16string chunk_id, jf::Text<&D::chunk_id>(u"chunk_id"));
// An item created in a note the service has: its local id and the note's remote id.
ZP_ITEM_RECORD_STEP(WithLocalChunkAndNoteId, std::u16string local_chunk_id;
                    std::u16string note_id, jf::Text<&D::local_chunk_id>(u"local_chunk_id"),
                    jf::Text<&D::note_id>(u"note_id"));
// An item of a recursive creation: its note by remote id when the note has one,
// else by the local id of the note created by the same request.
ZP_ITEM_RECORD_STEP(WithLocalChunkAndNotePair, std::u16string local_chunk_id;
                    std::u16string local_note_id; bool note_by_remote_id = false;
                    std::u16string note_id, jf::Text<&D::local_chunk_id>(u"local_chunk_id"),
                    (jf::IdPair<&D::note_by_remote_id, &D::note_id, &D::local_note_id>(
                        u"note_id", u"local_note_id")));

}  // namespace zettrapad
