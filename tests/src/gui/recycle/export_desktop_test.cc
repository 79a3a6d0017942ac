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

#include "kit/base/file_util.h"
#include "tests/src/gui/login/sign_in_desktop_fixture.h"

namespace zettrapad {
namespace signin_test {
namespace {

// With the main window at (0, 0): the personal node of the collection column
// and, in its menu, the export entry (the second).
constexpr Point kPersonalNode{200, 66};
constexpr Point kExportEntry{335, 66 + 17 + 5 + 34 + 17};
// The export window (460 x 420): the workbook option of a collection (the
// text option is hidden), the export button.
constexpr int kExportWidth = 460;
constexpr int kExportHeight = 420;
constexpr Point kWorkbookOption{230, 233};
constexpr Point kExportButton{230, 384};
constexpr char kChooserTitle[] = "请选择导出文件的保存位置";
// GTK's chooser at (0, 0), 1000 x 720: the home folder in its side bar.
constexpr Point kChooserHome{57, 59};

// Entry names, each with the length of what the password gives, or the
// error that stopped the reading.
constexpr char kListArchive[] = R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
z.setpassword(sys.argv[2].encode())
for info in z.infolist():
    print('%s %d' % (info.filename, len(z.read(info))))
print('text.json has: ' + ','.join(t for t in sys.argv[3:] if t in z.read('text.json').decode()))
)";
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

class ExportDesktopTest : public SignInDesktopTest {
 protected:
  // A note of |table| of the account, at the personal root.
  bool InsertNote(ndb::SQLiteDB& db, const std::string& table, const std::string& id,
                  const std::string& title, std::map<std::string, std::string> extra = {}) {
    std::map<std::string, std::string> values = {
        {"local_note_id", "'" + id + "'"}, {"user_id", "'" + user_id_ + "'"},
        {"title", "'" + title + "'"},      {"theme", "'theme3'"},
        {"custom_theme", "'off'"},         {"custom_style", "'black'"},
        {"display", "'off'"},              {"visibility", "'on'"},
        {"privacy", "'off'"},              {"edge_hide", "'off'"},
        {"fixed", "'off'"},                {"single_show", "'off'"},
        {"create_at", "1800000000000000"}, {"update_at", "1800000000000000"}};
    values.merge(extra);
    return Insert(db, table, values);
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
    ASSERT_TRUE(InsertNote(
        db, "user_normal_notes", "x-normal", "导出普通",
        {{"body", Content("{\"type\":0,\"text\":\"图前\"},"
                          "{\"type\":1,\"filepath\":\"export_picture.png\"}")}}));
    ASSERT_TRUE(InsertNote(db, "user_todo_notes", "x-todo", "导出待办"));
    ASSERT_TRUE(InsertItem(db, "user_todo_items", "x-todo-1", "x-todo", "买牛奶",
                           {{"priority", "'ui'"}, {"done", "'off'"}}));
    ASSERT_TRUE(InsertNote(db, "user_remind_notes", "x-remind", "导出提醒"));
    // 2026-03-05 09:30, shown on the desktop only.
    const std::map<std::string, std::string> when = {
        {"remind_sms", "'off'"}, {"remind_mobile_popup", "'off'"}, {"remind_year", "2026"},
        {"remind_month", "3"},   {"remind_day", "5"},              {"remind_hour", "9"},
        {"remind_minute", "30"}};
    auto with = [&when](std::map<std::string, std::string> own) {
      own.insert(when.begin(), when.end());
      return own;
    };
    ASSERT_TRUE(InsertItem(db, "user_remind_items", "x-remind-1", "x-remind", "交报告",
                           with({{"remind_pattern", "'once'"}, {"remind_desktop_popup", "'on'"}})));
    ASSERT_TRUE(InsertNote(db, "user_timeaxis_notes", "x-axis", "导出时间轴", {{"reversed", "'off'"}}));
    ASSERT_TRUE(InsertItem(db, "user_timeaxis_items", "x-axis-1", "x-axis", "立项",
                           with({{"priority", "'ui'"}, {"remind_desktop_popup", "'off'"}})));
  }
  // The export window of the personal collection, from the node's menu.
  void OpenExportWindow(Point* at, const std::string& shot) {
    int tries = 0;
    ASSERT_TRUE(WaitFor([&] {
      if (tries++ % 40 == 0) {
        On(a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowraise"});
        Rest(a_, kPersonalNode);
        On(a_, {"click", "3"});
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        Rest(a_, kExportEntry);
        On(a_, {"click", "1"});
      }
      return FindWindow(a_, kExportWidth, kExportHeight, at);
    })) << a_.Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Shot(a_, shot);
  }
  // The export button, then GTK's chooser given |folder| by its typed path:
  // the export runs and, on success only, its window closes by itself.
  void ExportInto(Point window, const std::string& folder, const std::string& shot) {
    ASSERT_TRUE(Rest(a_, {window.x + kExportButton.x, window.y + kExportButton.y}));
    ASSERT_TRUE(On(a_, {"click", "1"}));
    ASSERT_TRUE(WaitFor([&] { return ChooserShown(); })) << a_.Log();
    // Larger than the screen, and no window manager to fit it: it is moved
    // and sized to show its buttons.
    ASSERT_TRUE(WaitFor([&] {
      return On(a_, {"search", "--onlyvisible", "--name", kChooserTitle, "windowsize", "--sync",
                     "1000", "720", "windowmove", "--sync", "0", "0"});
    }));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    Shot(a_, shot);
    // Without a start folder it opens on the recent files, where nothing is
    // a folder to take: the home folder first, as a user would.
    ASSERT_TRUE(Rest(a_, kChooserHome));
    ASSERT_TRUE(On(a_, {"click", "1"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(On(a_, {"key", "ctrl+l"}));
    ASSERT_TRUE(Type(a_, folder));
    // The entry completes what is typed a moment later: Return until the
    // chooser has taken the folder.
    int presses = 0;
    const bool taken = WaitFor([&] {
      if (presses++ % 40 == 10) On(a_, {"key", "Return"});
      return !ChooserShown();
    });
    ASSERT_TRUE(taken) << a_.Log();
    // The tip bar says "导出成功" for the second before the window closes
    // (the headless test reads it): kept as a picture when caught in time.
    const Picture tip = ReadReference("export_tip_success");
    ASSERT_FALSE(tip.pixels.empty());
    bool caught = false;
    WaitFor([&] {
      const std::vector<Rgb> shown =
          Area(window.x + 10, window.y + 50, tip.width, tip.height, a_.display);
      caught = !shown.empty() && PixelsOff(tip, shown, 0, 24) * 50 <= shown.size();
      return caught || WindowsOfSize(a_, kExportWidth, kExportHeight).empty();
    });
    if (caught) Shot(a_, shot + "_success");
  }
  bool ChooserShown() {
    return !ToolOutput("DISPLAY=" + a_.display + " xdotool search --onlyvisible --name '" +
                       kChooserTitle + "'")
                .empty();
  }
  std::vector<std::string> FilesEndingIn(const std::string& folder, const std::string& end) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0) {
        files.push_back(entry.path().string());
      }
    }
    return files;
  }
  // What |script| prints for |args|.
  std::string Python(const char* script, const std::vector<std::string>& args) {
    const std::string file = root_ + "/check.py";
    EXPECT_TRUE(nbase::WriteFileAtomically(file, script));
    std::string command = "/usr/bin/python3 " + file;
    for (const std::string& arg : args) command += " '" + arg + "'";
    return ToolOutput(command + " 2>&1");
  }
  // The installation's archive password, in its protected settings before
  // the first start (this build's own is empty, which Python refuses).
  void SetArchivePassword() {
    const std::string settings = a_.root + "/config/zettrapad/protected.ini";
    ASSERT_TRUE(nbase::WriteFileAtomically(
        settings, ReadText(settings) + "\n[secrets]\nexport_archive_password = " +
                      kArchivePassword + "\n",
        0600));
  }
  static constexpr char kArchivePassword[] = "desk-archive-password";
};

TEST_F(ExportDesktopTest, NotesOfEachKindWithAPictureExportAsArchiveAndWorkbook) {
  ASSERT_NO_FATAL_FAILURE(SetArchivePassword());
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  ASSERT_NO_FATAL_FAILURE(StoreNotesOfEachKind());
  const std::string folder = root_ + "/exported";
  std::filesystem::create_directories(folder);

  Point window;
  ASSERT_NO_FATAL_FAILURE(OpenExportWindow(&window, "export_collection_window"));
  ASSERT_NO_FATAL_FAILURE(ExportInto(window, folder, "export_chooser"));
  ASSERT_TRUE(WaitFor([&] { return FilesEndingIn(folder, ".zeto").size() == 1; })) << a_.Log();
  EXPECT_TRUE(WaitFor([&] { return WindowsOfSize(a_, kExportWidth, kExportHeight).empty(); }));
  Shot(a_, "export_archive_done");

  ASSERT_NO_FATAL_FAILURE(OpenExportWindow(&window, "export_collection_window_again"));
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
  } blocks[] = {{"普通便签", "导出普通|内容", {"图前【图】"}, nullptr},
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

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
