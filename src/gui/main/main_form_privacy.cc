/*
 * Drives the password mask laid over a locked private note, and shows or hides the calendar's
 * similar mask. Each entry point looks its controls up by name in the main window and does nothing
 * when the ones it needs are absent, so no control pointers are stored in globals. The Return key
 * and the unlock button both lead to UnlockShownPrivateNote, which passes the typed text and a
 * callback to the password check. That callback ends in OnPasswordChecked, which either shows the
 * message or unlocks and then resets the mask.
 */
#include "src/gui/main/main_form_privacy.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/row_behaviours.h"
#include "src/gui/base/show_windows.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/main/main_form.h"
#include "src/module/data/user_data/private_note_lock.h"

namespace zettrapad {
namespace {

// Borrowed pointers into the window's control tree; nothing here owns or deletes them.
struct MaskControls {
  ui::Box* mask = nullptr;
  ui::RichEdit* password = nullptr;
  ui::CheckBox* unlock_all = nullptr;
  ui::Label* error = nullptr;
};

// The controls of |mask_name| in the main window; false when one is missing.
bool FindMask(MainForm* form, const char16_t* mask_name, MaskControls* out) {
  // A null |form| is accepted and yields false, which lets callers pass FindMainForm() unchecked.
  out->mask = form ? dynamic_cast<ui::Box*>(form->FindControl(mask_name)) : nullptr;
  if (!out->mask) return false;
  out->password = dynamic_cast<ui::RichEdit*>(out->mask->FindSubControl(u"re_password"));
  out->unlock_all = dynamic_cast<ui::CheckBox*>(out->mask->FindSubControl(u"cb_unlock_all"));
  out->error = dynamic_cast<ui::Label*>(out->mask->FindSubControl(u"label_private_err_msg"));
  // Only the box and the password field decide the result. |unlock_all| and |error| can still be
  // null after true, so callers test them before use.
  return out->password != nullptr;
}

// Takes the outcome of the check. A refusal leaves the typed text and the check box as they are,
// so the user can correct the password; only success goes on to the reset.
void OnPasswordChecked(const NoteIdInfoType& note, bool unlock_all, bool ok,
                       const std::u16string& message) {
  MaskControls mask;
  if (!FindMask(FindMainForm(), u"box_private_mask", &mask) || !mask.error) return;
  if (!ok) {
    mask.error->SetText(message);
    return;
  }
  if (unlock_all) {
    // The state is set before the refresh, so that the reloaded lists are built from the unlocked
    // state.
    SetAllPrivateNotesUnlocked(true);
    RefreshMainWindowCollectionsAndNotes();
  } else {
    UnlockPrivateNote(note);
  }
  ResetPrivateMask();
}

}  // namespace

void UnlockShownPrivateNote() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  if (!form) return;
  const NoteRefInfoType shown = form->GetCurrentNoteSelection();
  // The password check is for one concrete personal note: with nothing selected, or a virtual or
  // team note shown, the field is not even read.
  if (shown.is_none || shown.note_ex.is_virtual || shown.note_ex.note.is_team) return;
  MaskControls mask;
  if (!FindMask(form, u"box_private_mask", &mask) || !mask.unlock_all) return;
  // The field's text is the real one; its password mode only masks the painting.
  const std::u16string typed = mask.password->GetText();
  const NoteIdInfoType note = shown.note_ex.note;
  const bool all = mask.unlock_all->IsChecked();
  // The note and the choice are captured by value, so the answer applies to what was shown when
  // the check began, even if the selection or the check box changes before it arrives. The window
  // is not captured; OnPasswordChecked finds it again.
  ResultCallback done = [note, all](bool ok, const std::u16string& message) {
    OnPasswordChecked(note, all, ok, message);
  };
  RunPrivacyPasswordCheck(typed, std::move(done));
}

void ResetPrivateMask() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MaskControls mask;
  if (!FindMask(FindMainForm(), u"box_private_mask", &mask)) return;
  mask.password->SetPassword(true);
  mask.password->SetText(u"");
  if (mask.error) mask.error->SetText(u"");
  if (mask.unlock_all) mask.unlock_all->SetCheck(false, false);
  // The two buttons follow the field's mode, so this has to come after SetPassword(true).
  UpdatePasswordVisibilityButtons();
}

// Derives the buttons from the field's mode, so call it after each change of that mode.
void UpdatePasswordVisibilityButtons() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MaskControls mask;
  if (!FindMask(FindMainForm(), u"box_private_mask", &mask)) return;
  ui::Control* show = mask.mask->FindSubControl(u"btn_show_password");
  ui::Control* hide = mask.mask->FindSubControl(u"btn_hide_password");
  // Both buttons are needed; with one missing neither is touched, which avoids a half-switched
  // pair.
  if (!show || !hide) return;
  // Exactly one button ends up visible: in password mode btn_hide_password, otherwise
  // btn_show_password.
  const bool hidden = mask.password->IsPassword();
  show->SetVisible(!hidden);
  hide->SetVisible(hidden);
}

