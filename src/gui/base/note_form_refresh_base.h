// NoteFormRefreshBase: how a desktop note window follows data changes.
//
// The change dispatch tells every open note window what changed; the
// non-virtual methods here decide whether the change concerns the window and
// refresh it: reload its note list and tabs, the shown note and its data,
// switch it to another collection, or close it. The window's own work is
// reached through the hooks below. While the user is editing, the window
// takes in what came down where no keys of its own are
// (TakeDownloadWhileEditing) and the rest of the refresh is put off by 500 ms
// at a time; while one is put off, further refreshes are dropped, so at most
// one retry is outstanding.
//
// What the data layer answers goes through protected seams with the data
// layer's answers by default, so that tests can give their own.
//
// Thread: UI thread only. The retry is bound weakly to this object.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/base/callback.h"
#include "src/core/id_info.h"
#include "src/module/data/note_data/combined_windows.h"

namespace zettrapad {

// What a window's own list of notes holds, as CollectNotes is asked for it:
// the visible notes only, and not those shown in a window of their own.
inline constexpr bool kVisibleNotesOnly = true;
inline constexpr bool kWithoutSingleShown = false;

class NoteFormRefreshBase {
 public:
  NoteFormRefreshBase() = default;
  virtual ~NoteFormRefreshBase() = default;

  // Hooks, answered by the window.
  virtual NoteWindowKey GetWindowKey() = 0;
  virtual CollectionIdInfoType GetCurrentCollection() = 0;
  virtual void SetCurrentCollection(const CollectionIdInfoType& collection) = 0;
  // "all" for the super-combined window, else the type key of its kind.
  virtual std::u16string GetNoteTypeText() = 0;
  virtual void LoadCollection(const CollectionIdInfoType& collection,
                              const std::u16string& note_type_text) = 0;
  virtual void ShowCollectionName(const CollectionIdInfoType& collection) = 0;
  virtual NoteRefInfoType GetCurrentNoteSelection() = 0;
  virtual void CollectNotes(std::vector<NoteIdInfoExType>* out, bool visible_only,
                            bool with_single) = 0;
  virtual bool ContainsItem(const ItemIdInfoExType& item) = 0;
  virtual const std::vector<NoteIdInfoExType>& GetNotes() const = 0;
  virtual void SetNotes(const std::vector<NoteIdInfoExType>& notes) = 0;
  virtual void RebuildTabs() = 0;
  virtual void ReloadShownNote() = 0;
  virtual void ReloadCurrentNoteData() = 0;
  virtual bool IsUserEditing() = 0;
  // While the user is editing, what came down is taken into an editor that
  // holds no keys of its own and into the rows beside the one edited,
  // without moving the focus; the rest of the refresh waits for the editing
  // to end.
  virtual void TakeDownloadWhileEditing() {}
  virtual void FocusTitleLabel() = 0;
  virtual void RequestClose() = 0;

  void OnCollectionShown(const CollectionIdInfoType& collection);
  void OnDisplaySettingsChanged();
  void OnCombineModeChanged();
  void OnNotesChanged(const std::vector<NoteIdInfoExType>& notes);
  void OnItemsChanged(const std::vector<ItemIdInfoExType>& items);
  void Refresh();

  // Set while a refresh waits for the user to stop editing.
  bool refresh_pending = false;

 protected:
  // The data layer's answers.
  virtual bool IsProMode();
  virtual int64_t CountNotesOfKind(const std::u16string& kind_key);
  virtual bool IsCollectionValid(const CollectionIdInfoType& collection);
  // A note's on/off fields and the collection of its folder.
  struct NoteShowState {
    bool visible = false;
    bool single_show = false;
    CollectionIdInfoType collection;
  };
  virtual bool ReadNoteShowState(const NoteIdInfoType& note, NoteShowState* out);
  virtual bool ReadSuperCombinedOn();
  virtual bool ReadItemNote(const ItemIdInfoExType& item, NoteIdInfoExType* note);
  // Runs |retry| on the UI thread after |delay_ms|.
  virtual void PostRetry(std::function<void()> retry, int delay_ms);

 private:
  bool RefreshCombined();
  bool RefreshSingle();
  bool Postpone();
  void RetryRefresh(const NoteRefInfoType& selection);
  void Close();
  // A kind's window whose kind has no notes left (to-do windows stay).
  bool KindRunEmpty(const NoteWindowKey& key);
  bool IsWindowOfKind(const NoteWindowKey& key, const NoteIdInfoExType& note) const;

  nbase::SupportWeakCallback retry_owner_;
};

// Both empty, both the same virtual list, or both the same note.
bool IsSameNoteSelection(const NoteRefInfoType& a, const NoteRefInfoType& b);

}  // namespace zettrapad
