// What the data layer asks of the windows after a change: tell the open
// windows which notes or items changed, open or shake a note's window, rebuild
// the note windows, show a tray balloon.
//
// The data layer sits below the window layer, so the window layer registers
// an implementation at start-up (`SetDataWindowHooks`). The base does nothing,
// which is also what runs before registration and in programs without windows.
//
// Thread: the UI thread (thread 0) only, for registration and for every call.
#pragma once

#include <string_view>
#include <vector>

#include "src/core/id_info.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {

class DataWindowHooks {
 public:
  virtual ~DataWindowHooks() = default;

  // The main window and the windows of these notes or lists refresh.
  virtual void DispatchNotesChanged(const std::vector<NoteIdInfoExType>& /*notes*/) {}
  // The rows of these items refresh wherever they are shown.
  virtual void DispatchItemsChanged(const std::vector<ItemIdInfoExType>& /*items*/) {}
  // Only the text of |item| of |note| changed, not its place, state or
  // group: a window showing its row may refill that row alone. The base
  // tells it as a change of the note.
  virtual void DispatchItemContentChanged(const NoteIdInfoExType& note,
                                          const ItemIdInfoExType& /*item*/) {
    DispatchNotesChanged({note});
  }
  // Shows the note's window; a hidden note is first made visible. |reveal|
  // brings a window hidden at a screen edge back into full view.
  virtual void OpenNoteById(const NoteIdInfoType& /*note*/, bool /*reveal*/) {}
  // The note's open window plays its attention animation.
  virtual void RequestNoteWindowShake(const NoteIdInfoType& /*note*/) {}
  // After the super-combined window was switched on or off.
  virtual void RebuildAllNoteWindows() {}
  virtual void RebuildNoteWindowsOfNote(const NoteIdInfoExType& /*note*/) {}
  // A balloon on the tray icon; nothing while the tray icon is not added.
  virtual void ShowTrayBalloon(std::u16string_view /*text*/) {}

  // Account and team changes. Every window redraws what it shows.
  virtual void RefreshAllWindows() {}
  // All windows refresh, and the account shown in the main window's header
  // and in an open settings window; no window is opened.
  virtual void ShowSettingForm() {}
  // The collection trees select |collection|.
  virtual void SelectCollectionInWindows(const CollectionIdInfoType& /*collection*/) {}
};

// Installs |hooks| (not owned; it must outlive its registration). nullptr
// restores the base that does nothing.
void SetDataWindowHooks(DataWindowHooks* hooks);
DataWindowHooks& GetDataWindowHooks();

// Each note as a real note (not a virtual list) to DispatchNotesChanged.
void NotifyNotesChanged(const std::vector<NoteIdInfoType>& notes);
void NotifyNoteChanged(const NoteIdInfoType& note);
void NotifyNoteExChanged(const NoteIdInfoExType& note);
void NotifyItemsChanged(const std::vector<ItemIdInfoExType>& items);
// One item of a time-axis note.
void NotifyTimeAxisItemChanged(const ItemIdInfoType& item);

// A callback that, on success, refreshes every window first, then posts the
// result unchanged to |callback| on thread 0.
ResultCallback MakeRefreshWindowsAndForwardResult(ResultCallback callback);

}  // namespace zettrapad
