/*
 * Binds the buttons of the note panel's header and tail bars to actions of the main window, and
 * paints both bars by the note's theme. Binding happens in one pass, so the click handlers of the
 * note actions look up the shown note when they run, not when they are attached. Painting goes in
 * two steps: a Build function fills a fixed-size array by position, then the matching Apply
 * function reads some slots of it by number and takes the button prefixes from tables. The two
 * sides must therefore change together. The installer at the end hands four entry points to the
 * main window through its area hooks.
 */
#include "src/gui/main/note_bars.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/row_behaviours.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/main/main_form.h"
#include "src/gui/main/main_form_briefs.h"
#include "src/module/data/note_data/note_data.h"

namespace zettrapad {
namespace {

using gui_shortcuts::kMenuDrop;

// Control name, then image prefix, as ApplyNoteHeaderTheme passes them on. The prefix cannot be
// derived from the name: "btn_clear_search_text" goes with "btn_search_text_clear_".
const char16_t* const kHeaderButtons[][2] = {{u"bb_hide_left_modules", u"btn_hide_left_modules_"},
                                             {u"bb_show_left_modules", u"btn_show_left_modules_"},
                                             {u"btn_clear_search_text", u"btn_search_text_clear_"},
                                             {u"bb_search", u"btn_search_"},
                                             {u"bb_simplify", u"btn_simplify_"},
                                             {u"bb_min", u"btn_min_"},
                                             {u"bb_max", u"btn_max_"},
                                             {u"bb_restore", u"btn_restore_"},
                                             {u"bb_close", u"btn_close_"}};

// The same pairing for the tail. The tips icon and the size grip are not here, since
// ApplyNoteTailTheme gives them a plain background image and no button state images.
const char16_t* const kTailButtons[][2] = {{u"bb_theme", u"btn_theme_"},
                                           {u"bb_top", u"btn_top_"},
                                           {u"bb_cancel_top", u"btn_cancel_top_"},
                                           {u"bb_move", u"btn_move_"},
                                           {u"bb_share", u"btn_share_"},
                                           {u"bb_set_private", u"btn_set_private_"},
                                           {u"bb_set_not_private", u"btn_set_not_private_"},
                                           {u"bb_hide", u"btn_hide_"},
                                           {u"bb_delete", u"btn_delete_"},
                                           {u"bb_more", u"btn_more_"},
                                           {u"bb_create_item", u"btn_create_item_"}};

// Looked up by these exact spellings, so an entry must match its control's name letter for letter.
const char16_t* const kTipsLabels[] = {
    u"label_tips_for_today_note", u"label_tips_for_yestoday_note", u"label_tips_for_future_note",
    u"label_tips_for_assign_me_note", u"label_tips_for_done_note"};

using gui_shortcuts::SubBox;

// For example, "tail" with |dark| set gives the theme-free folder followed by
// "main/note/tail/theme_dark/". The trailing slash matters, as file prefixes are passed
// separately.
std::u16string BarFolder(const char16_t* bar, bool dark) {
  return GetThemeFreeFolder() + u"main/note/" + bar + (dark ? u"/theme_dark/" : u"/theme_light/");
}

// The note or list the panel shows, if any.
bool ShownNote(MainForm* form, NoteIdInfoExType* out) {
  // |out| is left untouched when nothing is shown, so callers must test the result before reading
  // it.
  const NoteRefInfoType ref = form->GetCurrentNoteRef();
  if (ref.is_none) return false;
  *out = ref.note_ex;
  return true;
}

// Rejects the virtual lists, for actions that need a stored note. On a virtual list |out| has
// already been filled although the answer is false.
bool ShownRealNote(MainForm* form, NoteIdInfoExType* out) {
  return ShownNote(form, out) && !out->is_virtual;
}

// A screen point at the button's bottom-right corner, |drop| pixels down.
ui::UiPoint BottomRightAnchor(MainForm* form, ui::Control* button) {
  // The button's place is added to the window's origin plus its shadow margin. With the window at
  // left 100, a shadow of 10 and a button ending at 300, x is 410.
  const ui::UiRect window = form->GetPos();
  const ui::UiRect shadow = form->GetShadowCorner();
  const ui::UiRect rc = button->GetPos();
  return {window.left + shadow.left + rc.right, window.top + shadow.top + rc.bottom + kMenuDrop};
}

// Asks for a target folder and moves the shown note there. An unavailable note and folder trees
// that cannot be read end in the same tip, before any menu opens.
void OnMoveClick(MainForm* form, ui::Control* button) {
  NoteIdInfoExType note;
  if (!ShownRealNote(form, &note)) return;
  FolderTrees targets;
  if (!IsNoteAvailable(note.note) || !GetFolderTrees(&targets)) {
    form->ShowTip(u"获取数据失败");
    return;
  }
  // Copied by value: the menu answers later, when the panel may show another note, and the move
  // must still apply to the one that was clicked.
  const NoteIdInfoType id = note.note;
  auto chosen = form->ToWeakCallback(
      [form, id](const FolderIdInfoType& target) { form->MoveNoteToCollection(target, id); });
  ZP_OPEN(ShowNoteMoveMenu, BottomRightAnchor(form, button), form->GetScalePercent(), id, targets,
          std::function<void(const FolderIdInfoType&)>(chosen));
}

// Opens the "more" menu for a real note or the to-do inbox. A virtual list that does not qualify
// is passed over silently, while a real note that is unavailable gives a tip.
void OnMoreClick(MainForm* form, ui::Control* button) {
  NoteIdInfoExType note;
  if (!ShownNote(form, &note)) return;
  if (note.is_virtual) {
    // Of the lists only the to-do inbox has the menu, a team's only while
    // the team is stored.
    if (!IsTodoInboxNote(note) || !IsNoteIdInfoExAvailable(note)) return;
  } else if (!IsNoteIdInfoExAvailable(note)) {
    form->ShowTip(u"获取数据失败");
    return;
  }
  // |note| is captured by value, so the choice acts on the note the menu was opened for. A choice
  // other than these three does nothing here.
  auto chosen = form->ToWeakCallback([form, note](int choice) {
    if (choice == kNoteMoreCreateCopy) {
      form->CreateNoteCopy(note);
    } else if (choice == kNoteMoreExport) {
      form->ExportNote(note);
    } else if (choice == kNoteMoreBackups) {
      form->ShowNoteBackups(note);
    }
  });
  const ui::UiRect window = form->GetPos();
  const ui::UiRect rc = button->GetPos();
  using FolderChoice = std::function<void(const FolderIdInfoType&)>;
  // The two folder choices hold only the note and call free functions, so they do not go through
  // the form's weak callback as |chosen| does.
  ZP_OPEN(ShowNoteMoreMenu, ui::UiPoint{window.left + rc.left, window.top + rc.top},
          form->GetScalePercent(), note, std::function<void(int)>(chosen),
          FolderChoice(
              [note](const FolderIdInfoType& target) { MoveNoteToPickedFolder(target, note); }),
          FolderChoice(
              [note](const FolderIdInfoType& target) { CopyNoteToPickedFolder(target, note); }));
}

// Starts a new item in the way the shown note's kind needs. Normal notes have no items and are
// left out first; to-do notes go to a hook, and the remaining kinds open the item form.
void OnCreateItemClick(MainForm* form) {
  NoteIdInfoExType note;
  if (!ShownNote(form, &note) || IsNormalNoteKind(note)) return;
  if (IsTodoNoteKind(note)) {
    // Of the virtual to-do lists only the inbox takes new items.
    if (note.is_virtual && !IsTodoInboxNote(note)) return;
    // The hook may be empty, in which case the click does nothing; it does not fall through to the
    // item form.
    const auto& start = GetMainFormAreaHooks().start_new_todo_item;
    if (start) start(form);
    return;
  }
  form->ShowItemCreateForm();
}

void BindHeader(MainForm* form, ui::Box* header) {
  // Adapts a plain action to the click signature: the event is ignored and the handler's answer is
  // false whatever the action did.
  auto click = [form](std::function<void()> action) {
    return form->ToWeakCallback([action = std::move(action)](ui::EventArgs*) {
      action();
      return false;
    });
  };
  AttachClickByName(header, u"bb_hide_left_modules",
                    click([form] { form->SetLeftModulesShown(false); }));
  AttachClickByName(header, u"bb_show_left_modules",
                    click([form] { form->SetLeftModulesShown(true); }));
  AttachClickByName(header, u"bb_simplify", click([form] {
                      const NoteRefInfoType ref = form->GetCurrentNoteRef();
                      // With no note shown the switch still goes ahead with the empty reference;
                      // only a note that is shown but unavailable stops it.
                      if (!ref.is_none && !IsNoteIdInfoExAvailable(ref.note_ex)) return;
                      form->SwitchToClassicModeAndOpenNote(ref);
                    }));
  AttachClickByName(header, u"bb_min", click([form] { form->Minimize(); }));
  AttachClickByName(header, u"bb_max", click([form] {
                      form->Maximize();
                      // The flag tells whether the maximize button is to show: false after
                      // maximizing, true after restoring below.
                      form->SetMaximizedButtons(false);
                    }));
  AttachClickByName(header, u"bb_restore", click([form] {
                      form->Restore();
                      form->SetMaximizedButtons(true);
                    }));
  AttachClickByName(header, u"bb_close", click([form] { form->Close(1); }));
}

void BindTail(MainForm* form, ui::Box* tail, ui::Box* program) {
  // Like |click| above, but hands over the pressed button, which some actions need to place a menu
  // or to tell two buttons apart. An event without a sender is dropped.
  auto on = [form](std::function<void(ui::Control*)> action) {
    return form->ToWeakCallback([action = std::move(action)](ui::EventArgs* args) {
      if (args->pSender) action(args->pSender);
      return false;
    });
  };
  // For actions that need only a real note: it is read at the moment of the click, and on a
  // virtual list or an empty panel the action is not run.
  auto on_real = [on, form](std::function<void(const NoteIdInfoExType&)> action) {
    return on([form, action](ui::Control*) {
      NoteIdInfoExType note;
      if (ShownRealNote(form, &note)) action(note);
    });
  };
  AttachClickByName(tail, u"bb_theme", on([form](ui::Control* button) {
                      NoteIdInfoExType note;
                      // The theme menu is also offered for virtual lists, hence ShownNote and not
                      // ShownRealNote.
                      if (ShownNote(form, &note)) {
                        form->ShowThemeMenu(note, false, false, BottomRightAnchor(form, button));
                      }
                    }));
  // One handler serves both buttons and goes by the sender's name: "bb_top" puts the note on top,
  // "bb_cancel_top" takes it off. Renaming "bb_top" in the layout would break this test as well as
  // the binding.
  auto top = on([form](ui::Control* button) {
    NoteIdInfoExType note;
    if (ShownRealNote(form, &note)) form->SetNoteTop(note, button->GetName() == u"bb_top");
  });
  AttachClickByName(tail, u"bb_top", top);
  AttachClickByName(tail, u"bb_cancel_top", top);
  AttachClickByName(tail, u"bb_move", on([form](ui::Control* b) { OnMoveClick(form, b); }));
  AttachClickByName(tail, u"bb_share",
                    on_real([form](const NoteIdInfoExType& n) { form->ShowNoteShareForm(n); }));
  AttachClickByName(tail, u"bb_set_private",
                    on_real([form](const NoteIdInfoExType& n) { form->SetNotePrivate(n, true); }));
  AttachClickByName(tail, u"bb_set_not_private",
                    on_real([form](const NoteIdInfoExType& n) { form->SetNotePrivate(n, false); }));
  AttachClickByName(tail, u"bb_hide",
                    on_real([form](const NoteIdInfoExType& n) { form->HideNote(n); }));
  AttachClickByName(tail, u"bb_delete",
                    on_real([form](const NoteIdInfoExType& n) { form->RemoveNote(n); }));
  AttachClickByName(tail, u"bb_more", on([form](ui::Control* b) { OnMoreClick(form, b); }));
  AttachClickByName(tail, u"bb_create_item", on([form](ui::Control*) { OnCreateItemClick(form); }));
  AttachClickByName(program, u"btn_zettrapad",
                    on([form](ui::Control*) { form->ShowContactUsSetting(); }));
}

}  // namespace

bool IsDarkNoteTheme(const NoteThemeInfo& theme) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The style counts only while the custom theme is on; "white" with the setting off still gives
  // the light images.
  return IsSettingOn(theme.custom_theme) && theme.custom_style == u"white";
}

