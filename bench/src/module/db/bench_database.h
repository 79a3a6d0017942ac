// What the table benchmarks share: a keyed account database in a temporary
// folder (the stand-in tokenizer registered), removed with the object, and the
// text of a column of a bare statement's row.
#pragma once

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "kit/base/string_util.h"
#include "src/module/db/data_db.h"

extern "C" int ZpRegisterStandInTokenizer(sqlite3* db, char** error, const void* api);

namespace zettrapad::bench {

struct BenchDatabase {
  BenchDatabase() {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(ZpRegisterStandInTokenizer));
    std::string pattern = (std::filesystem::temp_directory_path() / "zp-bench-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    dir = made ? made : ".";
    DataDBOptions options;
    options.cipher_key = "bench key";
    db = std::make_unique<DataDB>(options);
    int32_t code = 0;
    std::u16string message;
    opened = db->Open(nbase::Utf8ToWide(dir + "/account.db"), &code, &message);
  }
  ~BenchDatabase() {
    db.reset();
    std::filesystem::remove_all(dir);
  }
  BenchDatabase(const BenchDatabase&) = delete;
  BenchDatabase& operator=(const BenchDatabase&) = delete;

  std::string dir;
  std::unique_ptr<DataDB> db;
  bool opened = false;
};

// The columns of a personal note row that the table benchmarks fill alike:
// |id| in |folder|, numbered |i| (times and order).
template <class R>
R NoteRow(const std::u16string& id, const std::u16string& folder, int i) {
  R note;
  note.local_note_id = id;
  note.local_folder_id = folder;
  note.user_id = u"me";
  note.title = u"标题 " + id;
  note.theme = u"theme1";
  note.custom_bg_color = 4278190080;
  note.create_at = note.update_at = note.fold_at = 1700000000000000 + i;
  note.pos_width = 470;
  note.pos_height = 540;
  note.local_sort = i;
  return note;
}

inline std::u16string BareText(sqlite3_stmt* stmt, int column) {
  const void* text = sqlite3_column_text16(stmt, column);
  if (text == nullptr) return {};
  return std::u16string(static_cast<const char16_t*>(text),
                        sqlite3_column_bytes16(stmt, column) / sizeof(char16_t));
}

}  // namespace zettrapad::bench
