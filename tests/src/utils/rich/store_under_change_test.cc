// A picture file that changes while the store reads it, as another program
// may write it: what is stored is what the check read, under the digest of
// its own bytes, and nothing is left of a refused one.
#include <gtest/gtest.h>
#include <stdio.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>

#include "kit/base/string_util.h"
#include "src/tool/media/freeimage_library.h"
#include "src/tool/media/image_file.h"
#include "src/tool/media/image_tool.h"
#include "src/utils/rich/rich_content_writer.h"
#include "src/utils/rich/unnamed_pictures.h"
#include "tests/src/tool/media/media_fixture.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class StoreUnderChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseTestAppConstants();
    // No thumbnails: the store's own reads are what is looked at.
    saved_tools_ = GetImageToolPaths();
    SetImageToolPaths({"/nonexistent/gifsicle", "/nonexistent/convert"});
    std::filesystem::create_directory(dir_.Join("images"));
    folder_ = dir_.Join("images/");
  }
  void TearDown() override { SetImageToolPaths(saved_tools_); }

  // Every picture in the folder is named by its digest and passes the check,
  // as does every thumbnail.
  void ExpectStoredAsChecked() {
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      if (entry.is_directory()) {
        EXPECT_TRUE(std::filesystem::is_empty(entry.path())) << name << " keeps a copy";
        continue;
      }
      std::u16string digest;
      ASSERT_TRUE(GetFileMd5Text(nbase::Utf8ToWide(entry.path().string()), &digest));
      // A thumbnail is named after its picture.
      if (name.rfind("thumbnail_", 0) != 0) {
        EXPECT_EQ(name, nbase::WideToUtf8(digest) + ".png") << "named after other bytes";
      }
      freeimage::LoadedPicture picture;
      EXPECT_TRUE(freeimage::CheckPictureFile(entry.path().string(), &picture))
          << name << " is stored but refused";
    }
  }

  testing_util::TempDir dir_;
  std::string folder_;
  ImageToolPaths saved_tools_;
};

TEST_F(StoreUnderChangeTest, WhatIsStoredIsWhatWasCheckedNamedByItsOwnDigest) {
  const std::string a_path = dir_.Join("a.png");
  const std::string b_path = dir_.Join("b.png");
  testing_util::WritePng(a_path, 300, 200, 10);
  testing_util::WritePng(b_path, 120, 90, 250);
  const std::string a = ReadAll(a_path);
  const std::string b = ReadAll(b_path);
  // A PNG header and the start of its data: the check refuses it.
  const std::string cut = a.substr(0, a.size() / 3);
  const std::string text(a.size(), 'x');
  struct Case {
    const char* name;
    std::string other;
    bool in_place;  // written over the file's bytes, else a new file renamed over it
  };
  const Case cases[] = {
      {"swapped for a cut picture", cut, false}, {"swapped for bytes of no picture", text, false},
      {"swapped for another picture", b, false}, {"rewritten as a cut picture", cut, true},
      {"rewritten as another picture", b, true},
  };
  const std::string source = dir_.Join("source.png");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(source, std::ios::binary) << a;
    std::atomic<bool> stop{false};
    std::thread writer([&] {
      const std::string next = source + ".next";
      for (int turn = 0; !stop.load(); ++turn) {
        const std::string& bytes = turn % 2 ? a : c.other;
        if (c.in_place) {
          std::ofstream(source, std::ios::binary | std::ios::trunc) << bytes;
        } else {
          std::ofstream(next, std::ios::binary) << bytes;
          rename(next.c_str(), source.c_str());
        }
      }
    });
    int stored = 0;
    for (int i = 0; i < 25; ++i) {
      StoredImage image;
      if (StoreImageFile(nbase::Utf8ToWide(source), nbase::Utf8ToWide(folder_), &image) ==
          ImageStoreResult::kStored) {
        ++stored;
        EXPECT_TRUE(std::filesystem::exists(nbase::WideToUtf8(image.stored)));
      }
    }
    stop = true;
    writer.join();
    ExpectStoredAsChecked();
    RecordProperty(c.name, stored);
  }
}

