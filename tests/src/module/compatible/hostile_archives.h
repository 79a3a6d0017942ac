// Archives that promise far more than an export holds, the table the import
// test and its benchmark share: each with the message it is refused with
// (empty: imported within its bounds) and the files it may add.
#pragma once

#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/picture_bombs.h"
#include "tests/support/run_python.h"

namespace zettrapad::hostile {

// Lower-case hexadecimal digits of |bytes|, as the archive writers take them.
inline std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

// Writes a zip from a JSON list of entries: name, parts ([hex, times], joined)
// and copies (the same entry that many times); the list is read from a file.
// Then the directory is written again where an entry asks: aliases (more
// directory records, of those names, for the same stored bytes) and
// compressed (the compressed size its record declares).
inline constexpr char kWriteZip[] = R"(
import json, struct, sys, warnings, zipfile
warnings.simplefilter('ignore')
out, spec = sys.argv[1], json.load(open(sys.argv[2]))
with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
    for e in spec:
        data = b''.join(bytes.fromhex(h) * n for h, n in e['parts'])
        for _ in range(e.get('copies', 1)):
            z.writestr(e['name'], data)
aliases = {e['name']: e['aliases'] for e in spec if e.get('aliases')}
declared = {e['name']: e['compressed'] for e in spec if 'compressed' in e}
if aliases or declared:
    data = open(out, 'rb').read()
    end = data.rindex(b'PK\x05\x06')
    count, size, offset = struct.unpack('<HII', data[end + 10:end + 20])
    records, at = [], offset
    for _ in range(count):
        n, x, c = struct.unpack('<HHH', data[at + 28:at + 34])
        record = bytearray(data[at:at + 46 + n + x + c])
        name = record[46:46 + n].decode()
        if name in declared:
            struct.pack_into('<I', record, 20, declared[name])
        records.append(bytes(record))
        for alias in aliases.get(name, []):
            other = bytearray(record[:46]) + alias.encode() + record[46 + n:]
            struct.pack_into('<H', other, 28, len(alias.encode()))
            records.append(bytes(other))
        at += 46 + n + x + c
    directory = b''.join(records)
    tail = bytearray(data[end:])
    struct.pack_into('<HHII', tail, 8, len(records), len(records), len(directory), offset)
    open(out, 'wb').write(data[:offset] + directory + bytes(tail))
)";

struct Part {
  std::string bytes;
  uint64_t times = 1;
};

inline std::string Entry(const std::string& name, const std::vector<Part>& parts, int copies = 1,
                         const std::string& more = "") {
  std::string spec =
      R"({"name":")" + name + R"(","copies":)" + std::to_string(copies) + more + R"(,"parts":[)";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) spec += ",";
    spec += "[\"" + Hex(parts[i].bytes) + "\"," + std::to_string(parts[i].times) + "]";
  }
  return spec + "]}";
}

// The entry, and |aliases| more directory records naming its stored bytes.
inline std::string AliasedEntry(const std::string& name, const std::vector<Part>& parts,
                                const std::vector<std::string>& aliases) {
  std::string more = R"(,"aliases":[)";
  for (size_t i = 0; i < aliases.size(); ++i) more += (i ? ",\"" : "\"") + aliases[i] + "\"";
  return Entry(name, parts, 1, more + "]");
}

// The entry, its directory record declaring |compressed| bytes stored.
inline std::string DeclaredEntry(const std::string& name, const std::vector<Part>& parts,
                                 uint32_t compressed) {
  return Entry(name, parts, 1, R"(,"compressed":)" + std::to_string(compressed));
}

// A note whose content shows the pictures named |prefix|0 ... |prefix|(n-1).
inline std::string NoteShowing(const std::string& id, const std::string& prefix, int first, int n) {
  std::string content = R"({\"version\":\"101\",\"content\":[)";
  for (int i = first; i < first + n; ++i) {
    if (i > first) content += ",";
    content += R"({\"type\":1,\"filepath\":\")" + prefix + std::to_string(i) + R"(.png\"})";
  }
  return R"({"note_id":")" + id + R"(","content":")" + content + "]}\"}";
}

inline std::string TextOf(const std::string& notes) {
  return R"({"data_version":"102","common_notes":[)" + notes + "]}";
}

