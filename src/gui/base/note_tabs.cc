/*
 * Computes what a tab shows and which filter key a statistic to-do list carries, from its
 * arguments and the application constants alone. The width and the name both start from the
 * character count setting and accept the same values, so a tab's size and its cut text stay in
 * step. The two key functions share the rule that the "assign me" key is for team lists.
 */
#include "src/gui/base/note_tabs.h"

#include <algorithm>

#include "kit/backend/geometry.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"

namespace zettrapad {
namespace {

// Pixels at 100 % for 2 to 10 characters.
constexpr int kSelectedWidths[] = {44, 56, 68, 80, 94, 106, 118, 132, 142};
constexpr int kUnselectedWidths[] = {32, 44, 58, 70, 82, 96, 106, 118, 132};

}  // namespace

int GetTabWidthFor(const std::u16string& char_nums, int scale_percent, bool selected) {
  int n = 0;
  if (!IsTabCharCountValid(char_nums) || !nbase::StringToInt(char_nums, &n)) return 0;
  // The tables start at two characters, hence n - 2; the validity check above keeps the index
  // within 0 to 8. A selected tab for "4" at 150 % takes 68 and gives 102.
  const int width = selected ? kSelectedWidths[n - 2] : kUnselectedWidths[n - 2];
  return ui::MulDiv(width, scale_percent, 100);
}

std::u16string GetTabNameFor(const std::u16string& name, const std::u16string& char_nums,
                             int beside) {
  int n = 0;
  if (!IsTabCharCountValid(char_nums) || !nbase::StringToInt(char_nums, &n)) return name;
  // A negative count of marks is taken as none, and at least one character stays: 2 characters
  // with 3 marks still leaves 1.
  n = std::max(1, n - std::max(0, beside));
  // Counted in halves: a letter or digit takes half the room of a Chinese
  // character, so a Latin name is not cut at half the tab.
  int halves = 0;
  size_t end = 0;
  while (end < name.size()) {
    char32_t c = name[end];
    size_t units = 1;
    // A surrogate pair is joined and later skipped as two units, so the cut can't fall inside it.
    if (c >= 0xD800 && c <= 0xDBFF && end + 1 < name.size() && name[end + 1] >= 0xDC00 &&
        name[end + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (name[end + 1] - 0xDC00);
      units = 2;
    }
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x1F300;
    halves += wide ? 2 : 1;
    // For n = 2 the room is 4 halves: "ab中d" uses 1 + 1 + 2, and the "d" would make 5, so "ab中" is
    // returned.
    if (halves > 2 * n) break;
    end += units;
  }
  return name.substr(0, end);
}

std::u16string GetNoteKindTitle(const std::u16string& kind) {
  const AppConstants& c = *gAppConstants;
  if (kind == c.note_type_normal) return u"普通";
  if (kind == c.note_type_todo) return u"待办";
  if (kind == c.note_type_remind) return u"提醒";
  if (kind == c.note_type_timeaxis) return u"时间轴";
  return u"";
}

void KeepStatisticListKey(const std::vector<NoteIdInfoExType>& shown,
                          std::vector<NoteIdInfoExType>* collected) {
  if (shown.empty() || !IsVirtualTodoListNote(shown.front())) return;
  const VirtualNoteIdInfoType& list = shown.front().virtual_note;
  for (NoteIdInfoExType& entry : *collected) {
    if (!IsVirtualTodoListNote(entry) || entry.virtual_note.note_type != list.note_type) continue;
    // A personal list keeps the key it was collected with, as GetStatisticChoiceKey refuses this
    // filter for it too.
    if (list.virtual_key == gAppConstants->virtual_key_assign_me && !entry.virtual_note.is_team) {
      continue;
    }
    entry.virtual_note.virtual_key = list.virtual_key;
  }
}

// When the answer is false, key is left as the caller set it.
bool GetStatisticChoiceKey(int choice, bool team_list, std::u16string* key) {
  const AppConstants& c = *gAppConstants;
  switch (choice) {
    case 0:
      *key = c.virtual_key_today;
      return true;
    case 1:
      *key = c.virtual_key_expired;
      return true;
    case 2:
      *key = c.virtual_key_future;
      return true;
    case 3:
      if (!team_list) return false;
      *key = c.virtual_key_assign_me;
      return true;
    case 4:
      *key = c.virtual_key_done;
      return true;
    default:
      return false;
  }
}

}  // namespace zettrapad
