/*
 * Runs an EmojiRegistry over temporary folders of small generated PNGs and checks how it lists
 * file names, ranks recently used names and tells from a file's bytes whether it is an emoji. The
 * fixture hands the registry a clock that reads now_, so a test sets the time before each
 * MarkEmojiUsed call and the ranking follows from those times. The tests outside the fixture give
 * no clock: one names a folder that does not exist, the other the folder in ZP_EMOJI_DIR.
 */
#include "src/tool/media/emoji_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "kit/base/format.h"
#include "kit/base/string_util.h"
#include "src/tool/media/image_file.h"
#include "tests/src/tool/media/media_fixture.h"

namespace zettrapad {
namespace {

using testing_util::TempDir;
namespace fs = std::filesystem;

class EmojiRegistryTest : public testing::Test {
 protected:
  void SetUp() override {
    // The subfolder and readme.txt must not be listed: the listing test expects just the ten
    // pictures.
    fs::create_directory(emoji_.Join("sub"));
    for (int i = 1; i <= 10; ++i) {
      // The last argument runs from 20 to 200, which fits an unsigned char and gives each picture
      // its own bytes. Recognition by content needs that difference.
      testing_util::WritePng(emoji_.Join(Name(i)), 24, 24, static_cast<unsigned char>(i * 20));
    }
    testing_util::WriteText(emoji_.Join("readme.txt"), "not an emoji");
    registry_ =
        std::make_unique<EmojiRegistry>(nbase::Utf8ToWide(emoji_.path()), [this] { return now_; });
  }
  static std::string Name(int i) { return nbase::StringPrintf("emoji_24_24_%03d.png", i); }
  static std::u16string WideName(int i) { return nbase::Utf8ToWide(Name(i)); }

  TempDir emoji_;
  TempDir account_;
  int64_t now_ = 1700000000;
  std::unique_ptr<EmojiRegistry> registry_;
};

TEST_F(EmojiRegistryTest, ListsThePicturesSortedByName) {
  std::vector<std::u16string> expected;
  for (int i = 1; i <= 10; ++i) expected.push_back(WideName(i));
  EXPECT_EQ(registry_->GetEmojiFileNames(), expected);  // 009 before 010
}

TEST_F(EmojiRegistryTest, RecentEmojisComeMostRecentFirst) {
  // The leftover entry shows that GetRecentEmojis clears its output even when there is nothing to
  // report.
  std::vector<std::u16string> recent = {u"stale"};
  registry_->GetRecentEmojis(&recent);
  EXPECT_TRUE(recent.empty());

  const int64_t ten_o_clock = 1700042400;
  // Marked in the order 3, 1, 2 within nine seconds, so the expected 2, 1, 3 is neither name order
  // nor marking order, and needs times kept to the second.
  for (auto [i, offset] : {std::pair{3, 0}, {1, 5}, {2, 9}}) {
    now_ = ten_o_clock + offset;
    registry_->MarkEmojiUsed(WideName(i));
  }
  // A name the registry does not list is ignored, so three entries remain.
  registry_->MarkEmojiUsed(u"not_an_emoji.png");
  registry_->GetRecentEmojis(&recent);
  EXPECT_EQ(recent, (std::vector<std::u16string>{WideName(2), WideName(1), WideName(3)}));
}

TEST_F(EmojiRegistryTest, KeepsOnlyTheSevenMostRecent) {
  for (int i = 1; i <= 9; ++i) {
    now_ += 1;
    registry_->MarkEmojiUsed(WideName(i));
  }
  now_ += 1;
  registry_->MarkEmojiUsed(WideName(2));  // used again: moves to the front
  std::vector<std::u16string> recent;
  registry_->GetRecentEmojis(&recent);
  // Nine names were marked and 2 was marked again. It appears once, at the front, and 3 and 1 fall
  // off the end.
  EXPECT_EQ(recent, (std::vector<std::u16string>{WideName(2), WideName(9), WideName(8), WideName(7),
                                                 WideName(6), WideName(5), WideName(4)}));
}

TEST_F(EmojiRegistryTest, RecognisesEmojiByContent) {
  fs::copy_file(emoji_.Join(Name(4)), account_.Join("d41d8c.png"));
  fs::copy_file(emoji_.Join(Name(4)), account_.Join("thumbnail_d41d8c.png"));
  testing_util::WriteText(account_.Join("thumbnail_orphan.png"), "thumbnail without its picture");
  fs::copy_file(emoji_.Join(Name(5)), account_.Join("thumbnail_lost.png"));
  testing_util::WritePng(account_.Join(Name(6)), 24, 24, 7);  // an emoji's name, other bytes
  // Both prefixes are stripped: x.png, a copy of emoji 7, decides, although this file has other
  // bytes and thumbnail_x.png does not exist.
  testing_util::WritePng(account_.Join("thumbnail_thumbnail_x.png"), 8, 8);
  fs::copy_file(emoji_.Join(Name(7)), account_.Join("x.png"));

  struct Case {
    std::string path;
    bool expected;
  } cases[] = {
      {emoji_.Join(Name(1)), true},
      {account_.Join("d41d8c.png"), true},
      {account_.Join("thumbnail_d41d8c.png"), true},
      // The picture a thumbnail was made from decides, not the thumbnail.
      {account_.Join("thumbnail_orphan.png"), false},
      {account_.Join("thumbnail_lost.png"), false},
      {account_.Join(Name(6)), false},
      {account_.Join("thumbnail_thumbnail_x.png"), true},
      {account_.Join("missing.png"), false},
      {emoji_.Join("readme.txt"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(registry_->IsEmojiFile(nbase::Utf8ToWide(c.path)), c.expected) << c.path;
  }
}

TEST(EmojiRegistryEmptyTest, MissingFolderGivesAnEmptyRegistry) {
  TempDir dir;
  // The picture exists and can be read, so the refusal below comes from the empty registry and not
  // from a missing file.
  testing_util::WritePng(dir.Join("a.png"), 4, 4);
  EmojiRegistry registry(u"/nonexistent/emoji/");
  EXPECT_TRUE(registry.GetEmojiFileNames().empty());
  EXPECT_FALSE(registry.IsEmojiFile(dir.WideJoin("a.png")));
  registry.MarkEmojiUsed(u"a.png");
  std::vector<std::u16string> recent;
  registry.GetRecentEmojis(&recent);
  EXPECT_TRUE(recent.empty());
}

// The set the build draws for the program folder.
TEST(GeneratedEmojiTest, TwoHundredFiveDistinctPictures) {
  const std::string folder = std::string(ZP_EMOJI_DIR) + "/";
  EmojiRegistry registry(nbase::Utf8ToWide(folder));
  const auto& names = registry.GetEmojiFileNames();
  ASSERT_EQ(names.size(), 205u);
  EXPECT_EQ(names.front(), u"emoji_24_24_001.png");
  EXPECT_EQ(names.back(), u"emoji_24_24_205.png");
  std::set<std::u16string> digests;
  for (const auto& name : names) {
    const std::string path = folder + nbase::WideToUtf8(name);
    EXPECT_EQ(testing_util::ImageSize(path), std::make_pair(24, 24));
    std::u16string digest;
    ASSERT_TRUE(GetFileMd5Text(nbase::Utf8ToWide(path), &digest));
    digests.insert(digest);
    EXPECT_TRUE(registry.IsEmojiFile(nbase::Utf8ToWide(path)));
  }
  // The set merges equal digests, so 205 entries prove that no two pictures share their bytes,
  // which distinct names alone would not.
  EXPECT_EQ(digests.size(), 205u);
}

}  // namespace
}  // namespace zettrapad
