// The statement lists that bring a per-account database file to the current
// layout: tables, column renames and additions, value fixes, indexes and the
// rows that must exist. Every statement is idempotent ("IF NOT EXISTS",
// "INSERT OR IGNORE", or guarded by a column test), so the whole series runs on
// every open. Column order is part of the stored format: readers select "*"
// and read by position, and added columns land where a new table has them.
//
// The lists are built once, from fixed texts and the constants object, and
// only read afterwards (any thread). No value in them comes from user input.
// Templates hold printf-style placeholders that the open fills.
#pragma once

#include <string>
#include <vector>

namespace zettrapad {

struct ColumnUpgradeStep {
  std::string table;
  std::string column;
  std::string sql;  // one or more statements
};

using StatementList = std::vector<std::string>;

const StatementList& CreateTableStatements();
// Run when the table still has the old column name.
const std::vector<ColumnUpgradeStep>& RenameColumnSteps();
// Run when the table lacks the column.
const std::vector<ColumnUpgradeStep>& AddColumnSteps();
const StatementList& TopValueFixStatements();
const StatementList& TransparenceFixStatements();
const StatementList& CreateIndexStatements();
// The per-folder note counts (user_note_counts) and the triggers that keep them.
const StatementList& NoteCountStatements();
// The statements and options of the search tables, as one text.
const std::string& SearchLayoutText();

const StatementList& ContainerTypeMiscDefaultRows();
const StatementList& SuperCombinedContainerDefaultRows();
// Placeholders: left, top, width, height ("%ld"), edge hide ("%s").
const StatementList& CombinedContainerDefaultRowTemplates();
const StatementList& DeviceVerifyDefaultRows();
const StatementList& ReconfirmIgnoreDefaultRows();
const StatementList& PromptShortTermIgnoreDefaultRows();
const StatementList& NewFeatureTipsIgnoreDefaultRows();
const StatementList& MiscTriggerDefaultRows();
const StatementList& MiscStringDefaultRows();
const StatementList& MiscInt64DefaultRows();
const StatementList& MainFormParamsDefaultRows();
const std::string& CalendarFilterDefaultRow();
// Placeholders: left, top, width, height ("%lld"), edge hide, selected note
// type ("%s").
const std::string& SuperCombinedV1DefaultRowTemplate();
// Placeholders: note type ("%s"), left, top, width, height ("%lld"), edge
// hide ("%s").
const std::string& TypeCombinedV1DefaultRowTemplate();
const StatementList& TransparenceInfoDefaultRows();
const StatementList& PersonalDefaultRows();
const StatementList& NormalNoteSettingDefaultRows();

}  // namespace zettrapad
