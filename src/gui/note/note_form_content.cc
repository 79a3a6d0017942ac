// A normal note in the note window: loading its content, the mask and the
// edit mode, keys and limits, the save when the editor loses the focus, and
// the edit journal that keeps typing across a lost window.
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/richedit/rich_edit_defs.h"
#include "kit/ui/richedit/translucent_rich_edit.h"
#include "kit/ui/window/monitor.h"
#include "src/core/app_constants.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/note_text_color.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/note/note_form.h"
#include "src/gui/note/note_form_mask.h"
#include "src/gui/note/note_todo_list.h"
#include "src/module/data/normal_note_data/normal_note_data.h"
#include "src/module/data/normal_note_data/set_normal_note_data.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/decision/decision_manager_for_misc.h"
#include "src/runtime/runtime.h"
#include "src/utils/note_content.h"
#include "src/utils/rich/note_font.h"
#include "src/utils/rich/rich_content_reader.h"
#include "src/utils/rich/rich_content_writer.h"

namespace zettrapad {
namespace {

using gui_shortcuts::CtrlDown;

using gui_shortcuts::ImageFolder;

using gui_shortcuts::AccountNoteFont;

void SetCountLabel(ui::Window* window, ui::Control* box, const std::u16string& name,
                   const std::u16string& text) {
  auto* label =
      dynamic_cast<ui::Label*>(window->FindSubControlByName(dynamic_cast<ui::Box*>(box), name));
  if (label) label->SetText(text);
}

// Characters that never count against the limit: Ctrl+A, Ctrl+C, Backspace,
// Enter, Ctrl+V, Ctrl+X, Ctrl+Y, Ctrl+Z.
bool IsContentControlChar(char16_t c) {
  return c == 1 || c == 3 || c == 8 || c == 13 || c == 22 || c == 24 || c == 25 || c == 26;
}

}  // namespace

void NoteForm::BindContentHandlers() {
  edit_timing_.SetSteps(
      {.journal = [this] { WriteJournal(); }, .save_at_pause = [this] { SaveAtPause(); }});
  content_->AttachButtonDown([this](ui::EventArgs*) {
    RunPendingContentCallback();
    LONG start = 0, end = 0;
    content_->GetSel(start, end);
    if (end > start) content_->SetSel(-1, 0);
    return true;
  });
  content_->AttachButtonUp([this](ui::EventArgs*) {
    RunPendingContentCallback();
    ShowSelectionQuickMenu();
    return true;
  });
  content_->AttachMenu([this](ui::EventArgs*) {
    ShowContentMenu(ui::GetCursorPos());
    return true;
  });
  content_->AttachSetFocus([this](ui::EventArgs*) { return OnContentSetFocus(); });
  content_->AttachDoubleClick([this](ui::EventArgs* args) { return OnContentDoubleClick(*args); });
  content_->AttachTextChange([this](ui::EventArgs*) {
    OnContentTextChanged();
    return true;
  });
  content_->AttachAllEvents([this](ui::EventArgs* args) { return OnContentEvent(args); });
}

void NoteForm::BindToolbar() {
  auto on_click = [this](const char16_t* name, std::function<void()> action) {
    FindControl(name)->AttachClick([action](ui::EventArgs*) {
      action();
      return true;
    });
  };
  on_click(u"btn_add_image_for_normal_note", [this] { InsertImagesAtSelection(); });
  on_click(u"btn_bold_for_normal_note", [this] { ToggleBold(); });
  on_click(u"btn_strikeout_for_normal_note", [this] { ToggleStrikeout(); });
  on_click(u"btn_italic_for_normal_note", [this] { ToggleItalic(); });
  on_click(u"btn_underline_for_normal_note", [this] { ToggleUnderline(); });
  on_click(u"btn_font_size_for_normal_note", [this] {
    ShowFontSizeMenu(MenuPointAbove(FindControl(u"btn_font_size_for_normal_note")));
  });
  on_click(u"bb_font_color", [this] {
    const std::u16string color = SwatchColor(u"bb_font_color");
    if (!color.empty()) SetTextColor(color, true);
  });
  on_click(u"bb_select_font_color",
           [this] { ShowTextColorMenu(MenuPointAbove(FindControl(u"bb_select_font_color"))); });
  on_click(u"bb_font_bkcolor", [this] {
    const std::u16string color = SwatchColor(u"bb_font_bkcolor");
    if (!color.empty()) SetBackColor(color, true);
  });
  on_click(u"bb_select_font_bkcolor",
           [this] { ShowHighlightMenu(MenuPointAbove(FindControl(u"bb_select_font_bkcolor"))); });
  on_click(u"btn_undo_for_normal_note", [this] { Undo(); });
  on_click(u"btn_redo_for_normal_note", [this] { Redo(); });
  FindControl(u"bb_draft_for_normal_note")->AttachClick([this](ui::EventArgs* args) {
    OnDraftClick(*args);
    return true;
  });
}

void NoteForm::OnDraftClick(const ui::EventArgs& args) {
  if (!args.pSender || !IsNormalNoteShown()) return;
  if (FindControl(u"box_private_mask")->IsVisible()) {
    ShowTip(u"请先解锁");
    return;
  }
  // The menu opens below the button.
  const ui::UiRect window = GetPos();
  const ui::UiRect rc = FindControl(u"bb_draft_for_normal_note")->GetPos();
  ShowDraftMenu({window.left + rc.left, window.top + rc.bottom + 2});
}

bool NoteForm::OnContentDoubleClick(const ui::EventArgs& args) {
  if (args.pSender != content_ || !IsNormalNoteShown()) return true;
  const NoteIdInfoExType note = current_note_;
  DecisionManagerForMisc::GetInstance().ShowImageViewUnderPoint(
      GetOwnerMonitor(), content_, args.ptMouse.x, args.ptMouse.y,
      ToWeakCallback([this, note](const std::u16string& old_file, int occurrence,
                                  const std::u16string& new_file) {
        OnImageRotationStored(note, old_file, occurrence, new_file);
      }));
  return true;
}

// The viewer stored a turned copy: that picture of the note refers to it, and
// the note is saved as after an edit.
void NoteForm::OnImageRotationStored(const NoteIdInfoExType& note, const std::u16string& old_file,
                                     int occurrence, const std::u16string& new_file) {
  if (no_note_ || !IsNormalNoteShown() || !IsSameNoteIdInfoEx(current_note_, note)) return;
  const std::u16string folder =
      nbase::Utf8ToWide(Runtime::GetInstance().GetSession()->account_image_folder);
  std::u16string error;
  if (!ReplaceImageInNoteEditor(content_, old_file, occurrence, new_file, folder, &error)) {
    return ShowTip(error);
  }
  OnNormalNoteKillFocus(true);
}

ui::UiPoint NoteForm::MenuPointAbove(ui::Control* button) {
  ui::UiRect window = GetPos();
  ui::UiRect rc = button->GetPos();
  return {window.left + rc.left, window.top + rc.top - 2};
}

void NoteForm::ShowNormalNoteContent(const NoteThemeInput& theme) {
  if (!IsNormalNoteKind(current_note_) || current_note_.is_virtual) return;
  NoteDataRecordEx record;
  if (!GetNormalNoteFullData(current_note_.note, &record)) return;
  std::vector<ContentRun> runs;
  content_unreadable_ =
      !record.content.empty() &&
      !ParseContentJsonRuns(record.content, false, false, false, u"#000000", &runs);
  std::u16string journal;
  const bool restore =
      !content_unreadable_ && TakeJournal(current_note_.note, record.content, &journal);
  const bool typed_over =
      IsEditingContent() && edit_timing_.HoldsEdit(SerializeNormalNoteContent(), IsSameContentJson);
  LoadNormalNoteContent(content_unreadable_ ? std::u16string()
                        : restore           ? journal
                                            : record.content,
                        theme);
  // The stored text is the version the editor holds from now on, unless it
  // holds an edit of its own.
  if (!typed_over) edit_timing_.Start(content_unreadable_ ? std::u16string() : record.content);
  content_->SetUserDataBase(new NormalNoteRicheditBindData(current_note_));
  const bool locked = FindControl(u"box_private_mask")->IsVisible();
  box_content_->SetVisible(!locked);
  content_mask_->SetVisible(!locked);
  const AppConstants& k = *gAppConstants;
  const unsigned limit = static_cast<unsigned>(k.max_normal_note_text_length);
  normal_note_text_limit_ = limit;
  if (record.create_at < k.normal_note_limit_cutoff_micros &&
      GetRichEditTextLength(content_) > static_cast<int>(limit)) {
    normal_note_text_limit_ = static_cast<unsigned>(k.max_old_normal_note_text_length);
  }
  SetCountLabel(this, FindControl(u"hbox_editting_text_info_for_normal_note"),
                u"label_max_text_count", normal_note_text_limit_ == limit ? u"1万" : u"3万");
  OnContentTextChanged();
  if (content_unreadable_) {
    // Never saved over: the stored text stays for a later version to read.
    ShowTip(u"获取数据失败");
  } else if (restore) {
    // The journalled text was typed after the last save: it is the note now.
    SaveContent(current_note_.note, journal);
  }
}

// A refresh waits while the caret is in the text (showing the note again
// would take the focus), so a download reaches the editor here when nothing
// was typed over the version it holds and no save of it is unanswered (until
// its write the row holds the older text): a new look is painted over the
// text and the stored text taken in, the caret kept. A to-do list takes the
// look and its rows around the one the caret rests in.
void NoteForm::TakeDownloadWhileEditing() {
  const bool todo = !no_note_ && CurrentKind() == gAppConstants->note_type_todo;
  if (!todo && (!IsEditingContent() || !IsNormalNoteShown() || current_note_.is_virtual ||
                content_unreadable_ || edit_timing_.typed() || edit_timing_.saving() ||
                edit_timing_.HoldsEdit(SerializeNormalNoteContent(), IsSameContentJson))) {
    return;
  }
  NoteWindowState state;
  if (GetNoteRefWindowState(GetCurrentNoteRef(), &state) && !(ToThemeInput(state) == note_theme_)) {
    note_theme_ = ToThemeInput(state);
    ApplyThemeToAreas(note_theme_);
    ApplyThemeToTabsOf(current_note_, note_theme_);
    if (todo) {
      ApplyThemeToTodoList(note_theme_);
    } else {
      ApplyThemeToNormalNote(note_theme_);
    }
  }
  if (todo) {
    if (todo_rows_) todo_rows_->TakeStoredRows();
    return;
  }
  NoteDataRecordEx record;
  if (!GetNormalNoteFullData(current_note_.note, &record) || record.content.empty() ||
      IsSameContentJson(record.content, edit_timing_.version())) {
    return;
  }
  LoadNormalNoteContent(record.content, note_theme_);
}

void NoteForm::LoadNormalNoteContent(const std::u16string& content, const NoteThemeInput& theme) {
  if (GetFocus() == content_) {
    const std::u16string shown = SerializeNormalNoteContent();
    // In the look it was filled with, the editor's own text is not filled
    // again: a refill would drop a paste still being checked, its place in
    // the text lost with the text.
    const bool same_look = ContentLook(theme) == ContentLook(filled_look_);
    if (edit_timing_.HoldsEdit(shown, IsSameContentJson)) {
      // Text typed and not yet saved survives the reload, the caret on it,
      // and is saved when the editor is left.
      if (!same_look) {
        edit_timing_.Repaint(content_, [&] { FillNormalNoteRichEdit(shown, theme); });
      }
    } else if (!same_look || !IsSameContentJson(shown, content)) {
      // Nothing typed over the version shown: what came down is taken in
      // (its own save coming back is no news).
      edit_timing_.Take(content_, content, [&] { FillNormalNoteRichEdit(content, theme); });
    }
  } else if (ShowsStoredContent(content, theme)) {
    // Reading the row back would give the text the editor holds.
    content_->SendMessage(EM_EMPTYUNDOBUFFER);
    UpdateEditToolbar();
  } else {
    FillNormalNoteRichEdit(content, theme);
  }
  NormalNoteSetting setting;
  if (GetNormalNoteSetting(&setting)) {
    ShowFontColor(setting.selected_text_default_color);
    ShowFontBkColor(setting.selected_text_default_bgcolor);
  }
}

void NoteForm::FillNormalNoteRichEdit(const std::u16string& content, const NoteThemeInput& theme) {
  ui::SetTranslucent(content_, theme.transparent == gAppConstants->setting_on);
  bool light = false;
  bool compare = false;
  std::u16string color = u"#000000";
  PickNoteDefaultTextColor(GetScalePercent(), theme, &light, &compare, &color);
  auto failed = ToWeakCallback([this](const std::u16string&) { OnContentImageFailed(); });
  StyledContentJsonToRichEdit(content_, content, light, compare, color, 96, GetScalePercent(),
                              AccountNoteFont(), ImageFolder(), failed);
  content_->SendMessage(EM_EMPTYUNDOBUFFER);
  filled_look_ = theme;
  UpdateEditToolbar();
  content_->Arrange();
  if (!current_note_.is_virtual) RememberShownContent(current_note_.note, content, theme);
}

std::u16string NoteForm::ContentLook(const NoteThemeInput& theme) {
  bool light = false;
  bool compare = false;
  std::u16string color;
  PickNoteDefaultTextColor(GetScalePercent(), theme, &light, &compare, &color);
  const NoteFontSetting font = AccountNoteFont();
  return nbase::Utf8ToWide(std::to_string(GetScalePercent())) + (light ? u"|l|" : u"|-|") +
         (compare ? u"c|" : u"-|") + color + u"|" + font.face + u"|" + font.size + u"|" +
         ImageFolder();
}

void NoteForm::RememberShownContent(const NoteIdInfoType& note, const std::u16string& json,
                                    const NoteThemeInput& theme) {
  shown_content_ = ShownContent{note, json, content_->GetContentRevision(), ContentLook(theme)};
}

bool NoteForm::ShowsStoredContent(const std::u16string& json, const NoteThemeInput& theme) {
  if (!shown_content_ || current_note_.is_virtual ||
      !IsSameNoteId(shown_content_->note, current_note_.note) ||
      shown_content_->look != ContentLook(theme)) {
    return false;
  }
  if (shown_content_->json == json && shown_content_->revision == content_->GetContentRevision()) {
    return true;
  }
  // The row written in other words than the editor's (a body stored elsewhere,
  // or typed since the fill and saved): a refill would drop a paste still
  // being checked, its place in the text lost with the text.
  if (!IsSameContentJson(SerializeNormalNoteContent(), json)) return false;
  RememberShownContent(current_note_.note, json, theme);
  return true;
}

std::u16string NoteForm::SerializeNormalNoteContent() {
  StyledContentOptions options;
  options.dpi_y = 96;
  options.zoom = GetScalePercent();
  PickNoteDefaultTextColor(GetScalePercent(), filled_look_, &options.light_text,
                           &options.theme_color, &options.default_color);
  std::u16string out;
  RichEditToStyledContentJson(content_, options, &out);
  return out;
}

ui::Control* NoteForm::Swatch(const std::u16string& button) {
  return FindSubControlByName(dynamic_cast<ui::Box*>(FindControl(button)), u"control_color");
}

std::u16string NoteForm::SwatchColor(const std::u16string& button) {
  ui::Control* swatch = Swatch(button);
  return swatch ? swatch->GetBkColor() : std::u16string();
}

void NoteForm::ShowFontColor(const std::u16string& color) {
  if (ui::Control* swatch = Swatch(u"bb_font_color")) swatch->SetBkColor(color);
}

void NoteForm::ShowFontBkColor(const std::u16string& color) {
  if (ui::Control* swatch = Swatch(u"bb_font_bkcolor")) swatch->SetBkColor(color);
}

void NoteForm::OnContentImageFailed() { ShowTip(u"解析图片失败"); }

void NoteForm::UpdateEditToolbar() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  FindControl(u"btn_undo_for_normal_note")->SetEnabled(content_->SendMessage(EM_CANUNDO) != 0);
  FindControl(u"btn_redo_for_normal_note")->SetEnabled(content_->SendMessage(EM_CANREDO) != 0);
}

