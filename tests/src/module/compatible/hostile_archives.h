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
inline constexpr char kWriteZip[] = R"(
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

inline std::string Entry(const std::string& name, const std::vector<Part>& parts, int copies = 1) {
  std::string spec = R"({"name":")" + name + R"(","copies":)" + std::to_string(copies) +
                     R"(,"parts":[)";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) spec += ",";
    spec += "[\"" + Hex(parts[i].bytes) + "\"," + std::to_string(parts[i].times) + "]";
  }
  return spec + "]}";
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
    zero_pictures.push_back(Entry("p" + std::to_string(i) + ".png", {{std::string(1, '\0'), picture}}));
  }
  const std::string open = R"({"data_version":"102","common_notes":[)";
  return {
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