inline std::string Repeat(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

// The parts of normal notes whose contents each hold one run of |chars|
// characters "a" and |breaks| line breaks, and |pictures| pictures all
// named |prefix|.png; |members| go before the content (a title, a creation
// time).
inline std::vector<Part> NotesWithText(int notes, uint64_t chars, int pictures = 0,
                                       const std::string& members = "",
                                       const std::string& prefix = "p", uint64_t breaks = 0) {
  std::vector<Part> parts = {{R"({"data_version":"102","common_notes":[)"}};
  for (int n = 0; n < notes; ++n) {
    parts.push_back({(n ? "," : "") + std::string(R"({"note_id":"t)") + std::to_string(n) +
                     R"(",)" + members +
                     R"("content":"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\")"});
    parts.push_back({"a", chars});
    if (breaks > 0) parts.push_back({R"(\\n)", breaks});
    parts.push_back({R"(\"})"});
    if (pictures > 0) {
      parts.push_back({R"(,{\"type\":1,\"filepath\":\")" + prefix + R"(.png\"})",
                       static_cast<uint64_t>(pictures)});
    }
    parts.push_back({R"(]}"})"});
  }
  parts.push_back({"]}"});
  return parts;
}

// A to-do note and |items| items in it, each holding one run of |chars|
// characters "a".
inline std::vector<Part> ItemsWithText(int items, uint64_t chars) {
  std::vector<Part> parts = {
      {R"({"data_version":"102","todo_notes":[{"note_id":"t"}],"todo_chunks":[)"}};
  for (int i = 0; i < items; ++i) {
    parts.push_back({(i ? "," : "") + std::string(R"({"note_id":"t","chunk_id":"c)") +
                     std::to_string(i) +
                     R"(","content":"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\")"});
    parts.push_back({"a", chars});
    parts.push_back({R"(\"}]}"})"});
  }
  parts.push_back({"]}"});
  return parts;
}

// A to-do note and |items| items in it.
inline std::string TodoNoteWithItems(int items) {
  std::string text = R"({"data_version":"102","todo_notes":[{"note_id":"t"}],"todo_chunks":[)";
  for (int i = 0; i < items; ++i) {
    text += (i ? "," : "") + std::string(R"({"note_id":"t","chunk_id":"c)") + std::to_string(i) +
            R"("})";
  }
  return text + "]}";
}

struct HostileCase {
  const char* name;
  std::vector<std::string> entries;  // Entry() specs
  std::u16string message;            // empty: imported
  std::set<std::string> added;       // besides what was there
  const char* fixture = nullptr;     // a file of tests/data/export instead of the entries
};

