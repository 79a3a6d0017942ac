// The export window end to end: the program as scripts/run starts it, signed
// in on the stand-in, the personal collection holding a note of each kind
// (the normal one with a picture) exported from the collection column's menu
// through GTK's folder chooser, once as the archive and once as a workbook;
// the files are then read as another program would (Python's zipfile with
// the program's archive password, openpyxl).
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/src/gui/import/archive_desktop_fixture.h"

namespace zettrapad {
namespace signin_test {
namespace {

// With the main window at (0, 0): the personal node of the collection column
// and, in its menu, the export entry (the second).
constexpr Point kPersonalNode{200, 66};
constexpr Point kExportEntry{335, 66 + 17 + 5 + 34 + 17};
// The workbook option of a collection's export window (the text option is
// hidden).
constexpr Point kWorkbookOption{230, 233};

// In "综合" with the main window at (0, 0): the account's normal note (the
// list's second row), its panel's "more" button and, in that menu, the
// export entry (above the history). The personal node's menu: its first
// entry, a new folder; the new folder, the tree's fourth row (after "私密"
// and the default folder), and its menu's import entry (the fourth).
constexpr char kNormalNoteTitle[] = "普通便签windows端教程";
constexpr Point kNormalNoteRow{390, 108};
constexpr Point kExportMoreButton{712, 660};
constexpr Point kMoreExportEntry{764, 625 - 34};
constexpr Point kNewFolderEntry{335, 66 + 17 + 5 + 17};
constexpr Point kFolderNode{200, 174};
constexpr Point kFolderImportEntry{335, 174 + 17 + 5 + 3 * 34 + 17};
// The new-folder dialog (400 x 200): its name field.
constexpr Point kFolderNameField{150, 78};
// The note list's first row and a row's height, from the main window's
// corner.
constexpr Point kFirstListRow{302, 50};
constexpr int kListRowHeight = 40;

// Every sheet by name and its rows, each as its texts joined by "|".
constexpr char kDumpWorkbook[] = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    print('#' + sheet.title)
    for row in sheet.iter_rows():
        texts = [str(cell.value) for cell in row if cell.value is not None]
        if texts:
            print('|'.join(texts))
)";

class ExportDesktopTest : public ArchiveDesktopTest {
 protected:
  // A note of |table| of the account, at the personal root.
  bool InsertNote(ndb::SQLiteDB& db, const std::string& table, const std::string& id,
                  const std::string& title, std::map<std::string, std::string> extra = {}) {
    return Insert(db, table,
                  NoteRow("'" + id + "'", "'" + title + "'", "'" + user_id_ + "'", extra));
  }
  bool InsertItem(ndb::SQLiteDB& db, const std::string& table, const std::string& id,
                  const std::string& note, const std::string& text,
                  std::map<std::string, std::string> extra = {}) {
    std::map<std::string, std::string> values = {
        {"local_item_id", "'" + id + "'"},
        {"local_note_id", "'" + note + "'"},
        {"user_id", "'" + user_id_ + "'"},
        {"body", Content("{\"type\":0,\"text\":\"" + text + "\"}")},
        {"text", "'" + text + "'"},
        {"create_at", "1800000000000000"},
        {"update_at", "1800000000000000"}};
    values.merge(extra);
    return Insert(db, table, values);
  }
  static std::string Content(const std::string& elements) {
    return "'{\"version\":\"101\",\"content\":[" + elements + "]}'";
  }
  // A note of each kind, each list note with an item, the normal note with
  // a picture of the account's image folder.
  void StoreNotesOfEachKind() {
    const std::string images = a_.root + "/data/zettrapad/image/" + user_id_ + "/";
    std::filesystem::create_directories(images);
    ASSERT_TRUE(testsupport::RunTool(
        {"convert", "-size", "40x30", "xc:#3B7CFF", images + "export_picture.png"}));
    ndb::SQLiteDB db;
    ASSERT_TRUE(OpenDatabaseOf(a_, user_id_, &db));
    ASSERT_TRUE(
        InsertNote(db, "user_normal_notes", "x-normal", "导出普通",
                   {{"body", Content("{\"type\":0,\"text\":\"图前\"},"
                                     "{\"type\":1,\"filepath\":\"export_picture.png\"}")}}));
    ASSERT_TRUE(InsertNote(db, "user_todo_notes", "x-todo", "导出待办"));
    ASSERT_TRUE(InsertItem(db, "user_todo_items", "x-todo-1", "x-todo", "买牛奶",
                           {{"priority", "'ui'"}, {"done", "'off'"}}));
    ASSERT_TRUE(InsertNote(db, "user_remind_notes", "x-remind", "导出提醒"));
    // 2026-03-05 09:30, shown on the desktop only.
    const std::map<std::string, std::string> when = {
        {"remind_sms", "'off'"}, {"remind_mobile_popup", "'off'"},
        {"remind_year", "2026"}, {"remind_month", "3"},
        {"remind_day", "5"},     {"remind_hour", "9"},
        {"remind_minute", "30"}};
    auto with = [&when](std::map<std::string, std::string> own) {
      own.insert(when.begin(), when.end());
      return own;
    };
    ASSERT_TRUE(InsertItem(db, "user_remind_items", "x-remind-1", "x-remind", "交报告",
                           with({{"remind_pattern", "'once'"}, {"remind_desktop_popup", "'on'"}})));
    ASSERT_TRUE(
        InsertNote(db, "user_timeaxis_notes", "x-axis", "导出时间轴", {{"reversed", "'off'"}}));
    ASSERT_TRUE(InsertItem(db, "user_timeaxis_items", "x-axis-1", "x-axis", "立项",
                           with({{"priority", "'ui'"}, {"remind_desktop_popup", "'off'"}})));
  }
  // The export window, from the menu a click of |button| at |opener| opens,
  // its entry at |entry|.
  void OpenExportWindow(Point opener, const char* button, Point entry, Point* at,
                        const std::string& shot) {
    int tries = 0;
    ASSERT_TRUE(WaitFor([&] {
      if (tries++ % 40 == 0) {
        On(a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowraise"});
        Rest(a_, opener);
        On(a_, {"click", button});
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        Rest(a_, entry);
        On(a_, {"click", "1"});
      }
      return FindWindow(a_, kExportWidth, kExportHeight, at);
    })) << a_.Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Shot(a_, shot);
  }
  // A personal folder made from the personal node's menu and named in its
  // dialog: its local id.
  std::string MakeFolder(const std::string& name) {
    Point dialog;
    int tries = 0;
    EXPECT_TRUE(WaitFor([&] {
      if (tries++ % 40 == 0) {
        Rest(a_, kPersonalNode);
        On(a_, {"click", "3"});
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        Rest(a_, kNewFolderEntry);
        On(a_, {"click", "1"});
      }
      return FindWindow(a_, 400, 200, &dialog);
    })) << a_.Log();
    Rest(a_, {dialog.x + kFolderNameField.x, dialog.y + kFolderNameField.y});
    On(a_, {"click", "1"});
    Type(a_, name);
    On(a_, {"key", "Return"});
    std::vector<std::string> ids;
    EXPECT_TRUE(WaitFor([&] {
      ids = AccountRows(a_,
                        "SELECT local_folder_id FROM user_folders WHERE delete_at=0 AND "
                        "folder_name='" +
                            name + "'");
      return ids.size() == 1;
    })) << a_.Log();
    return ids.empty() ? std::string() : ids.front();
  }
  void OpenCollectionExportWindow(Point* at, const std::string& shot) {
    OpenExportWindow(kPersonalNode, "3", kExportEntry, at, shot);
  }
};

TEST_F(ExportDesktopTest, NotesOfEachKindWithAPictureExportAsArchiveAndWorkbook) {
  ASSERT_NO_FATAL_FAILURE(SetArchivePassword());
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  ASSERT_NO_FATAL_FAILURE(StoreNotesOfEachKind());
  const std::string folder = root_ + "/exported";
  std::filesystem::create_directories(folder);

  Point window;
  ASSERT_NO_FATAL_FAILURE(OpenCollectionExportWindow(&window, "export_collection_window"));
  ASSERT_NO_FATAL_FAILURE(ExportInto(window, folder, "export_chooser"));
  ASSERT_TRUE(WaitFor([&] { return FilesEndingIn(folder, ".zeto").size() == 1; })) << a_.Log();
  EXPECT_TRUE(WaitFor([&] { return WindowsOfSize(a_, kExportWidth, kExportHeight).empty(); }));
  Shot(a_, "export_archive_done");

  ASSERT_NO_FATAL_FAILURE(OpenCollectionExportWindow(&window, "export_collection_window_again"));
  ASSERT_TRUE(Rest(a_, {window.x + kWorkbookOption.x, window.y + kWorkbookOption.y}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Shot(a_, "export_workbook_chosen");
  ASSERT_NO_FATAL_FAILURE(ExportInto(window, folder, "export_chooser_workbook"));
  ASSERT_TRUE(WaitFor([&] { return FilesEndingIn(folder, ".xlsx").size() == 1; })) << a_.Log();
  EXPECT_TRUE(WaitFor([&] { return WindowsOfSize(a_, kExportWidth, kExportHeight).empty(); }));
  Shot(a_, "export_workbook_done");

  const std::string archive = FilesEndingIn(folder, ".zeto").front();
  const std::string listed =
      Python(kListArchive, {archive, kArchivePassword, "导出普通", "导出待办", "买牛奶", "导出提醒",
                            "交报告", "导出时间轴", "立项", "export_picture.png"});
  EXPECT_NE(listed.find("text.json "), std::string::npos) << listed;
  EXPECT_NE(listed.find("export_picture.png "), std::string::npos) << listed;
  EXPECT_NE(listed.find("text.json has: 导出普通,导出待办,买牛奶,导出提醒,交报告,导出时间轴,立项,"
                        "export_picture.png"),
            std::string::npos)
      << listed;

  // A sheet per kind; each note a block of its title row, then the normal
  // note's text (the picture as its mark), or a list note's header row and
  // its items numbered from 1, the text last.
  const std::string book = Python(kDumpWorkbook, {FilesEndingIn(folder, ".xlsx").front()});
  std::map<std::string, std::vector<std::string>> sheets;
  std::string sheet;
  for (const std::string& line : SplitLines(book)) {
    if (line.rfind("#", 0) == 0) {
      sheet = line.substr(1);
    } else if (!line.empty()) {
      sheets[sheet].push_back(line);
    }
  }
  const struct {
    const char* sheet;
    const char* title;
    std::vector<std::string> next;  // the rows below the title, each a prefix
    const char* item;
  } blocks[] = {
      {"普通便签", "导出普通|内容", {"图前【图】"}, nullptr},
      {"待办便签", "导出待办", {"序号|开始时间|完成时间|状态|内容", "1|"}, "买牛奶"},
      {"提醒便签", "导出提醒", {"序号|提醒时间|内容", "1|单次 2026-03-05 09:30|"}, "交报告"},
      {"时间轴便签", "导出时间轴", {"序号|", "1|"}, "立项"}};
  for (const auto& block : blocks) {
    const std::vector<std::string>& rows = sheets[block.sheet];
    const auto title = std::find(rows.begin(), rows.end(), std::string("便签名：") + block.title);
    ASSERT_NE(title, rows.end()) << block.title << "\n" << book;
    ASSERT_GT(rows.end() - title, static_cast<long>(block.next.size())) << book;
    for (size_t i = 0; i < block.next.size(); ++i) {
      EXPECT_EQ(title[i + 1].rfind(block.next[i], 0), 0u) << title[i + 1];
    }
    if (block.item) {
      const std::string& last = title[block.next.size()];
      const std::string end = std::string("|") + block.item;
      EXPECT_TRUE(last.size() > end.size() &&
                  last.compare(last.size() - end.size(), end.size(), end) == 0)
          << last;
    }
  }
}

// One note from its panel's "more" menu as an archive through the chooser;
// the file imported into a new folder, which then lists the note; a second
// import at once refused.
TEST_F(ExportDesktopTest, ANoteExportedFromItsMenuImportsIntoAFolderOnce) {
  ASSERT_NO_FATAL_FAILURE(SetArchivePassword());
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  const std::string folder = root_ + "/exported";
  std::filesystem::create_directories(folder);
  // Chosen, the row takes the note's colour (a click before the list is
  // ready is lost).
  const Rgb selected{248, 220, 188};
  int clicks = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (clicks++ % 40 == 0) {
      Rest(a_, kNormalNoteRow);
      On(a_, {"click", "1"});
    }
    const Point row{kNormalNoteRow.x - 80, kNormalNoteRow.y - 20};
    return ShareOf(selected, row.x, row.y, 170, 40) > 0.6;
  })) << a_.Log();

