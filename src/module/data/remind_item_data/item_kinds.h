// The two item kinds that the shared item reads (item_reads.h) work over.
#pragma once

#include "src/core/app_constants.h"
#include "src/core/view_records.h"
#include "src/module/data/remind_note_data/remind_note_data.h"
#include "src/module/data/timeaxis_note_data/timeaxis_note_data.h"
#include "src/module/db/data_db.h"

namespace zettrapad::item_kind {

struct RemindKind {
  using Common = RemindItemData::ItemCommonData;
  using Full = RemindItemData::ItemFullData;
  using UserRow = UserRemindItemRecord;
  using TeamRow = TeamRemindItemRecord;
  using ReminderPart = RemindItemRemindData;
  using TimesPart = ItemOrderTimesData;
  static const std::u16string& Key() { return gAppConstants->note_type_remind; }
  static constexpr auto kGetUser = &DataDB::GetUserRemindItem;
  static constexpr auto kGetTeam = &DataDB::GetTeamRemindItem;
  static constexpr auto kUserPopups = &DataDB::GetUserRemindItemsByDesktopPopup;
  static constexpr auto kTeamPopups = &DataDB::GetTeamRemindItemsByDesktopPopup;
  static bool ReadNoteView(const NoteIdInfoType& note, NoteViewRecord* out) {
    return GetRemindNoteViewData(note, out);
  }
};

struct TimeAxisKind {
  using Common = TimeAxisItemData::ItemCommonData;
  using Full = TimeAxisItemData::ItemFullData;
  using UserRow = UserTimeAxisItemRecord;
  using TeamRow = TeamTimeAxisItemRecord;
  using ReminderPart = TimeAxisItemRemindData;
  using TimesPart = TimeAxisItemTimesData;
  static const std::u16string& Key() { return gAppConstants->note_type_timeaxis; }
  static constexpr auto kGetUser = &DataDB::GetUserTimeAxisItem;
  static constexpr auto kGetTeam = &DataDB::GetTeamTimeAxisItem;
  static constexpr auto kUserPopups = &DataDB::GetUserTimeAxisItemsByDesktopPopup;
  static constexpr auto kTeamPopups = &DataDB::GetTeamTimeAxisItemsByDesktopPopup;
  static bool ReadNoteView(const NoteIdInfoType& note, NoteViewRecord* out) {
    TimeAxisNoteViewRecord view;
    if (!GetTimeAxisNoteViewData(note, &view)) return false;
    *out = view;
    return true;
  }
};

}  // namespace zettrapad::item_kind
