// The show helpers: which window presents a note, in the display mode read
// from "global.ini" at every call ("pro": everything in the main window; any
// other value: desktop note windows), and bringing it on screen.
//
// Helpers that take a ResultCallback always post it to the UI thread; an
// empty one is skipped. Failures without a caller go to the tray balloon.
//
// Thread: UI thread only.
#pragma once

#include <string>

#include "src/core/id_info.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {

// True in main-window mode.
bool IsProMode();

// The program's own notice balloon, for a desktop with no notification
// service: |title| over |text| at the bottom-right corner of the primary
// screen, a pop-up the window manager neither frames nor lists, gone after
// eight seconds or replaced by the next notice.
void ShowOwnBalloon(const std::u16string& title, const std::u16string& text);

void ShowMainWindowOrNotes();
void ToggleMainWindowOrNotes();
void ToggleNoteManageForm();
void ShowStartWindows();
// In main-window mode, the main window at once in its loading state, for an
// account whose data is being made ready; ShowStartWindows fills it.
void ShowStartWindowsWaiting();
// A main window still waiting for data closes (no account was opened).
void CloseWaitingStartWindows();
void ShowAllNoteForms();
void OpenSuperCombinedNoteForm();
void OpenTypeCombinedNoteForm(const std::u16string& kind_key);
void OpenSingleNoteForm(const NoteIdInfoType& note);
void ShowNoteWindow(const NoteIdInfoExType& note, bool activate, const ResultCallback& done);
void OpenNote(const NoteIdInfoExType& note, bool activate, const ResultCallback& done);
void OpenNoteById(const NoteIdInfoType& note, bool activate, const ResultCallback& done);
// A note the user has just made takes the caret in its text, in the window
// that shows it, which comes forward; nothing when no window shows its text.
void PutCaretInNewNote(const NoteIdInfoType& note);
// Opens the note that holds |item| (found by the item's kind key) and selects
// the item there: (false, "获取数据失败") when the item or its note cannot be
// read, (false, "内部错误") for a kind that has no items.
void OpenNoteOfItem(const ItemIdInfoExType& item, const ResultCallback& done);
void ShowCollectionInWindows(const CollectionIdInfoType& collection);
void ShowMainWindowCalendar();
void ShowMainWindowQuadrant();
void RebuildCombinedNoteForms();
void RebuildCombinedNoteFormsForNote(const NoteIdInfoExType& note);
void ShakeNoteFormOfNote(const NoteIdInfoExType& note);
void ShakeNoteFormOfNote(const NoteIdInfoType& note);
void RefreshAllWindows();
void RefreshMainWindowNotes();
void RefreshMainWindowCollectionsAndNotes();
void RefreshMainWindowCalendar();
void RefreshMainWindowQuadrant();
void RefreshTodoStatisticNote();

// The main window: activated when open (filled first when it waits for the
// account's data), else created on the primary monitor.
void ShowMainForm();
// How many UI turns a reopen waits for the combined windows it closed.
inline constexpr int kReopenWaitTurns = 50;

}  // namespace zettrapad
