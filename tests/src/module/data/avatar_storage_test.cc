// Avatars through the stand-in's object storage and the real image tools.
#include <gtest/gtest.h>

#include <filesystem>

#include "src/module/data/avatar_data/avatar_data.h"
#include "tests/src/module/data/avatar_test_fixture.h"
#include "tests/support/standin_fixture.h"

namespace zettrapad::test {
namespace {

using Events = std::vector<std::string>;

class AvatarStorageTest : public AvatarTest {
 protected:
  void SetUp() override {
    AvatarTest::SetUp();
    if (!std::filesystem::exists(ImageToolPaths().magick)) GTEST_SKIP() << "no ImageMagick";
    // These three calls undo the recording transfers, the copying launcher and the scratch tool
    // paths that AvatarTest::SetUp has just installed, so they have to come after it.
    AvatarData::SetAvatarTransfersForTesting(nullptr);
    platform::SetProcessLauncherForTesting(nullptr);
    SetImageToolPaths({});
    std::string error;
    ASSERT_TRUE(standin_.Start(&error)) << error;
    ASSERT_TRUE(thumbnail_thread_.Start());
  }
  void TearDown() override {
    // The worker stops before the server it may depend on, and both stop before the base class
    // clears the globals they use.
    thumbnail_thread_.Stop();
    standin_.Stop();
    AvatarTest::TearDown();
  }

  testing::StandInFixture standin_;
  nbase::NumberedThread thumbnail_thread_{kThumbnailWorkerThreadNumber, "Thumbnail Thread"};
};

TEST_F(AvatarStorageTest, AnUploadedAvatarDownloadsIntoAnEmptyFolder) {
  testing_util::WritePng(scratch_.Join("wide.png"), 600, 300);
  AvatarData::UploadAvatar(scratch_.WideJoin("wide.png"), UploadRecorder());
  Settle();
  ASSERT_EQ(TakeEvents(), Events{"user ModifyAvatar"});
  // The key exists only as the argument of the recorded call. The upload callback stays silent
  // until that call is answered, which is why the first batch of events holds nothing but
  // ModifyAvatar.
  const std::u16string key = user_manager_.calls_.Last<std::u16string>("user ModifyAvatar");
  user_manager_.calls_.AnswerAll(true, u"操作成功");
  RunUi();
  std::u16string name;
  ASSERT_TRUE(AvatarData::AvatarFileName(key, &name));
  const std::string thumb = Folder() + "thumbnail_" + Text(AvatarData::ToPngFileName(name));
  EXPECT_EQ(TakeEvents(), (Events{"show settings", "sync crews", "upload true 操作成功 " + thumb}));
  // The longer side shrinks to 128 and the ratio is kept: 600x300 becomes 128 by 300*128/600 = 64.
  EXPECT_EQ(testing_util::ImageSize(thumb), std::make_pair(128, 64));

  // Emptying the folder removes the copy and thumbnail left by the upload, so whatever appears
  // below must come from the download.
  std::filesystem::remove_all(Folder());
  std::filesystem::create_directories(Folder());
  AvatarData::DownloadAvatars({{u"other", key}}, ListRecorder("download"));
  Settle();
  // Settle drains just the download and upload threads; the thumbnail has its own worker and needs
  // this extra wait.
  ASSERT_TRUE(Drain(kThumbnailWorkerThreadNumber));
  EXPECT_EQ(TakeEvents(), Events{"download true 操作成功 [other " + thumb + "]"});
  EXPECT_EQ(testing_util::ImageSize(thumb), std::make_pair(128, 64));
  std::string stored, original;
  ASSERT_TRUE(nbase::ReadFileToString(Folder() + Text(name), &stored));
  ASSERT_TRUE(nbase::ReadFileToString(scratch_.Join("wide.png"), &original));
  EXPECT_EQ(stored, original);
  // The exact listing also fails on leftover temporary files.
  EXPECT_EQ(FolderFiles(),
            (Events{Text(name), "thumbnail_" + Text(AvatarData::ToPngFileName(name))}));
}

}  // namespace
}  // namespace zettrapad::test
