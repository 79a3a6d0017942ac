// The image viewer's picture going into a note, turned or not: the picture
// check decodes it, and turns and writes it when it is turned; this process
// never holds its pixels.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/core/language_table.h"
#include "src/tool/media/image_file.h"
#include "src/utils/rich/rich_content_writer.h"
#include "tests/src/tool/media/media_fixture.h"
#include "tests/src/utils/test_constants.h"
#include "tests/support/allocation_meter.h"
#include "tests/support/picture_bombs.h"

namespace zettrapad {
namespace {

class TurnedPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseTestAppConstants();
    folder_ = nbase::Utf8ToWide(dir_.path());
    loop_.BindToCurrentThread();
    ASSERT_TRUE(nbase::ThreadManager::RegisterThread(0));
  }
  void TearDown() override {
    loop_.RunUntilIdle();
    nbase::ThreadManager::UnregisterThread();
  }

  testing_util::TempDir dir_;
  std::u16string folder_;
  nbase::MessageLoop loop_;
};

TEST_F(TurnedPictureTest, APictureGoesInTurnedOrNotWithoutBeingDecodedHere) {
  if (!::testing_util::AllocationMeter::Available()) GTEST_SKIP() << "no allocation meter";
  // 18 MB decoded at three bytes a pixel, in a file of a few hundred bytes.
  const std::string photo = dir_.Join("photo.jpg");
  std::ofstream(photo, std::ios::binary) << ::testing_util::JpegOf(3, 8, 3000, 2000);
  struct Case {
    int angle;
    std::pair<int, int> size;  // of the stored picture
  };
  const Case cases[] = {{0, {3000, 2000}}, {90, {2000, 3000}}, {270, {2000, 3000}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    bool ok = false;
    std::vector<std::u16string> stored;
    const uint64_t peak = ::testing_util::AllocationMeter::PeakAbove([&] {
      PrepareImagesForNote(
          c.angle, {nbase::Utf8ToWide(photo)}, folder_,
          [&](bool done, const std::u16string&, const std::vector<std::u16string>& paths,
              const std::vector<std::u16string>&) {
            ok = done;
            stored = paths;
          });
      loop_.RunUntilIdle();
    });
    EXPECT_LT(peak, 4u << 20);
    ASSERT_TRUE(ok);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(testing_util::ImageSize(nbase::WideToUtf8(stored[0])), c.size);
  }
}

TEST_F(TurnedPictureTest, APictureTooLargeToDecodeWholeIsRefusedTurnedAndGoesInUnturned) {
  // 192 MB decoded whole: the check reads it scaled down, a turn would need it all.
  const std::string photo = dir_.Join("large.jpg");
  std::ofstream(photo, std::ios::binary) << ::testing_util::JpegOf(3, 8, 8000, 8000);
  struct Case {
    int angle;
    bool stored;
  };
  for (const Case& c : {Case{90, false}, Case{0, true}}) {
    SCOPED_TRACE(c.angle);
    bool ok = !c.stored;
    std::u16string tip;
    std::vector<std::u16string> stored;
    PrepareImagesForNote(
        c.angle, {nbase::Utf8ToWide(photo)}, folder_,
        [&](bool done, const std::u16string& failure, const std::vector<std::u16string>& paths,
            const std::vector<std::u16string>&) {
          ok = done;
          tip = failure;
          stored = paths;
        });
    loop_.RunUntilIdle();
    EXPECT_EQ(ok, c.stored);
    EXPECT_EQ(stored.size(), c.stored ? 1u : 0u);
    EXPECT_EQ(
        tip, c.stored ? std::u16string() : ui::LanguageTable::GetText(u"STRING_TIP_IMAGE_INVALID"));
  }
}

}  // namespace
}  // namespace zettrapad
