// Archives that promise far more than an export can hold, built by the test:
// each is refused with its message, or imported within its bounds, and the
// job comes back (the process stays alive) with nothing left it should not.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "src/module/compatible/import/import_archive.h"
#include "tests/src/module/compatible/export_test_util.h"
#include "tests/src/module/compatible/hostile_archives.h"
#include "tests/src/module/compatible/import_fuzz_targets.h"
#include "tests/src/module/compatible/import_test_util.h"
#include "tests/src/module/data/data_test_fixture.h"
#include "tests/support/fuzz_loop.h"
#include "tests/support/picture_bombs.h"

namespace zettrapad::test::import_hostile {

using namespace ::zettrapad::hostile;

[[maybe_unused]] const bool kConstants = UseExportTestConstants();

class ImportHostileTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    images_ = folder_.path() + "images/";
    std::filesystem::create_directories(images_);
    std::ofstream(images_ + "canary.png") << "canary";
  }

  std::string Archive(const std::vector<std::string>& entries) {
    const std::string path = folder_.path() + "a" + std::to_string(++count_) + ".zeto";
    std::string out;
    EXPECT_TRUE(WriteHostileArchive(entries, path, &out)) << out;
    return path;
  }

  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(images_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  ExportFolder folder_;
  std::string images_;
  int count_ = 0;
  fuzz::OfflineObjectStore offline_;
};

TEST_F(ImportHostileTest, EachArchiveIsRefusedWithItsMessageOrImportedWithinBounds) {
  const std::vector<HostileCase> cases =
      HostileArchiveCases(static_cast<uint64_t>(gAppConstants->max_upload_image_bytes));
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(images_);
    std::filesystem::create_directories(images_);
    std::ofstream(images_ + "canary.png") << "canary";
    ExportDataSet data;
    std::u16string message;
    const std::string archive =
        c.fixture ? std::string(ZP_TEST_DATA_DIR) + "/export/" + c.fixture : Archive(c.entries);
    const bool ok = ImportArchiveFile(nbase::Utf8ToWide(archive),
                                      nbase::Utf8ToWide(images_), &data, &message);
    EXPECT_EQ(ok, c.message.empty());
    EXPECT_EQ(nbase::WideToUtf8(message), nbase::WideToUtf8(c.message));
    std::set<std::string> expected = c.added;
    expected.insert("canary.png");
    EXPECT_EQ(Names(), expected) << "no thumbnail of a picture bomb, nothing of a refusal";
  }
}

TEST_F(ImportHostileTest, AClosedWindowStopsTheJobBeforeItsPictures) {
  const std::string archive =
      Archive({Entry("text.json", {{TextOf(NoteShowing("n", "c", 0, 1))}}),
               Entry("c0.png", {{"bytes"}})});
  std::atomic<bool> cancel{true};
  ExportDataSet data;
  std::u16string message;
  EXPECT_FALSE(ImportArchiveFile(nbase::Utf8ToWide(archive), nbase::Utf8ToWide(images_), &data,
                                 &message, nullptr, &cancel));
  EXPECT_EQ(message, u"导入数据失败");
  EXPECT_EQ(Names(), (std::set<std::string>{"canary.png"}));
}


TEST_F(ImportHostileTest, MutatedArchivesAndTextsNeitherCrashNorLeak) {
  std::string trace;
  const std::string scratch = folder_.path();
  const auto archives = ::testing_util::RunFuzzLoop(
      fuzz::ImportArchiveCorpus(scratch), std::chrono::milliseconds(1500),
      [&](const std::string& bytes) { fuzz::FuzzImportArchive(bytes, images_); }, &trace);
  const auto texts = ::testing_util::RunFuzzLoop(
      {fuzz::kFuzzTextJson, fuzz::kFuzzTextJsonV101}, std::chrono::milliseconds(1500),
      fuzz::FuzzImportText, &trace);
  EXPECT_GT(archives.runs + texts.runs, 10u) << trace;
}

}  // namespace zettrapad::test::import_hostile
