#include "src/module/data/note_data/note_themes.h"

#include <map>
#include <mutex>
#include <string>

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/runtime/runtime.h"

namespace zettrapad {
namespace {

// The table of a kind, without its "user_" or "team_" prefix.
const char* KindTable(const std::u16string& kind) {
  const AppConstants& c = *gAppConstants;
  if (kind == c.note_type_normal) return "normal_notes";
  if (kind == c.note_type_todo) return "todo_notes";
  if (kind == c.note_type_remind) return "remind_notes";
  if (kind == c.note_type_timeaxis) return "timeaxis_notes";
  return nullptr;
}

// A note's key within its table: the local id, or the team and remote id.
std::u16string RowKey(const NoteIdInfoType& note) {
  return note.is_team ? note.team_id + u'\n' + note.remote_note_id : note.local_note_id;
}

}  // namespace

void ReadNoteThemes(const std::vector<NoteIdInfoType>& notes,
                    std::vector<std::optional<NoteAppearanceInfo>>* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  out->assign(notes.size(), std::nullopt);
  // Table name -> row key -> positions in |notes|.
  std::map<std::string, std::map<std::u16string, std::vector<size_t>>> wanted;
  for (size_t i = 0; i < notes.size(); ++i) {
    const char* table = KindTable(notes[i].note_type);
    if (!table) continue;
    wanted[std::string(notes[i].is_team ? "team_" : "user_") + table][RowKey(notes[i])].push_back(
        i);
  }
  DataDB& db = Runtime::GetInstance().data_db();
  std::lock_guard<std::recursive_mutex> hold(db.lock());
  for (const auto& [table, rows] : wanted) {
    const bool team = table.rfind("team_", 0) == 0;
    const std::string key = team ? "team_id, remote_note_id" : "local_note_id, ''";
    ndb::SQLiteStatement statement;
    if (db.db().Query(statement, "SELECT " + key +
                                     ", custom_theme, custom_bg_color, custom_style, theme FROM " +
                                     table) != SQLITE_OK) {
      continue;
    }
    while (statement.NextRow() == SQLITE_ROW) {
      std::u16string row_key = statement.GetTextField16(0);
      if (team) row_key += u'\n' + statement.GetTextField16(1);
      auto it = rows.find(row_key);
      if (it == rows.end()) continue;
      const NoteAppearanceInfo look{statement.GetTextField16(2), statement.GetInt64Field(3),
                                    statement.GetTextField16(4), statement.GetTextField16(5)};
      for (size_t position : it->second) (*out)[position] = look;
    }
  }
}

}  // namespace zettrapad
