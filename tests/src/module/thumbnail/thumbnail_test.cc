/*
 * Checks how thumbnails are made from picture files: which sources are skipped, what command line
 * the image tool gets, what is logged, and how the result reaches its final name. Most tests post
 * a job to a real worker thread and wait for it, while a fake launcher stands in for the tools and
 * keeps each command line. Log lines are gathered through an observer, so a test can compare tool
 * runs with log output after the wait. One test calls the tool step directly on its own thread,
 * and one runs ImageMagick itself if it is installed.
 */
#include "src/module/thumbnail/thumbnail.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/thread.h"
#include "kit/base/thread_manager.h"
#include "platform/process/process_launcher.h"
#include "src/tool/media/image_tool.h"
#include "tests/src/tool/media/media_fixture.h"

namespace zettrapad {
namespace {

using testing_util::TempDir;
using Argv = std::vector<std::string>;

// Jobs call Run on the worker thread, while tests read the runs without the lock. That holds
// because they read after MakeAndWait has returned, when the job is over. A nonzero exit_code, set
// before the job is posted, leaves no output file.
class FakeLauncher : public platform::ProcessLauncher {
 public:
  platform::ProcessResult Run(const Argv& argv, const platform::ProcessLimits&) override {
    std::lock_guard lock(mutex);
    runs.push_back(argv);
    // Like the tools, write the output named last.
    if (exit_code == 0) testing_util::WriteText(argv.back(), "made");
    return {true, true, exit_code};
  }
  std::mutex mutex;
  std::vector<Argv> runs;
  int exit_code = 0;
};

// Runs jobs on a real thread 8 and waits for them without sleeping.
class ThumbnailTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(thread_.Start());
    // Success is logged at LV_PRO, so the level must let those lines through; TearDown puts LV_APP
    // back for later tests.
    nbase::Log::SetLevel(nbase::LV_PRO);
    nbase::Log::SetObserverForTesting([this](const std::string& line) {
      std::lock_guard lock(log_mutex_);
      // Other code may log too; keeping just the lines with this word lets tests count them
      // exactly.
      if (line.find("缩略图") != std::string::npos) log_.push_back(line);
    });
  }
  void TearDown() override {
    // The thread goes first, because its jobs use the observer, launcher and paths taken away
    // below.
    thread_.Stop();
    nbase::Log::SetObserverForTesting({});
    nbase::Log::SetLevel(nbase::LV_APP);
    platform::SetProcessLauncherForTesting(nullptr);
    SetImageToolPaths({});
  }
  void UseFakeTools() {
    // Empty files are enough here, since the launcher records a command instead of running it.
    // They do show up in a listing of the scratch folder.
    testing_util::WriteText(dir_.Join("gifsicle"), "");
    testing_util::WriteText(dir_.Join("convert"), "");
    SetImageToolPaths({dir_.Join("gifsicle"), dir_.Join("convert")});
    platform::SetProcessLauncherForTesting(&launcher_);
  }
  // The second task queues behind the job on the same thread, so its signal means the job has
  // finished. A failed assertion here leaves only this helper, and the calling test goes on.
  void MakeAndWait(const std::string& source, const std::string& thumbnail,
                   bool elliptical = false) {
    ASSERT_TRUE(PostMakeThumbnail(dir_.WideJoin(source), dir_.WideJoin(thumbnail), elliptical));
    std::promise<void> done;
    ASSERT_TRUE(nbase::PostTaskToThread(kThumbnailThreadNumber, [&] { done.set_value(); }));
    done.get_future().wait();
  }
  // The thumbnail lines of the log.
  std::vector<std::string> Log() {
    std::lock_guard lock(log_mutex_);
    return log_;
  }

  nbase::NumberedThread thread_{kThumbnailThreadNumber, "Thumbnail Thread"};
  TempDir dir_;
  FakeLauncher launcher_;
  std::mutex log_mutex_;
  std::vector<std::string> log_;
};

// The name becomes part of the test's name, so it must be unique and hold no spaces or dashes. A
// plain function pointer means the prepare lambdas can't capture anything.
struct SkipCase {
  const char* name;
  void (*prepare)(const TempDir& dir);
};

class ThumbnailSkipTest : public ThumbnailTest, public testing::WithParamInterface<SkipCase> {};

