// 10,000 personal notes of the four kinds in 50 folders and the top level,
// in a bench account of their own; what the collection benchmarks read.
#pragma once

#include <cstdlib>
#include <string>

#include "bench/src/module/data/bench_account.h"
#include "kit/base/string_util.h"
#include "src/config/global_config.h"
#include "src/module/db/table_layouts.h"

namespace zettrapad::bench {

// Fills a bench account with generated notes for the benchmarks that hold a TenThousandNotes. Its
// constructor takes the account's opened state, then inserts the folders and after them the notes,
// with Note<R> setting the fields the four record types share. Values follow from the loop index,
// so runs with the same count build the same rows. Callers look at ok before they measure.
inline constexpr int kNotes = 10000;
inline constexpr int kFolders = 50;

// kNotes, or ZP_BENCH_NOTES where set (100000: a home of years of use).
inline int NoteCount() {
  const char* set = std::getenv("ZP_BENCH_NOTES");
  // atoi gives 0 for text that is no number, so unset, "abc", "0" and "-5" all end in kNotes.
  const int count = set ? std::atoi(set) : 0;
  return count > 0 ? count : kNotes;
}

inline std::u16string Number(int i) { return nbase::Utf8ToWide(std::to_string(i)); }

template <class R>
R Note(int i, const std::u16string& kind) {
  R note;
  note.local_note_id = kind + u"-" + Number(i);
  // Every sixth note at the top level, the rest spread over the folders.
  note.local_folder_id = i % 6 == 0 ? u"" : u"folder-" + Number(i % kFolders);
  note.user_id = u"me";
  note.title = u"标题 " + note.local_note_id;
  note.theme = u"theme1";
  note.custom_theme = u"off";
  note.custom_bg_color = 4278190080;
  note.custom_style = u"white";
  note.display = u"solo";
  note.visibility = i % 10 == 0 ? u"off" : u"on";
  note.privacy = i % 7 == 0 ? u"on" : u"off";
  // Index 0 passes the test but stores 0, so of 10,000 notes 199 have a nonzero top_at: 50, 100
  // and so on up to 9950.
  note.top_at = i % 50 == 0 ? i : 0;
  note.create_at = note.update_at = note.fold_at = 1700000000000000 + i;
  note.pos_width = 470;
  note.pos_height = 540;
  note.edge_hide = u"auto";
  note.fixed = u"off";
  note.single_show = u"off";
  note.local_sort = i;
  return note;
}

struct TenThousandNotes {
  TenThousandNotes() {
    // Each insert below is guarded by ok, so a failed open or the first failed insert skips the
    // rest and ok stays false.
    ok = account.opened;
    GlobalConfig::GetInstance().todo_box_show_onoff = u"on";
    DataDB::WriteScope scope(Db());
    for (int f = 0; f < kFolders; ++f) {
      UserFolderRecord row;
      // Must be spelled as in Note, whose i % kFolders gives folder-0 to folder-49.
      row.local_folder_id = u"folder-" + Number(f);
      row.folder_name = u"文件夹 " + Number(f);
      row.fold_at = f;
      ok = ok && Db().InsertUserFolder(row);
    }
    for (int i = 0, count = NoteCount(); i < count; ++i) {
      // The kind is tied to the other patterns: multiples of 6, 10 and 50 are even, so in this
      // loop top-level, visibility "off" and nonzero top_at occur only among normal and remind
      // notes.
      switch (i % 4) {
        case 0: {
          UserNormalNoteRecord note = Note<UserNormalNoteRecord>(i, u"normal");
          note.content = uR"({"content":[{"type":0,"text":"便签的文字 words of a note"}]})";
          ok = ok && Db().InsertUserNormalNote(note);
          break;
        }
        case 1:
          ok = ok && Db().InsertUserTodoNote(Note<UserTodoNoteRecord>(i, u"todo"));
          break;
        case 2:
          ok = ok && Db().InsertUserRemindNote(Note<UserRemindNoteRecord>(i, u"remind"));
          break;
        default:
          ok = ok && Db().InsertUserTimeAxisNote(Note<UserTimeAxisNoteRecord>(i, u"axis"));
      }
    }
  }
  bench::BenchAccount account;
  bool ok = false;
};

}  // namespace zettrapad::bench
