/*
 * Turns each change notice into nothing, a refresh, a switch of collection or a close. The
 * handlers first test whether the change touches this window, and most then go through Refresh,
 * which takes the combined or the single path by the window key. Both paths settle whether the
 * window may stay and which collection it shows before they ask about editing, and reload last. A
 * path that returns false has posted a retry, and refresh_pending then holds back other refreshes
 * until RetryRefresh clears it.
 */
#include "src/gui/base/note_form_refresh_base.h"

#include <set>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/module/data/note_data/item_identity.h"
#include "src/module/data/note_data/note_data.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

constexpr int kRetryDelayMs = 500;

// Real notes before virtual lists; each by its own order.
struct NoteEntryLess {
  // The flag is compared first, so two entries of different sorts never have their ids compared.
  // The std::set in OnNotesChanged relies on this being a consistent order that agrees with
  // SameEntry.
  bool operator()(const NoteIdInfoExType& a, const NoteIdInfoExType& b) const {
    if (a.is_virtual != b.is_virtual) return !a.is_virtual;
    return a.is_virtual ? VirtualNoteIdLess(a.virtual_note, b.virtual_note)
                        : NoteIdInfoTypeLess(a.note, b.note);
  }
};

bool SameEntry(const NoteIdInfoExType& a, const NoteIdInfoExType& b) {
  if (a.is_virtual != b.is_virtual) return false;
  return a.is_virtual ? IsSameVirtualNoteId(a.virtual_note, b.virtual_note)
                      : IsSameNoteId(a.note, b.note);
}

std::u16string EntryKind(const NoteIdInfoExType& note) {
  return note.is_virtual ? note.virtual_note.note_type : note.note.note_type;
}

bool IsCombined(const NoteWindowKey& key) { return key.is_super_combined || key.is_type_combined; }

}  // namespace

bool IsSameNoteSelection(const NoteRefInfoType& a, const NoteRefInfoType& b) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // When either side is empty, note_ex is not looked at.
  if (a.is_none || b.is_none) return a.is_none && b.is_none;
  return SameEntry(a.note_ex, b.note_ex);
}

bool NoteFormRefreshBase::IsProMode() {
  return GlobalConfig::GetInstance().note_form_mode == u"pro";
}

int64_t NoteFormRefreshBase::CountNotesOfKind(const std::u16string& kind_key) {
  return CountCombinedWindowNotesOfType(GetNoteKindTypeKey(kind_key),
                                        !Runtime::GetInstance().IsGuest());
}

bool NoteFormRefreshBase::IsCollectionValid(const CollectionIdInfoType& collection) {
  CollectionIdInfoType normalized = collection;
  // Normalizing works on a copy. An id that normalizing would change is as invalid as one it
  // rejects, so callers move the window to another collection instead of keeping it.
  return NormalizeCollectionId(&normalized) && IsSameCollectionId(normalized, collection);
}

bool NoteFormRefreshBase::ReadNoteShowState(const NoteIdInfoType& note, NoteShowState* out) {
  NoteDataRecord record;
  FolderIdInfoType folder;
  // On failure |out| is left untouched, so callers must test the result before they use the
  // fields.
  if (!GetNoteDataAndFolder(note, &record, &folder)) return false;
  const std::u16string& on = gAppConstants->setting_on;
  // Any value other than the "on" setting counts as off.
  out->visible = record.visibility == on;
  out->single_show = record.single_show == on;
  FolderIdToCollectionId(folder, &out->collection);
  return true;
}

bool NoteFormRefreshBase::ReadSuperCombinedOn() { return IsSuperCombinedOn(); }

bool NoteFormRefreshBase::ReadItemNote(const ItemIdInfoExType& item, NoteIdInfoExType* note) {
  return GetItemNoteIdInfoEx(item, note);
}

void NoteFormRefreshBase::PostRetry(std::function<void()> retry, int delay_ms) {
  nbase::PostDelayedTaskToThread(kUiThreadNumber, std::move(retry),
                                 nbase::TimeDelta::FromMilliseconds(delay_ms));
}

void NoteFormRefreshBase::Close() {
  FocusTitleLabel();
  RequestClose();
}

// A super-combined window never runs empty by this test, and the notes are counted only when the
// key can matter.
bool NoteFormRefreshBase::KindRunEmpty(const NoteWindowKey& key) {
  if (!key.is_type_combined || key.note_type == gAppConstants->note_type_todo) return false;
  return CountNotesOfKind(key.note_type) == 0;
}

