/*
 * Checks what counts as showable, equal or readable in a note's content JSON, and which picture
 * files it names. Parsing decides first: unusable JSON gives false, and outputs keep their value.
 * Picture names are then filtered, so that a path leading out of the image folder is treated as no
 * picture. The tests that need files on disk use a fixture with a temporary folder; the others
 * work on strings alone.
 */
#include "src/utils/note_content.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace {

// The elements go in as raw JSON without any escaping, so a case can pass entries that are
// malformed as elements.
std::u16string ContentOfElements(const std::u16string& elements) {
  return u"{\"version\":\"101\",\"content\":[" + elements + u"]}";
}

TEST(NoteContentTest, EmptyContentJson) {
  UseTestAppConstants();
  EXPECT_EQ(MakeEmptyContentJson(), u"{\"version\":\"101\",\"content\":[]}");
}

// Gives each test its own folder with a picture "here.png", a thumbnail whose picture "gone.png"
// does not exist, and a file just outside the image folder.
class NoteContentImageTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string root = (std::filesystem::temp_directory_path() / "zp_content_XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, hence the writable string. root_ is set after
    // it succeeds, so TearDown never gets the name of a folder that was not made.
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    root_ = root;
    folder_ = root_ + "/images/";
    ASSERT_TRUE(nbase::CreateDirectoryRecursively(folder_));
    ASSERT_TRUE(nbase::WriteFileAtomically(folder_ + "here.png", "png"));
    ASSERT_TRUE(nbase::WriteFileAtomically(folder_ + "thumbnail_gone.png", "png"));
    // A file outside the image folder that an unsafe name would reach.
    ASSERT_TRUE(nbase::WriteFileAtomically(folder_ + "../outside.png", "png"));
  }
  void TearDown() override {
    std::error_code ec;
    // The overload with an error code does not throw, so a failed removal does not fail the test.
    std::filesystem::remove_all(root_, ec);
  }
  // The path ends in a slash, so a file name can be appended directly.
  std::u16string Folder() const { return nbase::Utf8ToWide(folder_); }

  std::string root_;
  std::string folder_;
};

struct NonEmptyCase {
  std::u16string content;
  bool non_empty;
};

TEST_F(NoteContentImageTest, NonEmptyMeansSomethingToShow) {
  // A blank or a line feed is already something to show, an empty text is not. A picture counts
  // when its file exists under a plain name: "gone.png" fails even though its thumbnail is there.
  // "../outside.png" does exist, so its refusal comes from the name and not from a missing file.
  // One showable element is enough, as in the case of a missing picture followed by "x".
  const NonEmptyCase cases[] = {
      {ContentOfElements(u""), false},
      {ContentOfElements(u"{\"type\":0,\"text\":\" \"}"), true},
      {ContentOfElements(u"{\"type\":0,\"text\":\"\\n\"}"), true},
      {ContentOfElements(u"{\"type\":0,\"text\":\"\"}"), false},
      {ContentOfElements(u"{\"type\":0}"), false},
      {ContentOfElements(u"{\"type\":\"0\",\"text\":\"a\"}"), false},
      {ContentOfElements(u"{\"type\":2,\"text\":\"a\"}"), false},
      {ContentOfElements(u"\"a\",{\"text\":\"a\"}"), false},
      {ContentOfElements(u"{\"type\":1,\"filepath\":\"here.png\"}"), true},
      {ContentOfElements(u"{\"type\":1,\"filepath\":\"gone.png\"}"), false},
      {ContentOfElements(u"{\"type\":1,\"filepath\":\"\"}"), false},
      {ContentOfElements(u"{\"type\":1,\"filepath\":\"../outside.png\"}"), false},
      {ContentOfElements(u"{\"type\":1,\"filepath\":\"/etc/hostname\"}"), false},
      {ContentOfElements(u"{\"type\":1,\"filepath\":\"..\"}"), false},
      {ContentOfElements(u"{\"type\":1,\"filepath\":\"gone.png\"},{\"type\":0,\"text\":\"x\"}"),
       true},
      {u"{\"content\":{}}", false},
      {u"[]", false},
      {u"", false},
  };
  for (const NonEmptyCase& c : cases) {
    EXPECT_EQ(IsContentJsonNonEmpty(c.content, Folder()), c.non_empty)
        << nbase::WideToUtf8(c.content);
  }
}