void NoteForm::ArmSave(bool force) {
  content_->DetachEvent(ui::kEventKillFocus);
  content_->AttachKillFocus([this, force](ui::EventArgs*) { return OnNormalNoteKillFocus(force); });
}

bool NoteForm::OnContentSetFocus() {
  if (no_note_ || !IsNormalNoteKind(current_note_)) return true;
  ArmSave(false);
  // An open content search window searches the note being edited next.
  if (const auto& retarget = GetWindowOpeners().SetContentSearchTarget) retarget(current_note_);
  return true;
}

bool NoteForm::OnNormalNoteKillFocus(bool force) {
  RunPendingContentCallback();
  SetNormalNoteEditMode(false);
  SaveScrollPosition();
  // A journal write still waiting would only repeat what is saved now.
  edit_timing_.Stop();
  NoteIdInfoType note;
  std::u16string json, stored;
  NoteThemeInput theme;
  const bool editable = EditedContent(&note, &json, &theme, &stored);
  // Only what was typed here is sent: an untouched text never goes back
  // over what came down meanwhile.
  const bool edited = force || edit_timing_.HoldsEdit(json, IsSameContentJson);
  if (editable && !edited) DropJournal(note);
  if (editable && edited) {
    RememberShownContent(note, json, theme);
    SaveContent(note, json);
  }
  edit_saver_.End();
  return true;
}

