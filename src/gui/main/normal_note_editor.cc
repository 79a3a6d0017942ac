/*
 * Runs the main window's rich text editor for normal notes: it fills the editor, checks keys, and
 * journals and saves what is typed. The functions share one NormalNoteEditorState held by the
 * form, whose focus value (resting, editing or found) decides how an event is treated.
 * ShowNormalNote fills the editor and starts an edit session with the stored content. Gaining the
 * focus begins editing, typing drives the session's timing, and a pause or the loss of focus saves
 * the text if it differs from the session's version. InstallNormalNoteEditor connects all this to
 * the window, and InitNormalNoteEditor binds the control events.
 */
#include "src/gui/main/normal_note_editor.h"

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/richedit/rich_edit_defs.h"
#include "kit/ui/window/monitor.h"
#include "src/core/app_constants.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/note_edit_journal.h"
#include "src/gui/base/note_form_base.h"
#include "src/gui/base/note_text_color.h"
#include "src/gui/base/row_behaviours.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/main/main_form.h"
#include "src/gui/main/main_form_privacy.h"
#include "src/gui/main/note_bars.h"
#include "src/module/data/normal_note_data/normal_note_data.h"
#include "src/module/data/normal_note_data/set_normal_note_data.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/module/decision/decision_manager_for_misc.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/time/time_format.h"
#include "src/utils/note_content.h"
#include "src/utils/rich/note_font.h"
#include "src/utils/rich/rich_content_reader.h"
#include "src/utils/rich/rich_content_writer.h"