bool NoteFormRefreshBase::IsWindowOfKind(const NoteWindowKey& key,
                                         const NoteIdInfoExType& note) const {
  // Only a window bound to one kind filters; any other accepts every kind.
  return !key.is_type_combined || EntryKind(note) == key.note_type;
}

void NoteFormRefreshBase::Refresh() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (refresh_pending) return;
  const bool done = IsCombined(GetWindowKey()) ? RefreshCombined() : RefreshSingle();
  // Set only after the path has run. The flag is true exactly when that path ended in Postpone.
  refresh_pending = !done;
}

bool NoteFormRefreshBase::Postpone() {
  // The selection is taken now and travels with the task, so that the retry can tell whether the
  // user has since gone to another note.
  const NoteRefInfoType selection = GetCurrentNoteSelection();
  PostRetry(retry_owner_.ToWeakCallback([this, selection] { RetryRefresh(selection); }),
            kRetryDelayMs);
  // False travels back through the refresh path to Refresh, which then marks the refresh as
  // pending. If editing ends 1.2 s after the first attempt, the retries at about 0.5 s and 1.0 s
  // postpone again and the one at 1.5 s reloads.
  return false;
}

void NoteFormRefreshBase::RetryRefresh(const NoteRefInfoType& selection) {
  // Must come before Refresh, which returns at once while the flag is set. It is also cleared when
  // the selection has changed: that retry is dropped, but later changes get through again.
  refresh_pending = false;
  if (IsSameNoteSelection(GetCurrentNoteSelection(), selection)) Refresh();
}

bool NoteFormRefreshBase::RefreshCombined() {
  const NoteWindowKey key = GetWindowKey();
  if (IsProMode() || KindRunEmpty(key)) {
    Close();
    return true;
  }
  const CollectionIdInfoType collection = GetCurrentCollection();
  // Falls back to the collection of all notes. This counts as done even during editing, since
  // loading replaces what the window shows.
  if (!IsCollectionValid(collection)) {
    CollectionIdInfoType all;
    MakeAllNotesCollectionId(&all);
    FocusTitleLabel();
    LoadCollection(all, key.is_super_combined ? u"all" : GetNoteTypeText());
    return true;
  }
  std::vector<NoteIdInfoExType> notes;
  // A note that was hidden or given a window of its own is missing from this list, which is how
  // the test below notices that the shown note has to go.
  CollectNotes(&notes, kVisibleNotesOnly, kWithoutSingleShown);
  const NoteRefInfoType selection = GetCurrentNoteSelection();
  bool still_listed = false;
  if (!selection.is_none) {
    for (const NoteIdInfoExType& note : notes) {
      if (SameEntry(note, selection.note_ex)) {
        still_listed = true;
        break;
      }
    }
  }
  // An empty selection ends here too, because still_listed stays false. Editing is not asked
  // about, as the selected note is no longer part of the list.
  if (!still_listed) {
    FocusTitleLabel();
    LoadCollection(collection, GetNoteTypeText());
    return true;
  }
  // Stands before SetNotes so that the list and tabs do not change under the user. The notes
  // gathered above are dropped and gathered again by the retry.
  if (IsUserEditing()) {
    TakeDownloadWhileEditing();
    return Postpone();
  }
  SetNotes(notes);
  RebuildTabs();
  ReloadShownNote();
  ReloadCurrentNoteData();
  return true;
}

bool NoteFormRefreshBase::RefreshSingle() {
  const NoteRefInfoType selection = GetCurrentNoteSelection();
  // No stored note to follow, so this counts as done and leaves nothing pending.
  if (selection.is_none || selection.note_ex.is_virtual) return true;
  NoteShowState shown;
  // The order matters: the fields of |shown| mean something only after the read has succeeded. A
  // note that cannot be read closes the window.
  if (IsProMode() || !ReadNoteShowState(selection.note_ex.note, &shown) || !shown.visible ||
      !shown.single_show || !IsCollectionValid(shown.collection)) {
    Close();
    return true;
  }
  // The note's folder now belongs to another collection. This precedes the editing test, so the
  // name shown is right even while the reload waits.
  if (!IsSameCollectionId(shown.collection, GetCurrentCollection())) {
    SetCurrentCollection(shown.collection);
    ShowCollectionName(GetCurrentCollection());
  }
  if (IsUserEditing()) {
    TakeDownloadWhileEditing();
    return Postpone();
  }
  RebuildTabs();
  ReloadShownNote();
  ReloadCurrentNoteData();
  return true;
}

