/*
 * Writes spreadsheets with libxlsxwriter, opened at first use and called through a table of
 * function pointers. Workbook ties the library's book to an ExportTempFile: Create, then AddSheet
 * and the cell writes, then Close, which checks the finished zip and gives it its name.
 * ExportToXlsx runs a list of steps, one per sheet, whose writers move a shared row cursor so that
 * team blocks follow personal ones. ExportDoneTodoItemsToXlsx fills a single sheet from day
 * groups. A return before Close lets the Workbook destructor discard everything.
 */
#include "src/module/compatible/export/export_xlsx.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <unordered_map>

#include "kit/base/log.h"
#include "kit/base/shared_library.h"
#include "kit/base/string_util.h"
#include "kit/base/zip_archive.h"
#include "src/core/app_constants.h"
#include "src/module/compatible/export/record_ids.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_texts.h"
#include "src/module/data/user_data/account_display.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/lunar_calendar.h"
#include "src/utils/content_text.h"

namespace zettrapad {

namespace {

// The most characters an Excel cell holds; the library returns an error for a longer string.
constexpr size_t kCellMaxChars = 32767;

// Opened by the first spreadsheet export, not by the loader at exec.
constexpr char kLibrary[] = "libxlsxwriter.so.4";

// decltype takes the signatures from the library's header without using its symbols, so the
// program needs no link to the library while a changed signature still shows at compile time.
struct Api {
  decltype(&::workbook_new) workbook_new;
  decltype(&::workbook_add_worksheet) add_worksheet;
  decltype(&::workbook_close) workbook_close;
  decltype(&::lxw_workbook_free) workbook_free;
  decltype(&::worksheet_write_string) write_string;
  decltype(&::worksheet_set_column) set_column;
};

nbase::OnceLoaded<Api> g_library;

// |api| is static because callers keep using the returned pointer. A null result makes
// Workbook::Create fail, and with it the export.
const Api* Open() {
  static Api api;
  nbase::SymbolBinder bind(kLibrary);
  bind("workbook_new", &api.workbook_new)("workbook_add_worksheet", &api.add_worksheet)(
      "workbook_close", &api.workbook_close)("lxw_workbook_free", &api.workbook_free)(
      "worksheet_write_string", &api.write_string)("worksheet_set_column", &api.set_column);
  if (!bind.Bound()) return nullptr;
  return &api;
}

// Sheets exist only in a workbook that the opened library made.
const Api* Xlsx() { return g_library.Get(&Open); }

// Text cut to what a cell holds, in characters (code points), as UTF-8 in a
// buffer kept for the next cell (the library copies what it is given). Only
// the units that can hold those characters are converted, which bounds the
// buffer (a character is at most two units).
const char* CellText(std::u16string_view text) {
  // The returned pointer holds only until the next call on the same thread, so two results cannot
  // be used side by side.
  thread_local std::string utf8;
  utf8.clear();
  // The cut is at 65534 units. If it splits a surrogate pair, the 65533 units before the lone half
  // already hold at least 32767 characters, so the loop below removes whatever that half became.
  nbase::AppendUtf8(text.substr(0, 2 * kCellMaxChars), &utf8);
  // Never more code points than UTF-16 units.
  if (text.size() <= kCellMaxChars) return utf8.c_str();
  size_t chars = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and are not counted: "便" is E4 BE BF, three
    // bytes but one character.
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
    // |i| is here the first byte of character 32768, so the resize keeps exactly 32767 characters
    // and splits none.
    if (++chars > kCellMaxChars) {
      utf8.resize(i);
      break;
    }
  }
  return utf8.c_str();
}

// An empty text writes no cell.
bool Cell(lxw_worksheet* sheet, int64_t row, int column, std::u16string_view text) {
  if (text.empty()) return true;
  // Rows count from 0, so the last one is LXW_ROW_MAX - 1. The test must come before the cast,
  // since lxw_row_t is narrower than int64_t and a large value would wrap to a wrong row.
  if (row < 0 || row >= LXW_ROW_MAX) return false;
  return Xlsx()->write_string(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                              CellText(text), nullptr) == LXW_NO_ERROR;
}

// Stops at the first refused cell; the cells before it stay in the sheet.
bool Cells(lxw_worksheet* sheet, int64_t row, const std::vector<std::u16string>& cells) {
  for (size_t c = 0; c < cells.size(); ++c) {
    if (!Cell(sheet, row, static_cast<int>(c), cells[c])) return false;
  }
  return true;
}

// The first width goes to column A, the next to B, and so on.
void Widths(lxw_worksheet* sheet, std::initializer_list<double> widths) {
  lxw_col_t column = 0;
  for (double width : widths) {
    Xlsx()->set_column(sheet, column, column, width, nullptr);
    ++column;
  }
}

// Whether every part of a written workbook is complete. The library writes
// its parts through temporary files and misses a failed write (a full disk),
// closing a workbook whose parts end early; a whole XML part ends with its
// root's end tag.
bool IsWholeWorkbook(const std::string& path) {
  nbase::ZipReader reader;
  if (!reader.Open(path, "")) return false;
  const std::vector<std::string> names = reader.Names();
  if (names.empty()) return false;
  for (const std::string& name : names) {
    std::string data;
    if (!reader.Read(name, &data)) return false;
    // Parts of other types only have to be readable.
    if (!name.ends_with(".xml") && !name.ends_with(".rels")) continue;
    while (!data.empty() && std::isspace(static_cast<unsigned char>(data.back()))) data.pop_back();
    // Moves past "<?xml ...?>" to the root's tag. For "<?xml ...?><worksheet ...>...</worksheet>"
    // the root is "worksheet", and the part must end with "</worksheet>"; one that breaks off
    // inside a row fails.
    size_t start = data.find('<');
    while (start != std::string::npos && start + 1 < data.size() && data[start + 1] == '?') {
      start = data.find('<', start + 1);
    }
    if (start == std::string::npos) return false;
    // Matches whichever of the three characters comes first, so "<a b>", "<a/>" and "<a>" all give
    // "a".
    const size_t end = data.find_first_of(" />", start + 1);
    if (end == std::string::npos) return false;
    const std::string root = data.substr(start + 1, end - start - 1);
    // An ending "/>" is enough only if no other tag follows the root's. Without that condition a
    // part cut off right after a nested "<c/>" would pass as complete.
    const bool self_closed = data.find('<', start + 1) == std::string::npos && data.ends_with("/>");
    if (!self_closed && !data.ends_with("</" + root + ">")) return false;
  }
  return true;
}

// A workbook in a temporary file of the folder; released unwritten unless closed.
class Workbook {
 public:
  // The body runs before the members are destroyed, so the book is freed first and file_ then
  // removes the temporary file.
  ~Workbook() {
    if (book_) Xlsx()->workbook_free(book_);
  }
  bool Create(const std::u16string& folder) {
    // The library is tested first: without it no temporary file is made, and the later calls can
    // use Xlsx() without a null check.
    if (!Xlsx() || !file_.Create(folder)) return false;
    book_ = Xlsx()->workbook_new(file_.path().c_str());
    return book_ != nullptr;
  }
  lxw_worksheet* AddSheet(const char16_t* name) {
    return Xlsx()->add_worksheet(book_, nbase::WideToUtf8(name).c_str());
  }
  bool Close(std::string* written) {
    // workbook_close frees the book whether or not it succeeds, so book_ is cleared first;
    // otherwise the destructor would free it a second time.
    lxw_workbook* book = book_;
    book_ = nullptr;
    // The order matters: the file can be checked only once the library has written it, and a
    // damaged one must fail before Commit. It then still belongs to file_, which removes it.
    return Xlsx()->workbook_close(book) == LXW_NO_ERROR && IsWholeWorkbook(file_.path()) &&
           file_.Commit(u"zettrapad_" + ExportTimeStem(ExportWallSeconds()), u".xlsx", written);
  }

