// The entries of the item menus (remind, time-axis and to-do items and their
// lists' blank areas): their icons, which of an entry and its greyed
// "_disabled" twin shows, the priority row, and the value an entry and its
// twin both post to the opener after the click.
//
// A control missing from a layout is skipped (no icons, no visibility, no
// binding) and logged once per layout and name; the rest of the menu builds.
//
// Thread: UI thread.
#pragma once

#include <functional>
#include <string>

#include "kit/ui/menu/menu_wnd.h"
#include "src/core/id_info.h"
#include "src/gui/base/menu_pattern.h"

namespace zettrapad {

using ItemMenuValueChoice = std::function<void(int)>;

// How an entry's icons are named.
struct ItemEntryIcons {
  // "icon_<stem>_default" and "_hover", the twin "icon_<stem>_disabled";
  // with |prefixed| "<stem>default" and "<stem>hover", the twin
  // "<stem>disabled_default" and "<stem>disabled_hover".
  std::u16string stem;
  bool prefixed = false;
  // "icon_how_to" into "control_icon_tip".
  bool tip_on_entry = false;
  bool tip_on_twin = false;
};

inline ItemEntryIcons IconStem(const char16_t* stem, bool tip = false) {
  return {stem, false, tip, tip};
}
inline ItemEntryIcons IconPrefix(const char16_t* prefix) { return {prefix, true, false, false}; }

class ItemMenuEntries {
 public:
  // |multi|, when given, takes the entries' registration: pointing at one
  // closes the open move child menu.
  ItemMenuEntries(ui::CMenuWnd* menu, const std::u16string& layout, const std::u16string& area,
                  int scale, MultiMenuWnd* multi, ItemMenuValueChoice choice);

  // An entry with its twin; |state| decides which shows.
  void Pair(const std::u16string& name, const ItemEntryIcons& icons, EntryState state, int value);
  // An entry without a twin, shown when |shown|.
  void Single(const std::u16string& name, const std::u16string& stem, bool tip, bool shown,
              int value);
  // "bb_move": icons and arrow; the move picker binds it.
  void Move();
  // The four pairs "me_priority_%d_default" / "_selected": tooltips, icons,
  // the level of |key| selected; pair n posts |first_value| + n - 1 with a
  // plain click. A pair with a missing control is skipped whole.
  void Priorities(const std::u16string& key, int first_value);

 private:
  ui::Control* Find(const std::u16string& name);

  ui::CMenuWnd* menu_;
  std::u16string layout_;
  MenuEntries entries_;
  ItemMenuValueChoice choice_;
};

// The verdicts the menus show, silent: an item operation of |kind| on
// |item|, adding an item to |note|, a note operation of |kind|.
bool CanDoOnItem(int kind, const ItemIdInfoExType& item);
bool CanAddItemTo(const NoteIdInfoExType& note);
bool CanDoOnNote(int kind, const NoteIdInfoExType& note);
inline EntryState StateOf(bool allowed) {
  return allowed ? EntryState::kLive : EntryState::kGreyed;
}
NoteIdInfoExType RealNoteOf(const NoteIdInfoType& note);

// Closes |menu| (close code 1); nothing once it is gone.
std::function<void()> ItemMenuCloser(ui::CMenuWnd* menu);

}  // namespace zettrapad
