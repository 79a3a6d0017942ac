// An archive the export module writes, imported through the import window of
// the program as scripts/run starts it, signed in to the stand-in: the
// window closes itself after its success and the main window lists the
// notes, and a note's picture gets its thumbnail once the note shows it; a
// second import at once is refused as too frequent.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/compatible/export/export_archive.h"
#include "tests/src/gui/import/archive_desktop_fixture.h"
#include "tests/src/utils/test_constants.h"
#include "tests/support/picture_bombs.h"

namespace zettrapad {
namespace signin_test {
namespace {

// With the main window at (0, 0): the personal node of the collection column
// and, in its menu, the import entry (the third).
constexpr Point kPersonalNode{200, 66};
constexpr Point kImportEntry{335, 66 + 17 + 5 + 2 * 34 + 17};
// The note list's first row text, from the main window's corner.
constexpr Point kListText{320, 57};

class ImportDesktopTest : public ArchiveDesktopTest {
 protected:
  // The files of that name anywhere under |root|.
  static std::vector<std::string> FilesNamed(const std::string& root, const std::string& name) {
    std::vector<std::string> found;
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      if (it->path().filename() == name) found.push_back(it->path().string());
    }
    return found;
  }
  std::string WriteArchive() {
    UseTestAppConstants();
    ExportDataSet data;
    for (int i = 0; i < 3; ++i) {
      UserNormalNoteRecord note;
      note.local_note_id = u"n" + nbase::Utf8ToWide(std::to_string(i));
      note.title = u"导入便签";
      note.content =
          u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"正文\"},"
          u"{\"type\":1,\"filepath\":\"pic.png\"}]}";
      note.create_at = note.update_at = note.fold_at = 1700000000000000 + i;
      data.user_normal_notes.push_back(note);
    }
    const std::string folder = root_ + "/archive/";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "pic.png", std::ios::binary) << ::testing_util::PngOfZeros(300, 150);
    std::u16string message;
    std::string written;
    EXPECT_TRUE(ExportToArchive(nbase::Utf8ToWide(folder), nbase::Utf8ToWide(folder), data,
                                &message, nullptr, &written));
    return written;
  }
};

TEST_F(ImportDesktopTest, AnArchiveImportsOnceAndASecondImportAtOnceIsRefused) {
  const std::string archive = WriteArchive();
  ASSERT_FALSE(archive.empty());
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Shot(a_, "import_signed_in");

  Point window;
  ASSERT_NO_FATAL_FAILURE(
      OpenImportWindow(kPersonalNode, kImportEntry, &window, "import_personal_menu"));
  ASSERT_NO_FATAL_FAILURE(ImportFrom(window, archive, "import"));
  EXPECT_TRUE(WaitFor([&] {
    return AccountRows(a_, "SELECT count(*) FROM user_normal_notes WHERE title='导入便签'") ==
           std::vector<std::string>{"3"};
  }));
  // Only a success closes the window by itself, a second after its tip (which
  // the headless test reads); the main window lists the notes.
  EXPECT_TRUE(WaitFor([&] { return WindowsOfSize(a_, kImportWidth, kImportHeight).empty(); }));
  EXPECT_TRUE(WaitFor([&] {
    // The first row is the selected one, in the note's colour.
    return PlacesMatching("import_note_row", kListText.x, kListText.y + 40, 6, 40, a_.display) >= 2;
  }));
  Shot(a_, "import_listed");
  // The import made no thumbnail; the note shown made it.
  EXPECT_TRUE(WaitFor([&] { return !FilesNamed(a_.root, "thumbnail_pic.png").empty(); }))
      << a_.Log();
  Shot(a_, "import_picture_shown");

  ASSERT_NO_FATAL_FAILURE(ExpectImportRefused(kPersonalNode, kImportEntry, "import_again"));
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