void AttachClickByName(ui::Box* parent, const std::u16string& name,
                       std::function<bool(ui::EventArgs*)> click) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!parent) return;
  ui::Control* found = parent->FindSubControl(name);
  // A cast of null gives null, so this one test covers both a missing control and one of another
  // class.
  if (!dynamic_cast<ui::ButtonBox*>(found) && !dynamic_cast<ui::Button*>(found)) return;
  found->AttachClick(std::move(click));
}

void InitNoteHeaderAndTail(MainForm* form) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* header = dynamic_cast<ui::Box*>(form->FindControl(u"box_note_header"));
  auto* tail = dynamic_cast<ui::Box*>(form->FindControl(u"hbox_note_tail"));
  auto* program = dynamic_cast<ui::Box*>(form->FindControl(u"hbox_zettrapad"));
  // All or nothing: if any of the four controls is missing, neither bar is bound.
  // "box_private_mask" is only tested for presence here.
  if (!header || !tail || !program || !form->FindControl(u"box_private_mask")) return;
  BindHeader(form, header);
  BindTail(form, tail, program);
}

void SetNoteHeaderMaxButtons(bool show_maximize) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  auto* header = form ? dynamic_cast<ui::Box*>(form->FindControl(u"box_note_header")) : nullptr;
  ui::Control* max = header ? header->FindSubControl(u"bb_max") : nullptr;
  ui::Control* restore = header ? header->FindSubControl(u"bb_restore") : nullptr;
  // Both buttons are found before either is changed, so exactly one of them is set visible, or
  // neither is touched.
  if (!max || !restore) return;
  max->SetVisible(show_maximize);
  restore->SetVisible(!show_maximize);
}

