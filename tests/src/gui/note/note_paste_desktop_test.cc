// The program on a private X display: a large picture another program holds
// on the clipboard, pasted into a normal note with Ctrl+V while the user
// types on, goes in where it was pasted, before the text typed after it.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/tool/media/image_file.h"
#include "tests/src/gui/note/note_window_desktop.h"
#include "tests/src/utils/test_constants.h"
#include "tests/support/picture_bombs.h"
#include "tests/support/selection_owner.h"
#include "tests/support/xvfb.h"

namespace zettrapad {
namespace {

class NotePasteDesktopTest : public NoteWindowDesktopTest {
 protected:
  void TearDown() override {
    StopHolder();
    for (const std::string& picture : pictures_) std::filesystem::remove(picture);
    NoteWindowDesktopTest::TearDown();
  }
  void StopHolder() {
    if (holder_ <= 0) return;
    kill(holder_, SIGTERM);
    WaitForExit(holder_);
    holder_ = -1;
  }
  // The note's body as stored.
  std::string Body() {
    const std::vector<std::string> rows = Rows("SELECT body FROM user_normal_notes");
    for (const std::string& body : rows) {
      if (body.find("typed before") != std::string::npos) return body;
    }
    return std::string();
  }
  // xclip holds |bytes| under |target| on the clipboard, and stays to answer
  // the clipboard's requests, as the program that copied would.
  bool Hold(const std::string& target, const std::string& bytes) {
    StopHolder();
    pictures_.push_back(
        (std::filesystem::temp_directory_path() /
         ("zp_paste_" + std::to_string(getpid()) + "_" + std::to_string(pictures_.size())))
            .string());
    std::ofstream(pictures_.back(), std::ios::binary) << bytes;
    holder_ = testsupport::SpawnTool(
        {"xclip", "-quiet", "-selection", "clipboard", "-t", target, "-i", pictures_.back()});
    return holder_ > 0 && WaitFor([&] {
             return testsupport::RunTool(
                 {"sh", "-c", "xclip -o -selection clipboard -t TARGETS | grep -qx " + target});
           });
  }

  // What the program's windows show, through its probe.
  std::string Shown() {
    const std::string dump = probe_ + "/windows.txt";
    std::error_code ignored;
    std::filesystem::remove(dump, ignored);
    { std::ofstream(probe_ + "/request") << "dump"; }
    if (!WaitFor([&] { return std::filesystem::exists(dump); })) return {};
    return ReadText(dump);
  }
  // The program started (with its probe when asked), its first normal note
  // shown and the caret at the note's end; -1 when that fails.
  pid_t StartAtNoteEnd(bool probe = false) {
    probe_ = root_ + "/probe";
    std::filesystem::create_directories(probe_);
    const pid_t pid =
        StartOnDisplay(probe ? std::vector<std::string>{"ZP_UI_PROBE=" + probe_}
                             : std::vector<std::string>{});
    if (pid <= 0 || !ShowAtCorner()) return -1;
    ShowNormalNote();
    if (HasFatalFailure() || !ClickAt(kBody) || !Xdo({"key", "ctrl+End"})) return -1;
    return pid;
  }