namespace zettrapad {
namespace {

using Focus = NormalNoteEditorState::Focus;

// Width kept free beside the name button, in units before scaling: a panel 900 wide at 150 percent
// is 600 units, so the button gets 500.
constexpr int kNameButtonSpare = 100;
// How far above its toolbar button a menu's anchor point lies.
constexpr int kMenuLift = 2;

// Characters that never count against the limit: Ctrl+A, Ctrl+C, Backspace,
// Enter, Ctrl+V, Ctrl+X, Ctrl+Y, Ctrl+Z.
bool IsControlCharacter(char16_t c) {
  return c == 1 || c == 3 || c == 8 || c == 13 || c == 22 || c == 24 || c == 25 || c == 26;
}

void WriteJournal(MainForm* form);
void SaveAtPause(MainForm* form);

// Creates the state at first use, so callers need no null check. The journal and pause steps are
// set in the same breath, so the timing has them before any typing is reported.
// InitNormalNoteEditor replaces the object: a reference from here must not be kept across that
// call.
NormalNoteEditorState& State(MainForm* form) {
  if (!form->normal_note_editor) {
    form->normal_note_editor = std::make_shared<NormalNoteEditorState>();
    // The state may outlive the window (a save posted at its close).
    form->normal_note_editor->edit_timing.SetSteps(
        {.journal = form->ToWeakCallback([form] { WriteJournal(form); }),
         .save_at_pause = form->ToWeakCallback([form] { SaveAtPause(form); })});
  }
  return *form->normal_note_editor;
}

using gui_shortcuts::SubBox;

ui::Box* NormalBox(MainForm* form) {
  return dynamic_cast<ui::Box*>(form->FindControl(u"vbox_normal_note"));
}

ui::RichEdit* Content(MainForm* form) {
  return dynamic_cast<ui::RichEdit*>(form->FindSubControlByName(NormalBox(form), u"re_content"));
}

ui::Box* Toolbar(MainForm* form) { return SubBox(NormalBox(form), u"hbox_normal_note_toolbar"); }

// False when no note is current, when the note is virtual and when it is of another kind. The
// event handlers ask this first, because the editor's controls exist whichever note is shown.
bool ShowsNormalNote(MainForm* form) {
  const NoteRefInfoType ref = form->GetCurrentNoteRef();
  return !ref.is_none && !ref.note_ex.is_virtual && IsNormalNoteKind(ref.note_ex);
}

// A null parent or a missing label is ignored, so callers can pass lookups on unchecked.
void SetLabel(ui::Box* parent, const char16_t* name, const std::u16string& text) {
  if (auto* label = dynamic_cast<ui::Label*>(parent ? parent->FindSubControl(name) : nullptr)) {
    label->SetText(text);
  }
}

// The look the content is read and written with. The main window is never
// transparent, whatever the note windows are.
NoteThemeInput ContentLook(const NoteAppearanceInfo& theme) {
  // Assigning through the base reference copies the appearance fields alone; the rest of the
  // window state keeps its defaults.
  NoteWindowState state;
  static_cast<NoteAppearanceInfo&>(state) = theme;
  state.transparent = u"off";
  return ToThemeInput(state);
}

using gui_shortcuts::AccountNoteFont;

using gui_shortcuts::ImageFolder;

// Replaces the editor's whole content. BuildContentJsonFromEdit is its counterpart and must use
// the same 96 dpi, scale and default colour choice; if one side changes alone, an untouched text
// would read back different and count as an edit.
void LoadContent(MainForm* form, ui::RichEdit* content, const std::u16string& json,
                 const NoteAppearanceInfo& theme) {
  bool light = false;
  bool compare = false;
  std::u16string color = u"#000000";
  PickNoteDefaultTextColor(form->GetScalePercent(), ContentLook(theme), &light, &compare, &color);
  auto failed =
      form->ToWeakCallback([form](const std::u16string&) { form->ShowTip(u"解析图片失败"); });
  StyledContentJsonToRichEdit(content, json, light, compare, color, 96, form->GetScalePercent(),
                              AccountNoteFont(), ImageFolder(), failed);
  // The view starts at the top after a fill; a caller that wants another scroll position sets it
  // afterwards.
  content->HomeUp();
  // Without this, Ctrl+Z could undo the fill itself and bring back the text shown before.
  content->SendMessage(EM_EMPTYUNDOBUFFER);
  // Remembered for reading the text back: the note's theme may have changed by then, but the
  // colours in the editor are still those of this look.
  State(form).filled_look = theme;
}

// The editor's text, its colours read with the look it was filled with.
std::u16string BuildContentJsonFromEdit(MainForm* form, ui::RichEdit* content) {
  // The starting colour is the same black that LoadContent begins with; PickNoteDefaultTextColor
  // may replace it according to the look.
  StyledContentOptions options;
  options.dpi_y = 96;
  options.zoom = form->GetScalePercent();
  options.default_color = u"#000000";
  PickNoteDefaultTextColor(form->GetScalePercent(), ContentLook(State(form).filled_look),
                           &options.light_text, &options.theme_color, &options.default_color);
  std::u16string out;
  RichEditToStyledContentJson(content, options, &out);
  return out;
}

// Stored under the note the editor holds, which during a switch may differ from the one already
// selected.
void SaveScrollPosition(MainForm* form, ui::RichEdit* content) {
  const NormalNoteEditorState& state = State(form);
  if (state.holds_note) SetNormalNoteVscrollPos(state.shown_note, content->GetScrollPosY());
}

// The text-length rule for one more character.
// The checks of an edit read the note's row: a session that passed them
// keeps that verdict until it ends. A refusal is asked again, with its
// message, at the next key.
bool MayEdit(MainForm* form) {
  NormalNoteEditorState& state = State(form);
  if (state.focus == Focus::kEditing && state.edit_allowed) return true;
  const bool allowed = form->CanEditContent();
  // The verdict is kept only while editing. OnFocusGained, OnLeaveEditing and ShowNormalNote clear
  // it, so a new session or another note is checked afresh.
  state.edit_allowed = allowed && state.focus == Focus::kEditing;
  return allowed;
}

bool CheckTextRoom(MainForm* form, ui::RichEdit* content) {
  const int limit = State(form).max_text_count;
  // Counts the character about to be typed: with a limit of 1000, a text of 999 passes (1000 <=
  // 1000) and one of 1000 is refused with the tip.
  if (GetRichEditTextLength(content) + 1 <= limit) return true;
  form->ShowTip(u"普通便签中的内容不能超过" + nbase::Utf8ToWide(std::to_string(limit)) +
                u"字符，请删除多余的字符");
  return false;
}

// Writes the journal first, then tells the timing that this text is being saved, and posts the
// save itself to the UI thread. The answer travels back through two callbacks: one for the edit
// session and one for the window.
void SaveContent(MainForm* form, const NoteIdInfoType& note, const std::u16string& json) {
  // The journal holds the text being saved until the save is done: a journal
  // written before the last keys, left by a quit before the answer, would
  // otherwise be replayed over this newer text.
  WriteNoteEditJournal(note, json);
  // The returned answer must be called with the save's result. The step handed over drops this
  // note's journal, which is why it captures the note by value and needs no window.
  const EditSession::Answer answer =
      State(form).edit_timing.Saving(json, [note] { DropNoteEditJournal(note); });
  auto shown = form->ToWeakCallback([form, note](bool ok, const std::u16string& message) {
    if (!ok) {
      form->ShowTip(message);
      return;
    }
    // The flag is cleared only when the editor has been left and still holds the same note. With
    // the caret in the text, or with another note shown, the flag may stand for something this
    // save did not contain.
    NormalNoteEditorState& state = State(form);
    if (state.focus != Focus::kEditing && state.holds_note &&
        IsSameNoteId(state.shown_note, note)) {
      state.force_save = false;
    }
  });
  // The session's answer runs first and does not depend on the window; the second call is a weak
  // callback and does nothing once the window is gone.
  auto done = [answer, shown](bool ok, const std::u16string& message) {
    answer(ok);
    shown(ok, message);
  };
  // Copies: a note selected right after the focus left keeps its own text;
  // the state is held so that a window closed meanwhile still saves.
  nbase::PostTaskToThread(kUiThreadNumber, [state = form->normal_note_editor, done, note, json] {
    state->edit_saver.Save(note, json, done);
  });
}

// The timing's journal step. An unreadable note is left out because its editor is empty:
// journalling that would record an empty text for a note that has content.
void WriteJournal(MainForm* form) {
  NormalNoteEditorState& state = State(form);
  ui::RichEdit* content = Content(form);
  if (state.focus != Focus::kEditing || !content || !state.holds_note || state.unreadable) {
    return;
  }
  WriteNoteEditJournal(state.shown_note, BuildContentJsonFromEdit(form, content));
}

// The typing paused with the caret still in the text: saved without leaving
// the editor.
void SaveAtPause(MainForm* form) {
  NormalNoteEditorState& state = State(form);
  ui::RichEdit* content = Content(form);
  if (state.focus != Focus::kEditing || !content || !state.holds_note || state.unreadable) {
    return;
  }
  const std::u16string json = BuildContentJsonFromEdit(form, content);
  // Nothing is sent when the text equals the session's version, for instance after a letter was
  // typed and deleted again.
  if (!state.edit_timing.HoldsEdit(json, IsSameContentJson)) return;
  SaveContent(form, state.shown_note, json);
}

// The counters and the undo buttons follow every change, but only a change made while editing a
// held note counts as typing.
void OnTextChanged(MainForm* form) {
  UpdateTextCount();
  UpdateUndoRedoButtons();
  NormalNoteEditorState& state = State(form);
  if (state.focus != Focus::kEditing || !state.holds_note) return;
  state.edit_timing.Typed();
}

// Ends an editing session: the window is put back to its resting look, then the text is saved or
// found unchanged. It is reached through the loss of focus, and directly from ShowNormalNote when
// the focus vanished without that event.
void OnLeaveEditing(MainForm* form, ui::RichEdit* content) {
  NormalNoteEditorState& state = State(form);
  // Set before all else, so that a journal or pause step arriving later stops at its focus check.
  state.focus = Focus::kResting;
  state.edit_allowed = false;
  form->CloseOpenContentMenu();
  ShowEditToolbar(false);
  if (!state.holds_note) return;
  SaveScrollPosition(form, content);
  // A start of -1 removes the selection.
  content->SetSel(-1, 0);
  // A journal write still waiting would only repeat what is saved now.
  state.edit_timing.Stop();
  // The editor of an unreadable note is blank; saving it would overwrite the stored content with
  // nothing.
  if (state.unreadable) return;
  // The note the text belongs to, also when another was selected already.
  // Its row may be gone (its deletion came down): the save keeps the typing.
  const NoteIdInfoType note = state.shown_note;
  const std::u16string json = BuildContentJsonFromEdit(form, content);
  // Taken and cleared in one go. The flag asks for a save whatever the comparison says, as for a
  // text restored from the journal or a note shown again while it was being typed in.
  const bool force = state.force_save;
  state.force_save = false;
  // Only what was typed here is sent: an untouched text never goes back over
  // what came down meanwhile.
  if (!force && !state.edit_timing.HoldsEdit(json, IsSameContentJson)) {
    // The text matches the session's version, so a journal left by earlier typing has nothing more
    // to restore.
    DropNoteEditJournal(note);
  } else {
    SaveContent(form, note, json);
  }
  // Posted after the save above, so that save is still this edit's.
  nbase::PostTaskToThread(kUiThreadNumber,
                          form->ToWeakCallback([form] { State(form).edit_saver.End(); }));
}

// The viewer stored a turned copy: that picture of the editor refers to it,
// and the note it belongs to is saved as after an edit.
void OnImageRotationStored(MainForm* form, ui::RichEdit* content, const NoteIdInfoType& note,
                           const std::u16string& old_file, int occurrence,
                           const std::u16string& new_file) {
  NormalNoteEditorState& state = State(form);
  // The viewer answers later, when another note may be in the editor; the change is then dropped
  // instead of being made in the wrong text.
  if (!state.holds_note || state.unreadable || !IsSameNoteId(state.shown_note, note)) return;
  const std::u16string folder =
      nbase::Utf8ToWide(Runtime::GetInstance().GetSession()->account_image_folder);
  std::u16string error;
  // The file name alone may not identify the picture, since a text can hold the same file more
  // than once; the occurrence tells which one.
  if (!ReplaceImageInNoteEditor(content, old_file, occurrence, new_file, folder, &error)) {
    return form->ShowTip(error);
  }
  NoteDataRecordEx record;
  // A note whose data can no longer be read is not saved here. Leaving the editor is different:
  // there the save goes out even without the row, to keep the typing.
  if (!GetNormalNoteFullData(note, &record)) return;
  SaveContent(form, note, BuildContentJsonFromEdit(form, content));
}

void OpenImageUnderPoint(MainForm* form, ui::RichEdit* content, ui::UiPoint point) {
  NormalNoteEditorState& state = State(form);
  if (!ShowsNormalNote(form) || !state.holds_note) return;
  // Copied into the callback, so that the answer is checked against the note that was open when
  // the viewer started.
  const NoteIdInfoType note = state.shown_note;
  DecisionManagerForMisc::GetInstance().ShowImageViewUnderPoint(
      form->GetOwnerMonitor(), content, point.x, point.y,
      form->ToWeakCallback([form, content, note](const std::u16string& old_file, int occurrence,
                                                 const std::u16string& new_file) {
        OnImageRotationStored(form, content, note, old_file, occurrence, new_file);
      }));
}

// Decides between the two ways the editor can get the focus: put there by a find, or entered by
// the user to edit.
void OnFocusGained(MainForm* form, ui::RichEdit* content) {
  NormalNoteEditorState& state = State(form);
  form->CloseOpenContentMenu();
  // FindNextInContent raises this flag just around its SetFocus call. The editor then turns
  // read-only, so keys cannot replace the selected hit, and neither the edit toolbar nor an edit
  // session begins.
  if (state.find_pending) {
    state.find_pending = false;
    state.focus = Focus::kFound;
    content->SetReadOnly(true);
    return;
  }
  if (!ShowsNormalNote(form)) return;
  state.focus = Focus::kEditing;
  // The right to edit is asked again at the first key of each session.
  state.edit_allowed = false;
  // An open content search window searches the note being edited next.
  if (const auto& retarget = GetWindowOpeners().SetContentSearchTarget) {
    // The opener is optional: without one registered, nothing is retargeted.
    retarget(form->GetCurrentNoteRef().note_ex);
  }
  ShowEditToolbar(true);
  UpdateUndoRedoButtons();
}

// Leaving after a find has no text to save, because the editor was read-only; the scroll position
// is stored and the read-only mode goes back to what the note needs.
void OnFocusLost(MainForm* form, ui::RichEdit* content) {
  NormalNoteEditorState& state = State(form);
  if (state.focus == Focus::kEditing) {
    OnLeaveEditing(form, content);
  } else if (state.focus == Focus::kFound) {
    state.focus = Focus::kResting;
    form->CloseOpenContentMenu();
    SaveScrollPosition(form, content);
    // Not simply false: an unreadable note has to stay read-only after a find.
    content->SetReadOnly(state.unreadable);
  }
}

// Returns whether the control may handle the key itself. The shortcuts below do their own work and
// return false, so the control does not carry them out a second time.
bool OnKeyDown(MainForm* form, ui::RichEdit* content, int key) {
  // The high bit of the key state means "held down" and makes the value negative.
  if (ui::GetKeyState(VK_CONTROL) < 0) {
    switch (key) {
      case 'V': {
        int limit = 0;
        // Without a usable limit nothing is pasted, and the key is still swallowed.
        if (form->GetContentTextLimit(&limit)) {
          form->PasteContent(ContentLook(State(form).filled_look), limit);
        }
        return false;
      }
      case 'C':
        form->CopyContent();
        return false;
      case 'X':
        form->CutContent();
        return false;
      case 'B':
        form->ToggleBold();
        return false;
      case 'S':
        form->ToggleStrikeout();
        return false;
      case 'O':
        form->ToggleItalic();
        return false;
      case 'U':
        form->ToggleUnderline();
        return false;
      case 'Z':
        form->Undo();
        return false;
      case 'Y':
        form->Redo();
        return false;
      // Other Ctrl combinations go on to the second switch, so Ctrl+Enter or Ctrl+Delete meets the
      // same checks as the plain key.
      default:
        break;
    }
  }
  switch (key) {
    case VK_RETURN:
      // The right to edit comes first: a refused edit shows its own message and the length tip is
      // not added.
      return MayEdit(form) && CheckTextRoom(form, content);
    case VK_BACK:
      // Closes the control's current undo group, so the deletion can be undone apart from the
      // typing before it.
      content->SendMessage(EM_STOPGROUPTYPING);
      return MayEdit(form);
    case VK_DELETE:
      return MayEdit(form);
    // Swallowed, as the control would otherwise switch to overtyping or, with Shift, paste without
    // passing through PasteContent.
    case VK_INSERT:
      return false;
    default:
      return true;
  }
}

// The handler of all the content's events: keys, characters and scrolling.
bool OnContentEvent(MainForm* form, ui::RichEdit* content, ui::EventArgs* args) {
  if (!ShowsNormalNote(form)) return true;
  switch (args->Type) {
    case ui::kEventKeyDown:
      form->CloseOpenContentMenu();
      // Without the focus the event passes untouched; with it, OnKeyDown decides.
      return !content->IsFocused() || OnKeyDown(form, content, args->chKey);
    case ui::kEventChar:
      form->CloseOpenContentMenu();
      // These characters were already decided at their key-down event. Counting them here would,
      // in a full note, refuse the Backspace (8) that makes room again.
      if (!content->IsFocused() || IsControlCharacter(static_cast<char16_t>(args->chKey))) {
        return true;
      }
      return MayEdit(form) && CheckTextRoom(form, content);
    case ui::kEventMouseScrollWheel:
    // Wheel and scroll bar both store the position at once, so it is not lost if the note changes
    // without a loss of focus.
    case ui::kEventScrollChange:
      SaveScrollPosition(form, content);
      return true;
    default:
      return true;
  }
}

// A screen point: the window less its shadow, plus the button's place.
ui::UiPoint ButtonAnchor(MainForm* form, ui::Control* button, bool right, bool above) {
  // With the window's left at 100, a shadow of 10 and the button's left at 50, x is 160. With the
  // top at 200 and the button's top at 300, y is 510, or 508 when the menu is to open above.
  const ui::UiRect window = form->GetPos();
  const ui::UiRect shadow = form->GetShadowCorner();
  const ui::UiRect rc = button->GetPos();
  return {window.left + shadow.left + (right ? rc.right : rc.left),
          window.top + shadow.top + rc.top - (above ? kMenuLift : 0)};
}

// The small colour field inside a toolbar button; its background colour is also the store of the
// colour last chosen.
ui::Control* Swatch(MainForm* form, const char16_t* button) {
  return form->FindSubControlByName(SubBox(Toolbar(form), button), u"control_color");
}

void BindToolbar(MainForm* form, ui::Box* toolbar) {
  // Binds one action to a button by name. A button the layout lacks is skipped, and the action is
  // copied into the callback because this helper is gone when the click comes.
  auto on_click = [form, toolbar](const char16_t* name, std::function<void(ui::Control*)> action) {
    ui::Control* button = toolbar->FindSubControl(name);
    if (!button) return;
    button->AttachClick(form->ToWeakCallback([action, button](ui::EventArgs*) {
      action(button);
      return true;
    }));
  };
  on_click(u"bb_insert_image", [form](ui::Control*) { form->InsertImagesAtSelection(); });
  on_click(u"bb_bold", [form](ui::Control*) { form->ToggleBold(); });
  on_click(u"bb_strike_out", [form](ui::Control*) { form->ToggleStrikeout(); });
  on_click(u"bb_italic", [form](ui::Control*) { form->ToggleItalic(); });
  on_click(u"bb_underline", [form](ui::Control*) { form->ToggleUnderline(); });
  on_click(u"bb_font_size",
           [form](ui::Control* b) { form->ShowFontSizeMenu(ButtonAnchor(form, b, false, true)); });
  on_click(u"bb_font_color", [form](ui::Control*) {
    form->CloseOpenContentMenu();
    ui::Control* swatch = Swatch(form, u"bb_font_color");
    const std::u16string color = swatch ? swatch->GetBkColor() : std::u16string();
    // An empty font colour is not applied. The highlight handler below differs: it passes an empty
    // colour on to SetBackColor.
    if (!color.empty()) form->SetTextColor(color, true);
  });
  on_click(u"bb_select_font_color",
           [form](ui::Control* b) { form->ShowTextColorMenu(ButtonAnchor(form, b, false, true)); });
  on_click(u"bb_font_bkcolor", [form](ui::Control*) {
    form->CloseOpenContentMenu();
    ui::Control* swatch = Swatch(form, u"bb_font_bkcolor");
    form->SetBackColor(swatch ? swatch->GetBkColor() : std::u16string(), true);
  });
  on_click(u"bb_select_font_bkcolor",
           [form](ui::Control* b) { form->ShowHighlightMenu(ButtonAnchor(form, b, false, true)); });
  on_click(u"bb_number", [form](ui::Control*) { form->CanEditContent(); });
  on_click(u"bb_select_number", [form](ui::Control*) { form->CloseOpenContentMenu(); });
  on_click(u"bb_undo", [form](ui::Control*) { form->Undo(); });
  on_click(u"bb_redo", [form](ui::Control*) { form->Redo(); });
  on_click(u"bb_more", [form](ui::Control* b) {
    form->CloseOpenContentMenu();
    // The menu's entries act on the text at the caret, so it opens only while the editor has the
    // focus.
    if (!GetFocusedContentEdit()) return;
    const ui::UiPoint anchor = ButtonAnchor(form, b, false, true);
    NormalNoteMoreMenuCallbacks callbacks;
    // The menu hands over a function that closes it; once registered, CloseOpenContentMenu can
    // take the menu down on the next key, click or loss of focus.
    callbacks.on_created = form->ToWeakCallback(
        [form](std::function<void()> close) { form->SetOpenContentMenuCloser(std::move(close)); });
    callbacks.on_choice = form->ToWeakCallback([form, anchor](int choice) {
      // Asked again, because the choice arrives after the menu was opened and the focus may have
      // gone meanwhile.
      if (!GetFocusedContentEdit()) return;
      form->CloseOpenContentMenu();
      // The emoji menu opens at the same anchor the "more" menu used, which is why the anchor is
      // computed before and captured.
      if (choice == kNormalNoteMoreInsertEmoji) {
        form->ShowEmojiMenu(anchor);
      } else if (choice == kNormalNoteMoreInsertLink) {
        form->ToggleLink();
      } else {
        form->CanEditContent();
      }
    });
    ZP_OPEN(ShowNormalNoteMoreMenu, anchor, form->GetScalePercent(), callbacks);
  });
}

void BindContent(MainForm* form, ui::RichEdit* content) {
  InstallPasteOnlyOleCallback(content);
  // The editor lives as long as the window.
  content->SetDropHandler(
      [form](const ui::RichEdit::Drop& drop) { return form->DropIntoContent(drop); });
  content->AttachTextChange(form->ToWeakCallback([form](ui::EventArgs*) {
    OnTextChanged(form);
    return true;
  }));
  content->AttachButtonDown(form->ToWeakCallback([form, content](ui::EventArgs*) {
    form->CloseOpenContentMenu();
    LONG start = 0, end = 0;
    content->GetSel(start, end);
    // Holds only for a real selection; a bare caret has start equal to end and is left alone.
    if (end > start) content->SetSel(-1, 0);
    return true;
  }));
  content->AttachButtonUp(form->ToWeakCallback([form](ui::EventArgs*) {
    form->ShowSelectionQuickMenu();
    return true;
  }));
  // The point of the event is handed on, so a double click opens the picture under the mouse
  // rather than one at the caret.
  content->AttachDoubleClick(form->ToWeakCallback([form, content](ui::EventArgs* args) {
    form->CloseOpenContentMenu();
    OpenImageUnderPoint(form, content, args->ptMouse);
    return true;
  }));
  content->AttachMenu(form->ToWeakCallback([form](ui::EventArgs*) {
    form->ShowContentMenu(ui::GetCursorPos());
    return true;
  }));
  content->AttachSetFocus(form->ToWeakCallback([form, content](ui::EventArgs*) {
    OnFocusGained(form, content);
    return true;
  }));
  content->AttachKillFocus(form->ToWeakCallback([form, content](ui::EventArgs*) {
    OnFocusLost(form, content);
    return true;
  }));
  content->AttachAllEvents(form->ToWeakCallback(
      [form, content](ui::EventArgs* args) { return OnContentEvent(form, content, args); }));
}

// The tail bar of a normal note: its actions, without the tips and the
// new-item button.
bool ShowNormalNoteTail(ui::Box* tail, const NormalNoteViewRecord& view, ui::Control* creater) {
  // False means a control of the layout is missing. ShowNormalNote then skips the date, the
  // counters and the draft button, which belong to a complete tail.
  tail->SetVisible(true);
  ui::Control* tips = tail->FindSubControl(u"hbox_tips");
  ui::Box* functions = SubBox(tail, u"hbox_functions");
  ui::Control* more = tail->FindSubControl(u"bb_more");
  ui::Control* program = tail->FindSubControl(u"hbox_zettrapad");
  ui::Control* create = tail->FindSubControl(u"hbox_create_item");
  if (!tips || !functions || !more || !program || !create) return false;
  tips->SetVisible(false);
  program->SetVisible(true);
  ui::Control* top = functions->FindSubControl(u"bb_top");
  ui::Control* cancel_top = functions->FindSubControl(u"bb_cancel_top");
  ui::Control* set_private = functions->FindSubControl(u"bb_set_private");
  ui::Control* set_public = functions->FindSubControl(u"bb_set_not_private");
  if (!top || !cancel_top || !set_private || !set_public) return false;
  functions->SetVisible(true);
  more->SetVisible(true);
  create->SetVisible(false);
  // A top_at of 0 means the note is not on top. Of "bb_top" and "bb_cancel_top" exactly one is
  // visible, and the two privacy buttons alternate in the same way.
  top->SetVisible(view.top_at == 0);
  cancel_top->SetVisible(view.top_at != 0);
  const bool is_private = view.privacy == u"on";
  set_private->SetVisible(!is_private);
  set_public->SetVisible(is_private);
  creater->SetVisible(false);
  return true;
}

// The caret rests in the editor over the shown note's text, nothing typed
// since its last save and no save unanswered: what is stored now can be
// taken into it in place.
bool TakesStoredInPlace(MainForm* form, ui::RichEdit* content) {
  // The flags are tested first and the text is built last, since that reads the whole editor. The
  // key comparison matters when another note was just selected: the editor still holds the former
  // one, and the new content must not be taken into it in place.
  NormalNoteEditorState& state = State(form);
  if (!content->IsFocused() || state.focus != Focus::kEditing || !state.holds_note ||
      state.unreadable || state.force_save || state.edit_timing.typed() ||
      state.edit_timing.saving() || !ShowsNormalNote(form) ||
      NoteEditJournalKey(form->GetCurrentNoteRef().note_ex.note) != state.shown_key) {
    return false;
  }
  return !state.edit_timing.HoldsEdit(BuildContentJsonFromEdit(form, content), IsSameContentJson);
}

}  // namespace

// The higher limit needs both an early creation time and a text that is already too long. If the
// limits were 1000 and 5000, an early note of 1200 characters would get 5000, an early one of 800
// would get 1000, and any later note 1000.
int PickNormalNoteMaxTextCount(int64_t create_at_micros, int text_length) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& k = *gAppConstants;
  if (create_at_micros < k.normal_note_limit_cutoff_micros &&
      text_length > k.max_normal_note_text_length) {
    return k.max_old_normal_note_text_length;
  }
  return k.max_normal_note_text_length;
}

