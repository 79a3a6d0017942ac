// What every writer does when its file cannot be made: a missing folder, a
// full disk (a child process under a small file-size limit), and two exports
// in the same second.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "src/module/compatible/export/export_archive.h"
#include "src/module/compatible/export/export_text.h"
#include "src/module/compatible/export/export_xlsx.h"
#include "tests/src/module/compatible/export_test_util.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {
namespace {

// Puts four writers through the same three situations, each wrapped in a Writer so that one loop
// can call them all with just a folder and a message. SetUp makes data too large for the size
// limit of the full-disk test. The two message fields hold what the user should be told: they
// differ for the archive and the text file and are equal for the two workbooks. The callables
// point into the fixture, so they must not outlive the test.
struct Writer {
  const char* name;
  std::function<bool(const std::u16string& folder, std::u16string* message)> run;
  const char16_t* no_folder;
  const char16_t* no_space;
};

class ExportFailuresTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    images_ = folder_.path() + "images/";
    std::filesystem::create_directories(images_);
    // Random bytes and characters: what compresses well would fit under the limit.
    std::mt19937 random(3);
    // About six times the 65,536 bytes the child process may write to a file.
    std::string picture(400000, '\0');
    for (char& c : picture) c = static_cast<char>(random());
    std::ofstream(images_ + "big.png", std::ios::binary) << picture;
    // Texts of their own: the workbook keeps one copy of a repeated text.
    auto content = [&random] {
      std::u16string text(30000, u'\0');
      // Gives 0x4E00 to 0x9DFF, below the surrogates, so each unit is a whole character. Five
      // texts of 30,000 units make 300,000 bytes in UTF-16.
      for (char16_t& c : text) c = static_cast<char16_t>(0x4E00 + random() % 0x5000);
      return ContentOf(TextElement(text) + u"," + ImageElement(u"big.png"));
    };
    DoneTodoDayGroup day;
    day.day_text = u"day";
    // content() runs twice per pass, so no note shares its text with an item. The notes feed the
    // three collection writers, the items the report.
    for (int i = 0; i < 5; ++i) {
      UserNormalNoteRecord note;
      note.title = u"大";
      note.content = content();
      data_.user_normal_notes.push_back(note);
      TodoItemData::ItemCommonExData item;
      item.content = content();
      day.items.push_back(item);
    }
    report_.days.push_back(day);
  }

  // |images| is captured by value because the lambdas are called after this method has returned;
  // the data is reached through |this|.
  std::vector<Writer> Writers() {
    const std::u16string images = nbase::Utf8ToWide(images_);
    return {
        {"archive",
         [this, images](const std::u16string& f, std::u16string* m) {
           return ExportToArchive(f, images, data_, m);
         },
         u"创建导出文件失败", u"写入数据失败"},
        {"text",
         [this](const std::u16string& f, std::u16string* m) { return ExportToTxt(f, data_, m); },
         u"创建导出文件失败", u"写入数据失败"},
        {"spreadsheet",
         [this](const std::u16string& f, std::u16string* m) { return ExportToXlsx(f, data_, m); },
         u"导出失败", u"导出失败"},
        {"report",
         [this](const std::u16string& f, std::u16string* m) {
           return ExportDoneTodoItemsToXlsx(f, report_, m);
         },
         u"导出失败", u"导出失败"},
    };
  }

  ExportFolder folder_;
  std::string images_;
  ExportDataSet data_;
  DoneTodoReportData report_;
};

TEST_F(ExportFailuresTest, AMissingFolderGivesItsMessage) {
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.name);
    std::u16string message;
    EXPECT_FALSE(w.run(folder_.wide() + u"missing/", &message));
    EXPECT_EQ(message, w.no_folder);
  }
  // Still just the pictures: the missing folder was not created along the way.
  EXPECT_EQ(folder_.Files(), std::vector<std::string>{"images"});
}

TEST_F(ExportFailuresTest, AFullDiskLeavesNothing) {
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.name);
    const std::string out = folder_.path() + w.name + "/";
    std::filesystem::create_directories(out);
    // The limit cannot be raised again by an ordinary process, so each writer gets its own child
    // and the test process keeps its limits.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Writes past 64 KB fail as on a full disk instead of ending the process.
      signal(SIGXFSZ, SIG_IGN);
      rlimit limit{64 * 1024, 64 * 1024};
      setrlimit(RLIMIT_FSIZE, &limit);
      std::u16string message;
      const bool ok = w.run(nbase::Utf8ToWide(out), &message);
      // _exit runs no atexit handlers and flushes no inherited stdio buffers, so the child neither
      // cleans up nor prints on the parent's behalf.
      _exit(ok ? 1 : message == w.no_space ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Fails when a signal ended the child, which has no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: success claimed, 2: another message";
    EXPECT_TRUE(std::filesystem::is_empty(out)) << "no file, no temporary file";
  }
}

TEST_F(ExportFailuresTest, TwoExportsInOneSecondMakeTwoFiles) {
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.name);
    const std::string out = folder_.path() + w.name + "/";
    std::filesystem::create_directories(out);
    std::u16string message;
    ASSERT_TRUE(w.run(nbase::Utf8ToWide(out), &message));
    // The clock is pinned, so this call starts from the same name as the one before and has to
    // find another.
    ASSERT_TRUE(w.run(nbase::Utf8ToWide(out), &message));
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out)) {
      EXPECT_NE(entry.path().filename().string().find("1700000000"), std::string::npos);
      ++files;
    }
    EXPECT_EQ(files, 2u);
  }
}

}  // namespace
}  // namespace zettrapad::test