TEST_F(NoteContentImageTest, ImagePathsKeepOnlyPlainNames) {
  // Empty, missing and numeric paths are skipped, as are names with a slash or a backslash. The
  // files are not looked up: neither "a.png" nor "b.gif" exists in the folder, yet both are
  // listed.
  const std::u16string content = ContentOfElements(
      u"{\"type\":1,\"filepath\":\"a.png\"},{\"type\":0,\"text\":\"t\"},"
      u"{\"type\":1,\"filepath\":\"\"},{\"type\":1},{\"type\":1,\"filepath\":7},"
      u"{\"type\":1,\"filepath\":\"../x.png\"},{\"type\":1,\"filepath\":\"/abs.png\"},"
      u"{\"type\":1,\"filepath\":\"sub\\\\x.png\"},{\"type\":1,\"filepath\":\"b.gif\"}");
  // The two functions treat their output differently: the names are appended after "kept", while
  // the full paths further down replace "old".
  std::vector<std::u16string> names = {u"kept"};
  EXPECT_TRUE(GetContentImagePaths(content, &names));
  EXPECT_EQ(names, (std::vector<std::u16string>{u"kept", u"a.png", u"b.gif"}));

  std::vector<std::u16string> full = {u"old"};
  EXPECT_TRUE(GetContentImageFullPaths(content, Folder(), &full));
  EXPECT_EQ(full, (std::vector<std::u16string>{Folder() + u"a.png", Folder() + u"b.gif"}));
}

TEST(NoteContentTest, ImagePathsOfEmptyAndBrokenContent) {
  std::vector<std::u16string> names = {u"kept"};
  // An empty string counts as content without pictures and succeeds, although it is not valid
  // JSON; "[]" and "{" fail.
  EXPECT_TRUE(GetContentImagePaths(u"", &names));
  EXPECT_TRUE(GetContentImagePaths(ContentOfElements(u""), &names));
  EXPECT_FALSE(GetContentImagePaths(u"[]", &names));
  EXPECT_FALSE(GetContentImagePaths(u"{\"content\":{}}", &names));
  EXPECT_FALSE(GetContentImagePaths(u"{", &names));
  EXPECT_EQ(names, std::vector<std::u16string>{u"kept"});

  std::vector<std::u16string> full = {u"old"};
  EXPECT_FALSE(GetContentImageFullPaths(u"{\"content\":1}", u"/f/", &full));
  EXPECT_EQ(full, std::vector<std::u16string>{u"old"});
}

struct SameCase {
  std::u16string first;
  std::u16string second;
  bool same;
};

TEST(NoteContentTest, SameContentIgnoresVersionBlanksLineBreakFormsAndBlackAsDefault) {
  // Order matters inside an element and between elements. At the top level the first pair differs
  // in order just by its version, and once that is dropped both sides are equal. "\r\n\n" is two
  // breaks and so differs from one "\n". Text that can't be read as an object is not the same even
  // as itself, so a caller can't take false to mean that the two strings differ.
  const SameCase cases[] = {
      {u"{\"version\":\"100\",\"content\":[{\"type\":0,\"text\":\"a\"}]}",
       u"{\"content\":[{\"type\":0,\"text\":\"a\"}],\"version\":\"101\"}", true},
      {u"{ \"content\" : [ {\"type\":0, \"text\":\"a\"} ] }",
       u"{\"content\":[{\"type\":0,\"text\":\"a\"}]}", true},
      {u"{\"content\":[{\"text\":\"a\",\"type\":0}]}",
       u"{\"content\":[{\"type\":0,\"text\":\"a\"}]}", false},
      {ContentOfElements(u"{\"type\":0,\"text\":\"a\"},{\"type\":0,\"text\":\"b\"}"),
       ContentOfElements(u"{\"type\":0,\"text\":\"b\"},{\"type\":0,\"text\":\"a\"}"), false},
      {ContentOfElements(u"{\"type\":0,\"text\":\"a\"}"),
       ContentOfElements(u"{\"type\":0,\"text\":\"A\"}"), false},
      {u"{}", u"{\"version\":\"101\"}", true},
      // The first run's notes and other clients break lines as "\r\n", the
      // editor as "\n".
      {ContentOfElements(u"{\"type\":0,\"text\":\"a\\r\\nb\\rc\"}"),
       ContentOfElements(u"{\"type\":0,\"text\":\"a\\nb\\nc\"}"), true},
      {ContentOfElements(u"{\"type\":0,\"text\":\"a\\r\\n\\nb\"}"),
       ContentOfElements(u"{\"type\":0,\"text\":\"a\\nb\"}"), false},
      // Black is every look's own text colour, as is no colour: a dark look
      // writes none where a light one writes black.
      {ContentOfElements(u"{\"type\":0,\"text\":\"a\",\"color\":\"#000000\"}"),
       ContentOfElements(u"{\"type\":0,\"text\":\"a\"}"), true},
      {ContentOfElements(u"{\"type\":0,\"text\":\"a\",\"color\":\"#000000\"}"),
       ContentOfElements(u"{\"type\":0,\"text\":\"a\",\"color\":\"#ffffff\"}"), false},
      {ContentOfElements(u"{\"type\":0,\"text\":\"a\",\"color\":\"#FF0000\"}"),
       ContentOfElements(u"{\"type\":0,\"text\":\"a\"}"), false},
      {u"not json", u"not json", false},
      {u"[]", u"[]", false},
  };
  for (const SameCase& c : cases) {
    EXPECT_EQ(IsSameContentJson(c.first, c.second), c.same)
        << nbase::WideToUtf8(c.first) << " vs " << nbase::WideToUtf8(c.second);
  }
}

