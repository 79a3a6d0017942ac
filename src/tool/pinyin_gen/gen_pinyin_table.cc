// Build-time generator of the pinyin readings table for U+4E00..U+9FA5 from the
// Unihan readings file (plain or bzip2-compressed).
//
//   gen_pinyin_table <Unihan_Readings.txt[.bz2]> <output.cc>
//
// A reading is written as lower-case letters and one tone digit (5 for the
// neutral tone), with ü as "u:" and ê as "e^". Readings come from the modern
// dictionary fields in order (kMandarin, kHanyuPinlu, kXHC1983, kTGHZ2013),
// duplicates dropped, at most six; kHanyuPinyin is used only for characters
// that none of them covers.
#include <bzlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr char32_t kFirst = 0x4E00;
constexpr char32_t kLast = 0x9FA5;
constexpr size_t kMaxReadings = 6;

bool ReadAll(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  std::string raw = buffer.str();
  if (raw.compare(0, 3, "BZh") != 0) {
    *out = std::move(raw);
    return true;
  }
  bz_stream stream{};
  if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK) return false;
  stream.next_in = raw.data();
  stream.avail_in = static_cast<unsigned>(raw.size());
  std::array<char, 1 << 16> chunk;
  int rc = BZ_OK;
  while (rc == BZ_OK) {
    stream.next_out = chunk.data();
    stream.avail_out = chunk.size();
    rc = BZ2_bzDecompress(&stream);
    out->append(chunk.data(), chunk.size() - stream.avail_out);
    // A file may hold several concatenated bzip2 streams.
    if (rc == BZ_STREAM_END && stream.avail_in > 0) {
      char* rest = stream.next_in;
      unsigned rest_size = stream.avail_in;
      BZ2_bzDecompressEnd(&stream);
      stream = bz_stream{};
      if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK) return false;
      stream.next_in = rest;
      stream.avail_in = rest_size;
      rc = BZ_OK;
    }
  }
  BZ2_bzDecompressEnd(&stream);
  return rc == BZ_STREAM_END;
}

