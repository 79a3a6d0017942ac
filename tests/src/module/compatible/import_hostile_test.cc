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
#include "tests/src/module/compatible/import_fuzz_targets.h"
#include "tests/src/module/compatible/import_test_util.h"
#include "tests/src/module/data/data_test_fixture.h"
#include "tests/support/fuzz_loop.h"
#include "tests/support/picture_bombs.h"

namespace zettrapad::test::import_hostile {

[[maybe_unused]] const bool kConstants = UseExportTestConstants();

// Writes a zip from a JSON list of entries: name, parts ([hex, times], joined)
// and copies (the same entry that many times); the list is read from a file.
constexpr char kWriteZip[] = R"(
import json, sys, warnings, zipfile
warnings.simplefilter('ignore')
out, spec = sys.argv[1], json.load(open(sys.argv[2]))
with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
    for e in spec:
        data = b''.join(bytes.fromhex(h) * n for h, n in e['parts'])
        for _ in range(e.get('copies', 1)):
            z.writestr(e['name'], data)
)";

struct Part {
  std::string bytes;
  uint64_t times = 1;
};

std::string Entry(const std::string& name, const std::vector<Part>& parts, int copies = 1) {
  std::string spec = R"({"name":")" + name + R"(","copies":)" + std::to_string(copies) +
                     R"(,"parts":[)";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) spec += ",";
    spec += "[\"" + Hex(parts[i].bytes) + "\"," + std::to_string(parts[i].times) + "]";
  }
  return spec + "]}";
}

// A note whose content shows the pictures named |prefix|0 ... |prefix|(n-1).
std::string NoteShowing(const std::string& id, const std::string& prefix, int first, int n) {
  std::string content = R"({\"version\":\"101\",\"content\":[)";
  for (int i = first; i < first + n; ++i) {
    if (i > first) content += ",";
    content += R"({\"type\":1,\"filepath\":\")" + prefix + std::to_string(i) + R"(.png\"})";
  }
  return R"({"note_id":")" + id + R"(","content":")" + content + "]}\"}";
}

std::string TextOf(const std::string& notes) {
  return R"({"data_version":"102","common_notes":[)" + notes + "]}";
}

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
    std::string spec = "[";
    for (size_t i = 0; i < entries.size(); ++i) spec += (i ? "," : "") + entries[i];
    const std::string spec_path = path + ".json";
    std::ofstream(spec_path) << spec << "]";
    int code = 0;
    const std::string out = RunPython(kWriteZip, {path, spec_path}, &code);
    EXPECT_EQ(code, 0) << out;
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
  const uint64_t picture = static_cast<uint64_t>(gAppConstants->max_upload_image_bytes);
  std::string hundred_thousand_names;
  for (int note = 0; note < 1000; ++note) {
    if (note) hundred_thousand_names += ",";
    hundred_thousand_names += NoteShowing("n" + std::to_string(note), "gone", note * 100, 100);
  }
  std::vector<std::string> zero_pictures = {
      Entry("text.json", {{TextOf(NoteShowing("n", "p", 0, 70))}})};
  for (int i = 0; i < 70; ++i) {
    zero_pictures.push_back(Entry("p" + std::to_string(i) + ".png", {{std::string(1, '\0'), picture}}));
  }
  const std::string open = R"({"data_version":"102","common_notes":[)";
  struct Case {
    const char* name;
    std::vector<std::string> entries;
    std::u16string message;  // empty: imported
    std::set<std::string> added;
    const char* fixture = nullptr;  // a file of tests/data/export instead of the entries
  };
  const std::vector<Case> cases = {
      {"40 M empty records",
       {Entry("text.json", {{open}, {"{},", 40000000}, {"{}]}"}})},
       u"无法解析便签数据",
       {}},
      {"4 M records",
       {Entry("text.json", {{open}, {R"({"note_id":"n"},)", 4000000}, {"{}]}"}})},
       u"无法解析便签数据",
       {}},
      {"16 MB of {},", {Entry("text.json", {{open}, {"{},", (16 << 20) / 3}, {"{}]}"}})},
       u"无法解析便签数据",
       {}},
      {"a list nested past the bound",
       {Entry("text.json", {{R"({"data_version":"102","x":)"}, {"[", 100000}})},
       u"无法识别数据的版本号",
       {}},
      {"20 copies of text.json", {Entry("text.json", {{TextOf("")}}, 20)}, u"读取文件text.json失败", {}},
      {"a 65535x65535 GIF screen",
       {Entry("text.json", {{TextOf(NoteShowing("n", "g", 0, 1))}}),
        Entry("g0.png", {{::testing_util::GifScreenBomb()}})},
       u"",
       {"g0.png"}},
      {"a 60000x60000 PNG header",
       {Entry("text.json", {{TextOf(NoteShowing("n", "q", 0, 1))}}),
        Entry("q0.png", {{::testing_util::PngHeaderBomb()}})},
       u"",
       {"q0.png"}},
      {"70 zero-filled pictures", zero_pictures, u"读取文件p2.png失败", {}},
      {"100,000 names without pictures",
       {Entry("text.json", {{TextOf(hundred_thousand_names)}})},
       u"",
       {}},
      // Found by the fuzz loop: libzip leaked the entry it could not decode.
      {"a damaged header's unknown encryption method",
       {},
       u"读取文件text.json失败",
       {},
       "unknown_encryption_method.zeto"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(images_);
    std::filesystem::create_directories(images_);
    std::ofstream(images_ + "canary.png") << "canary";
    ExportDataSet data;
    std::u16string message;
    const std::string archive = c.fixture ? std::string(ZP_TEST_DATA_DIR) + "/export/" + c.fixture
                                          : Archive(c.entries);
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