bool NoteForm::EditedContent(NoteIdInfoType* note, std::u16string* json, NoteThemeInput* theme,
                             std::u16string* stored) {
  auto* bound = dynamic_cast<NormalNoteRicheditBindData*>(content_->GetUserDataBase());
  if (!bound || !IsNormalNoteKind(bound->note) || content_unreadable_) return false;
  // A note whose row is gone (its deletion came down) is still saved: the
  // save keeps the typing in the bin.
  NoteDataRecordEx record;
  if (GetNormalNoteFullData(bound->note.note, &record)) {
    NoteWindowState state;
    if (!GetNoteIdInfoExWindowState(bound->note, &state)) return false;
  }
  // Not the note's look now: one that came down while the caret rested
  // would read the text's colours wrongly.
  *theme = filled_look_;
  *note = bound->note.note;
  *json = SerializeNormalNoteContent();
  *stored = record.content;
  return true;
}

void NoteForm::SaveContent(const NoteIdInfoType& note, const std::u16string& json) {
  // An older journal would otherwise win over this text when the window
  // reloads from the save's own change notice, before the save answers.
  WriteNoteEditJournal(note, json);
  ShowLoading(true);
  const EditSession::Answer answer =
      edit_timing_.Saving(json, [note] { DropNoteEditJournal(note); });
  edit_saver_.Save(note, json,
                   [answer, shown = ToWeakCallback([this](bool ok, const std::u16string& message) {
                              ShowLoading(false);
                              if (!ok) ShowTip(message);
                            })](bool ok, const std::u16string& message) {
                     answer(ok);
                     shown(ok, message);
                   });
}

