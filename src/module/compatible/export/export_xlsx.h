// The spreadsheet exports, written with libxlsxwriter: the notes of a set, a
// sheet per note kind and a block of rows per note, and the report of the
// to-do items done or abandoned in a range of days. Every cell is text. Both
// run on the import and export thread and leave no file when they fail.
#pragma once

#include <string>
#include <vector>

#include "src/core/view_records.h"
#include "src/module/compatible/export/export_output.h"
#include "src/module/data/export_data/export_data.h"

namespace zettrapad {

// False with "导出失败". A text too long for a cell is cut to the cell's limit.
bool ExportToXlsx(const std::u16string& folder, const ExportDataSet& data, std::u16string* message,
                  const ExportProgress& progress = nullptr, std::string* written = nullptr);

struct DoneTodoDayGroup {
  std::u16string day_text;
  std::vector<TodoItemData::ItemCommonExData> items;
};
struct DoneTodoReportData {
  std::u16string range_text;
  std::vector<DoneTodoDayGroup> days;
};

// False with "导出失败", or "解析内容失败" when an item's content cannot be
// read. Note names are read through the data layer.
bool ExportDoneTodoItemsToXlsx(const std::u16string& folder, const DoneTodoReportData& report,
                               std::u16string* message, const ExportProgress& progress = nullptr,
                               std::string* written = nullptr);

// The repeat description of a remind item ("每周 周1周3周日 08:30").
std::u16string DescribeRemindPattern(const RemindItemRemindData& item);

}  // namespace zettrapad
