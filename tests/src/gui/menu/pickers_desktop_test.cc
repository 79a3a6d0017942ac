// The program in its combined note window on a private X display: the
// collection button opens the tree of the guest's folders, a fold of the
// personal node outlives a restart, a folder row shows that folder, and a
// sub-folder's menu moves it under another top folder.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {
namespace {

// The picker opens 2 pixels below the header's collection button; inside
// its border and padding the rows are 34 pixels high: the personal node,
// the private notes, the default folder, "工作", "周报" under it, "生活".
constexpr int kInset = 5;
constexpr int kRow = 34;
constexpr int kArrowX = kInset + 6 + 8;
constexpr int kNameX = kInset + 6 + 16 + 6 + 16 + 6 + 8;
constexpr int kMoreX = 240 - kInset - 6 - 10;

class PickersDesktopTest : public ProgramDesktopTest {
 protected:
  bool HasTextAt(int x, int y, int height, int width = 12) {
    for (int dx = 0; dx < width; ++dx) {
      for (const std::string& pixel : Column(x + dx, y, height)) {
        if (std::atoi(pixel.c_str()) < 120) return true;
      }
    }
    return false;
  }
  bool StartClassic() {
    std::filesystem::create_directories(data_root_ + "data");
    return nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                      "[base config]\nnote_form_mode = classic\n") &&
           StartOnDisplay() > 0;
  }
  // The combined note window's top-left corner, once it is painted.
  bool NoteWindowOrigin(Point* at) {
    return WaitFor([&] {
      const std::string shell =
          ToolOutput("xdotool search --onlyvisible --class zettrapad getwindowgeometry --shell");
      const size_t at_x = shell.find("X="), at_y = shell.find("Y=");
      if (at_x == std::string::npos || at_y == std::string::npos) return false;
      at->x = std::atoi(shell.c_str() + at_x + 2);
      at->y = std::atoi(shell.c_str() + at_y + 2);
      const std::string pixel = Pixel(at->x + 200, at->y + 300);
      return !pixel.empty() && pixel != "0,0,0";
    });
  }
  // The collection button sits at the header's left, after the tab column,
  // the window's 9-pixel strip and the header's padding; the picker's
  // corner below it.
  static constexpr int kNoteX = 120 + 9;
  Point Button() const { return {window_.x + kNoteX + 6 + 20, window_.y + 18}; }
  Point Picker() const { return {window_.x + kNoteX + 6, window_.y + 36 + 2}; }
  int RowY(int row) const { return Picker().y + kInset + row * kRow + kRow / 2; }
  // The header shows its buttons once the pointer rests on it; on a loaded
  // machine a click can come before, and the program, idle again, has
  // opened nothing: then the pointer rests and clicks once more.
  bool OpenPicker() {
    for (int attempt = 0; attempt < 3; ++attempt) {
      Xdo({"mousemove", std::to_string(Button().x), std::to_string(Button().y)});
      std::this_thread::sleep_for(std::chrono::milliseconds(300 * (attempt + 1)));
      std::vector<pid_t> working = started_;
      working.push_back(server_.pid());
      if (ClickAt(Button()) &&
          WaitWhileWorking(
              working, [&] { return HasTextAt(Picker().x + kNameX, RowY(0) - 7, 14, 24); },
              std::chrono::seconds(10))) {
        return true;
      }
    }
    return false;
  }
  bool Key(const std::string& key) { return Xdo({"key", key}); }
  std::string ParentOf(const std::string& id) {
    const std::vector<std::string> rows =
        Rows("SELECT parent_local_folder_id FROM user_folders WHERE local_folder_id='" + id + "'");
    return rows.empty() ? "<none>" : rows.front();
  }

  Point window_{0, 0};
};

