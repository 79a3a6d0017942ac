// Picture names with a NUL or a control character, in a content and in the
// archive's entries: none becomes a file (a NUL cut the name short, so
// "x\0.png" wrote "x").
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "kit/base/string_util.h"
#include "src/module/compatible/import/import_archive.h"
#include "tests/src/module/compatible/export_test_util.h"
#include "tests/src/module/compatible/hostile_archives.h"
#include "tests/src/module/compatible/import_test_util.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test::import_picture_names {

using namespace ::zettrapad::hostile;

[[maybe_unused]] const bool kConstants = UseExportTestConstants();

class ImportPictureNamesTest : public DataTest {
 protected:
  std::set<std::string> Names() const { return FileNamesIn(images_); }

  ExportFolder folder_;
  std::string images_ = folder_.path() + "images/";
};

// |content_name| as the content's JSON writes it, |entry_name| as the archive
// list's JSON does (Python's zip writer cuts a name at its NUL).
struct NameCase {
  const char* content_name;
  const char* entry_name;
};

TEST_F(ImportPictureNamesTest, ANameWithANulOrAControlCharacterWritesNoFile) {
  const NameCase cases[] = {
      {R"(x\\u0000.png)", R"(x\u0000.png)"},  // the content's own escape
      {R"(x\u0000.png)", R"(x\u0000.png)"},   // a NUL in the content's text
      {R"(x\\u0000.png)", "x"},
      {R"(x\\u0001.png)", R"(x\u0001.png)"},
      {R"(x\\n.png)", R"(x\n.png)"},
      {R"(x\\u001f.png)", R"(x\u001f.png)"},
      {R"(x\\u007f.png)", R"(x\u007f.png)"},
      {R"(x\\u009b.png)", R"(x\u009b.png)"},
  };
  int count = 0;
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.content_name);
    std::filesystem::remove_all(images_);
    std::filesystem::create_directories(images_);
    const std::string content = R"({\"version\":\"101\",\"content\":[{\"type\":1,\"filepath\":\")" +
                                std::string(c.content_name) + R"(\"}]})";
    const std::string note = R"({"note_id":"n","content":")" + content + "\"}";
    const std::string archive = folder_.path() + "a" + std::to_string(++count) + ".zeto";
    std::string out;
    ASSERT_TRUE(WriteHostileArchive(
        {Entry("text.json", {{TextOf(note)}}), Entry(c.entry_name, {{"not a picture"}})}, archive,
        &out))
        << out;
    ExportDataSet data;
    std::u16string message;
    ImportArchiveFile(nbase::Utf8ToWide(archive), nbase::Utf8ToWide(images_), &data, &message);
    EXPECT_EQ(Names(), std::set<std::string>{}) << nbase::WideToUtf8(message);
  }
}

}  // namespace zettrapad::test::import_picture_names