void InitNormalNoteEditor() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  ui::Box* box = form ? NormalBox(form) : nullptr;
  if (!box) return;
  ui::Control* name = box->FindSubControl(u"btn_name");
  ui::Control* draft = box->FindSubControl(u"bb_draft");
  ui::RichEdit* content = Content(form);
  // Checked before anything is bound or reset, so an incomplete layout leaves the old state in
  // place.
  if (!name || !draft || !content) return;
  // A fresh state, its session's steps with it; a save still posted keeps the old one.
  form->normal_note_editor.reset();
  // Called for its effect: it creates the new state and sets its timing steps.
  State(form);
  name->AttachClick(form->ToWeakCallback([form](ui::EventArgs*) {
    if (ShowsNormalNote(form)) form->ShowNoteRenameForm(form->GetCurrentNoteRef().note_ex);
    return true;
  }));
  draft->AttachClick(form->ToWeakCallback([form, draft](ui::EventArgs*) {
    // The draft menu hangs from the button's right edge, and the scrolled distance is taken off
    // because the button's position does not include it.
    ui::UiPoint anchor = ButtonAnchor(form, draft, true, false);
    if (auto* scroll = dynamic_cast<ui::ScrollableBox*>(draft->GetParent())) {
      anchor.y -= scroll->GetScrollPos().cy;
    }
    form->ShowDraftMenu(anchor);
    return true;
  }));
  BindContent(form, content);
  if (ui::Box* toolbar = Toolbar(form)) BindToolbar(form, toolbar);
}

