// The column table of each table that holds whole records, and the row
// readers built on them. A reader takes a statement positioned on a row of
// "SELECT *" from its table and fills every member the table holds, by
// position; the `text` column (the plain text of the content) is never read
// back. Readers run under the lock of whoever stepped the statement and
// cannot fail: a missing value reads as empty text or 0.
#pragma once

#include "src/module/db/crew_record.h"
#include "src/module/db/personal_record.h"
#include "src/module/db/records/user_folder_define.h"
#include "src/module/db/records/user_normal_note_define.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_note_define.h"
#include "src/module/db/table_columns.h"
#include "src/module/db/team_record.h"

namespace zettrapad {

const TableLayout<PersonalRecord>& PersonalTable();
const TableLayout<TeamRecord>& TeamTable();
const TableLayout<CrewRecord>& CrewTable();
const TableLayout<UserFolderRecord>& UserFolderTable();
const TableLayout<TeamFolderRecord>& TeamFolderTable();
const TableLayout<UserNormalNoteRecord>& UserNormalNoteTable();
const TableLayout<TeamNormalNoteRecord>& TeamNormalNoteTable();
// The to-do and remind note headers share one layout (and one record type).
const TableLayout<UserTodoNoteRecord>& UserTodoNoteTable();
const TableLayout<UserRemindNoteRecord>& UserRemindNoteTable();
const TableLayout<UserTimeAxisNoteRecord>& UserTimeAxisNoteTable();
const TableLayout<TeamTodoNoteRecord>& TeamTodoNoteTable();
const TableLayout<TeamRemindNoteRecord>& TeamRemindNoteTable();
const TableLayout<TeamTimeAxisNoteRecord>& TeamTimeAxisNoteTable();
const TableLayout<UserTodoItemRecord>& UserTodoItemTable();
const TableLayout<TeamTodoItemRecord>& TeamTodoItemTable();
const TableLayout<UserRemindItemRecord>& UserRemindItemTable();
const TableLayout<TeamRemindItemRecord>& TeamRemindItemTable();
const TableLayout<UserTimeAxisItemRecord>& UserTimeAxisItemTable();
const TableLayout<TeamTimeAxisItemRecord>& TeamTimeAxisItemTable();

// ReadTeamRow is declared with TeamRecord, ReadPersonalRow and ReadCrewRow with theirs.
void ReadUserFolderRow(const ndb::SQLiteStatement& row, UserFolderRecord& record);
void ReadTeamFolderRow(const ndb::SQLiteStatement& row, TeamFolderRecord& record);
void ReadUserNormalNoteRow(const ndb::SQLiteStatement& row, UserNormalNoteRecord& record);
void ReadTeamNormalNoteRow(const ndb::SQLiteStatement& row, TeamNormalNoteRecord& record);
// Rows of user_todo_notes and user_remind_notes.
void ReadUserTodoNoteRow(const ndb::SQLiteStatement& row, UserTodoNoteRecord& record);
void ReadUserTimeAxisNoteRow(const ndb::SQLiteStatement& row, UserTimeAxisNoteRecord& record);
// Rows of team_todo_notes and team_remind_notes.
void ReadTeamTodoNoteRow(const ndb::SQLiteStatement& row, TeamTodoNoteRecord& record);
void ReadTeamTimeAxisNoteRow(const ndb::SQLiteStatement& row, TeamTimeAxisNoteRecord& record);
void ReadUserTodoItemRow(const ndb::SQLiteStatement& row, UserTodoItemRecord& record);
void ReadTeamTodoItemRow(const ndb::SQLiteStatement& row, TeamTodoItemRecord& record);
void ReadUserRemindItemRow(const ndb::SQLiteStatement& row, UserRemindItemRecord& record);
void ReadTeamRemindItemRow(const ndb::SQLiteStatement& row, TeamRemindItemRecord& record);
void ReadUserTimeAxisItemRow(const ndb::SQLiteStatement& row, UserTimeAxisItemRecord& record);
void ReadTeamTimeAxisItemRow(const ndb::SQLiteStatement& row, TeamTimeAxisItemRecord& record);

}  // namespace zettrapad
