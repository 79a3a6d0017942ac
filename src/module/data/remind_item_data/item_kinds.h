// The two item kinds that the shared item reads (item_reads.h) and changes
// (item_changes.h) work over.
#pragma once

#include "src/core/app_constants.h"
#include "src/core/view_records.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/data/note_data/item_manager_records.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/remind_note_data/remind_note_data.h"
#include "src/module/data/timeaxis_note_data/timeaxis_note_data.h"
#include "src/module/db/data_db.h"
#include "src/module/db/note_kind_rows.h"

namespace zettrapad::item_kind {

struct RemindKind : NoteKindRows<NoteKindId::kRemind> {
  using Common = RemindItemData::ItemCommonData;
  using Full = RemindItemData::ItemFullData;
  using UserRow = UserItem;
  using TeamRow = TeamItem;
  using ReminderPart = RemindItemRemindData;
  using TimesPart = ItemOrderTimesData;
  static bool ReadNoteView(const NoteIdInfoType& note, NoteViewRecord* out) {
    return GetRemindNoteViewData(note, out);
  }

  using Records = RemindItemManagerRecords;
  using InfoRecord = RemindItemInfoRecord;  // a new personal item
  using UserValues = UserRemindItemValues;  // a personal item made from a team item
  using TeamValues = TeamRemindItemValues;  // an item made in a team note
  static DecisionManagerForUserRemindNotePort& UserManager() { return UserRemindNoteManager(); }
  static DecisionManagerForTeamRemindNotePort& TeamManager() { return TeamRemindNoteManager(); }
  static bool IsNoteEmpty(const NoteIdInfoType& note, bool* empty) {
    return IsRemindNoteEmpty(note, empty);
  }
  // Moved items follow the target's items in order.
  static bool FirstMovedSort(const NoteIdInfoType& target, int64_t* sort) {
    return GetNextRemindItemSort(target, sort);
  }
};

struct TimeAxisKind : NoteKindRows<NoteKindId::kTimeAxis> {
  using Common = TimeAxisItemData::ItemCommonData;
  using Full = TimeAxisItemData::ItemFullData;
  using UserRow = UserItem;
  using TeamRow = TeamItem;
  using ReminderPart = TimeAxisItemRemindData;
  using TimesPart = TimeAxisItemTimesData;
  static bool ReadNoteView(const NoteIdInfoType& note, NoteViewRecord* out) {
    TimeAxisNoteViewRecord view;
    if (!GetTimeAxisNoteViewData(note, &view)) return false;
    *out = view;
    return true;
  }

  using Records = TimeAxisItemManagerRecords;
  using InfoRecord = TimeAxisItemInfoRecord;
  using UserValues = UserTimeAxisItemValues;
  using TeamValues = TeamTimeAxisItemValues;
  static DecisionManagerForUserTimeAxisNotePort& UserManager() { return UserTimeAxisNoteManager(); }
  static DecisionManagerForTeamTimeAxisNotePort& TeamManager() { return TeamTimeAxisNoteManager(); }
  static bool IsNoteEmpty(const NoteIdInfoType& note, bool* empty) {
    return IsTimeAxisNoteEmpty(note, empty);
  }
  // Time-axis items keep their place by their own time: nothing is numbered.
  static bool FirstMovedSort(const NoteIdInfoType&, int64_t* sort) {
    *sort = 0;
    return true;
  }
};

}  // namespace zettrapad::item_kind