// Shows the note, choosing between its stored content, text still in the editor and a journal left
// from an earlier run. The variable journal carries either of the last two, and empty means "show
// what is stored". It may be called again for the note already shown, even while the user types,
// and must then neither lose the typing nor move the caret needlessly.
void ShowNormalNote(const NoteRefInfoType& current) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  auto* panel = form ? dynamic_cast<ui::Box*>(form->FindControl(u"vbox_note")) : nullptr;
  ui::Box* box = SubBox(panel, u"vbox_normal_note");
  ui::Control* mask = panel ? panel->FindSubControl(u"box_private_mask") : nullptr;
  ui::Box* tail = SubBox(panel, u"hbox_note_tail");
  if (!box || !mask || !panel->FindSubControl(u"box_note_header") || !tail || !Toolbar(form)) {
    return;
  }
  if (current.is_none || current.note_ex.is_virtual || !IsNormalNoteKind(current.note_ex)) return;
  const NoteIdInfoType& note = current.note_ex.note;
  NormalNoteViewRecord view;
  // If the note cannot be read, the panel stays as it was.
  if (!GetNormalNoteViewData(note, &view)) return;
  box->SetVisible(true);
  // The mask covers only a note that is not a team's, is marked private and is locked at present.
  mask->SetVisible(!note.is_team && view.privacy == u"on" && IsNoteLocked(note));
  if (auto* name = dynamic_cast<ui::Button*>(box->FindSubControl(u"btn_name"))) {
    name->SetText(view.title);
  }
  ui::Control* creater = box->FindSubControl(u"label_creater");
  ui::Control* draft = box->FindSubControl(u"bb_draft");
  ui::RichEdit* content = Content(form);
  if (!creater || !draft || !content) return;

  NormalNoteEditorState& state = State(form);
  const NoteAppearanceInfo theme{view.custom_theme, view.custom_bg_color, view.custom_style,
                                 view.theme};
  const std::u16string key = NoteEditJournalKey(note);
  std::u16string journal;
  bool restore = false;
  // The caret stays in the note with nothing typed: what came down is taken in.
  bool take_in = false;
  // The editor holds an edit of its own, and keeps the version it started from.
  bool held = false;
  if (state.focus == Focus::kEditing) {
    // The editor holds this very note with a readable text; only then may its text stand for the
    // note.
    const bool same = state.holds_note && key == state.shown_key && !state.unreadable;
    // Read before the session is ended below. The save is merely posted, so the record fetched
    // above still has the older text, and this copy is what gets shown.
    if (same) journal = BuildContentJsonFromEdit(form, content);
    if (!content->IsFocused()) {
      // The focus went without a loss of focus: what was typed is saved now.
      OnLeaveEditing(form, content);
    } else if (same && state.edit_timing.HoldsEdit(journal, IsSameContentJson)) {
      // Shown again while typed: the typing stays and is saved when the editor is left.
      state.force_save = true;
      held = true;
    } else if (same) {
      // Nothing was typed, so the text just read is dropped and the stored content is used.
      journal.clear();
      take_in = true;
    } else {
      // The caret is in another note, or in an unreadable one. Taking the focus away runs
      // OnLeaveEditing, which saves under state.shown_note, so this must happen before the new
      // note is entered there.
      form->FocusTitleLabel();
    }
  }
  state.holds_note = true;
  state.shown_note = note;
  state.shown_key = key;
  state.edit_allowed = false;
  // Typed text skips this block; unreadable is then already false, as "same" demanded it.
  if (journal.empty()) {
    std::vector<ContentRun> runs;
    // Empty content is a valid empty note; only content that is present and cannot be parsed
    // counts as unreadable. The runs serve this test alone.
    state.unreadable = !view.content.empty() &&
                       !ParseContentJsonRuns(view.content, false, false, false, u"#000000", &runs);
    // The journal is not consulted for an unreadable note, nor while the caret stays in the text
    // and the stored version is taken in.
    restore = !take_in && !state.unreadable && TakeNoteEditJournal(note, view.content, &journal);
  }
  // An unreadable note shows a blank editor, otherwise typed or journalled text goes before the
  // stored content.
  const std::u16string shown = state.unreadable  ? std::u16string()
                               : journal.empty() ? view.content
                                                 : journal;
  // LoadContent empties the undo buffer, so in this branch it runs only if the stored content
  // really differs from the session's version.
  if (take_in && !state.unreadable) {
    // Its own save coming back is no news: the undo steps stay.
    if (!IsSameContentJson(view.content, state.edit_timing.version())) {
      state.edit_timing.Take(content, view.content,
                             [&] { LoadContent(form, content, shown, theme); });
    }
  } else {
    state.edit_timing.Load([&] { LoadContent(form, content, shown, theme); });
  }
  // The session starts from the stored content and not from the text shown: a restored journal
  // differs from it and so counts as an edit to be saved. A held edit keeps its earlier starting
  // version.
  if (!held) state.edit_timing.Start(state.unreadable ? std::u16string() : view.content);
  content->SetReadOnly(state.unreadable);
  NormalNoteSetting setting;
  if (GetNormalNoteSetting(&setting)) {
    SetFontColorSwatch(setting.selected_text_default_color);
    SetHighlightColorSwatch(setting.selected_text_default_bgcolor);
  }
  // The limit depends on the length of the text, so this has to follow the fill.
  state.max_text_count = PickNormalNoteMaxTextCount(view.create_at, GetRichEditTextLength(content));
  if (ShowNormalNoteTail(tail, view, creater)) {
    // A note without a creation time (0) has no date to show: the time
    // library reads 0 as 1601.
    const bool dated = view.create_at > 0;
    for (const char16_t* name : {u"label_create_at", u"label_create_at_suffix"}) {
      if (ui::Control* label = box->FindSubControl(name)) label->SetVisible(dated);
    }
    if (dated) {
      std::u16string date;
      std::u16string clock;
      // The creation time is in microseconds and the formatter gets whole seconds: 3000000 becomes
      // 3.
      FormatDateAndClock(view.create_at / 1000000, &date, &clock);
      SetLabel(box, u"label_create_at", date + u" " + clock);
    }
    UpdateTextCount();
    UpdateMaxTextCount();
    UpdateUndoRedoButtons();
    // The draft button appears only when the note has an original content to offer.
    draft->SetVisible(!view.original_content.empty());
  }
  if (state.unreadable) {
    form->ShowTip(u"便签内容无法读取，已以只读方式显示");
  } else if (restore) {
    // The journalled text was typed after the last save: it is the note now,
    // kept in the editor until a save takes it.
    state.force_save = true;
    // If this save fails, force_save stays set and the text is saved again when the editor is next
    // left.
    SaveContent(form, note, journal);
  }
}