bool IsPointInNoteSizeBox(ui::UiPoint point) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  auto* note = form ? dynamic_cast<ui::Box*>(form->FindControl(u"vbox_note")) : nullptr;
  // The grip is searched from the panel because it lies outside the tail, yet a panel without the
  // tail counts as having no grip.
  if (!note || !note->FindSubControl(u"hbox_note_tail")) return false;
  ui::Control* grip = note->FindSubControl(u"control_size_box");
  return grip && grip->IsVisible() && grip->GetPos().IsPointIn(point);
}

bool BuildNoteHeaderImages(bool no_note, const NoteThemeInfo& theme, NoteHeaderImages* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Without a note |theme| is not read at all: the bar gets the light folder and a white
  // background.
  const bool dark = !no_note && IsDarkNoteTheme(theme);
  const std::u16string folder = BarFolder(u"header", dark);
  const std::u16string text = u"container_title_text_normal_color";
  NoteHeaderImages& r = *out;
  r[0] = no_note ? u"white" : NoteThemeBackgroundColor(theme);
  const char16_t* const pairs[] = {u"btn_hide_left_modules_", u"btn_show_left_modules_",
                                   u"bk_header_search_default"};
  // Slots are filled in sequence: 1 to 6 hold three pairs, 7 and 8 the search text colours, 9 to
  // 24 eight pairs, which with the background makes 25. A name added in the middle shifts the
  // later slots, and one too many writes past the array.
  size_t i = 1;
  for (const char16_t* prefix : pairs) {
    r[i++] = folder;
    r[i++] = prefix;
  }
  r[i++] = text;
  r[i++] = text;
  for (const char16_t* prefix :
       {u"icon_search_mark", u"btn_search_text_clear_", u"btn_search_", u"btn_simplify_",
        u"btn_min_", u"btn_max_", u"btn_restore_", u"btn_close_"}) {
    r[i++] = folder;
    r[i++] = prefix;
  }
  return true;
}