TEST_F(PickersDesktopTest, TheCollectionPickerShowsFoldsAndMovesTheGuestsFolders) {
  ASSERT_TRUE(StartClassic()) << Log();
  ASSERT_TRUE(NoteWindowOrigin(&window_)) << Log();
  StopProgram(started_.front());
  struct Folder {
    const char* id;
    const char* parent;
    const char* name;
  };
  for (const Folder& f :
       {Folder{"f1", "", "工作"}, Folder{"f2", "", "生活"}, Folder{"f3", "f1", "周报"}}) {
    ASSERT_TRUE(Exec(std::string("INSERT INTO user_folders (user_id, local_folder_id, "
                                 "remote_folder_id, parent_local_folder_id, folder_name, "
                                 "folder_icon, create_at, fold_at, delete_at, expand_onoff) "
                                 "VALUES ('', '") +
                     f.id + "', '', '" + f.parent + "', '" + f.name + "', '', 1, 1, 0, 'on')"));
  }
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(NoteWindowOrigin(&window_)) << Log();
  ASSERT_TRUE(OpenPicker()) << Log();
  const Point picker = Picker();
  auto row_has_text = [&](int row) { return HasTextAt(picker.x + kNameX, RowY(row) - 7, 14, 24); };
  // The personal node, its private notes, the default folder, "工作" with
  // "周报", "生活".
  for (int row = 0; row < 6; ++row) EXPECT_TRUE(row_has_text(row)) << row;
  EXPECT_TRUE(WaitToMatch("collection_picker", picker.x, picker.y));
  EXPECT_TRUE(Screenshot("collection_picker"));

  // Folding the personal node hides its rows; the fold outlives Esc and a
  // restart.
  ASSERT_TRUE(ClickAt(picker.x + kArrowX, RowY(0)));
  ASSERT_TRUE(WaitFor([&] { return !row_has_text(1); }));
  ASSERT_TRUE(Key("Escape"));
  ASSERT_TRUE(WaitFor([&] { return !row_has_text(0); }));
  StopProgram(started_.front());
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(NoteWindowOrigin(&window_)) << Log();
  ASSERT_TRUE(OpenPicker()) << Log();
  EXPECT_FALSE(row_has_text(1));
  EXPECT_TRUE(Screenshot("collection_picker_folded"));

  // A folder row shows that folder: the header names it.
  ASSERT_TRUE(ClickAt(picker.x + kArrowX, RowY(0)));
  ASSERT_TRUE(WaitFor([&] { return row_has_text(5); }));
  ASSERT_TRUE(ClickAt(picker.x + kNameX + 10, RowY(3)));
  EXPECT_TRUE(WaitFor([&] { return !row_has_text(0); })) << "the picker closed";
  EXPECT_TRUE(WaitToMatch("collection_header_work", picker.x, window_.y + 6));
  EXPECT_TRUE(Screenshot("collection_work"));

  // "…" of "周报", its move entry, then "生活": the folder moves there.
  ASSERT_TRUE(OpenPicker()) << Log();
  EXPECT_EQ(ParentOf("f3"), "f1");
  ASSERT_TRUE(ClickAt(picker.x + kMoreX, RowY(4)));
  const Point menu{picker.x + kMoreX - 10, picker.y + kInset + 4 * kRow + 27 + 2};
  const Point move{menu.x + 60, menu.y + kInset + kRow / 2};
  ASSERT_TRUE(WaitFor([&] { return HasTextAt(move.x - 20, move.y - 7, 14, 24); })) << Log();
  EXPECT_TRUE(Screenshot("sub_folder_menu"));
  ASSERT_TRUE(Xdo({"mousemove", std::to_string(move.x), std::to_string(move.y)}));
  const Point target{menu.x + 176 + 2 + 60, move.y};
  ASSERT_TRUE(WaitFor([&] { return HasTextAt(target.x - 20, target.y - 7, 14, 24); })) << Log();
  EXPECT_TRUE(Screenshot("sub_folder_targets"));
  ASSERT_TRUE(Xdo({"mousemove", std::to_string(target.x), std::to_string(target.y)}));
  ASSERT_TRUE(ClickAt(target));
  EXPECT_TRUE(WaitFor([&] { return ParentOf("f3") == "f2"; })) << ParentOf("f3");
  EXPECT_TRUE(Screenshot("sub_folder_moved"));
}

}  // namespace
}  // namespace zettrapad