// |picture_bytes| is the largest picture an upload takes.
inline std::vector<HostileCase> HostileArchiveCases(uint64_t picture_bytes) {
  const uint64_t picture = picture_bytes;
  std::string hundred_thousand_names;
  for (int note = 0; note < 1000; ++note) {
    if (note) hundred_thousand_names += ",";
    hundred_thousand_names += NoteShowing("n" + std::to_string(note), "gone", note * 100, 100);
  }
  std::vector<std::string> zero_pictures = {
      Entry("text.json", {{TextOf(NoteShowing("n", "p", 0, 70))}})};
  for (int i = 0; i < 70; ++i) {
    zero_pictures.push_back(
        Entry("p" + std::to_string(i) + ".png", {{std::string(1, '\0'), picture}}));
  }
  const std::string open = R"({"data_version":"102","common_notes":[)";
  // The limits of one record, as the editors hold them.
  const uint64_t text_limit = 10000;
  std::vector<std::string> overlapping_names;
  for (int i = 1; i < 120; ++i) overlapping_names.push_back("o" + std::to_string(i) + ".png");
  // The most a directory counts without a zip64 record: text.json and unnamed files.
  std::vector<std::string> most_entries = {Entry("text.json", {{TextOf("")}})};
  for (int i = 1; i < 0xFFFF; ++i) most_entries.push_back(Entry("e" + std::to_string(i), {}));
  std::vector<std::string> beside_a_folder = zero_pictures;
  beside_a_folder.push_back(DeclaredEntry("d/", {}, 0x80000000u));
  return {
      {"a note at its text limit", {Entry("text.json", NotesWithText(1, text_limit))}, u"", {}},
      {"an older note at the older limit",
       {Entry("text.json", NotesWithText(1, 3 * text_limit, 0, R"("create_at":1,)"))},
       u"",
       {}},
      {"a note one character past its limit",
       {Entry("text.json", NotesWithText(1, text_limit + 1))},
       u"导入数据失败",
       {}},
      // Just under their elements' bytes: refused as the text goes by, not
      // once every record is read.
      {"four notes of 6 MiB of text",
       {Entry("text.json", NotesWithText(4, (6 << 20) - 256))},
       u"导入数据失败",
       {}},
      {"150 to-do items of 511 KiB of text",
       {Entry("text.json", ItemsWithText(150, 511 << 10))},
       u"导入数据失败",
       {}},
      {"a note's text past its limit in escapes",
       {Entry("text.json", {{open + R"({"note_id":"e","content":"{\"content\":[{\"text\":\")"},
                            {R"(\\u0041)", 3 * text_limit + 1},
                            {R"(\",\"type\":0}]}"}]})"}})},
       u"导入数据失败",
       {}},
      {"four notes at 1,000 times the text limit",
       {Entry("text.json", NotesWithText(4, 1000 * text_limit))},
       u"导入数据失败",
       {}},
      {"a text.json of 200 MB in four records",
       {Entry("text.json", NotesWithText(4, 50000000))},
       u"导入数据失败",
       {}},
      {"200 MB of blanks",
       {Entry("text.json", {{open}, {" ", 200000000}, {"]}"}})},
       u"无法解析便签数据",
       {}},
      {"one note naming 2,000,000 pictures",
       {Entry("text.json", NotesWithText(1, 0, 2000000))},
       u"导入数据失败",
       {}},
      {"a note naming more pictures than its characters leave room for",
       {Entry("text.json", NotesWithText(1, text_limit - 10, 41))},
       u"导入数据失败",
       {}},
      {"a note of line breaks past its limit",
       {Entry("text.json", NotesWithText(1, 1, 0, "", "p", text_limit))},
       u"导入数据失败",
       {}},
      {"a title of 100 Chinese characters",
       {Entry("text.json", NotesWithText(1, 1, 0, R"("title":")" + Repeat("字", 100) + "\","))},
       u"",
       {}},
      {"a title of 101 Chinese characters, past 300 bytes",
       {Entry("text.json", NotesWithText(1, 1, 0, R"("title":")" + Repeat("字", 101) + "\","))},
       u"导入数据失败",
       {}},
      {"a folder name of 60 bytes",
       {Entry("text.json",
              {{R"({"data_version":"102","folders":[{"folder_id":"f","folder_name":")" +
                Repeat("字", 20) + R"("}]})"}})},
       u"",
       {}},
      {"a folder name past 60 bytes",
       {Entry("text.json",
              {{R"({"data_version":"102","folders":[{"folder_id":"f","folder_name":")" +
                Repeat("字", 21) + R"("}]})"}})},
       u"导入数据失败",
       {}},
      {"500 items in one note", {Entry("text.json", {{TodoNoteWithItems(500)}})}, u"", {}},
      {"501 items in one note",
       {Entry("text.json", {{TodoNoteWithItems(501)}})},
       u"导入数据失败",
       {}},
      {"120 entries over one picture's stored bytes",
       {Entry("text.json", {{TextOf(NoteShowing("n", "o", 0, 120))}}),
        AliasedEntry("o0.png", {{std::string(1, '\0'), picture}}, overlapping_names)},
       u"读取文件o1.png失败",
       {}},
      {"65,535 entries", most_entries, u"", {}},
      {"70 zero-filled pictures beside a folder declaring 2 GB stored",
       beside_a_folder,
       u"读取文件d/失败",
       {}},
      {"40 M empty records",
       {Entry("text.json", {{open}, {"{},", 40000000}, {"{}]}"}})},
       u"无法解析便签数据",
       {}},
      {"4 M records",
       {Entry("text.json", {{open}, {R"({"note_id":"n"},)", 4000000}, {"{}]}"}})},
       u"无法解析便签数据",
       {}},
      {"16 MB of {},",
       {Entry("text.json", {{open}, {"{},", (16 << 20) / 3}, {"{}]}"}})},
       u"无法解析便签数据",
       {}},
      {"a list nested past the bound",
       {Entry("text.json", {{R"({"data_version":"102","x":)"}, {"[", 100000}})},
       u"无法识别数据的版本号",
       {}},
      {"20 copies of text.json",
       {Entry("text.json", {{TextOf("")}}, 20)},
       u"读取文件text.json失败",
       {}},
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
}

// The archive of |entries| at |path|; false with Python's output otherwise.
inline bool WriteHostileArchive(const std::vector<std::string>& entries, const std::string& path,
                                std::string* out) {
  std::string spec = "[";
  for (size_t i = 0; i < entries.size(); ++i) spec += (i ? "," : "") + entries[i];
  const std::string spec_path = path + ".json";
  std::ofstream(spec_path) << spec << "]";
  int code = 0;
  *out = ::testing_util::RunPython(kWriteZip, {path, spec_path}, &code);
  std::remove(spec_path.c_str());
  return code == 0;
}

}  // namespace zettrapad::hostile
