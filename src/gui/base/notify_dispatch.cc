/*
 * Carries a change of notes, items or to-do lists to the windows that show them, opening combined
 * or single-note windows where one is wanted and absent. In pro mode the main form is told instead
 * and no note window is opened here. Otherwise SortEntries decides which entries are only told,
 * which belong in a combined window and which need their own. Item changes also end in
 * DispatchNotesChanged, through list entries made for the to-do filters.
 */
#include "src/gui/base/notify_dispatch.h"

#include <map>
#include <set>

#include "kit/base/thread_checker.h"
#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/gui/base/main_form_update_base.h"
#include "src/gui/base/note_form_manager.h"
#include "src/gui/base/read_scope.h"
#include "src/gui/base/show_windows.h"
#include "src/gui/base/window_openers.h"
#include "src/module/data/note_data/combined_windows.h"
#include "src/module/data/note_data/note_data.h"
#include "src/runtime/runtime.h"

namespace zettrapad {
namespace {

// The opener is a hook that may be unset; without it there is nothing to refresh.
void RefreshNoteManage() {
  if (GetWindowOpeners().RefreshNoteManageForm) GetWindowOpeners().RefreshNoteManageForm();
}

// The entries the windows only update (A), those that belong in a combined
// window (C), and real notes that need a single-note window (S).
struct SortedEntries {
  std::vector<NoteIdInfoExType> tell;
  std::vector<NoteIdInfoExType> combined;
  // Notes listed here are in combined as well, so one note can concern two windows.
  std::vector<NoteIdInfoType> single;
};

SortedEntries SortEntries(const std::vector<NoteIdInfoExType>& notes) {
  NoteFormManager& manager = NoteFormManager::GetInstance();
  const bool statistic_off =
      IsSettingOff(GlobalConfig::GetInstance().statistic_todo_note_show_onoff);
  SortedEntries sorted;
  for (const NoteIdInfoExType& note : notes) {
    if (IsVirtualTodoListNote(note)) {
      NoteIdInfoExType first;
      // With the statistic setting off, a list entry is only told when the manager finds a to-do
      // list note; in the other cases it counts as combined.
      const bool shown_first = manager.FindTodoVirtualListNote(&first);
      (shown_first && statistic_off ? sorted.tell : sorted.combined).push_back(note);
      continue;
    }
    if (IsTodoInboxNote(note)) {
      sorted.combined.push_back(note);
      continue;
    }
    // Other virtual entries are dropped here: they have no note record to look up.
    if (note.is_virtual) continue;
    NoteDataRecord data;
    // A note whose record can't be read is still reported to the windows, but doesn't ask for a
    // single-note window.
    if (!GetNoteData(note.note, &data)) {
      sorted.tell.push_back(note);
      continue;
    }
    const bool has_single = manager.HasSingleNoteForm(note.note);
    if (IsSettingOn(data.single_show) && IsSettingOn(data.visibility)) {
      sorted.combined.push_back(note);
      // Only a note set to single show and visible gets here, and an existing window is not opened
      // a second time.
      if (!has_single) sorted.single.push_back(note.note);
    } else {
      (has_single ? sorted.tell : sorted.combined).push_back(note);
    }
  }
  return sorted;
}

}  // namespace

void DispatchNotesChanged(const std::vector<NoteIdInfoExType>& notes) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (notes.empty()) return;
  // For a guest one team entry drops the whole batch, personal entries included, so callers should
  // not mix the two.
  if (Runtime::GetInstance().IsGuest()) {
    for (const NoteIdInfoExType& note : notes) {
      if (IsTeamNoteIdInfoEx(note)) return;
    }
  }
  if (IsProMode()) {
    NotifyMainFormNotesChanged(notes);
    RefreshNoteManage();
    return;
  }
  // Lives until the function returns, so it spans the sorting, the notifications and the openings
  // below.
  const WindowReadScope reads;
  NoteFormManager& manager = NoteFormManager::GetInstance();
  SortedEntries sorted = SortEntries(notes);
  manager.ForEachNoteFormNotesChanged(sorted.tell);
  if (!sorted.tell.empty() || !sorted.combined.empty()) {
    std::vector<NoteIdInfoExType> both = sorted.tell;
    both.insert(both.end(), sorted.combined.begin(), sorted.combined.end());
    if (IsSuperCombinedOn()) {
      if (manager.FindCombinedForm()) {
        manager.ForEachNoteFormNotesChanged(both);
      } else {
        // A window opened here is not sent the entries; only one that already exists is notified.
        // The same holds for the windows by kind.
        OpenSuperCombinedNoteForm();
      }
    } else {
      // Grouping by kind opens a missing window once: three changed to-do entries without a to-do
      // window cause one opening, not three.
      std::map<std::u16string, std::vector<NoteIdInfoExType>> groups;
      for (const NoteIdInfoExType& note : both) groups[NoteEntryKind(note)].push_back(note);
      for (const auto& [kind, group] : groups) {
        if (manager.FindTypeCombinedForm(kind)) {
          manager.ForEachNoteFormNotesChanged(group);
        } else {
          OpenTypeCombinedNoteForm(kind);
        }
      }
    }
  }
  for (const NoteIdInfoType& note : sorted.single) OpenSingleNoteForm(note);
  RefreshNoteManage();
}

