// The archive import on archives the tests write (the kit's writer, Info-ZIP
// and Python for what neither writes): layouts, ids, refused sets, pictures
// restored or fetched, and a table of hostile archives that must write
// nothing but the named plain files into the image folder.
#include "src/module/compatible/import/import_archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <set>

#include "kit/base/file_util.h"
#include "kit/base/thread.h"
#include "kit/base/thread_manager.h"
#include "kit/base/zip_archive.h"
#include "src/module/client/object_store_client.h"
#include "src/module/thumbnail/thumbnail.h"
#include "tests/src/module/compatible/export_test_util.h"
#include "tests/src/module/compatible/import_test_util.h"
#include "tests/src/module/data/data_test_fixture.h"
#include "tests/src/tool/media/media_fixture.h"
#include "tests/support/picture_bombs.h"
#include "tests/support/standin_fixture.h"

namespace zettrapad::test {
namespace {

// The tests build an archive, import it into an image folder of their own, and compare three
// results: the records, the message and the folder's listing. TextJson and NoteWithPictures make
// the text.json, and KitArchive or PythonArchive packs it. Import then passes the archive and the
// image folder to ImportArchiveFile. Files planted inside and beside the image folder show whether
// an import wrote where it must not. ImportFetchTest adds an object store and a thumbnail thread
// for pictures the archive lacks. The constants are set by this initializer, before any test runs,
// because the helpers read gAppConstants.
[[maybe_unused]] const bool kConstants = UseExportTestConstants();

// Writes an unencrypted zip from a JSON list of entries: name_hex (raw name
// bytes), data_hex or repeat [byte, count], link (a symbolic link entry),
// declare (the uncompressed size written into the headers instead of the
// true one); or {"many": n} for n empty entries.
constexpr char kWriteZip[] = R"(
import json, struct, sys, zipfile
class RawInfo(zipfile.ZipInfo):
    def _encodeFilenameFlags(self):
        return self.raw, self.flag_bits
out, spec = sys.argv[1], json.loads(sys.argv[2])
patches = []
with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
    for e in spec:
        if 'many' in e:
            for i in range(e['many']):
                z.writestr('e%d' % i, b'')
            continue
        raw = bytes.fromhex(e['name_hex'])
        info = RawInfo(raw.decode('utf-8', 'replace'))
        info.raw = raw
        info.compress_type = zipfile.ZIP_DEFLATED
        if e.get('link'):
            info.create_system = 3
            info.external_attr = 0o120777 << 16
        data = bytes.fromhex(e['data_hex']) if 'data_hex' in e else bytes([e['repeat'][0]]) * e['repeat'][1]
        z.writestr(info, data)
        if 'declare' in e:
            patches.append((raw, e['declare']))
blob = bytearray(open(out, 'rb').read())
for raw, size in patches:
    at = 0
    while True:
        at = blob.find(b'PK\x01\x02', at)
        if at < 0: break
        n = struct.unpack_from('<H', blob, at + 28)[0]
        if bytes(blob[at + 46:at + 46 + n]) == raw:
            struct.pack_into('<I', blob, at + 24, size)
            local = struct.unpack_from('<I', blob, at + 42)[0]
            struct.pack_into('<I', blob, local + 22, size)
        at += 4
open(out, 'wb').write(bytes(blob))
)";

// Escapes quotes and backslashes and nothing else, so the text must hold no control characters. It
// is applied twice to picture names, once for the content and once for the string that holds the
// content: the one backslash of a\b.png becomes two and then four.
std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// A normal note whose content shows |pictures|.
std::string NoteWithPictures(const std::string& id, const std::vector<std::string>& pictures) {
  std::string elements;
  for (const std::string& name : pictures) {
    if (!elements.empty()) elements += ",";
    elements += R"({"type":1,"filepath":)" + JsonText(name) + "}";
  }
  // The content is itself JSON, stored as a string within the note, so it is finished first and
  // then quoted as a whole.
  const std::string content = R"({"version":"101","content":[)" + elements + "]}";
  return R"({"note_id":")" + id + R"(","content":)" + JsonText(content) + "}";
}

// The version is written as a JSON string and the members as they are, without a leading comma:
// "102" and no members give {"data_version":"102"}.
std::string TextJson(const std::string& version, const std::string& members) {
  return R"({"data_version":")" + version + "\"" + (members.empty() ? "" : "," + members) + "}";
}

