// ui::LanguageTable: the texts of the selected language by string id, read
// from the language folder's "gdstrings.ini" ("ID=text" lines; "\n" in a text
// stands for a line break; lines starting with ';' or '#' are comments).
//
// Thread: any; the table is locked, since worker threads read texts too (a
// failed call's message). Unknown ids give an empty text.
#pragma once

#include <string>

namespace ui {

class LanguageTable {
 public:
  // Replaces the table with |utf8_text|'s entries.
  static void LoadFromText(const std::string& utf8_text);
  // Loads "<language folder>gdstrings.ini" through the resource reader.
  static bool LoadFromResources();
  static void Clear();
  static std::u16string GetText(const std::u16string& id);
  static void SetText(const std::u16string& id, const std::u16string& text);
};

}  // namespace ui