void NoteForm::SaveAtPause() {
  if (!IsEditingContent() || !IsNormalNoteShown()) return;
  NoteIdInfoType note;
  std::u16string json, stored;
  NoteThemeInput theme;
  if (!EditedContent(&note, &json, &theme, &stored) ||
      !edit_timing_.HoldsEdit(json, IsSameContentJson)) {
    return;
  }
  RememberShownContent(note, json, theme);
  WriteNoteEditJournal(note, json);
  const EditSession::Answer answer =
      edit_timing_.Saving(json, [note] { DropNoteEditJournal(note); });
  edit_saver_.Save(note, json, [answer, tip = ToWeakCallback([this](const std::u16string& message) {
                                          ShowTip(message);
                                        })](bool ok, const std::u16string& message) {
    answer(ok);
    if (!ok) tip(message);
  });
}

void NoteForm::SetNormalNoteEditMode(bool editing) {
  const bool combined = key_.is_super_combined || key_.is_type_combined;
  content_mask_->SetVisible(!editing);
  content_->SetReadOnly(!editing);
  if (editing) {
    SetFocus(content_);
  } else {
    content_->SetSel(-1, 0);
  }
  FindControl(u"hbox_edit_for_normal_note")->SetVisible(editing);
  FindControl(u"hbox_normal_text_info_for_normal_note")->SetVisible(!editing);
  FindControl(u"hbox_editting_text_info_for_normal_note")->SetVisible(editing);
  if (combined) {
    FindControl(u"hbox_note_info_for_tail")->SetVisible(!editing);
    FindControl(u"hbox_blank_note_info_for_tail")->SetVisible(editing);
  } else {
    FindControl(u"label_title")->SetVisible(!editing);
  }
  FindControl(u"hbox_draft_for_normal_note")->SetVisible(!editing);
}