// Every test starts with an image folder and a folder beside it, each holding one known file. The
// archives are written to their parent folder, so making them does not change either listing.
class ImportArchiveTest : public DataTest {
 protected:
  // The zone is set before the base class sets up its suite, so that whatever it does with local
  // time already sees Shanghai.
  static void SetUpTestSuite() {
    setenv("TZ", "Asia/Shanghai", 1);
    // Makes the C library take up the changed TZ.
    tzset();
    DataTest::SetUpTestSuite();
  }
  // The folders depend on folder_'s path, so they are made here, after the base class is ready.
  // Both paths end with a slash, as names are appended to them directly.
  void SetUp() override {
    DataTest::SetUp();
    images_ = folder_.path() + "images/";
    outside_ = folder_.path() + "outside/";
    std::filesystem::create_directories(images_);
    std::filesystem::create_directories(outside_);
    // Stands for a picture the user already has: an import may neither replace nor remove it.
    Write(images_ + "canary.png", "canary");
    // The file that ../outside/canary reaches from the image folder, and so the one a name or link
    // leading out would change.
    Write(outside_ + "canary", "outside");
  }

  static void Write(const std::string& path, const std::string& data) {
    // The temporary stream is closed at the end of the statement, so the data is in the file when
    // the method returns. Binary mode keeps picture bytes unchanged.
    std::ofstream(path, std::ios::binary) << data;
  }
  // Does not check the read, so the result alone cannot tell a missing file from an empty one.
  // Tests that need a file's absence use Listing or exists.
  static std::string ReadAll(const std::string& path) {
    std::string data;
    nbase::ReadFileToString(path, &data);
    return data;
  }
  // Name to content (a link shows as "-> target") of a folder.
  static std::map<std::string, std::string> Listing(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      // Links are asked for first, since reading one would follow it and show the target's
      // content. Shown by its target, a link replaced by a plain file makes the listings differ.
      files[name] = entry.is_symlink() ? "-> " + std::filesystem::read_symlink(entry).string()
                                       : ReadAll(entry.path().string());
    }
    return files;
  }

  // An archive of the kit's writer (the export's password unless told).
  std::string KitArchive(const std::vector<std::pair<std::string, std::string>>& entries,
                         const std::string& password = "") {
    // The counter gives each archive of a test its own name, so a second one does not overwrite
    // the first.
    const std::string path = folder_.path() + "kit" + std::to_string(++count_) + ".zeto";
    nbase::ZipWriter writer;
    // An empty password argument stands for the export's password, so this helper cannot write an
    // archive without one.
    EXPECT_TRUE(
        writer.Create(path, password.empty() ? gAppConstants->export_archive_password : password));
    // Entries go in the order given, which the tests use to put text.json before or after the
    // pictures.
    for (const auto& [name, data] : entries) EXPECT_TRUE(writer.AddBuffer(name, data)) << name;
    // A zip's directory is written at its end, so the archive is complete once this has succeeded.
    EXPECT_TRUE(writer.Close());
    return path;
  }
  // The entry list travels as a command argument, whose length is limited. Large data is therefore
  // asked for with repeat or many instead of being spelled out in hex.
  std::string PythonArchive(const std::string& spec) {
    const std::string path = folder_.path() + "py" + std::to_string(++count_) + ".zeto";
    int code = 0;
    const std::string out = RunPython(kWriteZip, {path, spec}, &code);
    EXPECT_EQ(code, 0) << out;
    return path;
  }

  // Uses the test's image folder as the target. The data set and the message are the caller's, so
  // a test can also check that a message was left alone.
  bool Import(const std::string& archive, ExportDataSet* data, std::u16string* message) {
    return ImportArchiveFile(nbase::Utf8ToWide(archive), nbase::Utf8ToWide(images_), data, message);
  }

  ExportFolder folder_;
  std::string images_;
  std::string outside_;
  // Numbers the archives of both writers within one test.
  int count_ = 0;
};

