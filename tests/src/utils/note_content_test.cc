#include "src/utils/note_content.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "tests/src/utils/test_constants.h"
#include "tests/support/content_by_document.h"

namespace zettrapad {
namespace {

std::u16string ContentOfElements(const std::u16string& elements) {
  return u"{\"version\":\"101\",\"content\":[" + elements + u"]}";
}

TEST(NoteContentTest, EmptyContentJson) {
  UseTestAppConstants();
  EXPECT_EQ(MakeEmptyContentJson(), u"{\"version\":\"101\",\"content\":[]}");
}

class NoteContentImageTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string root = (std::filesystem::temp_directory_path() / "zp_content_XXXXXX").string();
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
    std::filesystem::remove_all(root_, ec);
  }
  std::u16string Folder() const { return nbase::Utf8ToWide(folder_); }

  std::string root_;
  std::string folder_;
};

struct NonEmptyCase {
  std::u16string content;
  bool non_empty;
};

TEST_F(NoteContentImageTest, NonEmptyMeansSomethingToShow) {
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
  const std::u16string content = ContentOfElements(
      u"{\"type\":1,\"filepath\":\"a.png\"},{\"type\":0,\"text\":\"t\"},"
      u"{\"type\":1,\"filepath\":\"\"},{\"type\":1},{\"type\":1,\"filepath\":7},"
      u"{\"type\":1,\"filepath\":\"../x.png\"},{\"type\":1,\"filepath\":\"/abs.png\"},"
      u"{\"type\":1,\"filepath\":\"sub\\\\x.png\"},{\"type\":1,\"filepath\":\"b.gif\"}");
  std::vector<std::u16string> names = {u"kept"};
  EXPECT_TRUE(GetContentImagePaths(content, &names));
  EXPECT_EQ(names, (std::vector<std::u16string>{u"kept", u"a.png", u"b.gif"}));

  std::vector<std::u16string> full = {u"old"};
  EXPECT_TRUE(GetContentImageFullPaths(content, Folder(), &full));
  EXPECT_EQ(full, (std::vector<std::u16string>{Folder() + u"a.png", Folder() + u"b.gif"}));
}

TEST(NoteContentTest, ImagePathsOfEmptyAndBrokenContent) {
  std::vector<std::u16string> names = {u"kept"};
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

TEST(NoteContentTest, SameContentIgnoresVersionAndBlanksOnly) {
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
  EXPECT_TRUE(NormalizeContentJson(u"{\"a\":1, \"version\":\"101\", \"content\":[]}", &out));
  EXPECT_EQ(out, u"{\"a\":1,\"content\":[]}");
  out = u"untouched";
  EXPECT_FALSE(NormalizeContentJson(u"[1]", &out));
  EXPECT_FALSE(NormalizeContentJson(u"{,}", &out));
  EXPECT_EQ(out, u"untouched");
}

TEST(NoteContentTest, ReadElementsSkipsWhatDoesNotFit) {
  std::vector<ContentElement> elements;
  ASSERT_TRUE(ReadContentElements(
      ContentOfElements(
          u"1,null,{\"text\":\"no type\"},{\"type\":true},{\"type\":3,\"text\":\"x\"},"
          u"{\"type\":0,\"text\":\"a\"},{\"type\":1.0,\"filepath\":\"p\"},"
          u"{\"type\":0,\"text\":5}"),
      &elements));
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[0].kind, ContentElement::Kind::kText);
  EXPECT_EQ(elements[0].value, u"a");
  EXPECT_EQ(elements[1].kind, ContentElement::Kind::kImage);
  EXPECT_EQ(elements[1].value, u"p");
  EXPECT_EQ(elements[2].value, u"");
}

std::u16string Nested(std::u16string_view open, std::u16string_view close, int levels) {
  std::u16string text;
  for (int i = 0; i < levels; ++i) text += open;
  for (int i = 0; i < levels; ++i) text += close;
  return text;
}