// Repaints the panel in the given theme. The content has to be filled again as well, because the
// default text colour and the reading of stored colours depend on the look.
void ApplyNormalNoteTheme(const NoteRefInfoType& current, const NoteThemeInfo& theme) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  auto* panel = form ? dynamic_cast<ui::Box*>(form->FindControl(u"vbox_note")) : nullptr;
  ui::Box* box = SubBox(panel, u"vbox_normal_note");
  auto* header = SubBox(panel, u"box_note_header");
  ui::Box* tail = SubBox(panel, u"hbox_note_tail");
  ui::Box* toolbar = Toolbar(form);
  if (!box || !header || !tail || !toolbar || !panel->FindSubControl(u"box_private_mask")) return;
  if (current.is_none || current.note_ex.is_virtual || !IsNormalNoteKind(current.note_ex)) return;
  NormalNotePanelTheme scheme;
  BuildNormalNotePanelTheme(theme, &scheme);
  box->SetBkColor(scheme.background);
  // A theme without an entry names no text colours: the layout's stay.
  if (!scheme.name_text.empty()) SetSubButtonTextColor(box, u"btn_name", scheme.name_text);
  for (const char16_t* name :
       {u"label_creater", u"label_create_at", u"label_create_at_suffix", u"label_text_count",
        u"label_text_count_connector", u"label_max_text_count", u"label_text_count_suffix"}) {
    if (!scheme.description_text.empty()) SetSubLabelTextColor(box, name, scheme.description_text);
  }
  NormalNoteViewRecord view;
  ui::RichEdit* content = Content(form);
  NormalNoteEditorState& state = State(form);
  // The note's row is needed only for the text; if it cannot be read, the header, tail and toolbar
  // are still painted below.
  if (content && GetNormalNoteViewData(current.note_ex.note, &view)) {
    if (!scheme.name_text.empty()) content->SetTextColor(scheme.name_text);
    // Text typed and not yet saved stays; only its colours follow the theme.
    const std::u16string json = state.unreadable ? std::u16string()
                                : state.focus == Focus::kEditing || state.force_save
                                    ? BuildContentJsonFromEdit(form, content)
                                    : view.content;
    // The text was taken above, while filled_look still named the old look; LoadContent replaces
    // that look, so reading afterwards would judge the old colours by the new theme.
    const auto fill = [&] { LoadContent(form, content, json, theme); };
    // An editor the caret rests in keeps it where it is.
    if (state.focus == Focus::kEditing && content->IsFocused()) {
      // Repaint is for an editor in use, where the refill must not disturb the caret; every other
      // case is a plain load.
      state.edit_timing.Repaint(content, fill);
    } else {
      state.edit_timing.Load(fill);
    }
  }
  const int scale = form->GetScalePercent();
  ApplyNoteHeaderTheme(header, scale, false, theme);
  ApplyNoteTailTheme(tail, scale, theme);
  toolbar->SetBkColor(NoteThemeBackgroundColor(theme));
  // The mask is shared with the other kinds: it would keep the last one's colours.
  ApplyPrivateMaskTheme(dynamic_cast<ui::Box*>(panel->FindSubControl(u"box_private_mask")), theme,
                        scale);
  const std::u16string folder = GetThemeFreeFolder() + u"main/normal_note/toolbar/" +
                                (IsDarkNoteTheme(theme) ? u"theme_dark/" : u"theme_light/");
  // The toolbar's name pairs: the three "select" buttons share the pictures that start with
  // "btn_select_", the others have their own.
  const std::pair<const char16_t*, const char16_t*> buttons[] = {
      {u"bb_insert_image", u"btn_insert_image_"},
      {u"bb_bold", u"btn_bold_"},
      {u"bb_strike_out", u"btn_strike_out_"},
      {u"bb_italic", u"btn_italic_"},
      {u"bb_underline", u"btn_underline_"},
      {u"bb_font_size", u"btn_font_size_"},
      {u"bb_font_color", u"btn_font_color_"},
      {u"bb_select_font_color", u"btn_select_"},
      {u"bb_font_bkcolor", u"btn_font_bkcolor_"},
      {u"bb_select_font_bkcolor", u"btn_select_"},
      {u"bb_number", u"btn_number_"},
      {u"bb_select_number", u"btn_select_"},
      {u"bb_undo", u"btn_undo_"},
      {u"bb_redo", u"btn_redo_"},
      {u"bb_more", u"btn_more_"}};
  for (const auto& [name, prefix] : buttons) {
    SetSubButtonStateImages(toolbar, name, scale, folder, prefix);
  }
}

