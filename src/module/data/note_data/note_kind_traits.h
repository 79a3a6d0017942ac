// What differs between the note kinds the data layer serves itself (normal,
// to-do, remind, time-axis): their views, bundles, copies and managers, one
// traits struct each over the kind's rows, key and tables (note_kind_rows.h).
// The members every kind shares are written once over these
// (note_kind_members.h).
#pragma once

#include <string>
#include <vector>

#include "src/core/app_constants.h"
#include "src/core/view_records.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/data/note_data/note_records.h"
#include "src/module/db/data_db.h"
#include "src/module/db/note_kind_rows.h"

namespace zettrapad {

struct NormalNoteKind : NoteKindRows<NoteKindId::kNormal> {
  using UserRow = UserNote;
  using TeamRow = TeamNote;
  using UserData = UserNormalNoteDataRecord;
  using TeamData = TeamNormalNoteDataRecord;
  using View = NormalNoteViewRecord;
  using Bundle = NormalNoteBundle;
  using TeamBundle = TeamNormalNoteBundle;
  using ToPrivate = TeamNormalNoteModifyToPrivateContent;
  // An empty title reads as "未命名".
  static constexpr bool kNamesUntitled = true;

  // A copy carries no items.
  using SourceItem = int;
  static bool ReadItems(const View&, std::vector<SourceItem>*) { return true; }

  static DecisionManagerForUserNormalNotePort& UserManager() { return UserNormalNoteManager(); }
  static DecisionManagerForTeamNormalNotePort& TeamManager() { return TeamNormalNoteManager(); }
};

struct TodoNoteKind : NoteKindRows<NoteKindId::kTodo> {
  using UserRow = UserNote;
  using TeamRow = TeamNote;
  using UserData = NoteDataRecordFull;
  using TeamData = TeamNoteDataRecord;
  using View = NoteViewRecord;
  using Bundle = TodoNoteBundle;
  using TeamBundle = TeamTodoNoteBundle;
  using ToPrivate = TeamTodoNoteModifyToPrivateContent;
  static constexpr bool kNamesUntitled = false;

  // A copy keeps every open item and the first of the finished ones, in the
  // order the note shows them.
  using SourceItem = TodoItemData::ItemCommonExData;
  static bool ReadItems(const View& note, std::vector<SourceItem>* items);

  static DecisionManagerForUserTodoNotePort& UserManager() { return UserTodoNoteManager(); }
  static DecisionManagerForTeamTodoNotePort& TeamManager() { return TeamTodoNoteManager(); }
};

struct RemindNoteKind : NoteKindRows<NoteKindId::kRemind> {
  using UserRow = UserNote;
  using TeamRow = TeamNote;
  using UserData = UserRemindNoteDataRecord;
  using TeamData = TeamRemindNoteDataRecord;
  using View = RemindNoteViewRecord;
  using Bundle = RemindNoteBundle;
  using TeamBundle = TeamRemindNoteBundle;
  using ToPrivate = TeamRemindNoteModifyToPrivateContent;
  static constexpr bool kNamesUntitled = false;

  // A copy carries the note's live items, in list order, in the team form.
  using SourceItem = TeamRemindItemRecord;
  static bool ReadItems(const View& note, std::vector<SourceItem>* items);

  static DecisionManagerForUserRemindNotePort& UserManager() { return UserRemindNoteManager(); }
  static DecisionManagerForTeamRemindNotePort& TeamManager() { return TeamRemindNoteManager(); }
};

struct TimeAxisNoteKind : NoteKindRows<NoteKindId::kTimeAxis> {
  using UserRow = UserNote;
  using TeamRow = TeamNote;
  using UserData = UserTimeAxisNoteDataRecord;
  using TeamData = TeamTimeAxisNoteDataRecord;
  using View = TimeAxisNoteViewRecord;
  using Bundle = TimeAxisNoteBundle;
  using TeamBundle = TeamTimeAxisNoteBundle;
  using ToPrivate = TeamTimeAxisNoteModifyToPrivateContent;
  static constexpr bool kNamesUntitled = false;

  // In the order the note shows them (latest first while reversed).
  using SourceItem = TeamTimeAxisItemRecord;
  static bool ReadItems(const View& note, std::vector<SourceItem>* items);

  static DecisionManagerForUserTimeAxisNotePort& UserManager() { return UserTimeAxisNoteManager(); }
  static DecisionManagerForTeamTimeAxisNotePort& TeamManager() { return TeamTimeAxisNoteManager(); }
};

}  // namespace zettrapad