std::vector<char32_t> DecodeUtf8(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

// Letter and tone of one marked character; tone 0 means unmarked.
struct Mark {
  const char* letters;
  int tone;
};

const std::map<char32_t, Mark>& Marks() {
  static const std::map<char32_t, Mark> marks = {
      {U'ā', {"a", 1}},  {U'á', {"a", 2}},  {U'ǎ', {"a", 3}},  {U'à', {"a", 4}},  {U'ē', {"e", 1}},
      {U'é', {"e", 2}},  {U'ě', {"e", 3}},  {U'è', {"e", 4}},  {U'ī', {"i", 1}},  {U'í', {"i", 2}},
      {U'ǐ', {"i", 3}},  {U'ì', {"i", 4}},  {U'ō', {"o", 1}},  {U'ó', {"o", 2}},  {U'ǒ', {"o", 3}},
      {U'ò', {"o", 4}},  {U'ū', {"u", 1}},  {U'ú', {"u", 2}},  {U'ǔ', {"u", 3}},  {U'ù', {"u", 4}},
      {U'ǖ', {"u:", 1}}, {U'ǘ', {"u:", 2}}, {U'ǚ', {"u:", 3}}, {U'ǜ', {"u:", 4}}, {U'ü', {"u:", 0}},
      {U'ê', {"e^", 0}}, {U'ế', {"e^", 2}}, {U'ề', {"e^", 4}}, {U'ń', {"n", 2}},  {U'ň', {"n", 3}},
      {U'ǹ', {"n", 4}},  {U'ḿ', {"m", 2}},  {0x0304, {"", 1}}, {0x0301, {"", 2}}, {0x030C, {"", 3}},
      {0x0300, {"", 4}},
  };
  return marks;
}

// "zhōng" -> "zhong1"; empty when the text holds anything else.
std::string Numbered(const std::string& marked) {
  std::string letters;
  int tone = 0;
  for (char32_t c : DecodeUtf8(marked)) {
    if (c >= U'a' && c <= U'z') {
      letters.push_back(static_cast<char>(c));
      continue;
    }
    auto it = Marks().find(c);
    if (it == Marks().end()) return std::string();
    letters += it->second.letters;
    if (it->second.tone != 0) tone = it->second.tone;
  }
  if (letters.empty()) return std::string();
  return letters + static_cast<char>('0' + (tone == 0 ? 5 : tone));
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::string piece;
  std::istringstream in(text);
  while (std::getline(in, piece, separator)) {
    if (!piece.empty()) pieces.push_back(piece);
  }
  return pieces;
}

// The marked readings of one field value, in order.
std::vector<std::string> FieldReadings(const std::string& field, const std::string& value) {
  std::vector<std::string> readings;
  for (std::string word : Split(value, ' ')) {
    if (field == "kHanyuPinlu") word = word.substr(0, word.find('('));
    size_t colon = word.rfind(':');
    if (colon != std::string::npos) word = word.substr(colon + 1);
    for (const std::string& reading : Split(word, ',')) readings.push_back(reading);
  }
  return readings;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_pinyin_table <Unihan_Readings.txt[.bz2]> <output.cc>\n";
    return 2;
  }
  std::string data;
  if (!ReadAll(argv[1], &data)) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::vector<std::string> modern = {"kMandarin", "kHanyuPinlu", "kXHC1983", "kTGHZ2013"};
  const std::string fallback = "kHanyuPinyin";
  // fields[code point - kFirst][field] = value
  std::vector<std::map<std::string, std::string>> fields(kLast - kFirst + 1);
  std::istringstream lines(data);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("U+", 0) != 0) continue;
    std::vector<std::string> parts = Split(line, '\t');
    if (parts.size() < 3) continue;
    char32_t cp = static_cast<char32_t>(std::stoul(parts[0].substr(2), nullptr, 16));
    if (cp < kFirst || cp > kLast) continue;
    fields[cp - kFirst][parts[1]] = parts[2];
  }

  std::string text;
  std::vector<uint32_t> offsets;
  size_t unknown = 0;
  for (const auto& by_field : fields) {
    std::vector<std::string> readings;
    auto add_from = [&](const std::string& field) {
      auto it = by_field.find(field);
      if (it == by_field.end()) return;
      for (const std::string& marked : FieldReadings(field, it->second)) {
        std::string reading = Numbered(marked);
        if (reading.empty()) {
          ++unknown;
          continue;
        }
        bool seen = false;
        for (const std::string& r : readings) seen = seen || r == reading;
        if (!seen && readings.size() < kMaxReadings) readings.push_back(reading);
      }
    };
    for (const std::string& field : modern) add_from(field);
    if (readings.empty()) add_from(fallback);
    offsets.push_back(static_cast<uint32_t>(text.size()));
    for (size_t i = 0; i < readings.size(); ++i) {
      if (i > 0) text.push_back(' ');
      text += readings[i];
    }
  }
  offsets.push_back(static_cast<uint32_t>(text.size()));
  if (unknown > 0) std::cerr << "gen_pinyin_table: skipped " << unknown << " unreadable readings\n";

  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << "// Generated at build time from the Unihan readings; do not edit.\n"
         "#include \"src/tool/pinyin_table.h\"\n\n"
         "namespace zettrapad::pinyin_table {\n\n"
         "const uint32_t kReadingOffsets[kCodePointCount + 1] = {\n";
  for (size_t i = 0; i < offsets.size(); ++i) {
    out << offsets[i] << (i + 1 < offsets.size() ? "," : "") << ((i + 1) % 12 == 0 ? "\n" : "");
  }
  out << "};\n\nconst char kReadingText[] =\n";
  for (size_t i = 0; i < text.size(); i += 96) out << "    \"" << text.substr(i, 96) << "\"\n";
  out << "    ;\n\n}  // namespace zettrapad::pinyin_table\n";
  return out ? 0 : 1;
}
