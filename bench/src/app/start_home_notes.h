// The notes of the start benchmark's homes, written through the program's
// data layer: one note of a kind made as the user makes it, the rest copies
// of its row with ids, folders, titles and texts of their own, saved as a
// download saves them. A normal note's text is stored as the program stores
// it, as content.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "src/utils/note_content.h"

namespace zp_bench {

inline std::u16string Numbered(const char* stem, int n) {
  return nbase::Utf8ToWide(stem + std::to_string(n));
}

// |units| of text of its own for note |n|: runs of Chinese characters and
// Latin words drawn from wide pools, so that the search indexes hold as many
// terms as a used home's rather than a handful.
inline std::u16string VariedText(size_t n, size_t units) {
  std::mt19937 draw(static_cast<uint32_t>(n * 2654435761u + 1));
  std::uniform_int_distribution<int> han(0x4E00, 0x9FA5), letter('a', 'z'), run(2, 6), latin(0, 3);
  std::u16string text;
  text.reserve(units + 8);
  while (text.size() < units) {
    const int length = run(draw);
    if (latin(draw) == 0) {
      for (int i = 0; i < length + 1; ++i) text += static_cast<char16_t>(letter(draw));
      text += u' ';
    } else {
      for (int i = 0; i < length; ++i) text += static_cast<char16_t>(han(draw));
      text += u'，';
    }
  }
  text.resize(units);
  return text;
}

// A normal note's content of |text|: one run in the size a new note's text
// has by default and the default colour.
inline std::u16string NormalNoteContent(const std::u16string& text) {
  constexpr int64_t kDefaultFontSize = 14;
  return zettrapad::MakeTextRunContentJson(text, &kDefaultFontSize,
                                           &zettrapad::gAppConstants->default_content_text_color);
}

// When the homes' notes were made: 2023-11-14 22:13:20 UTC.
inline constexpr int64_t kMadeAt = 1'700'000'000'000'000;

// |count| notes of one kind in |folders| folders ("folder-<n>"), texts of
// |units| units where the kind has a text of its own; false naming what
// failed in |failed|.
template <class Details, class Record>
bool FillKind(zettrapad::DataDB& db, const std::u16string& guest, const char* stem, int count,
              int folders, size_t units,
              bool (zettrapad::DataDB::*make)(const Details&, const std::u16string&),
              bool (zettrapad::DataDB::*get)(const std::u16string&, Record*, bool),
              bool (zettrapad::DataDB::*save)(const std::vector<Record>&,
                                              const std::vector<Record>&,
                                              const std::vector<Record>&),
              std::string* failed) {
  Details details;
  details.local_note_id = Numbered(stem, 0);
  details.title = u"标题 title";
  // As the program stamps a note it makes (microseconds), copies a moment apart.
  details.create_at = details.update_at = details.fold_at = kMadeAt;
  if constexpr (requires { details.content; })
    details.content = NormalNoteContent(VariedText(0, units));
  if (!(db.*make)(details, guest)) {
    *failed = std::string("first note of ") + stem;
    return false;
  }
  Record first;
  if (!(db.*get)(details.local_note_id, &first, false)) {
    *failed = std::string("read of ") + stem;
    return false;
  }
  std::vector<Record> copies;
  const size_t kind = std::hash<std::string>{}(stem);
  for (int n = 1; n < count; ++n) {
    const size_t seed = kind + 2 * static_cast<size_t>(n);
    Record copy = first;
    copy.local_note_id = Numbered(stem, n);
    copy.local_folder_id = Numbered("folder-", n % folders);
    copy.title = VariedText(seed, 12) + u" " + copy.local_note_id;
    if constexpr (requires { copy.content; }) {
      copy.content = NormalNoteContent(VariedText(seed + 1, units));
    }
    copy.create_at = first.create_at + n;
    copy.update_at = first.update_at + n;
    copy.fold_at = first.fold_at + n;
    copies.push_back(std::move(copy));
    if (copies.size() == 10'000 || n + 1 == count) {
      if (!(db.*save)(copies, {}, {})) {
        *failed = std::string("copies of ") + stem;
        return false;
      }
      copies.clear();
    }
  }
  return true;
}

}  // namespace zp_bench
