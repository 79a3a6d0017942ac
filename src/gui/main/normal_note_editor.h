// The normal-note box of the main window's note panel ("vbox_normal_note"):
// the note's name button, its creation time, a character counter with the
// maximum, the draft button, the content editor "re_content" and its
// formatting toolbar, which takes the tail bar's place while the editor has
// the focus.
//
// The content is edited in place and saved when the editor loses the focus,
// and only when it changed; the save is posted with copies of the note and
// the content, so a note selected right after the focus left does not take
// the text. While the user types, the content also goes to the edit journal
// (note_edit_journal.h), which a later show of the note puts back. Stored
// content that cannot be read is shown empty and read-only, and never
// written from here.
//
// The editor is in one of three states: resting (no focus), editing (focus,
// toolbar shown, saved on leaving) and found (focused by a find: read-only
// until it loses the focus once).
//
// Every operation finds the main window itself and does nothing without it
// or without the controls it needs. Thread: UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "src/core/id_info.h"
#include "src/gui/base/edit_session.h"
#include "src/gui/base/note_edit_journal.h"
#include "src/gui/base/theme/note_color_schemes.h"

namespace ui {
class RichEdit;
}

namespace zettrapad {

class MainForm;
struct NoteViewStateInfo;

// What the editor keeps per main window.
struct NormalNoteEditorState {
  enum class Focus { kResting, kEditing, kFound };
  Focus focus = Focus::kResting;
  // The next focus gain finds (after FindNextInContent) rather than edits.
  bool find_pending = false;
  int max_text_count = 0;
  // Stored content that did not parse: shown read-only, never saved over.
  bool unreadable = false;
  // The loaded content is not the stored one (a journal put back).
  bool force_save = false;
  // The look the text was last put into the editor with: its colours are
  // read back with it, whatever look the note has by then.
  NoteThemeInfo filled_look;
  // The edit of the text: |edit_timing| holds its version and decides when it
  // is journalled and saved; |edit_saver| saves it and keeps its one backup.
  EditSession edit_timing;
  NoteEditSaver edit_saver;
  // The note the editor holds (what its text is saved to) and its journal key.
  bool holds_note = false;
  NoteIdInfoType shown_note;
  std::u16string shown_key;
  // This edit session passed the checks of an edit (which read the note's
  // row) once: its later keys are not checked again.
  bool edit_allowed = false;
};

// The maximum number of characters (line feeds not counted) of a normal
// note made at |create_at_micros| whose text has |text_length| of them.
int PickNormalNoteMaxTextCount(int64_t create_at_micros, int text_length);

void InitNormalNoteEditor();
void ShowNormalNote(const NoteRefInfoType& current);
void ApplyNormalNoteTheme(const NoteRefInfoType& current, const NoteThemeInfo& theme);
// False while the box has no width yet.
bool FitNoteNameButton();
bool GetNormalNoteViewState(NoteViewStateInfo* state);
// Selects the match of |text| (case ignored) at or after |start| and gives
// where the next match starts (wrapping; -1 for none).
bool FindNextInContent(const std::u16string& text, int start, int* found, int* next);
void SetFontColorSwatch(const std::u16string& color);
void SetHighlightColorSwatch(const std::u16string& color);
// "re_content" while it has the focus, else null.
ui::RichEdit* GetFocusedContentEdit();
void UpdateTextCount();
void UpdateMaxTextCount();
void UpdateUndoRedoButtons();
void ShowEditToolbar(bool show);

// Registers the "normal_note" kind panel of the main window and the
// editor's initialiser.
void InstallNormalNoteEditor();

}  // namespace zettrapad