TEST(NoteContentTest, NormalizeDropsVersionAndKeepsOrder) {
  std::u16string out = u"untouched";
  // The result is serialized anew, which also removes the blanks between the members; the
  // remaining ones keep their order.
  EXPECT_TRUE(NormalizeContentJson(u"{\"a\":1, \"version\":\"101\", \"content\":[]}", &out));
  EXPECT_EQ(out, u"{\"a\":1,\"content\":[]}");
  out = u"untouched";
  // "[1]" is valid JSON with the wrong root and "{,}" is a syntax error; both leave the output
  // alone.
  EXPECT_FALSE(NormalizeContentJson(u"[1]", &out));
  EXPECT_FALSE(NormalizeContentJson(u"{,}", &out));
  EXPECT_EQ(out, u"untouched");
}

TEST(NoteContentTest, ReadElementsSkipsWhatDoesNotFit) {
  std::vector<ContentElement> elements;
  // Three of the eight entries survive. A type of 1.0 is accepted as a picture, while true, 3 and
  // a missing type drop the entry. A known type with an unusable value is kept with an empty one,
  // as the text 5 shows.
  ASSERT_TRUE(ReadContentElements(
      ContentOfElements(
          u"1,null,{\"text\":\"no type\"},{\"type\":true},{\"type\":3,\"text\":\"x\"},"
          u"{\"type\":0,\"text\":\"a\"},{\"type\":1.0,\"filepath\":\"p\"},"
          u"{\"type\":0,\"text\":5}"),
      &elements));
  // ASSERT stops the test here, since the lines below index into the vector.
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[0].kind, ContentElement::Kind::kText);
  EXPECT_EQ(elements[0].value, u"a");
  EXPECT_EQ(elements[1].kind, ContentElement::Kind::kImage);
  EXPECT_EQ(elements[1].value, u"p");
  EXPECT_EQ(elements[2].value, u"");
}

TEST(NoteContentTest, ThumbnailSourceMapOverwrites) {
  // The map is shared by the whole process, so what is set here outlives the test; the unknown
  // name must be one that nothing else sets.
  ThumbnailSourceMap& map = ThumbnailSourceMap::GetInstance();
  std::u16string image = u"untouched";
  EXPECT_FALSE(map.Find(u"/i/thumbnail_unknown.png", &image));
  EXPECT_EQ(image, u"untouched");
  map.Set(u"/i/thumbnail_a.png", u"/i/a.png");
  // A second Set for the same thumbnail replaces its picture, so Find gives "/i/b.png".
  map.Set(u"/i/thumbnail_a.png", u"/i/b.png");
  EXPECT_TRUE(map.Find(u"/i/thumbnail_a.png", &image));
  EXPECT_EQ(image, u"/i/b.png");
}

}  // namespace
}  // namespace zettrapad
