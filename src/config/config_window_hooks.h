// What the settings objects ask of the windows (and the tray icon) after a
// setting changes.
//
// The settings sit below the window layer, so the window layer registers an
// implementation of this interface at start-up (`SetConfigWindowHooks`). The
// base class answers as if no window were open and does nothing, which is
// also what runs before registration and in programs without windows.
//
// Thread: the UI thread (thread 0) only, for registration and for every call.
#pragma once

#include <string_view>

namespace zettrapad {

class ConfigWindowHooks {
 public:
  virtual ~ConfigWindowHooks() = default;

  // The main window.
  virtual bool IsMainFormOpen() { return false; }
  // True when the main window is open and shows its note list (not the
  // calendar or the quadrant view).
  virtual bool IsMainFormNoteListShown() { return false; }
  virtual void ReloadMainFormNoteList() {}
  virtual void ReloadMainFormCurrentNote() {}
  // Moves the focus to the title label, which ends an edit in progress.
  virtual void FocusMainFormTitleLabel() {}
  virtual void CloseMainForm() {}

  // Every open note window reloads what it shows.
  virtual void ForEachNoteFormRefresh() {}
  // The first windows of the current working mode.
  virtual void ShowStartWindows() {}
  // Note windows follow the to-do statistics switch (note-window mode only).
  virtual void RefreshTodoStatisticNoteWindows() {}
  // The main window's note list or the note windows repaint, for example with
  // a new transparency.
  virtual void RefreshMainWindowNotes() {}
  // A balloon on the tray icon; nothing while the tray icon is not added.
  virtual void ShowTrayBalloon(std::u16string_view /*text*/) {}

  // True when |name| is a key of the built-in theme table. The base knows the
  // names of the built-in themes.
  virtual bool IsBuiltInTheme(std::u16string_view name);
};

// Installs |hooks| (not owned; it must outlive its registration). nullptr
// restores the base that does nothing.
void SetConfigWindowHooks(ConfigWindowHooks* hooks);
ConfigWindowHooks& GetConfigWindowHooks();

}  // namespace zettrapad
