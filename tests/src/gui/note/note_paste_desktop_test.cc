// The program on a private X display: a large picture another program holds
// on the clipboard, pasted into a normal note with Ctrl+V while the user
// types on, goes in where it was pasted, before the text typed after it.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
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
  std::string Shown() { return ProbedWindows(probe_); }
  // The program started (with its probe when asked), its first normal note
  // shown and the caret at the note's end; -1 when that fails.
  pid_t StartAtNoteEnd(bool probe = false) {
    probe_ = root_ + "/probe";
    std::filesystem::create_directories(probe_);
    const pid_t pid = StartOnDisplay(probe ? std::vector<std::string>{"ZP_UI_PROBE=" + probe_}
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
  })) << body
      << Log();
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
  ASSERT_TRUE(
      testsupport::RunTool({"convert", "-size", "8000x8000", "xc:white", "-quality", "50", webp}));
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

// The guest's image folder, and its files (a folder's name with a '/').
std::string GuestImageFolder(const std::string& data_root) {
  return data_root + "image/" + std::string(32, '0') + "/";
}
std::vector<std::string> FilesUnder(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
    const std::string name = entry.path().lexically_relative(folder).string();
    names.push_back(entry.is_directory() ? name + "/" : name);
  }
  return names;
}
// What stores ended by a kill leave: copies in the private folder,
// thumbnails' temporary files.
std::vector<std::string> HalfDoneStores(const std::string& folder) {
  std::vector<std::string> left;
  for (const std::string& name : FilesUnder(folder)) {
    if ((name.rfind(".incoming/", 0) == 0 && name != ".incoming/") ||
        name.find(".tmp-") != std::string::npos) {
      left.push_back(name);
    }
  }
  return left;
}
std::string Joined(const std::vector<std::string>& names) {
  std::string all;
  for (const std::string& name : names) all += name + " ";
  return all;
}

// A browser's file list naming a file that is gone from this machine, beside
// the picture it offers: the picture is pasted.
TEST_F(NotePasteDesktopTest, AFileListNamingAFileGoneLeavesThePictureOfferedBesideIt) {
  ASSERT_GT(StartAtNoteEnd(true), 0) << Log();
  ASSERT_TRUE(Xdo({"type", "--delay", "20", "typed before the list "}));
  testsupport::SelectionOwner owner(
      server_.display(), {"image/png", 0, 0, false}, ::testing_util::PngOfZeros(320, 200),
      {{"text/uri-list", "file://" + root_ + "/gone/picture.png\r\n"}});
  ASSERT_TRUE(owner.WaitOwned());
  ASSERT_TRUE(Xdo({"key", "ctrl+v"}));
  ASSERT_TRUE(Xdo({"type", "--delay", "20", " typed after the list"}));
  ASSERT_TRUE(ClickAt(kHeader));
  std::string body;
  const bool saved = WaitFor([&] {
    body = Body();
    return body.find("typed after the list") != std::string::npos &&
           body.find("\"type\":1") != std::string::npos;
  });
  Screenshot("note_paste_list_of_a_file_gone");
  EXPECT_TRUE(saved) << body << Log();
  EXPECT_EQ(Shown().find("粘贴图片失败"), std::string::npos);
}

// SIGTERM as soon as a large picture pasted is in the image folder: the
// quit waits for the store to end and the note keeps the picture.
TEST_F(NotePasteDesktopTest, APictureStoredJustBeforeAnOrderlyQuitIsSavedWithItsNote) {
  if (!testsupport::HaveTool("xclip")) GTEST_SKIP() << "xclip is not available";
  const pid_t pid = StartAtNoteEnd();
  ASSERT_GT(pid, 0) << Log();
  const std::string folder = GuestImageFolder(data_root_);
  ASSERT_TRUE(Xdo({"type", "--delay", "20", "typed before the quit "}));
  ASSERT_TRUE(Hold("image/jpeg", ::testing_util::JpegOf(3, 8, 6000, 4000)));
  ASSERT_TRUE(Xdo({"key", "ctrl+v"}));
  ASSERT_TRUE(WaitFor([&] {
    for (const std::string& name : FilesUnder(folder)) {
      if (name.size() == 36 && name.ends_with(".jpg")) return true;
    }
    return false;
  })) << Log();
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(WaitForExit(pid), 0);
  std::erase(started_, pid);
  const std::string body = Body();
  EXPECT_NE(body.find("\"type\":1"), std::string::npos) << body << Log();
  EXPECT_NE(body.find(".jpg"), std::string::npos) << body;
}

