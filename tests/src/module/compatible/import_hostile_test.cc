// Archives that promise far more than an export can hold, built by the test:
// each is refused with its message, or imported within its bounds, and the
// job comes back (the process stays alive) with nothing left it should not.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <set>
#include <string_view>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "src/module/compatible/export/export_archive.h"
#include "src/module/compatible/import/import_archive.h"
#include "tests/src/module/compatible/export_test_util.h"
#include "tests/src/module/compatible/hostile_archives.h"
#include "tests/src/module/compatible/import_fuzz_targets.h"
#include "tests/src/module/compatible/import_test_util.h"
#include "tests/src/module/data/data_test_fixture.h"
#include "tests/support/allocation_meter.h"
#include "tests/support/fuzz_loop.h"
#include "tests/support/picture_bombs.h"

extern char** environ;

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

  std::set<std::string> Names() const { return FileNamesIn(images_); }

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
    ::testing_util::AllocationMeter meter;
    const bool ok =
        ImportArchiveFile(nbase::Utf8ToWide(archive), nbase::Utf8ToWide(images_), &data, &message);
    meter.Stop();
    EXPECT_EQ(ok, c.message.empty());
    // A refusal comes before the records are held (a note's text past its
    // limit is met as it goes by); what is imported holds its records.
    if (::testing_util::AllocationMeter::Available() && !ok) {
      EXPECT_LE(meter.peak_bytes(), 64 << 20);
    }
    EXPECT_EQ(nbase::WideToUtf8(message), nbase::WideToUtf8(c.message));
    std::set<std::string> expected = c.added;
    expected.insert("canary.png");
    EXPECT_EQ(Names(), expected) << "no thumbnail of a picture bomb, nothing of a refusal";
  }
}

// A content as the note windows write it: |runs| runs of |chars| characters
// "字" each, every style member set, a picture of a digest name after each of
// the first |pictures| runs.
std::u16string StyledContent(int runs, int chars, int pictures) {
  std::u16string elements;
  for (int i = 0; i < runs; ++i) {
    if (i) elements += u",";
    elements += u"{\"type\":0,\"text\":\"" + std::u16string(static_cast<size_t>(chars), u'字') +
                u"\",\"font_size\":100,\"color\":\"#FFFFFF\",\"background_color\":\"#FFFFFF\","
                u"\"bold\":1,\"strikeout\":1,\"italic\":1,\"underline\":1,\"link\":1}";
    if (i < pictures) elements += u"," + ImageElement(u"0123456789abcdef0123456789abcdef.jpeg");
  }
  return ContentOf(elements);
}

// The bounds against what the export writes of records at their limits:
// 10,000 notes fit the whole text's bound, and the largest record of each
// list its element's, read through and imported.
TEST(ImportBoundsTest, AnExportOfRecordsAtTheirLimitsIsReadWhole) {
  const AppConstants& k = *gAppConstants;
  const std::u16string title(static_cast<size_t>(k.max_note_name_length / 3), u'字');
  UserNormalNoteRecord note;
  note.local_note_id = u"n";
  note.title = title;
  // Its pictures each between runs of the text.
  const int runs = k.max_normal_note_images + 1;
  note.content =
      StyledContent(runs, k.max_normal_note_text_length / runs, k.max_normal_note_images);
  ExportDataSet one, two;
  one.user_normal_notes = {note};
  two.user_normal_notes = {note, note};
  std::string json_one, json_two;
  std::vector<std::u16string> images;
  BuildArchiveText(one, &json_one, &images);
  BuildArchiveText(two, &json_two, &images);
  const uint64_t per_note = json_two.size() - json_one.size();
  const uint64_t ten_thousand = json_one.size() + 9999 * per_note;
  RecordProperty("bytes_of_10000_notes_at_their_limits", std::to_string(ten_thousand));
  EXPECT_LE(ten_thousand, import_limits::kMaxTextBytes);

  // The older limit, every character in a run of its own; an item the same way.
  UserNormalNoteRecord older = note;
  older.create_at = 1;
  older.content = StyledContent(k.max_old_normal_note_text_length, 1, k.max_normal_note_images);
  UserTodoNoteRecord list;
  list.local_note_id = u"t";
  list.title = title;
  UserTodoItemRecord item;
  item.local_item_id = u"i";
  item.local_note_id = u"t";
  item.content = StyledContent(k.max_todo_item_text_length, 1, k.max_todo_item_images);
  ExportDataSet largest;
  largest.user_normal_notes = {older};
  largest.user_todo_notes = {list};
  largest.user_todo_items = {item};
  std::string json;
  BuildArchiveText(largest, &json, &images);
  ImportTextScanner scanner(json.size());
  EXPECT_TRUE(scanner.Feed(json));
  JsonDocument document;
  ASSERT_TRUE(ParseJsonUtf8(json, document));
  ExportDataSet data;
  ASSERT_TRUE(ParseImportJson(document, false, ImportOwner{u"owner", u"name", u"nick"}, &data));
  EXPECT_TRUE(CheckImportDataSet(data));
  EXPECT_TRUE(FitsImportLimits(data));

  // One character more than the editor takes, a line break counted as one.
  data.user_todo_items[0].content = TextContent(std::u16string(1999, u'a') + u"\\r\\n");
  EXPECT_TRUE(FitsImportLimits(data));
  data.user_todo_items[0].content = TextContent(std::u16string(1999, u'a') + u"\\n\\n");
  EXPECT_FALSE(FitsImportLimits(data));
}

