#include "src/module/db/upgrade_data/note/upgrade_combined_data.h"

#include <array>
#include <variant>
#include <vector>

#include "kit/db/sqlite_auto_transaction.h"
#include "kit/db/sqlite_statement.h"
#include "src/core/app_constants.h"
#include "src/module/db/upgrade_data/legacy_table_reader.h"

namespace zettrapad {

namespace {

template <class R>
void DefaultWindow(R& r) {
  const AppConstants& c = *gAppConstants;
  r.pos_left = c.note_form_default_x;
  r.pos_top = c.note_form_default_y;
  r.pos_width = c.note_form_default_width;
  r.pos_height = c.note_form_default_height;
  r.edge_hide = c.edge_hide_none;
  r.fixed = c.setting_off;
  r.is_folder_all = c.setting_on;
}

template <class R>
void AddWindowColumns(std::vector<LegacyColumn<R>>& columns) {
  columns.push_back(Int32Column("pos_left", &R::pos_left));
  columns.push_back(Int32Column("pos_top", &R::pos_top));
  columns.push_back(Int32Column("pos_width", &R::pos_width));
  columns.push_back(Int32Column("pos_height", &R::pos_height));
  columns.push_back(TextColumn("edge_hide", &R::edge_hide));
  columns.push_back(TextColumn("fixed", &R::fixed));
  columns.push_back(TextColumn("is_folder_all", &R::is_folder_all));
  columns.push_back(TextColumn("local_folder_id", &R::local_folder_id));
  columns.push_back(TextColumn("selected_local_note_id", &R::selected_local_note_id));
}

const std::vector<LegacyColumn<LegacySuperCombinedRecord>>& SuperColumns() {
  using R = LegacySuperCombinedRecord;
  static const std::vector<LegacyColumn<R>> columns = [] {
    std::vector<LegacyColumn<R>> list = {TextColumn("id", &R::id),
                                         TextColumn("combined", &R::combined),
                                         TextColumn("folder_note_type", &R::folder_note_type),
                                         TextColumn("selected_note_type", &R::selected_note_type)};
    AddWindowColumns(list);
    return list;
  }();
  return columns;
}

const std::vector<LegacyColumn<LegacyCombinedContainerRecord>>& CombinedColumns() {
  using R = LegacyCombinedContainerRecord;
  static const std::vector<LegacyColumn<R>> columns = [] {
    std::vector<LegacyColumn<R>> list = {TextColumn("container_type", &R::container_type)};
    AddWindowColumns(list);
    return list;
  }();
  return columns;
}

const std::vector<LegacyColumn<LegacyContainerTypeMiscRecord>>& CounterColumns() {
  using R = LegacyContainerTypeMiscRecord;
  static const std::vector<LegacyColumn<R>> columns = {
      TextColumn("container_type", &R::container_type),
      Int32Column("next_num", &R::next_num),
  };
  return columns;
}

// The one row |where| selects, or false.
template <class R>
bool ReadOne(ndb::SQLiteDB& db, const std::string& table,
             const std::vector<LegacyColumn<R>>& columns, const std::string& where,
             const std::u16string& value, R* out) {
  bool found = false;
  const bool ok = ReadLegacyTable<R>(db, table, columns,
                                     [&](int64_t, R&& row) {
                                       if (!found) *out = std::move(row);
                                       found = true;
                                     },
                                     where, {value});
  return ok && found;
}

int StepUpdate(ndb::SQLiteDB& db, const std::string& sql,
               const std::vector<std::variant<int64_t, std::u16string>>& values) {
  ndb::SQLiteStatement stmt;
  int rc = db.Query(stmt, sql);
  if (rc != SQLITE_OK) return rc;
  for (size_t i = 0; i < values.size(); ++i) {
    const int at = static_cast<int>(i) + 1;
    if (const auto* number = std::get_if<int64_t>(&values[i])) {
      stmt.BindInt64(at, *number);
    } else {
      stmt.BindText16(at, std::get<std::u16string>(values[i]));
    }
  }
  return stmt.NextRow();
}

}  // namespace

LegacySuperCombinedRecord::LegacySuperCombinedRecord() {
  DefaultWindow(*this);
  combined = gAppConstants->setting_off;
}

LegacyCombinedContainerRecord::LegacyCombinedContainerRecord() { DefaultWindow(*this); }

void UpgradeLegacyCombinedWindows(ndb::SQLiteDB& db) {
  const AppConstants& c = *gAppConstants;
  const std::u16string& flag = c.trigger_old_combined_properties_transfered;
  {
    ndb::SQLiteStatement stmt;
    if (db.Query(stmt, "SELECT onoff FROM misc_trigger WHERE type=?") != SQLITE_OK) return;
    stmt.BindText16(1, flag);
    if (stmt.NextRow() != SQLITE_ROW || stmt.GetTextField16(0) == c.setting_on) return;
  }
  for (const char* table :
       {"super_combined_container", "combined_container", "container_type_misc"}) {
    if (!db.DoesTableExist(table)) return;
  }
  static const std::array<std::u16string, 4> kinds = {c.note_type_normal, c.note_type_todo,
                                                      c.note_type_remind, c.note_type_timeaxis};
  LegacySuperCombinedRecord super;
  if (!ReadOne(db, "super_combined_container", SuperColumns(), "id=?", u"1", &super)) return;
  std::array<LegacyCombinedContainerRecord, 4> windows;
  std::array<LegacyContainerTypeMiscRecord, 4> counters;
  for (size_t i = 0; i < kinds.size(); ++i) {
    if (!ReadOne(db, "combined_container", CombinedColumns(), "container_type=?", kinds[i],
                 &windows[i])) {
      return;
    }
  }
  for (size_t i = 0; i < kinds.size(); ++i) {
    if (!ReadOne(db, "container_type_misc", CounterColumns(), "container_type=?", kinds[i],
                 &counters[i])) {
      return;
    }
  }
  // Setting the flag after a failed update would lose the transfer for good.
  ndb::SQLiteAutoTransaction part(&db);
  if (part.result() != SQLITE_OK) return;
  bool ok = StepUpdate(db,
                       "UPDATE super_combined_v1 SET enable=?, pos_left=?, pos_top=?, pos_width=?, "
                       "pos_height=?, edge_hide=?, fixed=? WHERE id='1'",
                       {super.combined, int64_t{super.pos_left}, int64_t{super.pos_top},
                        int64_t{super.pos_width}, int64_t{super.pos_height}, super.edge_hide,
                        super.fixed}) == SQLITE_DONE;
  for (size_t i = 0; ok && i < kinds.size(); ++i) {
    const LegacyCombinedContainerRecord& w = windows[i];
    ok = StepUpdate(db,
                    "UPDATE type_combined_v1 SET pos_left=?, pos_top=?, pos_width=?, pos_height=?, "
                    "edge_hide=?, fixed=?, next_note_num=? WHERE note_type=?",
                    {int64_t{w.pos_left}, int64_t{w.pos_top}, int64_t{w.pos_width},
                     int64_t{w.pos_height}, w.edge_hide, w.fixed, int64_t{counters[i].next_num},
                     w.container_type}) == SQLITE_DONE;
  }
  ok = ok && StepUpdate(db, "UPDATE misc_trigger SET onoff=? WHERE type=?", {c.setting_on, flag}) ==
                 SQLITE_DONE;
  if (!ok) {
    part.Rollback();
    return;
  }
  part.Commit();
}

}  // namespace zettrapad