void ApplyPrivateMaskTheme(ui::Box* mask, const NoteThemeInfo& theme, int scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!mask) return;
  const bool dark = theme.custom_theme == u"on" && theme.custom_style == u"white";
  const std::u16string folder = GetThemeFreeFolder() + u"main/private_mask/";
  // Only the check box has pictures per theme, for example main/private_mask/theme_dark/ below the
  // free folder; the other pictures come from |folder| in both themes.
  const std::u16string check_folder = folder + (dark ? u"theme_dark/" : u"theme_light/");
  const std::u16string description = dark ? u"theme_dark_private_mask_description_text_color"
                                          : u"theme_light_private_mask_description_text_color";
  const ui::UiRect corner{8, 8, 8, 8};
  mask->SetBkColor(NoteThemeBackgroundColor(theme));
  SetSubControlBkImage(mask, u"control_icon_private", scale, folder, u"icon_private");
  SetSubLabelTextColor(mask, u"label_unlock_description", description);
  SetSubControlBkImage(mask, u"box_bk_default", scale, folder, u"box_password_bk_default", corner);
  SetSubControlBkImage(mask, u"box_bk_hot", scale, folder, u"box_password_bk_hot", corner);
  for (const char16_t* button :
       {u"btn_clear_password", u"btn_show_password", u"btn_hide_password"}) {
    // The control's name doubles as the picture prefix: btn_clear_password gives
    // "btn_clear_password_". Renaming a control therefore means renaming its pictures.
    SetSubButtonStateImages(mask, button, scale, folder, std::u16string(button) + u"_");
  }
  SetSubControlBkImage(mask, u"control_icon_lock", scale, folder, u"icon_lock");
  // The 16-pixel picture sits in the room the text padding keeps; without a
  // destination it is stretched under the whole text.
  SetSubCheckBoxStateImages(mask, u"cb_unlock_all", scale, check_folder, u"cb_unlock_all_", false,
                            ui::UiRect{0, 2, 16, 18});
  if (auto* check = dynamic_cast<ui::CheckBox*>(mask->FindSubControl(u"cb_unlock_all"))) {
    // Normal and selected text get the same colour, so ticking the box does not change its label.
    check->SetStateTextColor(ui::kControlStateNormal, description);
    check->SetSelectedTextColor(description);
  }
  SetSubButtonTextColor(mask, u"btn_forget_password", description);
  SetSubButtonStateImages(mask, u"bb_unlock", scale, folder, u"btn_unlock_", corner);
}

void ShowCalendarPrivacyMask(bool show) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  ui::Control* box = form ? form->FindControl(u"box_calendar_privacy_mask") : nullptr;
  if (!box) return;
  box->SetVisible(show);
  MaskControls mask;
  // Hiding leaves the field alone; it is the next showing that empties it and returns it to
  // password mode.
  if (show && FindMask(form, u"box_calendar_privacy_mask", &mask)) {
    mask.password->SetPassword(true);
    mask.password->SetText(u"");
    if (mask.error) mask.error->SetText(u"");
  }
  // Runs for showing and hiding alike, after the visibility is set, so the layout sees the new
  // state. The hook is optional.
  const auto& relayout = GetMainFormAreaHooks().relayout_calendar;
  if (relayout) relayout(form);
}

void BindPrivateMaskHandlers(MainForm* form) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MaskControls mask;
  if (!FindMask(form, u"box_private_mask", &mask)) return;
  ui::RichEdit* password = mask.password;
  ui::Box* mask_box = mask.mask;
  // The handlers keep raw pointers to controls of the same mask, so those controls must not be
  // replaced while the handlers are attached.
  password->AttachTextChange([mask_box, password](ui::EventArgs*) {
    if (ui::Control* clear = mask_box->FindSubControl(u"btn_clear_password")) {
      clear->SetVisible(!password->GetText().empty());
    }
    return true;
  });
  password->AttachReturn([](ui::EventArgs*) {
    MainForm* main = FindMainForm();
    // Moves the focus off the field first; the unlock reads the field's text, which does not
    // depend on the focus.
    if (main) main->SetFocus(main->FindControl(u"label_title"));
    UnlockShownPrivateNote();
    return true;
  });
  if (auto* frame = dynamic_cast<ui::Box*>(mask_box->FindSubControl(u"box_password"))) {
    password->AttachMouseEnter(MakeEditBoxHotHandler(frame));
    password->AttachSetFocus(MakeEditBoxHotHandler(frame));
    password->AttachMouseLeave(MakeEditBoxMouseLeaveHandler(frame));
    password->AttachKillFocus(MakeEditBoxKillFocusHandler(frame));
  }
  if (ui::Control* clear = mask_box->FindSubControl(u"btn_clear_password")) {
    clear->AttachClick([password, clear](ui::EventArgs*) {
      password->SetText(u"");
      clear->SetVisible(false);
      return true;
    });
  }
  for (const char16_t* name : {u"btn_show_password", u"btn_hide_password"}) {
    if (ui::Control* button = mask_box->FindSubControl(name)) {
      // Both buttons share one toggle, and the update then swaps which of them is visible.
      button->AttachClick([password](ui::EventArgs*) {
        password->SetPassword(!password->IsPassword());
        UpdatePasswordVisibilityButtons();
        return true;
      });
    }
  }
  if (ui::Control* forget = mask_box->FindSubControl(u"btn_forget_password")) {
    forget->AttachClick([](ui::EventArgs*) {
      MainForm* main = FindMainForm();
      if (main) ZP_OPEN(ShowPasswordWindow, main->GetOwnerMonitor());
      return true;
    });
  }
  if (ui::Control* unlock = mask_box->FindSubControl(u"bb_unlock")) {
    unlock->AttachClick([](ui::EventArgs*) {
      UnlockShownPrivateNote();
      return true;
    });
  }
  // Brings the buttons in line with the field's initial mode, before any click.
  UpdatePasswordVisibilityButtons();
}

}  // namespace zettrapad