void DispatchItemContentChanged(const NoteIdInfoExType& note, const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Outside pro mode the item is not passed on; the change is treated as one of its whole note.
  if (!IsProMode()) return DispatchNotesChanged({note});
  if (Runtime::GetInstance().IsGuest() && IsTeamNoteIdInfoEx(note)) return;
  NotifyMainFormItemContentChanged(note, item);
  RefreshNoteManage();
}

void DispatchItemsChanged(const std::vector<ItemIdInfoExType>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (items.empty()) return;
  if (Runtime::GetInstance().IsGuest()) {
    for (const ItemIdInfoExType& item : items) {
      if (item.item.is_team) return;
    }
  }
  if (IsProMode()) {
    NotifyMainFormItemsChanged(items);
  } else {
    NoteFormManager::GetInstance().ForEachNoteForm(
        [&items](NoteFormBase* form) { form->OnItemsChanged(items); });
  }
  // Only to-do items affect the filter lists. The set joins items of one team, so five from the
  // same team refresh its lists once.
  std::set<std::u16string> team_ids;
  bool personal = false;
  for (const ItemIdInfoExType& item : items) {
    if (item.note_type != gAppConstants->note_type_todo) continue;
    if (item.item.is_team) {
      team_ids.insert(item.item.team_id);
    } else {
      personal = true;
    }
  }
  // An empty team id stands for the personal lists.
  if (personal) NotifyTodoVirtualListsChanged(u"");
  for (const std::u16string& team_id : team_ids) NotifyTodoVirtualListsChanged(team_id);
}

void NotifyTodoVirtualListsChanged(const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<std::u16string> keys = {
      gAppConstants->virtual_key_today, gAppConstants->virtual_key_expired,
      gAppConstants->virtual_key_future, gAppConstants->virtual_key_done};
  // A personal change thus gives four entries and a team's five, all sent as one batch.
  if (!team_id.empty()) keys.push_back(gAppConstants->virtual_key_assign_me);
  std::vector<NoteIdInfoExType> lists;
  for (const std::u16string& key : keys) {
    NoteIdInfoExType list;
    list.is_virtual = true;
    list.virtual_note.note_type = gAppConstants->note_type_todo;
    list.virtual_note.virtual_key = key;
    list.virtual_note.is_team = !team_id.empty();
    list.virtual_note.team_id = team_id;
    lists.push_back(list);
  }
  DispatchNotesChanged(lists);
}

}  // namespace zettrapad