bool FitNoteNameButton() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  ui::Box* box = form ? NormalBox(form) : nullptr;
  ui::Control* name = box ? box->FindSubControl(u"btn_name") : nullptr;
  ui::Control* panel = form->FindControl(u"vbox_note");
  if (!name || !panel) return false;
  // The box fills the panel; a box shown a moment ago has no width of its own yet.
  const int width = panel->GetPos().GetWidth();
  // False tells the caller that the width is not known yet and the button was left unchanged.
  if (width <= 0) return false;
  // The box's width is scaled already and the setter scales what it gets.
  name->SetFixedWidth(ui::MulDiv(width, 100, form->GetScalePercent()) - kNameButtonSpare);
  return true;
}

bool GetNormalNoteViewState(NoteViewStateInfo* state) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  ui::RichEdit* content = form ? Content(form) : nullptr;
  if (!content) return false;
  state->kind = gAppConstants->note_type_normal;
  // Only the vertical position is tracked; restore_view likewise sets nothing else.
  state->scroll_x = 0;
  state->scroll_y = content->GetScrollPosY();
  return true;
}

// Selects the first hit from start on and also reports where the next one lies, so the caller can
// continue from there. False leaves both results untouched.
bool FindNextInContent(const std::u16string& text, int start, int* found, int* next) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  if (!form || text.empty() || !ShowsNormalNote(form)) return false;
  ui::Control* title = form->FindControl(u"label_title");
  ui::RichEdit* content = Content(form);
  if (!title || !content) return false;
  // Leaving the editor saves what was typed before the find begins.
  if (content->IsFocused()) form->FocusTitleLabel();
  int begin = 0;
  int end = 0;
  if (!NoteFormBase::FindTextFrom(content, start, text, &begin, &end)) return false;
  // Raised only around SetFocus, so that OnFocusGained takes this focus for a find. It is lowered
  // again here in case no focus event came; left set, it would make the user's next click open the
  // text read-only.
  State(form).find_pending = true;
  content->SetFocus();
  State(form).find_pending = false;
  content->SetSel(begin, end);
  content->ScrollCaret();
  int again = -1;
  int again_end = 0;
  // Looks for the next hit behind this one and wraps to the start when there is none. In "ab ab" a
  // search for "ab" from 0 finds 0 with next 3; from 3 it finds 3 with next 0. A single hit names
  // itself as the next.
  if (!NoteFormBase::FindTextFrom(content, begin + 1, text, &again, &again_end) || again < 0) {
    if (!NoteFormBase::FindTextFrom(content, 0, text, &again, &again_end)) again = -1;
  }
  *found = begin;
  *next = again;
  return true;
}

