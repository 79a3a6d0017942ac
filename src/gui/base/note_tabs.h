// The pure parts of a combined note window's tabs: the tab widths by the
// "tab_char_nums" setting, the kind names of the title, the filter a
// statistic to-do list keeps across a reload, and the user data of a tab.
//
// Thread: any; no state.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/ui/core/user_data.h"
#include "src/core/id_info.h"

namespace ui {
class Box;
}  // namespace ui

namespace zettrapad {

// The user data of a tab: the note or list it stands for. A tab without it
// is a spare one and every tab handler ignores it.
class NoteTabBindData : public ui::UserDataBase {
 public:
  explicit NoteTabBindData(const NoteIdInfoExType& note) : note(note) {}
  NoteIdInfoExType note;
  // The tab's marks, name and colours, for when its controls are made.
  std::function<void(ui::Box*)> pending_fill;
};

// The width of a selected or unselected tab at |scale_percent|; 0 (the
// automatic width) for a setting that is not a number from 2 to 10.
int GetTabWidthFor(const std::u16string& char_nums, int scale_percent, bool selected);

// What a tab shows of |name|: its first |char_nums| Chinese characters (two
// letters or digits for one), less one for each of the |beside| marks and
// buttons the tab shows beside the name; the tab's width holds that many
// whole, where the name cut to the width lost one more to an ellipsis. All
// of it for a setting that is not a number from 2 to 10. The tab's tip keeps
// the whole name.
std::u16string GetTabNameFor(const std::u16string& name, const std::u16string& char_nums,
                             int beside = 0);

// The title-bar name of a note kind key; empty for an unknown kind.
std::u16string GetNoteKindTitle(const std::u16string& kind);

// When |shown| begins with a virtual to-do list, every such list of the same
// kind in |collected| takes over its filter key; "assign_me" only a team's.
void KeepStatisticListKey(const std::vector<NoteIdInfoExType>& shown,
                          std::vector<NoteIdInfoExType>* collected);

// The filter key of a choice in the statistic list's menu (0 today, 1
// yesterday, 2 future, 3 assigned to me, 4 done); false for another choice
// and for "assigned to me" on a personal list.
bool GetStatisticChoiceKey(int choice, bool team_list, std::u16string* key);

}  // namespace zettrapad