// A store ended part way (the program killed as it wrote) once left a file
// cut short under a picture's or its thumbnail's name, which every later
// store of that picture took as done: each such file is made again.
TEST_F(StoreUnderChangeTest, WhatAnEndedStoreLeftCutShortIsMadeAgain) {
  SetImageToolPaths(saved_tools_);
  if (!std::filesystem::exists(saved_tools_.magick)) GTEST_SKIP() << "ImageMagick is missing";
  const std::string source = dir_.Join("photo.png");
  testing_util::WritePng(source, 400, 300, 90);
  struct Case {
    const char* name;
    bool thumbnail;     // else the stored picture
    size_t kept_bytes;  // of the file's bytes
  };
  const Case cases[] = {
      {"a thumbnail cut short", true, 60},
      {"an empty thumbnail", true, 0},
      {"a picture cut short", false, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directory(folder_);
    StoredImage first;
    ASSERT_EQ(StoreImageFile(nbase::Utf8ToWide(source), nbase::Utf8ToWide(folder_), &first),
              ImageStoreResult::kStored);
    ASSERT_NE(first.shown, first.stored) << "a thumbnail was made";
    std::filesystem::resize_file(nbase::WideToUtf8(c.thumbnail ? first.shown : first.stored),
                                 c.kept_bytes);
    StoredImage again;
    ASSERT_EQ(StoreImageFile(nbase::Utf8ToWide(source), nbase::Utf8ToWide(folder_), &again),
              ImageStoreResult::kStored);
    EXPECT_EQ(again.shown, first.shown);
    freeimage::LoadedPicture picture;
    EXPECT_TRUE(freeimage::CheckPictureFile(nbase::WideToUtf8(again.shown), &picture));
    ExpectStoredAsChecked();
  }
}

// What stores ended by a kill left (copies in the private folder, empty
// thumbnails' temporary files) goes at the next start; what a store begun
// since writes, the stored pictures and their thumbnails stay.
TEST_F(StoreUnderChangeTest, WhatStoresEndedByAKillLeftGoesAndNothingElse) {
  namespace fs = std::filesystem;
  const std::string digest(32, 'a');
  fs::create_directory(folder_ + ".incoming");
  const struct {
    std::string name;
    bool earlier;  // written before the start
    bool removed;
  } cases[] = {
      {".incoming/Ab12Cd", true, true},
      {".incoming/Ef34Gh", false, false},  // a store of this run's
      {"thumbnail_" + digest + ".png.tmp-Xy12Zw.png", true, true},
      {"thumbnail_" + digest + ".gif.tmp-Xy12Zw.gif", false, false},
      {digest + ".png", true, false},
      {"thumbnail_" + digest + ".png", true, false},
      {digest + ".tmp-.png", true, false},  // no temporary file's name
  };
  const fs::file_time_type start = fs::file_time_type::clock::now();
  for (const auto& c : cases) {
    std::ofstream(folder_ + c.name) << (c.name.find(".tmp-") == std::string::npos ? "bytes" : "");
    fs::last_write_time(folder_ + c.name, c.earlier ? start - std::chrono::hours(1)
                                                    : start + std::chrono::seconds(1));
  }
  fs::create_symlink(folder_ + digest + ".png", folder_ + "link.png.tmp-Ab12Cd.png");
  fs::last_write_time(folder_ + digest + ".png", start - std::chrono::hours(1));
  EXPECT_EQ(RemoveHalfDoneStores(nbase::Utf8ToWide(folder_), start), 2);
  for (const auto& c : cases) {
    EXPECT_EQ(fs::exists(folder_ + c.name), !c.removed) << c.name;
  }
  EXPECT_TRUE(fs::is_symlink(folder_ + "link.png.tmp-Ab12Cd.png"));
  // Emptied, the private folder goes too.
  fs::remove(folder_ + ".incoming/Ef34Gh");
  EXPECT_EQ(RemoveHalfDoneStores(nbase::Utf8ToWide(folder_), start), 0);
  EXPECT_FALSE(fs::exists(folder_ + ".incoming"));
}

// The pictures nothing names go, with their thumbnails, once old; a name in
// any text read (as a note's content, an item's, a backup's, an operation's
// or a journal's JSON has it, in UTF-16 or in capitals) keeps them.
TEST_F(StoreUnderChangeTest, OldPicturesNothingNamesGoAndNamedOrYoungOnesStay) {
  namespace fs = std::filesystem;
  const auto digest = [](int i) {
    char text[33];
    snprintf(text, sizeof text, "%08x%08x%08x%08x", i, 0x5eed0000 + i, 0xc0ffee, 0xd1 * i);
    return std::string(text);
  };
  const auto utf16 = [](const std::string& ascii) {
    std::string out;
    for (const char c : ascii) out += std::string{c, '\0'};
    return out;
  };
  const auto upper = [](std::string text) {
    for (char& c : text) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return text;
  };
  struct Case {
    std::string where;  // what names it, empty for nothing
    bool old;
    bool removed;
  };
  const std::string d[] = {digest(1), digest(2), digest(3), digest(4),
                           digest(5), digest(6), digest(7), digest(8)};
  const Case cases[] = {
      {R"({"version":1,"elements":[{"type":"image","src":")" + d[0] + R"(.png"}]})", true, false},
      {utf16(R"(<img src="image/)" + d[1] + R"(.jpg">)"), true, false},
      {R"(["op","upload",")" + upper(d[2]) + R"(.gif"])", true, false},
      {"", true, true},
      {"", false, false},                // stored this day: a paste an editor may still hold
      {d[5] + "0", true, false},         // inside a longer run of digits
      {d[6].substr(0, 31), true, true},  // a digit short
      {"", true, true},
  };
  const fs::file_time_type now = fs::file_time_type::clock::now();
  const fs::file_time_type day_ago = now - std::chrono::hours(24);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string ext = i == 1 ? ".jpg" : i == 2 ? ".gif" : ".png";
    for (const std::string& name : {d[i] + ext, "thumbnail_" + d[i] + ext}) {
      std::ofstream(folder_ + name) << "bytes";
      fs::last_write_time(folder_ + name, cases[i].old ? day_ago - std::chrono::minutes(1)
                                                       : day_ago + std::chrono::minutes(1));
    }
  }
  // Names the store never writes stay, however old: a link, another name.
  const std::string others[] = {"link_" + d[3] + ".png", "notes.txt", d[3] + ".png.bak"};
  fs::create_symlink(folder_ + d[3] + ".png", folder_ + "link_" + d[3] + ".png");
  std::ofstream(folder_ + "notes.txt") << "x";
  std::ofstream(folder_ + d[3] + ".png.bak") << "x";
  fs::create_symlink(folder_ + "notes.txt", folder_ + d[7] + ".webp");
  for (const std::string& other : {std::string("notes.txt"), d[3] + ".png.bak"}) {
    fs::last_write_time(folder_ + other, day_ago - std::chrono::hours(1));
  }

  UnnamedPictureSweep sweep(nbase::Utf8ToWide(folder_), day_ago, 1000);
  ASSERT_FALSE(sweep.empty());
  for (const Case& c : cases) sweep.Read(c.where);
  // Stored again after it was listed (the store writes it anew): it stays.
  fs::last_write_time(folder_ + d[7] + ".png", now);
  EXPECT_EQ(sweep.RemoveUnnamed(), 5);  // cases 3 and 6 with their thumbnails, 7's thumbnail
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string ext = i == 1 ? ".jpg" : i == 2 ? ".gif" : ".png";
    const bool removed = cases[i].removed && i != 7;
    EXPECT_EQ(fs::exists(folder_ + d[i] + ext), !removed) << i;
    // Case 7's thumbnail was not written again: it goes, its picture stays.
    EXPECT_EQ(fs::exists(folder_ + "thumbnail_" + d[i] + ext), !cases[i].removed) << i;
  }
  for (const std::string& other : others)
    EXPECT_TRUE(fs::exists(fs::symlink_status(folder_ + other))) << other;
  EXPECT_TRUE(fs::is_symlink(folder_ + d[7] + ".webp"));
}