// Many records each within its bounds: they are read one at a time as the
// text streams by, so the import holds the records and no copy of the text.
TEST_F(ImportHostileTest, ManyRecordsAreReadOneAtATime) {
  if (!::testing_util::AllocationMeter::Available()) GTEST_SKIP() << "no allocator hooks";
  const int notes = 2000;
  const uint64_t chars = 9000;
  const std::string archive = Archive({Entry("text.json", NotesWithText(notes, chars))});
  ExportDataSet data;
  std::u16string message;
  ::testing_util::AllocationMeter meter;
  const bool ok =
      ImportArchiveFile(nbase::Utf8ToWide(archive), nbase::Utf8ToWide(images_), &data, &message);
  meter.Stop();
  ASSERT_TRUE(ok) << nbase::WideToUtf8(message);
  ASSERT_EQ(data.user_normal_notes.size(), static_cast<size_t>(notes));
  // What the records hold: their contents in UTF-16 (the text is 18 MB).
  int64_t held = 0;
  for (const UserNormalNoteRecord& note : data.user_normal_notes) {
    held += static_cast<int64_t>(note.content.capacity() * sizeof(char16_t));
  }
  RecordProperty("peak_bytes", std::to_string(meter.peak_bytes()));
  RecordProperty("largest_block_bytes", std::to_string(meter.largest_block_bytes()));
  EXPECT_LE(meter.peak_bytes(), held + (held >> 1));
  EXPECT_LE(meter.largest_block_bytes(), 4 << 20);
}

// A child run of this program for the case below (skipped in the suite's run).
TEST(ImportMemoryChild, AFailedJsonAllocationThrows) {
  if (getenv("ZP_JSON_ALLOCATION_CHILD") == nullptr) GTEST_SKIP() << "run by its parent";
  // 512 MB of text to copy, past what the child's allocator hands out.
  const size_t units = 256u << 20;
  void* text =
      mmap(nullptr, units * sizeof(char16_t), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(text, MAP_FAILED);
  JsonDocument document;
  bool threw = false;
  try {
    JsonValue copy(static_cast<const char16_t*>(text), static_cast<rapidjson::SizeType>(units),
                   document.GetAllocator());
  } catch (const std::bad_alloc&) {
    threw = true;
  }
  munmap(text, units * sizeof(char16_t));
  EXPECT_TRUE(threw);
}

// Memory that runs out in the JSON reader (its allocator returns null) is a
// failure the import reports, not a write through the null.
TEST(ImportMemoryTest, AFailedJsonAllocationIsAnExceptionNotACrash) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the child's allocator bound is the sanitizer's";
#endif
  const char* asan = getenv("ASAN_OPTIONS");
  const std::string options =
      "ASAN_OPTIONS=" + std::string(asan && *asan ? std::string(asan) + ":" : "") +
      "allocator_may_return_null=1:max_allocation_size_mb=64";
  std::vector<std::string> env = {options, "ZP_JSON_ALLOCATION_CHILD=1"};
  for (char** e = environ; *e; ++e) {
    if (std::string_view(*e).starts_with("ASAN_OPTIONS=")) continue;
    env.emplace_back(*e);
  }
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self = "/proc/self/exe";
  std::string filter = "--gtest_filter=ImportMemoryChild.AFailedJsonAllocationThrows";
  char* argv[] = {self.data(), filter.data(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the child ended with " << (WIFSIGNALED(status) ? "signal " : "status ")
      << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
}

TEST_F(ImportHostileTest, AClosedWindowStopsTheJobBeforeItsPictures) {
  const std::string archive = Archive(
      {Entry("text.json", {{TextOf(NoteShowing("n", "c", 0, 1))}}), Entry("c0.png", {{"bytes"}})});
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
  const auto texts =
      ::testing_util::RunFuzzLoop({fuzz::kFuzzTextJson, fuzz::kFuzzTextJsonV101},
                                  std::chrono::milliseconds(1500), fuzz::FuzzImportText, &trace);
  EXPECT_GT(archives.runs + texts.runs, 10u) << trace;
}

}  // namespace zettrapad::test::import_hostile