bool NoteForm::IsEditingContent() const { return content_ && GetFocus() == content_; }

void NoteForm::RunPendingContentCallback() {
  if (!pending_content_callback_) return;
  auto step = std::move(pending_content_callback_);
  pending_content_callback_ = nullptr;
  step();
}

bool NoteForm::OnContentEvent(ui::EventArgs* args) {
  if (!IsNormalNoteShown()) return true;
  switch (args->Type) {
    case ui::kEventKeyDown:
      RunPendingContentCallback();
      return GetFocus() != content_ || OnContentKeyDown(args);
    case ui::kEventChar:
      RunPendingContentCallback();
      return GetFocus() != content_ || OnContentChar(args);
    case ui::kEventMouseScrollWheel:
    case ui::kEventScrollChange:
      SaveScrollPosition();
      return true;
    default:
      return true;
  }
}

bool NoteForm::OnContentKeyDown(ui::EventArgs* args) {
  const int key = args->chKey;
  if (CtrlDown()) {
    switch (key) {
      case 'C':
        CopyContent();
        return false;
      case 'X':
        CutContent();
        return false;
      case 'B':
        ToggleBold();
        return false;
      case 'S':
        ToggleStrikeout();
        return false;
      case 'O':
        ToggleItalic();
        return false;
      case 'U':
        ToggleUnderline();
        return false;
      case 'Z':
        ui::GetKeyState(VK_SHIFT) < 0 ? Redo() : Undo();
        return false;
      case 'Y':
        Redo();
        return false;
      case 'V':
        PasteContent(note_theme_, static_cast<int>(normal_note_text_limit_));
        return false;
      default:
        break;
    }
  }
  switch (key) {
    case VK_RETURN:
      return CheckEditPermission() && CheckTextLimit();
    case VK_BACK:
      content_->SendMessage(EM_STOPGROUPTYPING);
      return CheckEditPermission();
    case VK_DELETE:
      return CheckEditPermission();
    case VK_INSERT:
      return false;
    default:
      return true;
  }
}

