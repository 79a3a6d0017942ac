// The note records of remind, time-axis and to-do notes: one template per shape
// and side, the kind a type tag only (no key depends on it; a time-axis note's
// reversed item order travels in none). The names the calls use are aliases,
// e.g. APIRequestCreateUserRemindNoteInfo.
//
// Requests write every key, "top" derived from top_at ("on" above 0); responses
// read every key, in order, strictly (a missing or mistyped key fails).
//
// Thread: any; plain values.
#pragma once

#include <cstdint>
#include <string>

#include "src/module/client/item_record_steps.h"
#include "src/module/db/records/note_fields.h"

namespace zettrapad {

template <class Kind>
struct UserItemNoteInfo : NoteLookData {
  std::u16string privacy;
  int64_t top_at = 0;
  int64_t fold_at = 0;
  static const JsonTable<UserItemNoteInfo>& JsonFields() {
    using D = UserItemNoteInfo;
    static const JsonTable<D> table = JsonTable<D>::Strict({
        NoteLookFields<D>(),
        jf::Text<&D::privacy>(u"privacy"),
        jf::TopFromTopAt<&D::top_at>(u"top"),
        jf::Int<&D::top_at>(u"top_at"),
        jf::Int<&D::fold_at>(u"fold_at"),
    });
    return table;
  }
  bool operator==(const UserItemNoteInfo&) const = default;
};

// Team notes have no privacy and always carry "create_at".
template <class Kind>
struct TeamItemNoteInfo : NoteLookData {
  int64_t top_at = 0;
  int64_t create_at = 0;
  int64_t fold_at = 0;
  static const JsonTable<TeamItemNoteInfo>& JsonFields() {
    using D = TeamItemNoteInfo;
    static const JsonTable<D> table = JsonTable<D>::Strict({
        NoteLookFields<D>(),
        jf::TopFromTopAt<&D::top_at>(u"top"),
        jf::Int<&D::top_at>(u"top_at"),
        jf::Int<&D::create_at>(u"create_at"),
        jf::Int<&D::fold_at>(u"fold_at"),
    });
    return table;
  }
  bool operator==(const TeamItemNoteInfo&) const = default;
};

// A note of a recursive creation: its folder by remote id when the folder has
// one (or the note lies at the top level), else by the local id of the folder
// created by the same request.
ZP_ITEM_RECORD_STEP(WithLocalNoteAndFolderPair, std::u16string local_note_id;
                    std::u16string local_folder_id; bool folder_by_remote_id = false;
                    std::u16string folder_id, jf::Text<&D::local_note_id>(u"local_note_id"),
                    (jf::IdPair<&D::folder_by_remote_id, &D::folder_id, &D::local_folder_id>(
                        u"folder_id", u"local_folder_id")));
// The note part of a full modification names the note and its folder.
ZP_ITEM_RECORD_STEP(WithFolderAndNoteId, std::u16string folder_id;
                    std::u16string note_id, jf::Text<&D::folder_id>(u"folder_id"),
                    jf::Text<&D::note_id>(u"note_id"));
// A team note of a batch creation; "parent_folder_id" is always "".
ZP_ITEM_RECORD_STEP(WithLocalNoteAndTeamFolder, std::u16string local_note_id;
                    std::u16string folder_id, jf::Text<&D::local_note_id>(u"local_note_id"),
                    jf::Text<&D::folder_id>(u"folder_id"),
                    jf::ConstText<D>(u"parent_folder_id", u""));

// A note as the service answers it; "team_id" in place of "user_id" and no
// "privacy" on the team side.
template <class Side, class Kind>
struct ItemNoteInfo : Side::Owner, Side::Privacy, NoteLookData {
  std::u16string parent_folder_id;
  std::u16string folder_id;
  int64_t fold_at = 0;
  std::u16string note_id;
  std::u16string note_type;
  std::u16string top;
  int64_t top_at = 0;
  int64_t create_at = 0;
  int64_t update_at = 0;
  static const JsonTable<ItemNoteInfo>& JsonFields() {
    using D = ItemNoteInfo;
    using L = NoteLookData;
    static const JsonTable<D> table = JsonTable<D>::Strict({
        jf::BaseFields<D, typename Side::Owner>(),
        jf::Text<&D::parent_folder_id>(u"parent_folder_id"),
        jf::Text<&D::folder_id>(u"folder_id"),
        jf::Int<&D::fold_at>(u"fold_at"),
        jf::Text<&D::note_id>(u"note_id"),
        jf::Text<&D::note_type>(u"note_type"),
        // The service answers "visibility" before "display".
        jf::BaseFields<D, L>(jf::Splice<L>({
            jf::Text<&L::title>(u"title"),
            jf::Text<&L::theme>(u"theme"),
            jf::Text<&L::custom_theme>(u"custom_theme"),
            jf::Int<&L::custom_bg_color>(u"custom_bg_color"),
            jf::Text<&L::custom_style>(u"custom_style"),
            jf::Text<&L::visibility>(u"visibility"),
            jf::Text<&L::display>(u"display"),
        })),
        jf::BaseFields<D, typename Side::Privacy>(),
        jf::Text<&D::top>(u"top"),
        jf::Int<&D::top_at>(u"top_at"),
        jf::Int<&D::create_at>(u"create_at"),
        jf::Int<&D::update_at>(u"update_at"),
    });
    return table;
  }
  bool operator==(const ItemNoteInfo&) const = default;
};

// The names the calls use, per kind ("Remind", "TimeAxis", "Todo").
using APIRequestUserRemindNoteInfo = UserItemNoteInfo<RemindKind>;
using APIRequestCreateUserRemindNoteInfo = WithCreateAt<UserItemNoteInfo<RemindKind>>;
using APIRequestCreateUserRemindNoteWithLocalId =
    WithLocalNoteAndFolderPair<APIRequestCreateUserRemindNoteInfo>;
using APIRequestModifyUserRemindNoteInfoForFullModifyNote =
    WithFolderAndNoteId<UserItemNoteInfo<RemindKind>>;
using APIRequestTeamRemindNoteInfo = TeamItemNoteInfo<RemindKind>;
using APIRequestCreateTeamRemindNoteWithLocalId =
    WithLocalNoteAndTeamFolder<TeamItemNoteInfo<RemindKind>>;
using APIResponseUserRemindNoteInfo = ItemNoteInfo<UserSide, RemindKind>;
using APIResponseUserRemindNoteExInfo = WithDeleteAt<ItemNoteInfo<UserSide, RemindKind>>;
using APIResponseUserRemindNoteInfoWithLocalId =
    WithLocalNoteId<ItemNoteInfo<UserSide, RemindKind>>;
using APIResponseTeamRemindNoteInfo = ItemNoteInfo<TeamSide, RemindKind>;
using APIResponseTeamRemindNoteExInfo = WithDeleteAt<ItemNoteInfo<TeamSide, RemindKind>>;
using APIResponseTeamRemindNoteInfoWithLocalId =
    WithLocalNoteId<ItemNoteInfo<TeamSide, RemindKind>>;
using APIRequestUserTimeAxisNoteInfo = UserItemNoteInfo<TimeAxisKind>;
using APIRequestCreateUserTimeAxisNoteInfo = WithCreateAt<UserItemNoteInfo<TimeAxisKind>>;
using APIRequestCreateUserTimeAxisNoteWithLocalId =
    WithLocalNoteAndFolderPair<APIRequestCreateUserTimeAxisNoteInfo>;
using APIRequestModifyUserTimeAxisNoteInfoForFullModifyNote =
    WithFolderAndNoteId<UserItemNoteInfo<TimeAxisKind>>;
using APIRequestTeamTimeAxisNoteInfo = TeamItemNoteInfo<TimeAxisKind>;
using APIRequestCreateTeamTimeAxisNoteWithLocalId =
    WithLocalNoteAndTeamFolder<TeamItemNoteInfo<TimeAxisKind>>;
using APIResponseUserTimeAxisNoteInfo = ItemNoteInfo<UserSide, TimeAxisKind>;
using APIResponseUserTimeAxisNoteExInfo = WithDeleteAt<ItemNoteInfo<UserSide, TimeAxisKind>>;
using APIResponseUserTimeAxisNoteInfoWithLocalId =
    WithLocalNoteId<ItemNoteInfo<UserSide, TimeAxisKind>>;
using APIResponseTeamTimeAxisNoteInfo = ItemNoteInfo<TeamSide, TimeAxisKind>;
using APIResponseTeamTimeAxisNoteExInfo = WithDeleteAt<ItemNoteInfo<TeamSide, TimeAxisKind>>;
using APIResponseTeamTimeAxisNoteInfoWithLocalId =
    WithLocalNoteId<ItemNoteInfo<TeamSide, TimeAxisKind>>;
using APIRequestUserTodoNoteInfo = UserItemNoteInfo<TodoKind>;
using APIRequestCreateUserTodoNoteInfo = WithCreateAt<UserItemNoteInfo<TodoKind>>;
using APIRequestCreateUserTodoNoteWithLocalId =
    WithLocalNoteAndFolderPair<APIRequestCreateUserTodoNoteInfo>;
using APIRequestModifyUserTodoNoteInfoForFullModifyNote =
    WithFolderAndNoteId<UserItemNoteInfo<TodoKind>>;
using APIRequestTeamTodoNoteInfo = TeamItemNoteInfo<TodoKind>;
using APIRequestCreateTeamTodoNoteWithLocalId =
    WithLocalNoteAndTeamFolder<TeamItemNoteInfo<TodoKind>>;
using APIResponseUserTodoNoteInfo = ItemNoteInfo<UserSide, TodoKind>;
using APIResponseUserTodoNoteExInfo = WithDeleteAt<ItemNoteInfo<UserSide, TodoKind>>;
using APIResponseUserTodoNoteInfoWithLocalId = WithLocalNoteId<ItemNoteInfo<UserSide, TodoKind>>;
using APIResponseTeamTodoNoteInfo = ItemNoteInfo<TeamSide, TodoKind>;
using APIResponseTeamTodoNoteExInfo = WithDeleteAt<ItemNoteInfo<TeamSide, TodoKind>>;
using APIResponseTeamTodoNoteInfoWithLocalId = WithLocalNoteId<ItemNoteInfo<TeamSide, TodoKind>>;

}  // namespace zettrapad