// The same members under five versions. 102, 100 and the unknown abc are read alike, with folders;
// 101 leaves the folders out, and its note then stands in none; an empty version is refused.
TEST_F(ImportArchiveTest, LayoutsByDataVersion) {
  // The to-do item names no note, which is allowed and puts it in the inbox.
  const std::string members =
      R"("folders":[{"folder_id":"f"}],"common_notes":[{"note_id":"n","folder_id":"f"}],)"
      R"("todo_chunks":[{"chunk_id":"c"}])";
  struct Case {
    const char* version;
    bool ok;
    size_t folders;
    bool note_in_folder;
  } cases[] = {{"102", true, 1, true},
               {"100", true, 1, true},
               {"abc", true, 1, true},
               {"101", true, 0, false},
               {"", false, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    ExportDataSet data;
    std::u16string message = u"untouched";
    const bool ok =
        Import(KitArchive({{"text.json", TextJson(c.version, members)}}), &data, &message);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(message, c.ok ? u"untouched" : u"无法识别数据的版本号");
    // A refused archive has no records to look at.
    if (!c.ok) continue;
    ASSERT_EQ(data.user_folders.size(), c.folders);
    ASSERT_EQ(data.user_normal_notes.size(), 1u);
    ASSERT_EQ(data.user_todo_items.size(), 1u);
    EXPECT_EQ(data.user_todo_items[0].local_note_id, u"");  // the inbox
    // The link is compared with the folder's new id, not with the archive's "f", because ids are
    // replaced on import.
    EXPECT_EQ(data.user_normal_notes[0].local_folder_id,
              c.note_in_folder ? data.user_folders[0].local_folder_id : u"");
    // The archive names no user; the records get the account of the test.
    EXPECT_EQ(data.user_normal_notes[0].user_id, kAccount);
  }
}

// Reads one archive twice. Each read must give every record a new id and still connect the records
// as the archive does, so importing the same file again cannot collide with what the first import
// stored.
TEST_F(ImportArchiveTest, IdsAreNewOnEveryReadAndLinksAreKept) {
  // The folder sub comes before its parent top, so links cannot depend on the order. Notes of four
  // kinds share the id n, and items of three kinds the id c, so each link has to be looked up
  // within its own kind. The member extra is unknown and must be passed over.
  const std::string members =
      R"("folders":[{"folder_id":"sub","parent_folder_id":"top"},{"folder_id":"top"}],)"
      R"("common_notes":[{"note_id":"n","folder_id":"sub"},{"note_id":"m","folder_id":"gone"}],)"
      R"("todo_notes":[{"note_id":"n"}],"remind_notes":[{"note_id":"n"}],)"
      R"("timeline_notes":[{"note_id":"n","folder_id":"top"}],)"
      R"("todo_chunks":[{"chunk_id":"c","note_id":"n"},{"chunk_id":"d"}],)"
      R"("remind_chunks":[{"chunk_id":"c","note_id":"n"}],)"
      R"("timeline_chunks":[{"chunk_id":"c","note_id":"n"}],"extra":[1, "x", null])";
  const std::string archive = KitArchive({{"text.json", TextJson("102", members)}});
  // Lives outside the loop, so the ids of the second read are also compared with those of the
  // first.
  std::set<std::u16string> seen;
  for (int read = 0; read < 2; ++read) {
    ExportDataSet data;
    std::u16string message;
    ASSERT_TRUE(Import(archive, &data, &message)) << Text(message);
    // The records keep the archive's order, so index 0 is sub and index 1 is top.
    const UserFolderRecord& sub = data.user_folders[0];
    const UserFolderRecord& top = data.user_folders[1];
    EXPECT_EQ(sub.parent_local_folder_id, top.local_folder_id);
    EXPECT_EQ(data.user_normal_notes[0].local_folder_id, sub.local_folder_id);
    EXPECT_EQ(data.user_normal_notes[1].local_folder_id, u"");  // its folder is not in the archive
    EXPECT_EQ(data.user_timeaxis_notes[0].local_folder_id, top.local_folder_id);
    EXPECT_EQ(data.user_todo_items[0].local_note_id, data.user_todo_notes[0].local_note_id);
    // The item d names no note and stays in the inbox, while c is tied to the to-do note.
    EXPECT_EQ(data.user_todo_items[1].local_note_id, u"");
    EXPECT_EQ(data.user_remind_items[0].local_note_id, data.user_remind_notes[0].local_note_id);
    EXPECT_EQ(data.user_timeaxis_items[0].local_note_id, data.user_timeaxis_notes[0].local_note_id);
    const std::vector<std::u16string> ids = {sub.local_folder_id,
                                             top.local_folder_id,
                                             data.user_normal_notes[0].local_note_id,
                                             data.user_normal_notes[1].local_note_id,
                                             data.user_todo_notes[0].local_note_id,
                                             data.user_remind_notes[0].local_note_id,
                                             data.user_timeaxis_notes[0].local_note_id,
                                             data.user_todo_items[0].local_item_id,
                                             data.user_todo_items[1].local_item_id,
                                             data.user_remind_items[0].local_item_id,
                                             data.user_timeaxis_items[0].local_item_id};
    for (const std::u16string& id : ids) {
      // 36 characters is the length of a UUID written with its hyphens.
      EXPECT_EQ(id.size(), 36u);
      // insert reports false for an id already in the set, whichever kind or read it came from.
      EXPECT_TRUE(seen.insert(id).second) << Text(id);
    }
  }
}

// Each text is well formed but describes records that contradict each other, and the whole import
// is refused with one message. Nothing may reach the image folder either, which the listing at the
// end checks for all cases together.
TEST_F(ImportArchiveTest, SetsThatCannotBeWrittenAreRefused) {
  // Doubled ids within a kind, links to a missing note or parent folder, and folders three deep
  // (a, b in a, c in b). Two levels are accepted in the test above, as is a note whose folder is
  // missing: that note just loses its folder.
  const char* const refused[] = {
      R"("common_notes":[{"note_id":"n"},{"note_id":"n"}])",
      R"("todo_chunks":[{"chunk_id":"c"},{"chunk_id":"c"}])",
      R"("todo_chunks":[{"chunk_id":"c","note_id":"nowhere"}])",
      // A remind item does not belong to a to-do note of the same id.
      R"("todo_notes":[{"note_id":"n"}],"remind_chunks":[{"chunk_id":"c","note_id":"n"}])",
      R"("folders":[{"folder_id":"a"},{"folder_id":"b","parent_folder_id":"a"},)"
      R"({"folder_id":"c","parent_folder_id":"b"}])",
      R"("folders":[{"folder_id":"b","parent_folder_id":"missing"}])",
      R"("folders":[{"folder_id":"a"},{"folder_id":"a"}])",
  };
  for (const char* members : refused) {
    SCOPED_TRACE(members);
    ExportDataSet data;
    std::u16string message;
    EXPECT_FALSE(Import(KitArchive({{"text.json", TextJson("102", members)}, {"pic.png", "bytes"}}),
                        &data, &message));
    EXPECT_EQ(message, u"导入数据失败");
  }
  // Notes of different kinds may share an archive id.
  ExportDataSet data;
  std::u16string message;
  EXPECT_TRUE(
      Import(KitArchive({{"text.json", TextJson("102", R"("common_notes":[{"note_id":"n"}],)"
                                                       R"("todo_notes":[{"note_id":"n"}])")}}),
             &data, &message));
  // The folder is shared by all imports of this test, so one stray picture from any of them would
  // raise the count.
  EXPECT_EQ(Listing(images_).size(), 1u);  // the canary alone
}

// The thumbnails come when a note first shows its pictures, not here.
TEST_F(ImportArchiveTest, NamedPicturesAreRestoredOthersAreNot) {
  // Made outside the image folder, so that a real.png found there can only have come from an
  // import.
  testing_util::WritePng(folder_.path() + "real.png", 300, 150);
  const std::string png = ReadAll(folder_.path() + "real.png");
  // The note names three of the four pictures packed below; unnamed.png is left out on purpose.
  const std::string members =
      "\"common_notes\":[" + NoteWithPictures("n", {"real.png", "plain.txt", "canary.png"}) + "]";
  // Text first or last, an unnamed picture, an existing name and an empty entry.
  for (bool text_first : {true, false}) {
    SCOPED_TRACE(text_first);
    // A name that exists is not replaced, so files left by the first pass would make the second
    // pass look right without restoring anything.
    std::filesystem::remove(images_ + "real.png");
    std::filesystem::remove(images_ + "thumbnail_real.png");
    std::filesystem::remove(images_ + "plain.txt");
    // canary.png is both named by the note and already in the folder: the file there wins and
    // keeps its content.
    std::vector<std::pair<std::string, std::string>> entries = {{"real.png", png},
                                                                {"plain.txt", "text"},
                                                                {"canary.png", "replaced?"},
                                                                {"unnamed.png", png}};
    // With text.json last, the names are not known until the other entries have gone by. The
    // result must be the same in either order.
    entries.insert(text_first ? entries.begin() : entries.end(),
                   {"text.json", TextJson("102", members)});
    ExportDataSet data;
    std::u16string message = u"untouched";
    ASSERT_TRUE(Import(KitArchive(entries), &data, &message));
    EXPECT_EQ(message, u"untouched");
    std::map<std::string, std::string> files = Listing(images_);
    EXPECT_EQ(files["canary.png"], "canary");
    EXPECT_EQ(files["real.png"], png);
    EXPECT_EQ(files["plain.txt"], "text");
    // count does not add a missing name, where files[...] would insert it and spoil the size
    // checked next.
    EXPECT_EQ(files.count("unnamed.png"), 0u);
    // The canary, real.png and plain.txt; a thumbnail would be a fourth.
    EXPECT_EQ(files.size(), 3u);
  }
}

// Nothing is decoded at the import: a picture whose decode would pass the
// picture processes' 256 MB is restored as it is, beside the others, and
// none gets a thumbnail before a note shows it.
TEST_F(ImportArchiveTest, PicturesAreRestoredUndecodedWithoutThumbnails) {
  // Works as the source of the first picture and lies outside the image folder.
  testing_util::WritePng(folder_.path() + "real.png", 300, 150);
  std::vector<std::pair<std::string, std::string>> pictures = {
      {"real.png", ReadAll(folder_.path() + "real.png")},
      // libjpeg holds every block of a progressive JPEG: 600 MB here.
      {"progressive.jpg", ::testing_util::JpegOf(3, 8, 10000, 10000, true)},
  };
  // Widths from 4 to 11 make the eight files differ, so contents swapped between names would be
  // noticed.
  for (int i = 0; i < 8; ++i) {
    const std::string name = "small" + std::to_string(i) + ".png";
    testing_util::WritePng(folder_.path() + name, 4 + i, 4);
    pictures.emplace_back(name, ReadAll(folder_.path() + name));
  }
  // All pictures are named by one note, as an unnamed one would not be restored.
  std::vector<std::string> names;
  for (const auto& [name, bytes] : pictures) names.push_back(name);
  std::vector<std::pair<std::string, std::string>> entries = pictures;
  entries.emplace_back("text.json",
                       TextJson("102", "\"common_notes\":[" + NoteWithPictures("n", names) + "]"));
  ExportDataSet data;
  std::u16string message = u"untouched";
  ASSERT_TRUE(Import(KitArchive(entries), &data, &message));
  EXPECT_EQ(message, u"untouched");
  std::map<std::string, std::string> files = Listing(images_);
  // Compares byte by byte, which also shows that nothing was re-encoded on the way.
  for (const auto& [name, bytes] : pictures) EXPECT_EQ(files[name], bytes) << name;
  EXPECT_EQ(files.size(), pictures.size() + 1) << "the pictures and the canary alone";
}

// Checks that the import reads what another zip program writes with the same password, and that an
// archive without text.json counts as an empty set and not as an error.
TEST_F(ImportArchiveTest, InfoZipArchivesAndArchivesWithoutText) {
  const std::string dir = folder_.path() + "infozip/";
  std::filesystem::create_directories(dir);
  Write(dir + "text.json",
        TextJson("102", "\"common_notes\":[" + NoteWithPictures("n", {"p.bin"}) + "]"));
  Write(dir + "p.bin", "picture bytes");
  const std::string archive = folder_.path() + "infozip.zeto";
  // Changing into the folder first keeps the entry names free of a path. The password stands in
  // single quotes for the shell, so it must not contain one itself. The picture is packed before
  // the text.
  const std::string command = "cd " + dir + " && zip -q -P '" +
                              gAppConstants->export_archive_password + "' " + archive +
                              " p.bin text.json";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ExportDataSet data;
  std::u16string message;
  ASSERT_TRUE(Import(archive, &data, &message)) << Text(message);
  EXPECT_EQ(data.user_normal_notes.size(), 1u);
  EXPECT_EQ(ReadAll(images_ + "p.bin"), "picture bytes");

  // Without text.json: an empty set, and no picture is named, so none is written.
  ExportDataSet empty;
  // The import succeeds, but with no note to name q.png the picture is left in the archive.
  EXPECT_TRUE(Import(KitArchive({{"q.png", "bytes"}}), &empty, &message));
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(images_ + "q.png"));
}