 private:
  ExportTempFile file_;
  lxw_workbook* book_ = nullptr;
};

// |closed| wins over |done|: with both on, the item reads "已放弃". Any value other than setting_on
// counts as off.
std::u16string StatusText(const std::u16string& done, const std::u16string& closed) {
  const std::u16string& on = gAppConstants->setting_on;
  if (closed == on) return u"已放弃";
  return done == on ? u"已完成" : u"未完成";
}

// |value| in decimal, zero-padded to |width| characters as printf's "%0*d"
// writes it (a sign counts in the width), appended to |text|. The rows' dates
// and times cost more than their cells through the general formatter, and
// more again as texts of their own.
template <class Int>
void AppendDecimal(std::u16string* text, Int value, int width) {
  // Room enough for 64-bit values, whose longest text is 20 characters with the sign.
  char digits[24] = {};
  const char* end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
  const char* first = digits;
  if (*first == '-') {
    text->push_back(u'-');
    ++first;
  }
  // |length| starts with the sign included, and the sign is already written, so -5 at width 4
  // becomes "-005".
  for (int length = static_cast<int>(end - digits); length < width; ++length) {
    text->push_back(u'0');
  }
  text->append(first, end);
}

// As an int, the "%d" of the dates and times.
void AppendPadded(std::u16string* text, int64_t value, int width = 1) {
  AppendDecimal(text, static_cast<int>(value), width);
}

// YYYY-MM-DD.
void AppendRowDate(std::u16string* text, int64_t year, int64_t month, int64_t day) {
  AppendPadded(text, year, 4);
  text->push_back(u'-');
  AppendPadded(text, month, 2);
  text->push_back(u'-');
  AppendPadded(text, day, 2);
}

// Hour 9 and minute 5 give "09:05".
void AppendTimeOfDay(std::u16string* text, int64_t hour, int64_t minute) {
  AppendPadded(text, hour, 2);
  text->push_back(u':');
  AppendPadded(text, minute, 2);
}

// The repeat description, its parts joined by blanks.
void AppendRemindPattern(const RemindItemRemindData& item, std::u16string* text) {
  const AppConstants& k = *gAppConstants;
  const std::u16string& p = item.remind_pattern;
  // Brings its own leading blank, so the texts before it need none at their end. The loop branch
  // does not call it, having an interval instead of a time of day.
  const auto time = [&] {
    text->push_back(u' ');
    AppendTimeOfDay(text, item.remind_hour, item.remind_minute);
  };
  if (p == k.remind_pattern_once) {
    *text += u"单次 ";
    AppendRowDate(text, item.remind_year, item.remind_month, item.remind_day);
    time();
  } else if (p == k.remind_pattern_loop) {
    *text += u"循环 每隔";
    // The interval is in minutes: 90 gives "循环 每隔1小时30分钟", and 45 gives "0小时45分钟".
    AppendPadded(text, item.remind_interval / 60);
    *text += u"小时";
    AppendPadded(text, item.remind_interval % 60);
    *text += u"分钟";
  } else if (p == k.remind_pattern_every_day) {
    *text += u"每天";
    time();
  } else if (p == k.remind_pattern_every_week) {
    *text += u"每周 ";
    // Bits 0 to 5 are written as 周1 to 周6, while bit 6 has a name of its own and is handled after
    // the loop. A mask of 65 (bits 0 and 6) at 09:00 gives "每周 周1周日 09:00".
    for (int bit = 0; bit < 6; ++bit) {
      if (item.remind_days_of_week & (int64_t{1} << bit)) {
        *text += u"周";
        AppendPadded(text, bit + 1);
      }
    }
    if (item.remind_days_of_week & (int64_t{1} << 6)) *text += u"周日";
    time();
  } else if (p == k.remind_pattern_every_month) {
    *text += u"每月 ";
    // Bit 0 is the first of the month: a mask of 5 (bits 0 and 2) gives "1号3号".
    for (int bit = 0; bit < 31; ++bit) {
      if (item.remind_days_of_month & (int64_t{1} << bit)) {
        AppendPadded(text, bit + 1);
        *text += u"号";
      }
    }
    time();
  } else if (p == k.remind_pattern_every_solar_year) {
    *text += u"每年 阳历 ";
    // Month 3 and day 5 give "03月05日".
    AppendPadded(text, item.remind_month, 2);
    *text += u"月";
    AppendPadded(text, item.remind_day, 2);
    *text += u"日";
    time();
  } else if (p == k.remind_pattern_every_lunar_year) {
    *text += u"每年 农历 ";
    *text += LunarMonthNameTable()[static_cast<int>(item.remind_month)];
    *text += u"月";
    *text += LunarDayNameTable()[static_cast<int>(item.remind_day)];
    time();
  } else {
    *text += u" ";  // two empty parts
  }
}

// A row's cells are texts kept from row to row: each is cleared and written
// again, so that a row costs no allocation once the texts have grown.
std::u16string* RowCells(std::vector<std::u16string>* cells, size_t count) {
  cells->resize(count);
  // The row functions mostly append, so a text not cleared would carry over from the row before.
  for (std::u16string& cell : *cells) cell.clear();
  return cells->data();
}

template <class Item>
bool TodoRow(const Item& item, size_t index, std::vector<std::u16string>* cells) {
  std::u16string* cell = RowCells(cells, 5);
  // A false result fails the whole export through WriteSide, unlike the text export, which goes on
  // without the item's text.
  if (!ExportItemText(item.content, &cell[4])) return false;
  AppendDecimal(&cell[0], index, 1);
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // create_at and done_at are in microseconds and the split wants seconds: 1700000000000000
  // becomes 1700000000.
  SplitSecondsToDateTime(item.create_at / 1000000, &y, &mo, &d, &h, &mi, &s);
  AppendRowDate(&cell[1], y, mo, d);
  const int64_t done = item.done_at / 1000000;
  // A done_at of 0 means no finish time. That, or a time past the program's maximum, shows as "/".
  if (item.done_at != 0 && done <= gAppConstants->max_time_seconds) {
    SplitSecondsToDateTime(done, &y, &mo, &d, &h, &mi, &s);
    AppendRowDate(&cell[2], y, mo, d);
    cell[2].push_back(u' ');
    AppendTimeOfDay(&cell[2], h, mi);
  } else {
    cell[2] = u"/";
  }
  // The status comes from the done and closed settings, not from done_at, by which the text export
  // sorts its items.
  cell[3] = StatusText(item.done, item.closed);
  return true;
}

// Its three cells follow the order of the reminder sheet's headers: number, time, content.
template <class Item>
bool RemindRow(const Item& item, size_t index, std::vector<std::u16string>* cells) {
  std::u16string* cell = RowCells(cells, 3);
  if (!ExportItemText(item.content, &cell[2])) return false;
  AppendDecimal(&cell[0], index, 1);
  AppendRemindPattern(item, &cell[1]);
  return true;
}

template <class Item>
bool TimeAxisRow(const Item& item, size_t index, std::vector<std::u16string>* cells) {
  std::u16string* cell = RowCells(cells, 3);
  if (!ExportItemText(item.content, &cell[2])) return false;
  AppendDecimal(&cell[0], index, 1);
  AppendRowDate(&cell[1], item.remind_year, item.remind_month, item.remind_day);
  cell[1].push_back(u' ');
  // The weekday is worked out from the date fields just written and stands between date and time.
  cell[1] += GetWeekdayName(static_cast<int>(item.remind_year), static_cast<int>(item.remind_month),
                            static_cast<int>(item.remind_day));
  cell[1].push_back(u' ');
  AppendTimeOfDay(&cell[1], item.remind_hour, item.remind_minute);
  return true;
}

// The headers, the widths and the cells of the matching row function must agree in number and
// order; nothing checks this. |widths| only refers to its array, which lives as long as the named
// SheetKind braced around it, so a copy must not outlive that object.
struct SheetKind {
  const char16_t* sheet;
  const char16_t* failed_block;
  std::vector<std::u16string> headers;
  std::initializer_list<double> widths;
};

// The blocks of one side of one kind from |row| on: every note, items or not,
// then (to-do only) the inbox when any item has no note. |row| ends where the
// next block goes.
template <class Note, class Item, class Row>
bool WriteSide(lxw_worksheet* sheet, int64_t& row, const SheetKind& kind,
               const std::vector<Note>& notes, const std::vector<Item>& items, bool with_inbox,
               Row row_of, const std::function<void()>& tick) {
  // Items without any note still go on, as they may need the inbox block.
  if (notes.empty() && items.empty()) return true;
  // Ids and names are read in place: the records outlive the writing.
  std::unordered_map<std::u16string_view, std::vector<const Item*>> by_note;
  // One pass groups the items, keeping their order within each note, so the blocks below need no
  // search through the whole list.
  for (const Item& item : items) by_note[ExportNoteIdOf(item)].push_back(&item);
  std::vector<std::pair<std::u16string_view, std::u16string_view>> list;
  list.reserve(notes.size() + 1);
  for (const Note& note : notes) list.emplace_back(ExportNoteIdOf(note), note.title);
  // Added last, so the inbox follows the notes. Where |with_inbox| is false, items without a note
  // are not written.
  if (with_inbox && by_note.contains(u"")) list.emplace_back(u"", u"收集箱");
  std::u16string title;
  std::vector<std::u16string> cells;
  for (const auto& [id, name] : list) {
    title = u"便签名：";
    title += name;
    // The title takes |row| and the headers the row below it.
    bool ok = Cell(sheet, row, 0, title) && Cells(sheet, row + 1, kind.headers);
    size_t k = 0;
    auto found = by_note.find(id);
    if (found != by_note.end()) {
      for (const Item* item : found->second) {
        if (!ok) break;
        ++k;
        // |k| is already 1 for the first item, which therefore lands on row + 2, right under the
        // headers, and is numbered 1.
        ok = row_of(*item, k, &cells) && Cells(sheet, row + 1 + static_cast<int64_t>(k), cells);
      }
    }
    if (!ok) {
      ZLOG_ERR(kind.failed_block) << std::u16string(name);
      return false;
    }
    // A block at row 0 with two items fills rows 0 to 3. The next starts at 0 + 1 + 2 + 4 = 7,
    // which leaves three empty rows between them.
    row += 1 + static_cast<int64_t>(k) + 4;
    tick();
  }
  Widths(sheet, kind.widths);
  return true;
}

// Both sides of one kind on its sheet, the team's below the personal blocks.
template <class UserNotes, class UserItems, class TeamNotes, class TeamItems, class Row>
std::function<bool(lxw_worksheet*)> BothSides(const SheetKind& kind, const UserNotes& user_notes,
                                              const UserItems& user_items,
                                              const TeamNotes& team_notes,
                                              const TeamItems& team_items, bool with_inbox,
                                              Row row_of, const std::function<void()>& tick) {
  // The records, |kind| and |tick| are held by reference and must outlive the returned function.
  // |with_inbox| and |row_of| are parameters of this call and so have to be copied.
  return [&, with_inbox, row_of](lxw_worksheet* sheet) {
    // WriteSide takes the row by reference and leaves it where the next block goes, which is where
    // the team side starts.
    int64_t row = 0;
    return WriteSide(sheet, row, kind, user_notes, user_items, with_inbox, row_of, tick) &&
           WriteSide(sheet, row, kind, team_notes, team_items, with_inbox, row_of, tick);
  };
}

template <class Note>
bool WriteNormalSide(lxw_worksheet* sheet, int64_t& row, const std::vector<Note>& notes,
                     const std::function<void()>& tick) {
  if (notes.empty()) return true;
  for (const Note& note : notes) {
    // The name goes to column A and "内容" to column B of the same row; the lines follow below in
    // column B.
    bool ok = Cell(sheet, row, 0, u"便签名：" + note.title) && Cell(sheet, row, 1, u"内容");
    std::vector<std::u16string> lines;
    // Content that cannot be read is no failure here: the block keeps its name and heading and has
    // no lines.
    if (ok && ContentJsonToLines(note.content, &lines)) {
      for (const std::u16string& line : lines) {
        // The row moves on before each write, also for an empty line, which writes no cell but
        // keeps its place. Afterwards it stands on the last line.
        if (!(ok = Cell(sheet, ++row, 1, line))) break;
      }
    }
    if (!ok) {
      ZLOG_ERR(u"导出普通便签失败，便签名称：{0}") << note.title;
      return false;
    }
    // Two lines from row 0 end on row 2, so the next block starts at row 6 after three empty rows.
    row += 4;
    tick();
  }
  Widths(sheet, {28.38, 103.38});
  return true;
}

}  // namespace