bool NoteForm::OnContentChar(ui::EventArgs* args) {
  if (IsContentControlChar(args->chKey)) return true;
  return CheckEditPermission() && CheckTextLimit();
}

bool NoteForm::CheckEditPermission() { return CanEditContent(); }

bool NoteForm::CheckTextLimit() {
  const int limit = static_cast<int>(normal_note_text_limit_);
  if (GetRichEditTextLength(content_) + 1 <= limit) return true;
  ShowTip(u"普通便签中的内容不能超过" + nbase::Utf8ToWide(std::to_string(limit)) +
          u"字符，请删除多余的字符");
  return false;
}

void NoteForm::OnContentTextChanged() {
  UpdateEditToolbar();
  const std::u16string count =
      nbase::Utf8ToWide(std::to_string(GetRichEditNonBlankLength(content_)));
  SetCountLabel(this, FindControl(u"hbox_normal_text_info_for_normal_note"), u"label_text_count",
                count);
  SetCountLabel(this, FindControl(u"hbox_editting_text_info_for_normal_note"), u"label_text_count",
                count);
  if (IsEditingContent() && IsNormalNoteShown()) edit_timing_.Typed();
}

void NoteForm::SaveScrollPosition() {
  if (!IsNormalNoteShown() || current_note_.is_virtual) return;
  SetNormalNoteVscrollPos(current_note_.note, content_->GetScrollPosY());
}