// Each hostile archive in a fresh image folder beside a canary: the message,
// and both folders before and after.
TEST_F(ImportArchiveTest, HostileArchivesWriteNothingButNamedPlainFiles) {
  // 256 bytes, one more than the 255 a Linux file name may have.
  const std::string long_name = std::string(252, 'n') + ".png";
  // The note names all of these, so being named is not what keeps a file out: the name, the
  // entry's type, its size or a link already in the folder has to. Of the list, good.png and
  // inner.zip are expected to be written.
  const std::vector<std::string> odd_names = {
      "..",      ".",        "../outside/canary", "a/b.png", "a\\b.png",  "c:d.png",
      long_name, "link.png", "target.png",        "big.png", "inner.zip", "good.png"};
  const std::string text =
      TextJson("102", "\"common_notes\":[" + NoteWithPictures("n", odd_names) + "]");
  // Names and data travel as hex, so that bytes which are not valid UTF-8, as in bad\xff\xfe.png,
  // get through JSON and the command line unchanged.
  const auto entry = [](const std::string& name, const std::string& data) {
    return R"({"name_hex":")" + Hex(name) + R"(","data_hex":")" + Hex(data) + "\"}";
  };
  // One byte more than four times the largest picture an upload takes. Its entry is a single
  // repeated byte, so the archive itself stays small.
  const std::string big = std::to_string(4 * gAppConstants->max_upload_image_bytes + 1);
  // The archive is a function, so it is built when its case is reached and not while the table is
  // set up. An empty message means the import must succeed, with added naming the new files.
  struct Case {
    const char* name;
    std::function<std::string()> archive;
    std::u16string message;  // empty: imported
    std::set<std::string> added;
  };
  const std::vector<Case> cases = {
      {"cut short",
       [&] {
         // Half the file is cut away, and with it the directory at the zip's end, so the archive
         // cannot be opened at all.
         const std::string path = KitArchive({{"text.json", text}, {"good.png", "g"}});
         truncate(path.c_str(), static_cast<off_t>(std::filesystem::file_size(path) / 2));
         return path;
       },
       u"文件格式错误",
       {}},
      {"another password",
       [&] {
         // good.png comes first in the archive, yet must not be written when the text cannot be
         // read.
         return KitArchive({{"good.png", "g"}, {"text.json", text}}, "other-password");
       },
       u"读取文件text.json失败",
       {}},
      {"odd names, links and a zip inside",
       [&] {
         // One archive with every odd entry at once, next to two ordinary ones. The import has to
         // pass over the odd entries and still succeed, so a single bad name does not cost the
         // user the rest.
         return PythonArchive(
             "[" + entry("text.json", text) + "," + entry("", "e") + "," + entry(".", "d") + "," +
             entry("..", "dd") + "," + entry("../outside/canary", "escaped") + "," +
             entry("a/b.png", "s") + "," + entry("a\\b.png", "b") + "," + entry("c:d.png", "c") +
             "," + entry("bad\xff\xfe.png", "u") + "," + entry(long_name + "x", "l") + "," +
             R"({"name_hex":")" + Hex("link.png") + R"(","data_hex":")" + Hex("../outside/canary") +
             R"(","link":true},)" + entry("target.png", "through the link?") + "," +
             entry("inner.zip", "PK\x03\x04zip") + "," + R"({"name_hex":")" + Hex("big.png") +
             R"(","repeat":[7,)" + big + "]}," + entry("good.png", "good") + "]");
       },
       u"",
       {"good.png", "inner.zip"}},
      {"too many entries",
       [&] { return PythonArchive(R"([{"many":100001}])"); },
       u"无法读取文件数据",
       {}},
      {"text declared beyond the limit",
       [&] {
         // The headers tell the true size here, one byte past the limit on the text; 32 is a
         // blank, so it packs into very little.
         return PythonArchive("[" + entry("good.png", "g") + "," + R"({"name_hex":")" +
                              Hex("text.json") + R"(","repeat":[32,)" +
                              std::to_string(import_limits::kMaxTextBytes + 1) + "]}]");
       },
       u"读取文件text.json失败",
       {}},
      {"text inflating beyond what it declares",
       [&] {
         // 300 MiB of blanks behind headers that declare 100 bytes. The declared size alone would
         // let it pass, so the bytes that really come out have to be held to it.
         return PythonArchive(R"([{"name_hex":")" + Hex("text.json") + R"(","repeat":[32,)" +
                              std::to_string(300 << 20) + R"(],"declare":100}])");
       },
       u"读取文件text.json失败",
       {}},
  };
  // All fail at the version: no text, no JSON, a list instead of an object, a version that is a
  // number or null and not a string, and lists nested 300 deep. The last has a proper "102", but
  // its nesting fails the text as a whole.
  const std::vector<std::pair<std::string, std::u16string>> bad_texts = {
      {"", u"无法识别数据的版本号"},
      {"not json", u"无法识别数据的版本号"},
      {"[1,2]", u"无法识别数据的版本号"},
      {R"({"data_version":102})", u"无法识别数据的版本号"},
      {R"({"data_version":null})", u"无法识别数据的版本号"},
      {std::string(300, '[') + std::string(300, ']'), u"无法识别数据的版本号"},
      {"{\"data_version\":\"102\",\"x\":" + std::string(300, '[') + std::string(300, ']') + "}",
       u"无法识别数据的版本号"},
  };
  std::vector<Case> all = cases;
  // Turns each bad text into a case beside a picture that must not be written. The lambda captures
  // its own copy of bad, since it runs after this loop and its variables are gone.
  for (const auto& [bad, message] : bad_texts) {
    all.push_back({"bad text",
                   [&, bad = bad] {
                     return KitArchive({{"good.png", "g"}, {"text.json", bad}});
                   },
                   message,
                   {}});
  }
  for (const Case& c : all) {
    SCOPED_TRACE(c.name);
    // Removes whatever the previous case left, so each listing speaks for one archive.
    std::filesystem::remove_all(images_);
    std::filesystem::create_directories(images_);
    Write(images_ + "canary.png", "canary");
    // A link that already lies in the image folder under a name the archive also uses. Writing
    // through it would change the outside canary; replacing it would change the listing.
    std::filesystem::create_symlink("../outside/canary", images_ + "target.png");
    // Taken before the import, with the canary and the link in place, as the base of what is
    // expected afterwards.
    const auto images_before = Listing(images_);
    const auto outside_before = Listing(outside_);
    ExportDataSet data;
    std::u16string message;
    const bool ok = Import(c.archive(), &data, &message);
    // Success and an empty message go together: a refusal must give its reason.
    EXPECT_EQ(ok, c.message.empty());
    EXPECT_EQ(Text(message), Text(c.message));
    auto expected = images_before;
    // Takes the content from the disk, so this checks which names appeared, not their bytes. A
    // file that was not written is still expected here and fails the comparison below.
    for (const std::string& name : c.added) expected[name] = ReadAll(images_ + name);
    EXPECT_EQ(Listing(images_), expected);
    // Shows that neither a name with ../ nor a link let anything through to the neighbouring
    // folder.
    EXPECT_EQ(Listing(outside_), outside_before);
  }
}