bool MainForm::FindInShownNote(const std::u16string& text, int start, int* found, int* next) {
  return FindNextInContent(text, start, found, next);
}

// The swatch is more than a display: a click on the font colour button reads the colour back from
// it and applies it.
void SetFontColorSwatch(const std::u16string& color) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  if (ui::Control* swatch = form ? Swatch(form, u"bb_font_color") : nullptr) {
    swatch->SetBkColor(color);
  }
}

void SetHighlightColorSwatch(const std::u16string& color) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  if (ui::Control* swatch = form ? Swatch(form, u"bb_font_bkcolor") : nullptr) {
    swatch->SetBkColor(color);
  }
}

// Null unless the caret is in the content, which callers use as the test whether an action on the
// text makes sense.
ui::RichEdit* GetFocusedContentEdit() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  ui::RichEdit* content = form ? Content(form) : nullptr;
  return content && content->IsFocused() ? content : nullptr;
}

void UpdateTextCount() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  ui::RichEdit* content = form ? Content(form) : nullptr;
  if (!content) return;
  // The label counts non-blank characters, whereas the limit in CheckTextRoom applies to the full
  // text length.
  SetLabel(NormalBox(form), u"label_text_count",
           nbase::Utf8ToWide(std::to_string(GetRichEditNonBlankLength(content))));
}