void NoteForm::TakeCaretInContent() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsNormalNoteShown() || content_unreadable_) return;
  SetNormalNoteEditMode(true);
}

void NoteForm::OnMaskButtonDown() { mask_press_point_ = ui::GetCursorPos(); }

void NoteForm::OnMaskButtonUp(const ui::EventArgs& args) {
  ui::UiPoint now = ui::GetCursorPos();
  const ui::UiPoint& p = mask_press_point_;
  const bool still = now.x >= p.x - 2 && now.x < p.x + 2 && now.y >= p.y - 2 && now.y < p.y + 2;
  if (!still || !IsNormalNoteShown() || content_unreadable_) return;
  const LONG cp = static_cast<LONG>(content_->CharFromPos(args.ptMouse));
  content_->SetSel(cp, cp);
  SetNormalNoteEditMode(true);
}

// The text under the mask opens its menu at once, as it does while edited:
// the menu acts on the editor, so editing starts at the point first.
void NoteForm::OnMaskMenu(const ui::EventArgs& args) {
  if (!IsNormalNoteShown() || content_unreadable_) return;
  const LONG cp = static_cast<LONG>(content_->CharFromPos(args.ptMouse));
  content_->SetSel(cp, cp);
  SetNormalNoteEditMode(true);
  ShowContentMenu(ui::GetCursorPos());
}

bool NoteForm::ForwardMaskWheel(ui::EventArgs* args) {
  ui::EventArgs wheel;
  wheel.Type = args->Type;
  wheel.pSender = content_;
  wheel.dwTimestamp = ui::GetTickCountMs();
  wheel.ptMouse = GetLastMousePos();
  wheel.wParam = args->wParam;
  wheel.lParam = args->lParam;
  content_->SendEvent(wheel);
  return true;
}

void NoteForm::WriteJournal() {
  if (!IsEditingContent() || !IsNormalNoteShown()) return;
  auto* bound = dynamic_cast<NormalNoteRicheditBindData*>(content_->GetUserDataBase());
  if (!bound) return;
  WriteNoteEditJournal(bound->note.note, SerializeNormalNoteContent());
}

void NoteForm::DropJournal(const NoteIdInfoType& note) { DropNoteEditJournal(note); }

bool NoteForm::TakeJournal(const NoteIdInfoType& note, const std::u16string& stored,
                           std::u16string* out) {
  return TakeNoteEditJournal(note, stored, out);
}

}  // namespace zettrapad