  Point window;
  ASSERT_NO_FATAL_FAILURE(
      OpenExportWindow(kExportMoreButton, "1", kMoreExportEntry, &window, "note_export_window"));
  ASSERT_NO_FATAL_FAILURE(ExportInto(window, folder, "note_export_chooser"));
  ASSERT_TRUE(WaitFor([&] { return FilesEndingIn(folder, ".zeto").size() == 1; })) << a_.Log();
  EXPECT_TRUE(WaitFor([&] { return WindowsOfSize(a_, kExportWidth, kExportHeight).empty(); }));
  const std::string archive = FilesEndingIn(folder, ".zeto").front();
  // That note alone: none of the account's other notes.
  const std::string listed = Python(kListArchive, {archive, kArchivePassword, kNormalNoteTitle,
                                                   "待办windows端教程", "默认提醒便签"});
  EXPECT_NE(listed.find(std::string("text.json has: ") + kNormalNoteTitle + "\n"),
            std::string::npos)
      << listed;

  const std::string target = MakeFolder("Archive");
  ASSERT_FALSE(target.empty());
  Shot(a_, "note_import_folder_made");
  ASSERT_NO_FATAL_FAILURE(
      OpenImportWindow(kFolderNode, kFolderImportEntry, &window, "note_import_folder_menu"));
  ASSERT_NO_FATAL_FAILURE(ImportFrom(window, archive, "note_import"));
  EXPECT_TRUE(WaitFor([&] {
    return AccountRows(a_,
                       "SELECT title FROM user_normal_notes WHERE delete_at=0 AND "
                       "local_folder_id='" +
                           target + "'") == std::vector<std::string>{kNormalNoteTitle};
  })) << a_.Log();
  EXPECT_TRUE(WaitFor([&] { return WindowsOfSize(a_, kImportWidth, kImportHeight).empty(); }));
  // The folder chosen, its list holds that one note.
  ASSERT_TRUE(Rest(a_, kFolderNode));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  EXPECT_TRUE(WaitToMatch("archive_folder_note_row", kFirstListRow.x, kFirstListRow.y, a_.display));
  EXPECT_EQ(DarkPixels(kFirstListRow.x, kFirstListRow.y + kListRowHeight, 170, kListRowHeight), 0);
  Shot(a_, "note_import_listed");

  ASSERT_NO_FATAL_FAILURE(
      ExpectImportRefused(kFolderNode, kFolderImportEntry, "note_import_again"));
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
