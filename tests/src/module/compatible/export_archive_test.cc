// The archive export: text.json of every record kind against a golden, the
// entries as Python's zipfile reads them, and the pictures that get none.
#include "src/module/compatible/export/export_archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "kit/base/zip_archive.h"
#include "tests/src/module/compatible/export_test_util.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {
namespace {

// Checks the archive from two sides: the JSON from BuildArchiveText is compared with a golden, and
// the file from ExportToArchive is listed by Python's zipfile and read back with nbase::ZipReader.
// EveryKind feeds both the golden and the entry test, so the picture names inside it must match
// the files that test puts on disk. Pictures and output sit in two sub-folders of one scratch
// folder. The constants with the archive password have to exist before DataTest's set-up runs,
// which the namespace-level kConstants brings about.
template <class R>
R Filled(const TableLayout<R>& layout, const std::u16string& seed) {
  R row;
  FillDistinct(layout, row, seed);
  return row;
}

// One record of each kind, every field its own value.
ExportDataSet EveryKind() {
  ExportDataSet d;
  d.user_folders.push_back(Filled(UserFolderTable(), u"uf"));
  d.team_folders.push_back(Filled(TeamFolderTable(), u"tf"));
  UserNormalNoteRecord normal = Filled(UserNormalNoteTable(), u"un");
  // Escapes, a solidus, a character beyond U+FFFF and a lone surrogate.
  normal.title = std::u16string(u"a\"\\\b\t\n\f\r\x1F/\U0001F600") + char16_t(0xD800) + u"z";
  // Zero here and 1 in the team note below, so the golden holds both a zero and a non-zero top_at.
  normal.top_at = 0;
  // The to-do item below names this picture again: the image list reports it twice, while the
  // archive holds one entry.
  normal.content = ContentOf(ImageElement(u"shared.png"));
  d.user_normal_notes.push_back(normal);
  TeamNormalNoteRecord team_normal = Filled(TeamNormalNoteTable(), u"tn");
  team_normal.top_at = 1;
  // Yields no picture name; the golden fixes how such content appears in the text.
  team_normal.content = u"not json";
  d.team_normal_notes.push_back(team_normal);
  d.user_todo_notes.push_back(Filled(UserTodoNoteTable(), u"ut"));
  d.team_todo_notes.push_back(Filled(TeamTodoNoteTable(), u"tt"));
  d.user_remind_notes.push_back(Filled(UserRemindNoteTable(), u"ur"));
  d.team_remind_notes.push_back(Filled(TeamRemindNoteTable(), u"tr"));
  d.user_timeaxis_notes.push_back(Filled(UserTimeAxisNoteTable(), u"ux"));
  d.team_timeaxis_notes.push_back(Filled(TeamTimeAxisNoteTable(), u"tx"));
  UserTodoItemRecord todo = Filled(UserTodoItemTable(), u"uti");
  // Two pictures in one content must be listed in this order. The .gz one is expected to be
  // stored, not deflated.
  todo.content = ContentOf(ImageElement(u"shared.png") + u"," + ImageElement(u"pic.gz"));
  d.user_todo_items.push_back(todo);
  TeamTodoItemRecord team_todo = Filled(TeamTodoItemTable(), u"tti");
  team_todo.content = ContentOf(TextElement(u"team"));
  d.team_todo_items.push_back(team_todo);
  UserRemindItemRecord remind = Filled(UserRemindItemTable(), u"uri");
  // Upper case on purpose: the name must reach the image list and the archive with its case
  // unchanged.
  remind.content = ContentOf(ImageElement(u"PHOTO.PNG"));
  d.user_remind_items.push_back(remind);
  d.team_remind_items.push_back(Filled(TeamRemindItemTable(), u"tri"));
  d.user_timeaxis_items.push_back(Filled(UserTimeAxisItemTable(), u"uxi"));
  d.team_timeaxis_items.push_back(Filled(TeamTimeAxisItemTable(), u"txi"));
  return d;
}

// Lists the entries ("name method size") with |password|; exit 3 when any
// entry cannot be read with it.
constexpr char kListEntries[] = R"(
import os, sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
try:
    for i in z.infolist():
        data = z.read(i, pwd=os.fsencode(sys.argv[2]))
        print(i.filename, 'stored' if i.compress_type == 0 else 'deflated', len(data),
              'encrypted' if i.flag_bits & 1 else 'plain')
except (RuntimeError, zipfile.BadZipFile) as error:
    print(error)
    sys.exit(3)
)";

// Before the data-layer fixture builds the constants without a password.
[[maybe_unused]] const bool kConstants = UseExportTestConstants();

class ExportArchiveTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    images_ = folder_.path() + "images/";
    std::filesystem::create_directories(images_);
    out_ = folder_.path() + "out/";
    std::filesystem::create_directories(out_);
  }
  // Not a real image, just |size| times the letter p; size 0 leaves an empty file.
  void Picture(const std::string& name, size_t size) {
    std::ofstream(images_ + name, std::ios::binary) << std::string(size, 'p');
  }
  // The marker in |message| shows that success leaves it alone. The EXPECTs do not stop the test,
  // so after a failed export the returned path may be empty.
  std::string Export(const ExportDataSet& data) {
    std::u16string message = u"untouched";
    std::string written;
    EXPECT_TRUE(ExportToArchive(nbase::Utf8ToWide(out_), nbase::Utf8ToWide(images_), data, &message,
                                nullptr, &written));
    EXPECT_EQ(message, u"untouched");
    return written;
  }
  std::string Entries(const std::string& archive, const std::string& password, int* code) {
    return RunPython(kListEntries, {archive, password}, code);
  }

  ExportFolder folder_;
  std::string images_;
  std::string out_;
};