TEST(NoteContentTest, ReadElementsAgreesWithTheDocument) {
  std::vector<std::u16string> cases = {
      // Members named alike, in either order, of the wrong type, missing.
      ContentOfElements(u"{\"type\":0,\"text\":\"a\",\"text\":\"b\"}"),
      ContentOfElements(u"{\"text\":\"a\",\"type\":0}"),
      ContentOfElements(u"{\"type\":1,\"type\":0,\"filepath\":\"p\",\"text\":\"t\"}"),
      ContentOfElements(u"{\"type\":0,\"text\":7,\"text\":\"later\"}"),
      ContentOfElements(u"{\"type\":\"0\",\"type\":0,\"text\":\"a\"}"),
      ContentOfElements(u"{\"type\":0,\"filepath\":\"p\"},{\"type\":1,\"text\":\"t\"}"),
      ContentOfElements(u"{\"type\":1,\"filepath\":null},{\"type\":1,\"filepath\":[\"p\"]}"),
      u"{\"content\":\"x\",\"content\":[{\"type\":0,\"text\":\"a\"}]}",
      u"{\"content\":[{\"type\":0,\"text\":\"a\"}],\"content\":[{\"type\":0,\"text\":\"b\"}]}",
      u"{\"v\":{\"content\":[{\"type\":0,\"text\":\"a\"}]},\"content\":[]}",
      u"{\"version\":\"101\"}",
      // Numbers of every form as the type.
      ContentOfElements(u"{\"type\":-0,\"text\":\"a\"},{\"type\":0.0,\"text\":\"b\"},"
                        u"{\"type\":1e0,\"filepath\":\"c\"},{\"type\":-1,\"text\":\"d\"},"
                        u"{\"type\":1234567890,\"text\":\"e\"},{\"type\":0.5,\"text\":\"f\"},"
                        u"{\"type\":100000000000000000000,\"text\":\"g\"},{\"type\":1E-0,"
                        u"\"filepath\":\"h\"},{\"type\":true,\"text\":\"i\"}"),
      ContentOfElements(u"{\"type\":01,\"text\":\"a\"}"),
      ContentOfElements(u"{\"type\":-,\"text\":\"a\"}"),
      ContentOfElements(u"{\"type\":1.,\"text\":\"a\"}"),
      ContentOfElements(u"{\"type\":0,\"size\":1e400}"),
      // Escapes, in values and in names.
      ContentOfElements(u"{\"type\":0,\"text\":\"a\\n\\t\\\"\\\\\\/\\b\\f\\rz\"}"),
      ContentOfElements(u"{\"type\":0,\"text\":\"\\u000B\\u00e9\\u4E2D\\uFFFF\"}"),
      ContentOfElements(u"{\"type\":0,\"text\":\"cut\\u0000here\"}"),
      ContentOfElements(u"{\"type\":0,\"text\":\"\\uD83D\\uDE00\"}"),
      ContentOfElements(u"{\"type\":0,\"text\":\"\\uDE00\"}"),
      ContentOfElements(u"{\"type\":0,\"text\":\"\\uD83D\"}"),
      ContentOfElements(u"{\"type\":0,\"text\":\"\\uD83Dx\"}"),
      ContentOfElements(u"{\"type\":0,\"text\":\"\\u12\"}"),
      ContentOfElements(u"{\"type\":0,\"text\":\"\\x\"}"),
      ContentOfElements(u"{\"type\":0,\"t\\u0065xt\":\"escaped name\"}"),
      ContentOfElements(u"{\"type\":0,\"text\\u0000\":\"a\",\"text\":\"b\"}"),
      u"{\"c\\u006Fntent\":[{\"ty\\u0070e\":1,\"filepath\":\"p\"}]}",
      ContentOfElements(u"{\"type\":0,\"style\":{\"k\":\"\\uDC00\"},\"text\":\"a\"}"),
      // Other values and nesting.
      ContentOfElements(u"{\"type\":0,\"text\":\"a\",\"style\":{\"type\":1,\"text\":\"b\"}}"),
      ContentOfElements(u"[{\"type\":0,\"text\":\"in\"}],\"s\",1,true,false,null,{}"),
      ContentOfElements(u"{\"type\":0,\"text\":\"deep\",\"v\":" + Nested(u"[", u"]", 40) + u"}"),
      ContentOfElements(u"{\"type\":0,\"v\":" + Nested(u"[", u"]", 300) + u"}"),
      ContentOfElements(u"{\"type\":0,\"v\":" + Nested(u"{\"a\":", u"1}", 30) + u"}"),
      ContentOfElements(u"{\"type\":0,\"v\":[tru]}"),
      ContentOfElements(u"{\"type\":0,\"v\":nul}"),
      // Blanks, and what is none.
      u" \r\n\t{ \"content\" :\n[ { \"type\" : 0 , \"text\" : \"a\" } ] }\t\r\n ",
      u"\f{\"content\":[]}",
      u"{\"content\":[]}\f",
      // Syntax errors and the end of the text.
      ContentOfElements(u"{\"type\":0,\"text\":\"a\"},"),
      ContentOfElements(u"{\"type\":0,\"text\":\"a\",}"),
      ContentOfElements(u"{\"type\":0 \"text\":\"a\"}"),
      ContentOfElements(u"{type:0}"),
      ContentOfElements(u"{'type':0}"),
      ContentOfElements(u"/*c*/{\"type\":0}"),
      ContentOfElements(u"{\"type\":0,\"text\":\"tab\there\"}"),
      ContentOfElements(u"{\"type\":0,\"text\":\"raw\x01\"}"),
      ContentOfElements(u"{\"type\":0,\"text\":\"a\"}") + u"x",
      ContentOfElements(u"{\"type\":0,\"text\":\"a\"}") + u"{}",
      ContentOfElements(u"{\"type\":0,\"text\":\"a\"}") + std::u16string(1, u'\0') + u"junk",
      u"{\"content\":[{\"type\":0,\"text\":\"a" + std::u16string(1, u'\0') + u"\"}]}",
      u"{\"content\":[{\"type\":0,\"text\":\"unended",
      u"{\"content\":[{\"type\":0,\"text\":\"a\\",
      u"{\"content\":[{\"type\":0,\"text\":\"\\u00",
      u"{\"content\":[",
      u"{\"content\"",
      u"{",
      u"[]",
      u"\"content\"",
      u"",
      u"  ",
  };
  // Escapes on either side of the blocks that runs of plain text are passed in.
  for (size_t before : {0, 1, 14, 15, 16, 17, 31, 32, 33}) {
    for (const char16_t* escape : {u"\\n", u"\\u000B", u"\\\"", u"\\u0000"}) {
      cases.push_back(ContentOfElements(u"{\"type\":0,\"text\":\"" + std::u16string(before, u'文') +
                                        escape + std::u16string(before % 17, u'x') + u"\"}"));
    }
    cases.push_back(
        ContentOfElements(u"{\"type\":0,\"text\":\"" + std::u16string(before, u'a') + u"\x1F\"}"));
    cases.push_back(u"{\"content\":[{\"type\":1,\"filepath\":\"" + std::u16string(before, u'p'));
  }
  for (const std::u16string& content : cases) {
    SCOPED_TRACE(nbase::WideToUtf8(content));
    std::vector<ContentElement> expected = {{ContentElement::Kind::kImage, u"untouched"}};
    const bool read = testsupport::ElementsByDocument(content, &expected);
    std::vector<ContentElement> elements = {{ContentElement::Kind::kImage, u"untouched"}};
    ASSERT_EQ(ReadContentElements(content, &elements), read);
    ASSERT_EQ(elements.size(), expected.size());
    for (size_t i = 0; i < elements.size(); ++i) {
      EXPECT_EQ(elements[i].kind, expected[i].kind) << i;
      EXPECT_EQ(elements[i].value, expected[i].value) << i;
    }
  }
}

TEST(NoteContentTest, ThumbnailSourceMapOverwrites) {
  ThumbnailSourceMap& map = ThumbnailSourceMap::GetInstance();
  std::u16string image = u"untouched";
  EXPECT_FALSE(map.Find(u"/i/thumbnail_unknown.png", &image));
  EXPECT_EQ(image, u"untouched");
  map.Set(u"/i/thumbnail_a.png", u"/i/a.png");
  map.Set(u"/i/thumbnail_a.png", u"/i/b.png");
  EXPECT_TRUE(map.Find(u"/i/thumbnail_a.png", &image));
  EXPECT_EQ(image, u"/i/b.png");
}

}  // namespace
}  // namespace zettrapad
