/*
 * Tries the picture-file helpers on real files in temporary folders: the check for accepted
 * formats, the MD5 text, the folder scan and the guarded FreeImage loading. The scan goes by
 * content and not by extension, and fills a map from file name to full path. The last test writes
 * files whose headers promise far more than they hold and expects both detection and loading to
 * turn them down.
 */
#include "src/tool/media/image_file.h"

#include <FreeImage.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "kit/base/string_util.h"
#include "src/tool/media/freeimage_library.h"
#include "tests/src/tool/media/media_fixture.h"
#include "tests/support/picture_bombs.h"

namespace zettrapad {
namespace {

using testing_util::TempDir;

TEST(ImageFileTest, AcceptsExactlySixFormats) {
  // Starts at -1, which is FIF_UNKNOWN, so an undetected format must count as unsupported too.
  for (int format = -1; format <= 40; ++format) {
    const bool accepted = format == FIF_BMP || format == FIF_ICO || format == FIF_JPEG ||
                          format == FIF_PNG || format == FIF_GIF || format == FIF_WEBP;
    EXPECT_EQ(IsSupportedImageFormat(format), accepted) << format;
  }
  // A FreeImage header that numbered these two formats differently would fail here.
  EXPECT_EQ(FIF_WEBP, 35);
  EXPECT_EQ(FIF_GIF, 25);
}

struct Md5Case {
  const char* name;
  std::string contents;
  const char16_t* expected;
};

class GetFileMd5TextTest : public testing::TestWithParam<Md5Case> {};

TEST_P(GetFileMd5TextTest, GivesLowerCaseHexOfTheWholeFile) {
  TempDir dir;
  testing_util::WriteText(dir.Join("f"), GetParam().contents);
  std::u16string md5;
  ASSERT_TRUE(GetFileMd5Text(dir.WideJoin("f"), &md5));
  EXPECT_EQ(md5, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Files, GetFileMd5TextTest,
                         testing::Values(Md5Case{"Empty", "", u"d41d8cd98f00b204e9800998ecf8427e"},
                                         Md5Case{"Abc", "abc", u"900150983cd24fb0d6963f7d28e17f72"},
                                         // Larger than one read buffer.
                                         Md5Case{"Large", std::string(200000, 'a'),
                                                 u"561b1994f6baacd6e5eaf4baaa12849f"}),
                         [](const testing::TestParamInfo<Md5Case>& info) {
                           // GoogleTest builds the test's name from this, so names must be unique
                           // and hold only letters, digits or underscores.
                           return info.param.name;
                         });

TEST(GetFileMd5TextErrorsTest, LeavesTheOutputAloneWhenTheFileCannotBeRead) {
  TempDir dir;
  std::u16string md5 = u"unchanged";
  EXPECT_FALSE(GetFileMd5Text(dir.WideJoin("missing"), &md5));
  // A folder exists but has no bytes to read, so it fails like a missing file. The old text
  // survives both failures, which means that a caller must check the result before using the
  // output.
  EXPECT_FALSE(GetFileMd5Text(nbase::Utf8ToWide(dir.path()), &md5));
  EXPECT_EQ(md5, u"unchanged");
}

TEST(ScanImageFolderTest, AddsAcceptedPicturesOfTheFolderOnly) {
  TempDir dir;
  testing_util::WritePng(dir.Join("a.png"), 4, 4);
  testing_util::WriteTinyGif(dir.Join("b.gif"), {10});
  testing_util::WritePng(dir.Join("no extension"), 4, 4);  // detected by content
  testing_util::WriteText(dir.Join("empty.png"), "");
  testing_util::WriteText(dir.Join("text.png"), "not a picture");
  // FreeImage can read TIFF, so c.tif is left out for its format and not because it is damaged.
  FIBITMAP* tiff = FreeImage_Allocate(4, 4, 24);
  FreeImage_Save(FIF_TIFF, tiff, dir.Join("c.tif").c_str(), 0);
  FreeImage_Unload(tiff);
  std::filesystem::create_directory(dir.Join("sub"));
  testing_util::WritePng(dir.Join("sub/d.png"), 4, 4);
  // A folder with a picture's name has to be skipped by its type.
  std::filesystem::create_directory(dir.Join("folder.png"));

  // The entry for a.png is there beforehand and keeps its value: the scan adds missing names and
  // does not overwrite.
  std::map<std::u16string, std::u16string> images = {{u"a.png", u"kept"}};
  ScanImageFolder(nbase::Utf8ToWide(dir.path()), &images);
  std::map<std::u16string, std::u16string> expected = {
      {u"a.png", u"kept"},
      {u"b.gif", dir.WideJoin("b.gif")},
      {u"no extension", dir.WideJoin("no extension")}};
  EXPECT_EQ(images, expected);

  // Without the trailing separator the paths are the same.
  std::map<std::u16string, std::u16string> again;
  std::string bare = dir.path();
  // path() ends in a separator, which this removes. The scan must put it back when it joins folder
  // and name.
  bare.pop_back();
  ScanImageFolder(nbase::Utf8ToWide(bare), &again);
  EXPECT_EQ(again[u"a.png"], dir.WideJoin("a.png"));
}

TEST(ScanImageFolderTest, MissingFolderAddsNothing) {
  std::map<std::u16string, std::u16string> images;
  ScanImageFolder(u"/nonexistent/folder/", &images);
  // An empty path counts as a folder without pictures.
  ScanImageFolder(u"", &images);
  EXPECT_TRUE(images.empty());
}

}  // namespace
// FreeImage never loads what a header promises past the bound, nor a format
// the program does not take (TGA, whose reader believes 39 bytes).
TEST(ImageFileTest, PictureBombsAreNeitherDetectedLoadableNorLoaded) {
  // The process id keeps test runs that go on at the same time out of each other's folder.
  const std::string folder = ::testing::TempDir() + "bombs_" + std::to_string(getpid()) + "/";
  std::filesystem::create_directories(folder);
  for (const auto& [name, bytes] : ::testing_util::PictureBombs()) {
    SCOPED_TRACE(name);
    const std::string path = folder + "bomb";
    // The temporary stream is destroyed at the end of this statement, so the bytes are on file
    // before detection reads them. Each round truncates and reuses the same path.
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_EQ(DetectLoadableImageFormat(path), -1);
    const FREE_IMAGE_FORMAT format = freeimage::GetFileType(path.c_str(), 0);
    EXPECT_TRUE(format == FIF_UNKNOWN || IsSupportedImageFormat(format)) << format;
    EXPECT_EQ(freeimage::Load(format, path.c_str(), 0), nullptr);
    // Names the TGA reader outright, so the refusal has to come from Load itself and cannot rely
    // on detection.
    EXPECT_EQ(freeimage::Load(FIF_TARGA, path.c_str(), 0), nullptr);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace zettrapad
