/*
 * Fetches the theme fields of many notes with one database call per note table. The list is first
 * grouped by kind and owner, then by row key, with the positions each note holds in the input. The
 * rows read back are matched by that key and written to those positions, so the output keeps the
 * input's order.
 */
#include "src/module/data/note_data/note_themes.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "kit/base/thread_checker.h"
#include "src/module/db/table_kinds.h"
#include "src/runtime/runtime.h"

namespace zettrapad {
namespace {

// A note's key within its table: the local id, or the team and remote id.
std::u16string RowKey(const NoteIdInfoType& note) {
  // The line break keeps the two ids apart: team "1" with note "23" and team "12" with note "3"
  // give different keys.
  return note.is_team ? note.team_id + u'\n' + note.remote_note_id : note.local_note_id;
}

}  // namespace

void ReadNoteThemes(const std::vector<NoteIdInfoType>& notes,
                    std::vector<std::optional<NoteAppearanceInfo>>* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Every entry starts as nothing, so a note of unknown kind or without a row needs no further
  // handling.
  out->assign(notes.size(), std::nullopt);
  // Table -> row key -> positions in |notes|.
  std::map<std::pair<NoteKindId, NoteOwner>, std::map<std::u16string, std::vector<size_t>>> wanted;
  for (size_t i = 0; i < notes.size(); ++i) {
    const std::optional<NoteKindId> kind = NoteKindOfKey(notes[i].note_type);
    if (!kind) continue;
    // A note listed twice, say at positions 0 and 3, shares one key with both positions, and one
    // row fills both.
    wanted[{*kind, notes[i].is_team ? NoteOwner::kTeam : NoteOwner::kUser}][RowKey(notes[i])]
        .push_back(i);
  }
  DataDB& db = Runtime::GetInstance().data_db();
  for (const auto& [table, rows] : wanted) {
    db.ReadNoteLooks(
        table.first, table.second,
        [&](const std::u16string& key, const std::u16string& custom_theme, int64_t custom_bg_color,
            const std::u16string& custom_style, const std::u16string& theme) {
          auto it = rows.find(key);
          if (it == rows.end()) return;
          const NoteAppearanceInfo look{custom_theme, custom_bg_color, custom_style, theme};
          for (size_t position : it->second) (*out)[position] = look;
        });
  }
}

}  // namespace zettrapad
