// Window state kept between runs: the wide main window's panel, the calendar
// filter and the combined windows. Rows exist from the first open on; these
// methods only read and update them.
#include <string>
#include <vector>

#include "src/module/db/data_db.h"

namespace zettrapad {

namespace {

// {0} marks where the error code goes. These three texts are shared by the setters of one table
// each, so a failed write tells the table but not the column; the reading methods carry texts of
// their own.
constexpr char16_t kMainFormFailed[] = u"宽屏窗口属性：更新数据出现错误，错误码为{0}";
constexpr char16_t kSuperCombinedFailed[] = u"超级组合窗口：更新数据出现错误，错误码为{0}";
constexpr char16_t kTypeCombinedFailed[] = u"类型组合窗口：更新数据出现错误，错误码为{0}";

using Values = std::vector<DataDB::SqlValue>;

// Takes four neighbouring columns starting at |first|, in the order left, top, width, height. A
// caller that passes 2 uses up columns 2 to 5, so its next field is column 6.
void ReadRect(const ndb::SQLiteStatement& row, int first, CombinedWindowRect& rect) {
  rect.pos_left = row.GetInt64Field(first);
  rect.pos_top = row.GetInt64Field(first + 1);
  rect.pos_width = row.GetInt64Field(first + 2);
  rect.pos_height = row.GetInt64Field(first + 3);
}

// Nine columns, or ten with the shown kind of the window of every kind.
void ReadCollection(const ndb::SQLiteStatement& row, int first, bool with_show_type,
                    CombinedCollectionSelection& c) {
  // The order of these pointers is the column order of the table, and the loop below stores
  // through them straight into |c|. Moving one entry would silently swap two fields, as they all
  // have the same type.
  std::u16string* fields[] = {&c.is_selectd_team_collection,     &c.selected_team_id,
                              &c.is_selectd_team_node,           &c.is_selectd_team_default_folder,
                              &c.selected_team_remote_folder_id, &c.is_selectd_user_node,
                              &c.is_selectd_privacy_node,        &c.is_selectd_user_default_folder,
                              &c.selected_user_local_folder_id,  &c.selected_show_note_type};
  // With |first| 8, ten columns end at 17 and nine end at 16, which is why the note columns start
  // at 18 in one table and at 17 in the other. With nine, selected_show_note_type keeps whatever
  // |c| held before.
  const int count = with_show_type ? 10 : 9;
  for (int i = 0; i < count; ++i) *fields[i] = row.GetTextField16(first + i);
}

void ReadNote(const ndb::SQLiteStatement& row, int first, CombinedNoteSelection& n) {
  std::u16string* fields[] = {&n.is_none,
                              &n.is_virtual_note,
                              &n.virtual_note_note_type,
                              &n.virtual_note_virtual_note_type,
                              &n.virtual_note_is_team_note,
                              &n.virtual_note_team_id,
                              &n.note_is_team_note,
                              &n.note_note_type,
                              &n.note_user_local_note_id,
                              &n.note_team_id,
                              &n.note_team_remote_note_id};
  // The bound repeats the number of pointers above by hand. A column added to the note selection
  // needs a new pointer here, a new bound, and the same place in NoteValues and kNoteSet.
  for (int i = 0; i < 11; ++i) *fields[i] = row.GetTextField16(first + i);
}

// Same order as the placeholders in kRectSet; values are bound by position, so the two must change
// together.
Values RectValues(const CombinedWindowRect& r) {
  return {r.pos_left, r.pos_top, r.pos_width, r.pos_height};
}

// Builds the values for kCollectionSet in its placeholder order. The fields are named differently
// but share one type, so a wrong order would compile and store values in the wrong columns.
Values CollectionValues(const CombinedCollectionSelection& c, bool with_show_type) {
  Values values = {c.is_selectd_team_collection,     c.selected_team_id,
                   c.is_selectd_team_node,           c.is_selectd_team_default_folder,
                   c.selected_team_remote_folder_id, c.is_selectd_user_node,
                   c.is_selectd_privacy_node,        c.is_selectd_user_default_folder,
                   c.selected_user_local_folder_id};
  // The shown kind has to come last, because the statement that uses it adds
  // "selected_show_note_type=?" after the nine columns of kCollectionSet.
  if (with_show_type) values.push_back(c.selected_show_note_type);
  return values;
}

// Eleven values in the order of kNoteSet, which is also the order in which ReadNote takes them
// back from a row.
Values NoteValues(const CombinedNoteSelection& n) {
  return {n.is_none,
          n.is_virtual_note,
          n.virtual_note_note_type,
          n.virtual_note_virtual_note_type,
          n.virtual_note_is_team_note,
          n.virtual_note_team_id,
          n.note_is_team_note,
          n.note_note_type,
          n.note_user_local_note_id,
          n.note_team_id,
          n.note_team_remote_note_id};
}

// The SET values of a per-kind window, then the kind that picks its row.
Values WithKind(Values values, const std::u16string& note_type) {
  // The kind goes behind the SET values since "WHERE note_type=?" holds the last placeholder. A
  // position gives 4 values, and with the kind 5, for the 5 question marks of its statement.
  values.push_back(note_type);
  return values;
}

// A bare list with no comma at either end, so a statement can put more columns or its WHERE
// directly behind it. The spaces that close the inner pieces keep the joined text apart.
constexpr char kCollectionSet[] =
    "is_selectd_team_collection=?, selected_team_id=?, is_selectd_team_node=?, "
    "is_selectd_team_default_folder=?, selected_team_remote_folder_id=?, is_selectd_user_node=?, "
    "is_selectd_privacy_node=?, is_selectd_user_default_folder=?, "
    "selected_user_local_folder_id=?";
constexpr char kNoteSet[] =
    "is_none=?, is_virtual_note=?, virtual_note_note_type=?, virtual_note_virtual_note_type=?, "
    "virtual_note_is_team_note=?, virtual_note_team_id=?, note_is_team_note=?, note_note_type=?, "
    "note_user_local_note_id=?, note_team_id=?, note_team_remote_note_id=?";
constexpr char kRectSet[] = "pos_left=?, pos_top=?, pos_width=?, pos_height=?";

}  // namespace

// Fields are picked by position from a SELECT *, so the column order of the table is part of the
// contract. A column put in the middle would shift every field after it; one added at the end
// leaves these numbers valid.
void ReadCalendarFilterRow(const ndb::SQLiteStatement& row, CalendarFilterRecord& record) {
  record.id = row.GetInt64Field(0);
  record.is_all = row.GetTextField16(1);
  record.is_user = row.GetTextField16(2);
  record.team_id = row.GetTextField16(3);
  record.calendar_view_type = row.GetTextField16(4);
  record.include_other_user_item = row.GetTextField16(5);
  record.include_privacy_item = row.GetTextField16(6);
}

// Column plan: 0 id, 1 enable, 2-5 position, 6 edge_hide, 7 fixed, 8-17 collection with the shown
// kind, 18-28 note.
void ReadSuperCombinedRow(const ndb::SQLiteStatement& row, SuperCombinedRecord& record) {
  record.id = row.GetInt64Field(0);
  record.enable = row.GetTextField16(1);
  ReadRect(row, 2, record.rect);
  record.edge_hide = row.GetTextField16(6);
  record.fixed = row.GetTextField16(7);
  ReadCollection(row, 8, true, record.collection);
  ReadNote(row, 18, record.note);
}

// Column plan: 0 kind, 1-4 position, 5 edge_hide, 6 fixed, 7 next_note_num, 8-16 collection
// without the shown kind, 17-27 note, 28 next_theme_idx. This table is keyed by the kind and has
// no id column.
void ReadTypeCombinedRow(const ndb::SQLiteStatement& row, TypeCombinedRecord& record) {
  record.note_type = row.GetTextField16(0);
  ReadRect(row, 1, record.rect);
  record.edge_hide = row.GetTextField16(5);
  record.fixed = row.GetTextField16(6);
  record.next_note_num = row.GetInt64Field(7);
  ReadCollection(row, 8, false, record.collection);
  ReadNote(row, 17, record.note);
  record.next_theme_idx = row.GetInt64Field(28);
}

// The record is filled in one go from four columns, by position on both sides: the members of
// MainFormParamsRecord must stay in column order. It is assigned inside the row callback and
// nowhere else.
bool DataDB::GetMainFormParams(MainFormParamsRecord* params) {
  return ReadRow("SELECT * FROM main_form_params WHERE id=1", {},
                 [&](const ndb::SQLiteStatement& row) {
                   *params = {row.GetInt64Field(0), row.GetTextField16(1), row.GetTextField16(2),
                              row.GetTextField16(3)};
                 },
                 {u"宽屏窗口属性：查询数据出现错误，错误码为{0}"});
}

bool DataDB::GetCalendarFilter(CalendarFilterRecord* filter) {
  return ReadRow("SELECT * FROM calendar_filter WHERE id=1", {},
                 [&](const ndb::SQLiteStatement& row) { ReadCalendarFilterRow(row, *filter); },
                 {u"日历筛选条件属性：查询数据出现错误，错误码为{0}"});
}

bool DataDB::GetSuperCombined(SuperCombinedRecord* combined) {
  return ReadRow(
      "SELECT * FROM super_combined_v1 WHERE id=1", {},
      [&](const ndb::SQLiteStatement& row) { ReadSuperCombinedRow(row, *combined); },
      {u"超级组合窗口属性：查询数据出现错误，错误码为{0}"}, false);
}

// The kind is passed twice: once bound to the query's placeholder, once as the text for {1} in the
// error message.
bool DataDB::GetTypeCombined(const std::u16string& note_type, TypeCombinedRecord* combined) {
  return ReadRow("SELECT * FROM type_combined_v1 WHERE note_type=?", {note_type},
                 [&](const ndb::SQLiteStatement& row) { ReadTypeCombinedRow(row, *combined); },
                 {u"类型组合窗口属性：查询数据出现错误，错误码为{0}，便签类型为{1}", {note_type}});
}

// Each of the three setters for this window updates one column of the row with id 1, so switching
// one part of the panel cannot overwrite the stored state of the others.
bool DataDB::SetMainFormLeftModulesShow(const std::u16string& onoff) {
  return RunWrite("UPDATE main_form_params SET left_modules_show=? WHERE id=1", {onoff},
                  {kMainFormFailed});
}

bool DataDB::SetMainFormModuleFunctionExpand(const std::u16string& onoff) {
  return RunWrite("UPDATE main_form_params SET module_function_expand=? WHERE id=1", {onoff},
                  {kMainFormFailed});
}

bool DataDB::SetMainFormModuleCollectionExpand(const std::u16string& onoff) {
  return RunWrite("UPDATE main_form_params SET module_collection_expand=? WHERE id=1", {onoff},
                  {kMainFormFailed});
}

// Writes six columns at once, so the caller has to pass a complete filter; a field left empty is
// stored as empty. The id in |filter| is ignored, as the row is fixed to 1.
bool DataDB::SetCalendarFilter(const CalendarFilterRecord& filter) {
  return RunWrite(
      "UPDATE calendar_filter SET is_all=?, is_user=?, team_id=?, calendar_view_type=?, "
      "include_other_user_item=?, include_privacy_item=? WHERE id=1",
      {filter.is_all, filter.is_user, filter.team_id, filter.calendar_view_type,
       filter.include_other_user_item, filter.include_privacy_item},
      {u"日历筛选条件属性：更新数据出现错误，错误码为{0}"});
}

// The std::string at the front is needed to join the pieces, since two character arrays cannot be
// added with +.
bool DataDB::SetSuperCombinedPosition(const SuperCombinedChange<CombinedWindowRect>& change) {
  return RunWrite(std::string("UPDATE super_combined_v1 SET ") + kRectSet + " WHERE id=1",
                  RectValues(change.value), {kSuperCombinedFailed});
}

bool DataDB::SetSuperCombinedEdgeHide(const SuperCombinedChange<std::u16string>& change) {
  return RunWrite("UPDATE super_combined_v1 SET edge_hide=? WHERE id=1", {change.value},
                  {kSuperCombinedFailed});
}

bool DataDB::SetSuperCombinedFixed(const SuperCombinedChange<std::u16string>& change) {
  return RunWrite("UPDATE super_combined_v1 SET fixed=? WHERE id=1", {change.value},
                  {kSuperCombinedFailed});
}

// Ten values for ten placeholders: nine from kCollectionSet and the shown kind added here, which
// is why CollectionValues gets true.
bool DataDB::SetSuperCombinedSelectedCollection(
    const SuperCombinedChange<CombinedCollectionSelection>& change) {
  return RunWrite(std::string("UPDATE super_combined_v1 SET ") + kCollectionSet +
                      ", selected_show_note_type=? WHERE id=1",
                  CollectionValues(change.value, true), {kSuperCombinedFailed});
}

bool DataDB::SetSuperCombinedSelectedNote(
    const SuperCombinedChange<CombinedNoteSelection>& change) {
  return RunWrite(std::string("UPDATE super_combined_v1 SET ") + kNoteSet + " WHERE id=1",
                  NoteValues(change.value), {kSuperCombinedFailed});
}

// An UPDATE whose WHERE matches no row is not an SQL error and changes nothing, so a position for
// a kind without a row is not kept. The same goes for the other setters by kind.
bool DataDB::SetTypeCombinedPosition(const TypeCombinedChange<CombinedWindowRect>& change) {
  return RunWrite(std::string("UPDATE type_combined_v1 SET ") + kRectSet + " WHERE note_type=?",
                  WithKind(RectValues(change.value), change.note_type), {kTypeCombinedFailed});
}

bool DataDB::SetTypeCombinedEdgeHide(const TypeCombinedChange<std::u16string>& change) {
  return RunWrite("UPDATE type_combined_v1 SET edge_hide=? WHERE note_type=?",
                  {change.value, change.note_type}, {kTypeCombinedFailed});
}

bool DataDB::SetTypeCombinedFixed(const TypeCombinedChange<std::u16string>& change) {
  return RunWrite("UPDATE type_combined_v1 SET fixed=? WHERE note_type=?",
                  {change.value, change.note_type}, {kTypeCombinedFailed});
}

// This table has no shown kind, so CollectionValues gets false: nine values and the kind make ten,
// matching the ten placeholders. With true, the extra value would land on the WHERE placeholder.
bool DataDB::SetTypeCombinedSelectedCollection(
    const TypeCombinedChange<CombinedCollectionSelection>& change) {
  return RunWrite(
      std::string("UPDATE type_combined_v1 SET ") + kCollectionSet + " WHERE note_type=?",
      WithKind(CollectionValues(change.value, false), change.note_type), {kTypeCombinedFailed});
}

bool DataDB::SetTypeCombinedSelectedNote(const TypeCombinedChange<CombinedNoteSelection>& change) {
  return RunWrite(std::string("UPDATE type_combined_v1 SET ") + kNoteSet + " WHERE note_type=?",
                  WithKind(NoteValues(change.value), change.note_type), {kTypeCombinedFailed});
}

// The index is stored as given, with no range check or wrap-around here; whoever reads it back
// must fit it to the number of themes.
bool DataDB::SetTypeCombinedNextThemeIdx(const TypeCombinedChange<int64_t>& change) {
  return RunWrite("UPDATE type_combined_v1 SET next_theme_idx=? WHERE note_type=?",
                  {change.value, change.note_type}, {kTypeCombinedFailed});
}

}  // namespace zettrapad