// Gives the same wording as the time column of the reminder sheet, as both use
// AppendRemindPattern.
std::u16string DescribeRemindPattern(const RemindItemRemindData& item) {
  std::u16string text;
  AppendRemindPattern(item, &text);
  return text;
}

bool ExportToXlsx(const std::u16string& folder, const ExportDataSet& d, std::u16string* message,
                  const ExportProgress& progress, std::string* written) {
  // A step per note block, and one for the close.
  const int64_t blocks = static_cast<int64_t>(
      d.user_normal_notes.size() + d.team_normal_notes.size() + d.user_todo_notes.size() +
      d.team_todo_notes.size() + 2 + d.user_remind_notes.size() + d.team_remind_notes.size() +
      d.user_timeaxis_notes.size() + d.team_timeaxis_notes.size());
  // The 2 within |blocks| stands for the two to-do inboxes, counted whether they are written or
  // not, because the total has to stay fixed from the start. The step added here belongs to Close.
  ExportProgressThrottle report(progress, blocks + 1);
  report.Report(0);
  int64_t done = 0;
  // Capped at |blocks|, so that the total is reached only through Finish.
  const std::function<void()> tick = [&] { report.Report(std::min(++done, blocks)); };
  Workbook book;
  if (!book.Create(folder)) {
    ZLOG_ERR(u"创建工作簿失败");
    *message = u"导出失败";
    return false;
  }
  // The kinds must be declared before |steps| and live as long, since the functions made by
  // BothSides refer to them.
  const SheetKind todo{u"待办便签",
                       u"导出待办便签失败，便签名称：{0}",
                       {u"序号", u"开始时间", u"完成时间", u"状态", u"内容"},
                       {8.38, 11.38, 17.38, 8.38, 84.38}};
  const SheetKind remind{u"提醒便签",
                         u"导出提醒便签失败，便签名称：{0}",
                         {u"序号", u"提醒时间", u"内容"},
                         {8.38, 38.38, 84.38}};
  const SheetKind timeaxis{u"时间轴便签",
                           u"导出时间轴便签失败，便签名称：{0}",
                           {u"序号", u"时间轴", u"内容"},
                           {8.38, 22.38, 100.38}};
  // A function template cannot be passed without naming its item type. A generic lambda can, and
  // serves both the personal and the team type.
  auto todo_row = [](const auto& item, size_t k, auto* cells) { return TodoRow(item, k, cells); };
  auto remind_row = [](const auto& item, size_t k, auto* cells) {
    return RemindRow(item, k, cells);
  };
  auto timeaxis_row = [](const auto& item, size_t k, auto* cells) {
    return TimeAxisRow(item, k, cells);
  };
  struct Step {
    bool wanted;
    const char16_t* sheet;
    const char16_t* sheet_failed;
    std::function<bool(lxw_worksheet*)> write;
  };
  // To-dos also want a sheet for items alone, which may belong to the inbox. Reminders and time
  // axes have no inbox block, so only their notes count.
  const Step steps[] = {
      {!d.user_normal_notes.empty() || !d.team_normal_notes.empty(), u"普通便签",
       u"创建普通便签工作表失败",
       [&](lxw_worksheet* s) {
         int64_t row = 0;  // the team side goes on below the personal one
         return WriteNormalSide(s, row, d.user_normal_notes, tick) &&
                WriteNormalSide(s, row, d.team_normal_notes, tick);
       }},
      {!d.user_todo_notes.empty() || !d.team_todo_notes.empty() || !d.user_todo_items.empty() ||
           !d.team_todo_items.empty(),
       todo.sheet, u"创建待办便签工作表失败",
       BothSides(todo, d.user_todo_notes, d.user_todo_items, d.team_todo_notes, d.team_todo_items,
                 true, todo_row, tick)},
      {!d.user_remind_notes.empty() || !d.team_remind_notes.empty(), remind.sheet,
       u"创建提醒便签工作表失败",
       BothSides(remind, d.user_remind_notes, d.user_remind_items, d.team_remind_notes,
                 d.team_remind_items, false, remind_row, tick)},
      {!d.user_timeaxis_notes.empty() || !d.team_timeaxis_notes.empty(), timeaxis.sheet,
       u"创建时间轴便签工作表失败",
       BothSides(timeaxis, d.user_timeaxis_notes, d.user_timeaxis_items, d.team_timeaxis_notes,
                 d.team_timeaxis_items, false, timeaxis_row, tick)},
  };
  // The sheets stand in the workbook in the order of the steps.
  for (const Step& step : steps) {
    // If no step is wanted, the library itself adds one empty sheet at close.
    if (!step.wanted) continue;
    lxw_worksheet* sheet = book.AddSheet(step.sheet);
    if (!sheet) {
      ZLOG_ERR(step.sheet_failed);
      *message = u"导出失败";
      return false;
    }
    // A failed block gives up the whole workbook: returning here frees the book and removes the
    // temporary file.
    if (!step.write(sheet)) {
      *message = u"导出失败";
      return false;
    }
  }
  // Inboxes that were counted but not written leave the count short; this brings it up to |blocks|
  // before the close.
  report.Report(blocks);
  if (!book.Close(written)) {
    ZLOG_ERR(u"关闭工作簿表失败");
    *message = u"导出失败";
    return false;
  }
  // Comes only after Commit has succeeded, so a full count means the file has its final name.
  report.Finish();
  return true;
}