TEST_P(ThumbnailSkipTest, RunsNoToolAndLogsNothing) {
  UseFakeTools();
  GetParam().prepare(dir_);
  // The name has no extension, so nothing but the content tells what kind of file it is.
  MakeAndWait("source", "thumbnail_source");
  EXPECT_TRUE(launcher_.runs.empty());
  EXPECT_TRUE(Log().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ThumbnailSkipTest,
    testing::Values(
        SkipCase{"ThumbnailAlreadyExists",
                 [](const TempDir& d) {
                   // A good picture, so the existing thumbnail is the sole reason to skip.
                   testing_util::WritePng(d.Join("source"), 300, 300);
                   testing_util::WriteText(d.Join("thumbnail_source"), "old");
                 }},
        SkipCase{"MissingSource", [](const TempDir&) {}},
        SkipCase{"EmptySource",
                 [](const TempDir& d) { testing_util::WriteText(d.Join("source"), ""); }},
        SkipCase{"NotAPicture",
                 [](const TempDir& d) { testing_util::WriteText(d.Join("source"), "text"); }},
        SkipCase{"RefusedFormat",
                 [](const TempDir& d) {
                   FIBITMAP* tiff = FreeImage_Allocate(4, 4, 24);
                   FreeImage_Save(FIF_TIFF, tiff, d.Join("source").c_str(), 0);
                   FreeImage_Unload(tiff);
                 }},
        SkipCase{"TruncatedPicture",
                 [](const TempDir& d) {
                   testing_util::WritePng(d.Join("full"), 64, 64);
                   std::string bytes;
                   nbase::ReadFileToString(d.Join("full"), &bytes);
                   // A PNG's signature (8 bytes) and header chunk (25) end at byte 33, so 40 bytes
                   // keep the size readable but cut the next chunk after 7.
                   testing_util::WriteText(d.Join("source"), bytes.substr(0, 40));
                 }}),
    [](const testing::TestParamInfo<SkipCase>& info) { return info.param.name; });

TEST_F(ThumbnailTest, ResizesToTheThumbnailBoxAndLogsSuccess) {
  UseFakeTools();
  testing_util::WritePng(dir_.Join("a.png"), 300, 300);
  MakeAndWait("a.png", "thumbnail_a.png", true);
  ASSERT_EQ(launcher_.runs.size(), 1u);
  EXPECT_EQ(launcher_.runs[0][4], "-resize");
  // The ">" makes ImageMagick shrink larger pictures and leave smaller ones at their size. The
  // fixed indexes also pin the argument order.
  EXPECT_EQ(launcher_.runs[0][5], "128x128>");
  EXPECT_EQ(launcher_.runs[0][10], "-vignette");  // the elliptical flag reached the tool
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_NE(Log()[0].find("LV_PRO 生成缩略图成功，原图：" + dir_.Join("a.png") + "，缩略图：" +
                          dir_.Join("thumbnail_a.png")),
            std::string::npos);
}

TEST_F(ThumbnailTest, GifSourcesGoThroughGifsicle) {
  UseFakeTools();
  testing_util::WriteTinyGif(dir_.Join("a.gif"), std::vector<int>(12, 5));
  MakeAndWait("a.gif", "thumbnail_a.gif");
  ASSERT_EQ(launcher_.runs.size(), 2u);
  EXPECT_EQ(launcher_.runs[0][0], dir_.Join("gifsicle"));
}

TEST_F(ThumbnailTest, FailedToolLogsFailureAtAppLevel) {
  UseFakeTools();
  launcher_.exit_code = 1;
  testing_util::WritePng(dir_.Join("a.png"), 300, 300);
  MakeAndWait("a.png", "thumbnail_a.png");
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_NE(Log()[0].find("LV_APP 生成缩略图失败"), std::string::npos);
}

TEST_F(ThumbnailTest, TheToolWritesBesideTheThumbnailThenRenames) {
  UseFakeTools();
  testing_util::WritePng(dir_.Join("a.jpg"), 300, 300);
  ASSERT_TRUE(RunImageToolIntoPlace(dir_.WideJoin("a.jpg"), dir_.WideJoin("thumbnail_a.png"), 128,
                                    128, false, true));
  ASSERT_EQ(launcher_.runs.size(), 1u);
  const std::string written = launcher_.runs[0].back();
  EXPECT_NE(written, dir_.Join("thumbnail_a.png"));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(written.rfind(dir_.Join("thumbnail_a.png"), 0), 0u);
  EXPECT_EQ(written.substr(written.size() - 4), ".png") << "the tool picks the format by it";
  std::string made;
  ASSERT_TRUE(nbase::ReadFileToString(dir_.Join("thumbnail_a.png"), &made));
  EXPECT_EQ(made, "made");

  launcher_.exit_code = 1;
  EXPECT_FALSE(RunImageToolIntoPlace(dir_.WideJoin("a.jpg"), dir_.WideJoin("thumbnail_b.png"), 128,
                                     128, false, true));
  std::vector<std::string> names;
  // Exact names show that no intermediate file stays after the rename, and that the failed run
  // leaves no thumbnail_b.png.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Join(""))) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no set order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.jpg", "convert", "gifsicle", "thumbnail_a.png"}));
}

TEST_F(ThumbnailTest, RealToolsMakeTheThumbnailOnce) {
  if (!std::filesystem::exists(ImageToolPaths().magick)) GTEST_SKIP() << "no ImageMagick";
  testing_util::WritePng(dir_.Join("a.png"), 300, 200);
  MakeAndWait("a.png", "thumbnail_a.png");
  // The longer side drops from 300 to 128, and 200 * 128 / 300 = 85.3 gives 85.
  EXPECT_EQ(testing_util::ImageSize(dir_.Join("thumbnail_a.png")), std::make_pair(128, 85));
  // A second job finds it and leaves it alone.
  testing_util::WritePng(dir_.Join("a.png"), 50, 50);
  MakeAndWait("a.png", "thumbnail_a.png");
  // A thumbnail remade from the 50x50 source could not measure 128x85.
  EXPECT_EQ(testing_util::ImageSize(dir_.Join("thumbnail_a.png")), std::make_pair(128, 85));
}

// Uses no fixture, so no worker thread is running and the post itself must report false.
TEST(PostMakeThumbnailTest, WithoutTheThumbnailThreadNothingIsPosted) {
  EXPECT_FALSE(PostMakeThumbnail(u"/a.png", u"/thumbnail_a.png", false));
}

}  // namespace
}  // namespace zettrapad
