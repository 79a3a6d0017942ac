// An archive the export module writes, imported through the import window of
// the program as scripts/run starts it, signed in to the stand-in: the
// window closes itself after its success and the main window lists the
// notes; a second import at once is refused as too frequent.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "kit/base/string_util.h"
#include "src/module/compatible/export/export_archive.h"
#include "tests/src/gui/login/sign_in_desktop_fixture.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace signin_test {
namespace {

// With the main window at (0, 0): the personal node of the collection column
// and, in its menu, the import entry (the third).
constexpr Point kPersonalNode{200, 66};
constexpr Point kImportEntry{335, 66 + 17 + 5 + 2 * 34 + 17};
// Inside the import window (460 x 240): the two buttons and the tip row.
constexpr Point kSelectButton{376, 79};
constexpr Point kImportButton{376, 206};
constexpr Point kPathLabel{30, 69};
// The text of the confirmation (380 x 190) that refuses a second import.
constexpr Point kRefusalText{68, 61};
// The note list's first row text, from the main window's corner.
constexpr Point kListText{320, 57};

class ImportDesktopTest : public SignInDesktopTest {
 protected:
  int DarkPixels(int x, int y, int width, int height) {
    const auto area = Area(x, y, width, height, a_.display);
    return static_cast<int>(std::count_if(area.begin(), area.end(), [](const Rgb& p) {
      return p.r < 120 && p.g < 120 && p.b < 120;
    }));
  }
  std::string WriteArchive() {
    UseTestAppConstants();
    ExportDataSet data;
    for (int i = 0; i < 3; ++i) {
      UserNormalNoteRecord note;
      note.local_note_id = u"n" + nbase::Utf8ToWide(std::to_string(i));
      note.title = u"导入便签";
      note.content = u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"正文\"}]}";
      note.create_at = note.update_at = note.fold_at = 1700000000000000 + i;
      data.user_normal_notes.push_back(note);
    }
    const std::string folder = root_ + "/archive/";
    std::filesystem::create_directories(folder);
    std::u16string message;
    std::string written;
    EXPECT_TRUE(ExportToArchive(nbase::Utf8ToWide(folder), nbase::Utf8ToWide(folder), data,
                                &message, nullptr, &written));
    return written;
  }
  void OpenImportWindow(Point* at, const std::string& shot) {
    ASSERT_TRUE(Rest(a_, kPersonalNode));
    ASSERT_TRUE(On(a_, {"click", "3"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Shot(a_, shot);
    ASSERT_TRUE(Rest(a_, kImportEntry));
    ASSERT_TRUE(On(a_, {"click", "1"}));
    if (at) {
      ASSERT_TRUE(WaitForWindow(a_, 460, 240, at)) << a_.Log();
    }
  }
};

TEST_F(ImportDesktopTest, AnArchiveImportsOnceAndASecondImportAtOnceIsRefused) {
  const std::string archive = WriteArchive();
  ASSERT_FALSE(archive.empty());
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Shot(a_, "import_signed_in");

  Point window;
  OpenImportWindow(&window, "import_personal_menu");
  ASSERT_TRUE(Rest(a_, {window.x + kSelectButton.x, window.y + kSelectButton.y}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  // The file chooser takes a typed path.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  Shot(a_, "import_chooser");
  ASSERT_TRUE(On(a_, {"key", "ctrl+l"}));
  ASSERT_TRUE(Type(a_, archive));
  // The entry completes what is typed a moment later: Return until the
  // window's path label shows the chosen path.
  int presses = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (presses++ % 40 == 10) On(a_, {"key", "Return"});
    return DarkPixels(window.x + kPathLabel.x, window.y + kPathLabel.y, 240, 20) > 20;
  }));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Shot(a_, "import_chosen");
  ASSERT_TRUE(Rest(a_, {window.x + kImportButton.x, window.y + kImportButton.y}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  EXPECT_TRUE(WaitFor([&] {
    return AccountRows(a_, "SELECT count(*) FROM user_normal_notes WHERE title='导入便签'") ==
           std::vector<std::string>{"3"};
  }));
  // Only a success closes the window by itself, a second after its tip (which
  // the headless test reads); the main window lists the notes.
  EXPECT_TRUE(WaitFor([&] { return WindowsOfSize(a_, 460, 240).empty(); }));
  EXPECT_TRUE(WaitFor([&] {
    // The first row is the selected one, in the note's colour.
    return PlacesMatching("import_note_row", kListText.x, kListText.y + 40, 6, 40, a_.display) >= 2;
  }));
  Shot(a_, "import_listed");

  // Again at once: the confirmation that imports are too frequent, no window.
  OpenImportWindow(nullptr, "import_personal_menu_again");
  Point refusal;
  ASSERT_TRUE(WaitForWindow(a_, 380, 190, &refusal)) << a_.Log();
  EXPECT_TRUE(WaitToMatch("import_too_frequent", refusal.x + kRefusalText.x,
                          refusal.y + kRefusalText.y, a_.display));
  Shot(a_, "import_again");
  EXPECT_TRUE(WindowsOfSize(a_, 460, 240).empty());
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