// Kills at points through the stores of large pasted pictures, then a start:
// what the stores left half-done is gone once the window is up (also what
// was planted as such a store's, from a day before).
TEST_F(NotePasteDesktopTest, WhatKillsDuringPastesLeftHalfDoneGoesAtTheNextStart) {
  if (!testsupport::HaveTool("xclip")) GTEST_SKIP() << "xclip is not available";
  const std::string folder = GuestImageFolder(data_root_);
  constexpr int kKills = 20;
  for (int i = 0; i < kKills; ++i) {
    SCOPED_TRACE(i);
    const pid_t pid = StartAtNoteEnd();
    ASSERT_GT(pid, 0) << Log();
    ASSERT_TRUE(Hold(i % 2 ? "image/jpeg" : "image/png",
                     i % 2 ? ::testing_util::JpegOf(3, 8, 6000, 4000 + i)
                           : ::testing_util::PngOfZeros(6000, 4000 + i)));
    ASSERT_TRUE(Xdo({"key", "ctrl+v"}));
    // From at once to a second and a half into the store.
    std::this_thread::sleep_for(std::chrono::milliseconds(75 * i));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    WaitForExit(pid);
    std::erase(started_, pid);
  }
  const std::vector<std::string> left = HalfDoneStores(folder);
  RecordProperty("left_by_the_kills", Joined(left));
  // Planted as a day-old run's, whatever the kills left.
  std::filesystem::create_directories(folder + ".incoming");
  const std::string planted[] = {".incoming/Ab12Cd",
                                 "thumbnail_" + std::string(32, 'a') + ".png.tmp-Ab12Cd.png"};
  for (const std::string& name : planted) {
    std::ofstream(folder + name) << "";
    std::filesystem::last_write_time(
        folder + name, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
  }
  // A picture the note names and one nothing names, beside what the kills
  // stored; all of it a day old, as at a start the next day.
  const std::string named = std::string(32, 'c') + ".png";
  const std::string unnamed = std::string(32, 'b') + ".png";
  for (const std::string& name : {named, unnamed, "thumbnail_" + unnamed}) {
    std::ofstream(folder + name) << "bytes";
  }
  ASSERT_TRUE(Exec(R"(UPDATE user_normal_notes SET body = replace(body, '"content":[', )"
                   R"('"content":[{"type":1,"filepath":")" +
                   named + R"("},'))"));
  for (const std::string& name : FilesUnder(folder)) {
    if (name.back() == '/') continue;
    std::filesystem::last_write_time(
        folder + name, std::filesystem::file_time_type::clock::now() - std::chrono::hours(25));
  }
  ASSERT_GT(StartAtNoteEnd(), 0) << Log();
  std::vector<std::string> after;
  EXPECT_TRUE(WaitFor([&] {
    after = HalfDoneStores(folder);
    return after.empty() && !std::filesystem::exists(folder + unnamed) &&
           !std::filesystem::exists(folder + "thumbnail_" + unnamed);
  })) << "left before the start: "
      << Joined(left) << "\nleft after: " << Joined(after) << Log();
  EXPECT_FALSE(std::filesystem::exists(folder + ".incoming")) << Joined(FilesUnder(folder));
  // Every picture left is named somewhere in the account's file, and every
  // picture a note shows is there.
  std::string stored;
  for (const std::string& table : Rows("SELECT name FROM sqlite_schema WHERE type = 'table'")) {
    for (const std::string& row : Rows("SELECT * FROM \"" + table + "\"")) stored += row + "\n";
  }
  ASSERT_FALSE(stored.empty());
  EXPECT_TRUE(std::filesystem::exists(folder + named));
  for (const std::string& name : FilesUnder(folder)) {
    if (name.back() == '/') continue;
    const std::string digest = name.substr(name.starts_with("thumbnail_") ? 10 : 0, 32);
    EXPECT_NE(stored.find(digest), std::string::npos) << name << " is named nowhere";
  }
  size_t shown = 0;
  for (const std::string& body : Rows("SELECT body FROM user_normal_notes")) {
    static const std::regex kPicture(R"re("filepath":"([^"]+)")re");
    for (std::sregex_iterator it(body.begin(), body.end(), kPicture), end; it != end; ++it) {
      ++shown;
      EXPECT_TRUE(std::filesystem::exists(folder + (*it)[1].str())) << (*it)[1].str();
    }
  }
  EXPECT_GE(shown, 1u);
  EXPECT_TRUE(LogHas("移除无笔记引用的图片文件")) << Log();
}

}  // namespace
}  // namespace zettrapad