// Adds what the import needs when a picture is missing from the archive: an object store to fetch
// it from, and a running thumbnail thread for what follows the fetch.
class ImportFetchTest : public ImportArchiveTest {
 protected:
  // The base class comes first, and the store is up before the thread starts; TearDown undoes this
  // in reverse. A failing start ends the setup there.
  void SetUp() override {
    ImportArchiveTest::SetUp();
    std::string error;
    ASSERT_TRUE(standin_.Start(&error)) << error;
    ASSERT_TRUE(thumbnails_.Start());
  }
  // The thread is stopped while the store and the base's folders still exist, so a task still
  // running does not lose them.
  void TearDown() override {
    thumbnails_.Stop();
    standin_.Stop();
    ImportArchiveTest::TearDown();
  }
  testing::StandInFixture standin_;
  // Started under the number that the test posts its own task to.
  nbase::NumberedThread thumbnails_{kThumbnailThreadNumber, "Thumbnail Thread"};
};

// The archive holds no pictures at all. The one in the store must arrive with its bytes and a
// thumbnail; the one found nowhere must neither stop the import nor set a message.
TEST_F(ImportFetchTest, AMissingPictureIsFetchedOnceAFailedFetchStillImports) {
  testing_util::WritePng(folder_.path() + "stored.png", 256, 256);
  std::string error;
  // The picture is stored under its bare file name, the same name the note uses to ask for it.
  ASSERT_TRUE(ObjectStoreClient().Put("stored.png", folder_.path() + "stored.png", "", &error))
      << error;
  // stored.png is named by a note and by a to-do item, so two records share one picture;
  // nowhere.png is in neither the archive nor the store.
  const std::string members =
      "\"common_notes\":[" + NoteWithPictures("n", {"stored.png", "nowhere.png"}) + "]," +
      R"("todo_chunks":[{"content":"{\"version\":\"101\",\"content\":[{\"type\":1,)"
      R"(\"filepath\":\"stored.png\"}]}"}])";
  ExportDataSet data;
  std::u16string message = u"untouched";
  ASSERT_TRUE(Import(KitArchive({{"text.json", TextJson("102", members)}}), &data, &message));
  EXPECT_EQ(message, u"untouched");
  EXPECT_EQ(ReadAll(images_ + "stored.png"), ReadAll(folder_.path() + "stored.png"));
  EXPECT_FALSE(std::filesystem::exists(images_ + "nowhere.png"));
  // Shared with the posted task, so the promise outlives this test's scope if the wait below runs
  // out before the task does.
  auto done = std::make_shared<std::promise<void>>();
  // The task queues behind the thumbnail work the import has posted. As the thread takes its tasks
  // in order, the thumbnail is finished once this one runs.
  ASSERT_TRUE(nbase::PostTaskToThread(kThumbnailThreadNumber, [done] { done->set_value(); }));
  // Bounds the wait, so a stuck thread fails the test instead of hanging it.
  ASSERT_EQ(done->get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
  // The 256x256 picture comes out at half its size under the thumbnail_ prefix, beside the
  // original.
  EXPECT_EQ(testing_util::ImageSize(images_ + "thumbnail_stored.png"), std::make_pair(128, 128));
}

}  // namespace
}  // namespace zettrapad::test