bool ApplyNoteHeaderTheme(ui::Box* header, int scale, bool no_note, const NoteThemeInfo& theme) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteHeaderImages r;
  if (!header || !BuildNoteHeaderImages(no_note, theme, &r)) return false;
  header->SetBkColor(r[0]);
  // Each folder slot of the header holds the same string, so the first one stands for all of them.
  const std::u16string& folder = r[1];
  for (const auto& [name, prefix] : kHeaderButtons) {
    SetSubButtonStateImages(header, name, scale, folder, prefix);
  }
  // Slot 6 is the prefix of the third pair, "bk_header_search_default"; slot 10 below is that of
  // the first pair after the colours, "icon_search_mark".
  SetSubControlBkImage(header, u"hbox_header_search", scale, folder, r[6]);
  SetSubControlBkImage(header, u"control_search_mark", scale, folder, r[10]);
  SetSubRichEditColors(header, u"re_search", r[7], r[8]);
  return true;
}

bool BuildNoteTailImages(const NoteThemeInfo& theme, NoteTailImages* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string folder = BarFolder(u"tail", IsDarkNoteTheme(theme));
  // Only the description colour is taken from this scheme, for the tips and the program button,
  // whatever kind of note is shown.
  TodoNotePanelTheme scheme;
  BuildTodoNotePanelTheme(theme, &scheme);
  NoteTailImages& r = *out;
  r[0] = NoteThemeBackgroundColor(theme);
  r[1] = scheme.description_text;
  // Thirteen pairs follow from slot 2, ending at 27: 2 + 13 * 2 = 28, the array's size.
  // ApplyNoteTailTheme relies on the tips icon being first (slot 3) and the grip last (slot 27).
  size_t i = 2;
  for (const char16_t* name :
       {u"icon_tips", u"btn_theme_", u"btn_top_", u"btn_cancel_top_", u"btn_move_", u"btn_share_",
        u"btn_set_private_", u"btn_set_not_private_", u"btn_hide_", u"btn_delete_", u"btn_more_",
        u"btn_create_item_", u"icon_size"}) {
    r[i++] = folder;
    r[i++] = name;
  }
  return true;
}