void NoteFormRefreshBase::OnCollectionShown(const CollectionIdInfoType& collection) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const NoteWindowKey key = GetWindowKey();
  if (!IsCombined(key) || !IsCollectionValid(collection)) return;
  LoadCollection(collection, key.is_super_combined ? u"all" : GetNoteTypeText());
  // The name comes from the collection the window reports after loading, not from the argument.
  ShowCollectionName(GetCurrentCollection());
  Refresh();
}

void NoteFormRefreshBase::OnDisplaySettingsChanged() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const NoteWindowKey key = GetWindowKey();
  if (IsCombined(key)) {
    if (IsCollectionValid(GetCurrentCollection())) {
      ShowCollectionName(GetCurrentCollection());
      Refresh();
      return;
    }
    // Asked before the fallback below; otherwise a window whose kind has no notes would load all
    // notes instead of closing.
    if (KindRunEmpty(key)) {
      Close();
      return;
    }
    CollectionIdInfoType all;
    MakeAllNotesCollectionId(&all);
    LoadCollection(all, key.is_super_combined ? u"all" : GetNoteTypeText());
    return;
  }
  const NoteRefInfoType selection = GetCurrentNoteSelection();
  if (!selection.is_none && selection.note_ex.is_virtual) return;
  NoteShowState shown;
  // An empty selection closes the window here, while RefreshSingle leaves it open.
  if (selection.is_none || !ReadNoteShowState(selection.note_ex.note, &shown) || !shown.visible ||
      !shown.single_show || !IsCollectionValid(shown.collection)) {
    Close();
    return;
  }
  if (!IsSameCollectionId(shown.collection, GetCurrentCollection())) {
    SetCurrentCollection(shown.collection);
    ShowCollectionName(GetCurrentCollection());
  }
}

void NoteFormRefreshBase::OnCombineModeChanged() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const NoteWindowKey key = GetWindowKey();
  if (!IsCombined(key)) return;
  const bool on = ReadSuperCombinedOn();
  // Each sort of combined window belongs to one state of the setting: kind windows to off, the
  // super-combined window to on.
  if ((key.is_type_combined && on) || (key.is_super_combined && !on)) Close();
}

void NoteFormRefreshBase::OnNotesChanged(const std::vector<NoteIdInfoExType>& notes) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const NoteWindowKey key = GetWindowKey();
  bool concerned = false;
  if (IsCombined(key)) {
    if (!IsCollectionValid(GetCurrentCollection())) return;
    if (KindRunEmpty(key)) {
      Close();
      return;
    }
    // Joins the notes shown now with those that belong here now. A note just hidden is only in the
    // first set and a note just added only in the second, and both must cause a refresh.
    std::set<NoteIdInfoExType, NoteEntryLess> known(GetNotes().begin(), GetNotes().end());
    std::vector<NoteIdInfoExType> fresh;
    CollectNotes(&fresh, kVisibleNotesOnly, kWithoutSingleShown);
    known.insert(fresh.begin(), fresh.end());
    for (const NoteIdInfoExType& note : notes) {
      if (IsWindowOfKind(key, note) && known.count(note)) {
        concerned = true;
        break;
      }
    }
  } else {
    const NoteRefInfoType selection = GetCurrentNoteSelection();
    if (selection.is_none) return;
    for (const NoteIdInfoExType& note : notes) {
      if (SameEntry(note, selection.note_ex)) {
        concerned = true;
        break;
      }
    }
  }
  if (concerned) Refresh();
}

void NoteFormRefreshBase::OnItemsChanged(const std::vector<ItemIdInfoExType>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const NoteRefInfoType selection = GetCurrentNoteSelection();
  if (selection.is_none) return;
  const std::u16string kind = EntryKind(selection.note_ex);
  if (selection.note_ex.is_virtual) {
    for (const ItemIdInfoExType& item : items) {
      // A virtual list has no owner note to compare with, so one item of its kind is enough.
      if (item.note_type == kind) return Refresh();
    }
    return;
  }
  std::vector<ItemIdInfoExType> gone;
  for (const ItemIdInfoExType& item : items) {
    if (item.note_type != kind) continue;
    NoteIdInfoExType owner;
    if (!ReadItemNote(item, &owner)) {
      // The owner cannot be read, for instance after a deletion. Such items wait until the
      // readable ones have been tried, and then the window is asked whether it still holds them.
      gone.push_back(item);
    } else if (SameEntry(owner, selection.note_ex)) {
      return Refresh();
    }
  }
  for (const ItemIdInfoExType& item : gone) {
    if (ContainsItem(item)) return Refresh();
  }
}

}  // namespace zettrapad