  pid_t holder_ = -1;
  std::vector<std::string> pictures_;
  std::string probe_;
};

// A field of /proc/<pid>/status in bytes ("VmRSS", "VmHWM").
uint64_t StatusBytes(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::stoull(line.substr(field.size() + 1)) << 10;
  }
  return 0;
}

// An offer of 600 MB, also one that announces less than it sends: the
// program stops reading at the picture bound, says the picture was too
// large, and takes the keys typed on meanwhile.
TEST_F(NotePasteDesktopTest, AnOfferPastThePictureBoundIsRefusedWithItsReasonAsTheKeysGoOn) {
  UseTestAppConstants();
  const uint64_t bound = static_cast<uint64_t>(gAppConstants->max_upload_image_bytes);
  const struct {
    const char* name;
    testsupport::SelectionOwner::Offer offer;
  } cases[] = {
      {"announced", {"image/png", 600'000'000, 0, false}},
      {"understated", {"image/png", 600'000'000, 1'000'000, false}},  // announced as 1 MB
  };
  const pid_t pid = StartAtNoteEnd(true);
  ASSERT_GT(pid, 0) << Log();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Xdo({"type", "--delay", "20", std::string("typed before ") + c.name + " "}));
    const uint64_t resident = StatusBytes(pid, "VmRSS");
    const uint64_t peak = StatusBytes(pid, "VmHWM");
    testsupport::SelectionOwner owner(server_.display(), c.offer);
    ASSERT_TRUE(owner.WaitOwned());
    ASSERT_TRUE(Xdo({"key", "ctrl+v"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "20", std::string("typed after ") + c.name + " "}));
    constexpr char kTip[] = "图片太大，无法插入";
    EXPECT_TRUE(WaitFor([&] { return Shown().find(kTip) != std::string::npos; })) << Log();
    Screenshot(std::string("note_paste_too_large_") + c.name);
    // Gone before the next case says it again.
    EXPECT_TRUE(WaitFor([&] { return Shown().find(kTip) == std::string::npos; }));
    EXPECT_LE(owner.sent(), bound + 256 * 1024) << "read past the bound";
    // Its peak either stayed where it was or grew by less than 256 MB.
    const uint64_t after = StatusBytes(pid, "VmHWM");
    EXPECT_TRUE(after <= peak || after - resident <= (256u << 20)) << resident << " " << after;
  }
  ASSERT_TRUE(ClickAt(kHeader));
  std::string body;
  EXPECT_TRUE(WaitFor([&] {
    body = Body();
    return body.find(std::string("typed after ") + cases[1].name) != std::string::npos;
  })) << body << Log();
  for (const auto& c : cases) {
    EXPECT_NE(body.find(std::string("typed before ") + c.name + " typed after " + c.name),
              std::string::npos)
        << body;
  }
  EXPECT_EQ(body.find("\"type\":1"), std::string::npos) << "nothing inserted: " << body;
}

// SIGTERM during Ctrl+V's read, the clipboard's owner never answering: the
// quit ends the read and the program at once, not after the owner's
// silence.
TEST_F(NotePasteDesktopTest, AQuitNeverWaitsOnAPasteTheOwnerDoesNotAnswer) {
  const pid_t pid = StartAtNoteEnd();
  ASSERT_GT(pid, 0) << Log();
  testsupport::SelectionOwner owner(server_.display(), {"image/png", 1000, 0, true});
  ASSERT_TRUE(owner.WaitOwned());
  ASSERT_TRUE(Xdo({"key", "ctrl+v"}));
  // The paste is under way once the owner was asked.
  ASSERT_TRUE(WaitFor([&] { return owner.requests() > 0; })) << Log();
  const auto asked = std::chrono::steady_clock::now();
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(WaitForExit(pid), 0);
  std::erase(started_, pid);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
  RecordProperty("quit_seconds", std::to_string(seconds));
  EXPECT_TRUE(LogHas("the quit ended the read of TARGETS")) << seconds << " s\n" << Log();
}

// Each type another program offers is taken in as its own bytes on the
// picture thread: the keys typed on go in at once, after the picture.
TEST_F(NotePasteDesktopTest, APastedLargePictureGoesWhereItWasPastedBeforeTheTextTypedAfter) {
  if (!testsupport::HaveTool("xclip")) GTEST_SKIP() << "xclip is not available";
  const struct {
    const char* name;
    const char* target;
    std::string bytes;
    const char* stored;  // the extension the note names the picture by
  } cases[] = {
      {"png", "image/png", ::testing_util::PngOfZeros(6000, 4000), ".png"},
      {"jpeg", "image/jpeg", ::testing_util::JpegOf(3, 8, 4000, 4000), ".jpg"},
  };
  ASSERT_GT(StartAtNoteEnd(), 0) << Log();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Xdo({"type", "--delay", "20", std::string("typed before ") + c.name + " "}));
    ASSERT_TRUE(Hold(c.target, c.bytes));
    ASSERT_TRUE(Xdo({"key", "ctrl+v"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "20", std::string("typed after ") + c.name + " "}));
    Screenshot(std::string("note_paste_typed_on_") + c.name);
  }
  ASSERT_TRUE(ClickAt(kHeader));
  std::string body;
  const bool saved = WaitFor([&] {
    body = Body();
    return body.find(std::string("typed after ") + cases[1].name) != std::string::npos &&
           body.find(cases[1].stored) != std::string::npos;
  });
  Screenshot("note_paste_saved");
  ASSERT_TRUE(saved) << body << Log();
  size_t at = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = body.find(std::string("typed before ") + c.name, at);
    const size_t picture = body.find("\"type\":1", before);
    const size_t name = body.find(c.stored, picture);
    const size_t after = body.find(std::string("typed after ") + c.name, picture);
    ASSERT_NE(before, std::string::npos) << body;
    EXPECT_LT(picture, after) << body;
    EXPECT_LT(name, after) << "stored as offered: " << body;
    at = after;
  }
}

