// The user's tab orders (one comma-led id list per sort type) and the default
// colours the normal-note editors offer for selected text.
#include <string>

#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"

namespace zettrapad {

namespace {

// The idx of the single row that both colour setters update.
constexpr int64_t kNormalNoteSettingRow = 1;
constexpr char16_t kTabSortsReadFailed[] = u"标签排序：获取数据失败，错误码为{0}";
constexpr char16_t kNormalNoteSettingUpdateFailed[] =
    u"普通便签设置：更新数据出现错误，错误码为{0}";

}  // namespace

// |ids| is appended to, not cleared. With no stored row it stays as it was and the result is true,
// so true with nothing added means no order is saved.
bool DataDB::GetTabSort(const std::u16string& sort_type, std::vector<std::u16string>* ids) {
  // A failed read is not an empty order: the merge would save over the user's.
  std::vector<TabSortRecord> rows;
  if (!ReadRows("SELECT * FROM tab_sorts WHERE sort_type=?", {sort_type},
                AppendEachRow(&rows, &ReadTabSortRow), {kTabSortsReadFailed})) {
    return false;
  }
  if (rows.empty()) return true;
  // The leading comma makes an empty first piece, which the split drops: ",12,7" gives "12" and
  // "7".
  for (std::u16string& id : nbase::SplitNonEmpty(rows.front().sort_ids, u",")) {
    ids->push_back(std::move(id));
  }
  return true;
}

bool DataDB::SaveTabSort(const std::u16string& sort_type, const std::vector<std::u16string>& ids) {
  std::u16string joined;
  // Each id gets a comma before it, so {12, 7} becomes ",12,7" and an empty list becomes an empty
  // string, which reads back as no ids. An id must not contain a comma, or it would come back as
  // two.
  for (const std::u16string& id : ids) joined += u"," + id;
  return RunWrite("REPLACE INTO tab_sorts (data_version,sort_type,sort_ids) VALUES (?,?,?)",
                  {gAppConstants->data_version, sort_type, joined},
                  {u"标签排序：插入数据出现错误，错误码为{0}，标签排序类型为{1}", {sort_type}});
}

// Returns the rows of all sort types with sort_ids still joined; only GetTabSort splits them.
bool DataDB::GetTabSorts(std::vector<TabSortRecord>* sorts) {
  return ReadRows("SELECT * FROM tab_sorts", {}, AppendEachRow(sorts, &ReadTabSortRow),
                  {kTabSortsReadFailed});
}

// False also when the table has no row, and |setting| is then untouched. The indexes follow the
// table's column order.
bool DataDB::GetNormalNoteSetting(NormalNoteSettingRecord* setting) {
  return ReadRow("SELECT * FROM normal_note_setting", {},
                 [setting](const ndb::SQLiteStatement& row) {
                   setting->idx = row.GetInt64Field(0);
                   setting->selected_text_default_color = row.GetTextField16(1);
                   setting->selected_text_default_bgcolor = row.GetTextField16(2);
                 },
                 {u"普通便签设置：获取数据失败，错误码为{0}"});
}

// RunWrite is told not to lock, so it counts on WriteAllOrNothing around it. If the row is missing
// the UPDATE changes nothing and still reports success.
bool DataDB::SetSelectedTextDefaultColor(const std::u16string& color) {
  return WriteAllOrNothing(*this, [&] {
    return RunWrite("UPDATE normal_note_setting SET selected_text_default_color=? WHERE idx=?",
                    {color, kNormalNoteSettingRow}, {kNormalNoteSettingUpdateFailed}, false);
  });
}

// Works as the text colour setter does, on the background column alone.
bool DataDB::SetSelectedTextDefaultBgColor(const std::u16string& color) {
  return WriteAllOrNothing(*this, [&] {
    return RunWrite("UPDATE normal_note_setting SET selected_text_default_bgcolor=? WHERE idx=?",
                    {color, kNormalNoteSettingRow}, {kNormalNoteSettingUpdateFailed}, false);
  });
}

}  // namespace zettrapad