TEST_F(ExportArchiveTest, TextOfEveryKindMatchesTheGolden) {
  std::string json;
  std::vector<std::u16string> images;
  BuildArchiveText(EveryKind(), &json, &images);
  const std::string golden_path = std::string(ZP_TEST_DATA_DIR) + "/export/archive_text.json";
  // With the variable set, the golden is rewritten first and the comparison below then passes
  // whatever the text is. The stream is a temporary, closed at the end of this statement, so the
  // read that follows sees the whole file.
  if (std::getenv("ZP_WRITE_GOLDEN")) std::ofstream(golden_path, std::ios::binary) << json;
  std::string golden;
  ASSERT_TRUE(nbase::ReadFileToString(golden_path, &golden));
  EXPECT_EQ(json, golden);
  // Order of the list: the normal note, the two pictures of the to-do item, then the remind item.
  // Repeats stay in.
  EXPECT_EQ(images,
            (std::vector<std::u16string>{u"shared.png", u"shared.png", u"pic.gz", u"PHOTO.PNG"}));

  ExportDataSet empty;
  // |json| still holds the long text from above, so the exact match also shows that it is replaced
  // and not appended to.
  BuildArchiveText(empty, &json, &images);
  EXPECT_EQ(json, R"({"data_version":"102","app":"zettrapad-windows-8.0.5","folders":[],)"
                  R"("common_notes":[],"todo_notes":[],"todo_chunks":[],"remind_notes":[],)"
                  R"("remind_chunks":[],"timeline_notes":[],"timeline_chunks":[]})");
}

TEST_F(ExportArchiveTest, EntriesAreEncryptedTextFirstAndEachPictureOnce) {
  Picture("shared.png", 3000);
  Picture("pic.gz", 500);
  Picture("PHOTO.PNG", 700);
  const std::string archive = Export(EveryKind());
  EXPECT_EQ(archive, out_ + "1700000000.zeto");
  std::string json;
  std::vector<std::u16string> unused;
  // Built a second time to learn the size and bytes to expect, so EveryKind has to give equal
  // values on each call.
  BuildArchiveText(EveryKind(), &json, &unused);
  int code = 0;
  const std::string listing = Entries(archive, gAppConstants->export_archive_password, &code);
  ASSERT_EQ(code, 0) << listing;
  // The text comes first, then the pictures by first use. The numbers are unpacked lengths, and
  // the three pictures differ in size so that swapped data would show.
  EXPECT_EQ(listing, "text.json deflated " + std::to_string(json.size()) +
                         " encrypted\n"
                         "shared.png deflated 3000 encrypted\n"
                         "pic.gz stored 500 encrypted\n"
                         "PHOTO.PNG deflated 700 encrypted\n");
  // zipfile reports a wrong password as a RuntimeError, which the script turns into exit code 3.
  Entries(archive, "another password", &code);
  EXPECT_EQ(code, 3) << "another password reads nothing";

  nbase::ZipReader reader;
  ASSERT_TRUE(reader.Open(archive, gAppConstants->export_archive_password));
  std::string read;
  ASSERT_TRUE(reader.Read("text.json", &read));
  EXPECT_EQ(read, json);
}

TEST_F(ExportArchiveTest, OnlyPlainNonEmptyRegularPicturesGetEntries) {
  Picture("kept.png", 10);
  Picture("empty.png", 0);
  // Lies one level above the pictures, exactly where "../secret.png" leads. Since it exists, its
  // absence from the archive cannot be due to a missing file.
  std::ofstream(folder_.path() + "secret.png") << "outside";
  ASSERT_EQ(symlink((folder_.path() + "secret.png").c_str(), (images_ + "link.png").c_str()), 0);
  // A pipe with no writer: a plain blocking open for reading would wait forever, so a hang in this
  // test points here.
  ASSERT_EQ(mkfifo((images_ + "pipe.png").c_str(), 0600), 0);
  ExportDataSet d;
  UserNormalNoteRecord note;
  // The acceptable picture comes last, so passing over the five before it must not end the walk
  // through the list.
  note.content = ContentOf(ImageElement(u"../secret.png") + u"," + ImageElement(u"link.png") +
                           u"," + ImageElement(u"pipe.png") + u"," + ImageElement(u"missing.png") +
                           u"," + ImageElement(u"empty.png") + u"," + ImageElement(u"kept.png"));
  d.user_normal_notes.push_back(note);
  UserNormalNoteRecord broken;
  // Starts like a content object, then opens 300 arrays and closes none: deeply nested as well as
  // malformed. The export must still succeed.
  broken.content = u"{\"content\":[" + std::u16string(300, u'[');
  d.user_normal_notes.push_back(broken);
  const std::string archive = Export(d);
  nbase::ZipReader reader;
  ASSERT_TRUE(reader.Open(archive, gAppConstants->export_archive_password));
  EXPECT_EQ(reader.Names(), (std::vector<std::string>{"text.json", "kept.png"}));
  std::string json;
  ASSERT_TRUE(reader.Read("text.json", &json));
  EXPECT_NE(json.find("[[[[[[[[[["), std::string::npos) << "a broken content is kept as text";
}

}  // namespace
}  // namespace zettrapad::test