// The window never waits for a picture's check: a note of 24 pictures
// (stored with their thumbnails, as the program stores them) opens and shows
// them, and large pictures pasted into it go in while the keys typed after
// them do, the checks run beside the window's thread.
TEST_F(NotePasteDesktopTest, ANoteOfManyPicturesOpensAndLargePicturesGoInWithoutAWaitForACheck) {
  if (!testsupport::HaveTool("xclip") || !testsupport::HaveTool("convert")) {
    GTEST_SKIP() << "xclip or ImageMagick is not available";
  }
  ASSERT_NO_FATAL_FAILURE(StartOnceForDatabase());
  const std::string folder = data_root_ + "image/" + std::string(32, '0') + "/";
  std::filesystem::create_directories(folder);
  std::string content = "{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"pictures \"}";
  for (int i = 0; i < 24; ++i) {
    const std::string picture = ::testing_util::PngOfZeros(900 + i, 600);
    const std::string path = folder + "picture.png";
    std::ofstream(path, std::ios::binary) << picture;
    std::u16string digest;
    ASSERT_TRUE(GetFileMd5Text(nbase::Utf8ToWide(path), &digest));
    const std::string name = nbase::WideToUtf8(digest) + ".png";
    std::filesystem::rename(path, folder + name);
    std::ofstream(folder + "thumbnail_" + name, std::ios::binary)
        << ::testing_util::PngOfZeros(128, 85);
    content += ",{\"type\":1,\"filepath\":\"" + name + "\"}";
  }
  content += "]}";
  ASSERT_TRUE(Exec("UPDATE user_normal_notes SET body='" + content + "'"));
  const std::string webp = root_ + "/large.webp";
  ASSERT_TRUE(testsupport::RunTool(
      {"convert", "-size", "8000x8000", "xc:white", "-quality", "50", webp}));
  std::ifstream webp_file(webp, std::ios::binary);
  const std::string webp_bytes((std::istreambuf_iterator<char>(webp_file)),
                               std::istreambuf_iterator<char>());
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(ShowAtCorner()) << Log();
  ShowNormalNote();
  // The thumbnails are black: the note shows them once their sizes are read.
  ASSERT_TRUE(WaitFor([&] {
    const std::vector<std::string> column = Column(kBody.x, kBody.y - 200, 300);
    return std::count(column.begin(), column.end(), "0,0,0") > 100;
  })) << Log();
  Screenshot("note_of_24_pictures");
  ASSERT_TRUE(ClickAt(kBody));
  ASSERT_TRUE(Xdo({"key", "ctrl+End"}));
  const struct {
    const char* name;
    const char* target;
    std::string bytes;
  } cases[] = {
      {"webp", "image/webp", webp_bytes},
      {"interlaced png", "image/png", ::testing_util::PngOfZeros(6400, 6400, true)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Hold(c.target, c.bytes));
    ASSERT_TRUE(Xdo({"key", "ctrl+v"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "20", std::string(" typed after ") + c.name + " "}));
  }
  ASSERT_TRUE(ClickAt(kHeader));
  std::string body;
  const bool saved = WaitFor([&] {
    for (const std::string& row : Rows("SELECT body FROM user_normal_notes")) {
      if (row.find("typed after interlaced png") != std::string::npos) body = row;
    }
    return body.find(".webp") != std::string::npos && CountOccurrences(body, "\"type\":1") == 26;
  });
  Screenshot("note_of_24_pictures_pasted");
  ASSERT_TRUE(saved) << body << Log();
  EXPECT_FALSE(LogHas("界面线程等待子进程")) << Log();
}

}  // namespace
}  // namespace zettrapad