bool ApplyNoteTailTheme(ui::Box* tail, int scale, const NoteThemeInfo& theme) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteTailImages r;
  if (!tail || !BuildNoteTailImages(theme, &r)) return false;
  tail->SetBkColor(r[0]);
  const std::u16string& folder = r[2];
  SetSubControlBkImage(tail, u"control_icon_tips", scale, folder, r[3]);
  // The tips box is optional; without it the rest of the tail is still painted.
  if (ui::Box* tips = SubBox(tail, u"box_virtual_todo_note_tips")) {
    for (const char16_t* label : kTipsLabels) SetSubLabelTextColor(tips, label, r[1]);
  }
  SetSubButtonTextColor(SubBox(tail, u"hbox_zettrapad"), u"btn_zettrapad", r[1]);
  for (const auto& [name, prefix] : kTailButtons) {
    SetSubButtonStateImages(tail, name, scale, folder, prefix);
  }
  // The grip sits beside the tail, in the panel.
  auto* panel = dynamic_cast<ui::Box*>(tail->GetParent());
  SetSubControlBkImage(panel ? panel : tail, u"control_size_box", scale, folder, r[27]);
  return true;
}

void InstallNoteBars() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Works on a copy and writes the whole set back, so hooks that other areas have already filled
  // are kept.
  MainFormAreaHooks hooks = GetMainFormAreaHooks();
  hooks.init_note_bars = [](MainForm* form) { InitNoteHeaderAndTail(form); };
  // The form is ignored, as the function finds the main window itself; |restored| is passed as
  // |show_maximize|.
  hooks.set_header_maximized_buttons = [](MainForm*, bool restored) {
    SetNoteHeaderMaxButtons(restored);
  };
  hooks.is_over_size_grip = [](MainForm*, ui::UiPoint point) {
    return IsPointInNoteSizeBox(point);
  };
  hooks.theme_note_header_empty = [](MainForm* form) {
    // A missing header casts to null, which ApplyNoteHeaderTheme turns into a false answer that is
    // ignored here. The default theme is only a filler, as it is not read when there is no note.
    ApplyNoteHeaderTheme(dynamic_cast<ui::Box*>(form->FindControl(u"box_note_header")),
                         form->GetScalePercent(), true, NoteThemeInfo());
  };
  SetMainFormAreaHooks(std::move(hooks));
}

}  // namespace zettrapad