void UpdateMaxTextCount() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  if (!form) return;
  // Shows the limit chosen for the current note, so it must run after max_text_count is set.
  SetLabel(NormalBox(form), u"label_max_text_count",
           GetNormalNoteMaxLengthText(State(form).max_text_count));
}

void UpdateUndoRedoButtons() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  ui::RichEdit* content = form ? Content(form) : nullptr;
  ui::Box* toolbar = form ? Toolbar(form) : nullptr;
  if (!content || !toolbar) return;
  if (ui::Control* undo = toolbar->FindSubControl(u"bb_undo")) undo->SetEnabled(content->CanUndo());
  if (ui::Control* redo = toolbar->FindSubControl(u"bb_redo")) redo->SetEnabled(content->CanRedo());
}

// The toolbar takes the tail bar's place while editing; exactly one of the two is visible after a
// call.
void ShowEditToolbar(bool show) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  ui::Control* tail = form ? form->FindControl(u"hbox_note_tail") : nullptr;
  ui::Box* toolbar = form ? Toolbar(form) : nullptr;
  if (!tail || !toolbar) return;
  tail->SetVisible(!show);
  toolbar->SetVisible(show);
}

// Registers the panel under the normal note type, which is how the window reaches show, theme,
// view and reload functions without knowing this editor.
void InstallNormalNoteEditor() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainNoteKindPanel panel;
  panel.show = [](MainForm* form, const NoteIdInfoExType&) {
    ShowNormalNote(form->GetCurrentNoteRef());
  };
  panel.apply_theme = [](MainForm* form, const NoteIdInfoExType&, const NoteThemeInfo& theme) {
    ApplyNormalNoteTheme(form->GetCurrentNoteRef(), theme);
  };
  panel.fit_name_button = [](MainForm*) { return FitNoteNameButton(); };
  panel.capture_view = [](MainForm*, NoteViewStateInfo* state) {
    return GetNormalNoteViewState(state);
  };
  panel.restore_view = [](MainForm* form, const NoteViewStateInfo& state) {
    if (ui::RichEdit* content = Content(form)) content->SetScrollPosY(state.scroll_y);
  };
  // An editor that holds no edit of its own lets the reloads through: the
  // note's own is taken in place.
  panel.is_busy = [](MainForm* form) {
    ui::RichEdit* content = Content(form);
    return content && content->IsFocused() && !TakesStoredInPlace(form, content);
  };
  panel.reload_in_place = [](MainForm* form, const NoteThemeInfo& theme) {
    ui::RichEdit* content = Content(form);
    // Asked again here and not taken from an earlier is_busy call, since a key may have been
    // pressed in between. False leaves the editor untouched.
    if (!content || !TakesStoredInPlace(form, content)) return false;
    // A new look (another home changed the colours) is painted over the text
    // first: the text is read with the look it was filled with.
    if (!(theme == form->shown_theme())) ApplyNormalNoteTheme(form->GetCurrentNoteRef(), theme);
    // With the caret in the text and no edit held, this call takes the branch that takes the
    // stored content in place.
    ShowNormalNote(form->GetCurrentNoteRef());
    return true;
  };
  panel.content_text_limit = [](MainForm* form, int* out) {
    *out = State(form).max_text_count;
    // A limit that is not positive is reported as unavailable, and Ctrl+V then pastes nothing.
    return *out > 0;
  };
  panel.show_font_color = [](MainForm*, const std::u16string& color) { SetFontColorSwatch(color); };
  panel.show_highlight_color = [](MainForm*, const std::u16string& color) {
    SetHighlightColorSwatch(color);
  };
  RegisterMainNoteKindPanel(gAppConstants->note_type_normal, std::move(panel));
  // The present hooks are read, one entry is changed and all are set back, so entries registered
  // by others survive.
  MainFormAreaHooks hooks = GetMainFormAreaHooks();
  hooks.init_normal_note_editor = [](MainForm*) { InitNormalNoteEditor(); };
  SetMainFormAreaHooks(std::move(hooks));
}

}  // namespace zettrapad