// A store of a picture already in the folder writes it anew: a sweep that
// listed it before keeps it.
TEST_F(StoreUnderChangeTest, StoringAPictureAlreadyThereKeepsItFromTheSweep) {
  namespace fs = std::filesystem;
  const std::string source = dir_.Join("picture.png");
  testing_util::WritePng(source, 120, 90, 40);
  StoredImage first;
  ASSERT_EQ(StoreImageFile(nbase::Utf8ToWide(source), nbase::Utf8ToWide(folder_), &first),
            ImageStoreResult::kStored);
  const fs::file_time_type day_ago = fs::file_time_type::clock::now() - std::chrono::hours(24);
  for (const std::u16string& file : {first.stored, first.shown}) {
    fs::last_write_time(nbase::WideToUtf8(file), day_ago - std::chrono::hours(1));
  }
  UnnamedPictureSweep sweep(nbase::Utf8ToWide(folder_), day_ago, 1000);
  ASSERT_FALSE(sweep.empty());
  StoredImage again;
  ASSERT_EQ(StoreImageFile(nbase::Utf8ToWide(source), nbase::Utf8ToWide(folder_), &again),
            ImageStoreResult::kStored);
  ASSERT_EQ(again.stored, first.stored);
  sweep.RemoveUnnamed();
  EXPECT_TRUE(fs::exists(nbase::WideToUtf8(first.stored)));
}

}  // namespace
}  // namespace zettrapad