namespace {

// is_virtual tells which member of |note| to read. A failed lookup gives an empty name, and so an
// empty cell.
std::u16string OwningNoteName(const ItemIdInfoType& item) {
  NoteIdInfoExType note;
  if (!GetTodoItemNoteIdEx(item, &note)) return u"";
  std::u16string name;
  if (note.is_virtual) {
    if (!GetVirtualTodoListNameIfTodo(note.virtual_note, true, &name)) return u"";
  } else if (!GetNoteTitle(note.note, &name)) {
    return u"";
  }
  return name;
}

// Returns false only for content that cannot be read, which ends the whole report.
bool WriteReportItem(lxw_worksheet* sheet, int64_t row, const TodoItemData::ItemCommonExData& item,
                     std::u16string* message) {
  const std::u16string status = StatusText(item.done, item.closed);
  std::u16string doer;
  // Only an item done or given up has a doer.
  if (IsSettingOn(item.done) || IsSettingOn(item.closed)) {
    // Without a nickname the account name goes through MaskAccountForDisplay and is not written as
    // it is.
    doer =
        item.doer_nickname.empty() ? MaskAccountForDisplay(item.doer_username) : item.doer_nickname;
  }
  std::u16string content;
  if (!ExportItemText(item.content, &content)) {
    *message = u"解析内容失败";
    return false;
  }
  std::u16string start, finish;
  bool out_of_range = false;
  // A finish time out of range leaves its cell empty here, where the to-do sheet writes "/".
  GetTodoItemExportTimes(item, &start, &out_of_range, &finish);
  if (out_of_range) finish.clear();
  // In the order of the headings from the third column on; the caller fills the first two with the
  // date range and the day.
  const std::u16string cells[] = {status, content, start, finish, doer, OwningNoteName(item.item)};
  // A cell the library refuses stays empty; the report goes on.
  for (int c = 0; c < 6; ++c) Cell(sheet, row, 2 + c, cells[c]);
  return true;
}

}  // namespace

bool ExportDoneTodoItemsToXlsx(const std::u16string& folder, const DoneTodoReportData& report_data,
                               std::u16string* message, const ExportProgress& progress,
                               std::string* written) {
  // Starts at 1 for the close; days without items add no step.
  int64_t total = 1;
  for (const DoneTodoDayGroup& day : report_data.days) {
    total += static_cast<int64_t>(day.items.size());
  }
  ExportProgressThrottle report(progress, total);
  report.Report(0);
  Workbook book;
  if (!book.Create(folder)) {
    *message = u"导出失败";
    return false;
  }
  lxw_worksheet* sheet = book.AddSheet(u"已完成已放弃待办");
  if (!sheet) {
    *message = u"导出失败";
    return false;
  }
  Cells(sheet, 0,
        {u"统计日期范围", u"日期", u"状态", u"内容", u"开始时间", u"完成/放弃时间",
         u"完成人/放弃人", u"便签名称"});
  // Shares row 1 with the first day, since the range and the day have separate columns.
  Cell(sheet, 1, 0, report_data.range_text);
  int64_t row = 1;
  int64_t done = 0;
  for (const DoneTodoDayGroup& day : report_data.days) {
    // The day stands only on the first row of its group. From row 1, a day with two items takes
    // rows 1 and 2, an empty day row 3, and the next day starts on row 4.
    Cell(sheet, row, 1, day.day_text);
    // A day without items keeps its row.
    if (day.items.empty()) ++row;
    for (const TodoItemData::ItemCommonExData& item : day.items) {
      // |message| is already set by WriteReportItem; the rows written so far are discarded with
      // the workbook.
      if (!WriteReportItem(sheet, row, item, message)) return false;
      ++row;
      report.Report(++done);
    }
  }
  Widths(sheet, {21.38, 14.38, 8.38, 38.38, 8.38, 13.38, 13.38, 8.38});
  if (!book.Close(written)) {
    *message = u"导出失败";
    return false;
  }
  report.Finish();
  return true;
}

}  // namespace zettrapad
