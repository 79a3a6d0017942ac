#include "src/gui/view_original/view_original_form.h"

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/language_table.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/richedit/rich_edit_defs.h"
#include "platform/clipboard/clipboard.h"
#include "src/core/app_constants.h"
#include "src/gui/base/content_menu.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/item_date_time_combos.h"
#include "src/gui/base/note_form_business_base.h"
#include "src/gui/base/note_text_color.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/reconfirm/reconfirm_forms.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_names.h"
#include "src/module/data/normal_note_data/set_normal_note_data.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/decision/decision_manager_for_misc.h"
#include "src/runtime/runtime.h"
#include "src/utils/clipboard/rich_edit_clipboard.h"
#include "src/utils/rich/note_font.h"
#include "src/utils/rich/rich_content_reader.h"

namespace zettrapad {
namespace {

constexpr UINT kConfirmStyle = 0x00CE0000;
constexpr UINT kConfirmExStyle = 0x00000080;  // a tool window

NoteFontSetting AccountFont() {
  const AppConfig& config = Runtime::GetInstance().app_config();
  return NoteFontSetting{config.font_name, config.font_size};
}

std::u16string AccountImageFolder() {
  return nbase::Utf8ToWide(Runtime::GetInstance().GetSession()->account_image_folder);
}

ViewOriginalForm* ShowView(HMONITOR monitor) {
  auto* form = ShowFormOnMonitor<ViewOriginalForm>(monitor, kViewOriginalWindowId);
  if (form) MakeFormTopMost(form);
  return form;
}

}  // namespace

std::u16string ViewOriginalForm::GetWindowId() const { return kViewOriginalWindowId; }

void ViewOriginalForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  OnWindowControlClick(this, u"btn_min", [this] { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); });
  OnWindowControlClick(this, u"btn_close", [this] { Close(1); });
  OnWindowControlClick(this, u"btn_cancel", [this] { Close(1); });
  OnWindowControlClick(this, u"btn_recover", [this] { OnRecoverClick(); });
  edit_ = dynamic_cast<ui::RichEdit*>(FindControl(u"re_content"));
  if (edit_) {
    edit_->SendMessage(EM_HIDESELECTION, FALSE, 0);
    edit_->AttachMenu(ToWeakCallback([this](ui::EventArgs*) {
      ShowContentMenu();
      return true;
    }));
    edit_->AttachDoubleClick(ToWeakCallback([this](ui::EventArgs* args) {
      DecisionManagerForMisc::GetInstance().ShowImageViewUnderPoint(
          GetWindowMonitor(this), edit_, args->ptMouse.x, args->ptMouse.y, nullptr);
      return true;
    }));
    InstallPasteOnlyOleCallback(edit_);
    ApplyNoteFontToRichEdit(edit_, 96, GetScalePercent(), AccountFont());
  }
  HideItemEditorTip(this);
  ApplyTheme();
}

void ViewOriginalForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  SetWindowButtonStateImages(this, u"btn_min", scale, common, u"btn_min_");
  SetWindowButtonStateImages(this, u"btn_close", scale, common, u"btn_close_");
  SetWindowButtonStateImages(this, u"btn_cancel", scale, common, u"btn_cancel_", false,
                             {8, 8, 8, 8});
  SetWindowButtonStateImages(this, u"btn_recover", scale, common, u"btn_confirm_", false,
                             {8, 8, 8, 8});
  LoadContent();
}

void ViewOriginalForm::SetNote(const NoteIdInfoType& note, const std::u16string& content,
                               bool light_text, bool theme_color, const std::u16string& color) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  is_item_ = false;
  note_ = note;
  content_ = content;
  light_text_ = light_text;
  theme_color_ = theme_color;
  color_ = color;
  LoadContent();
}

void ViewOriginalForm::SetTodoItem(const ItemIdInfoType& item, const std::u16string& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  is_item_ = true;
  item_ = item;
  content_ = content;
  LoadContent();
}

void ViewOriginalForm::LoadContent() {
  if (!edit_) return;
  auto failed = ToWeakCallback([this](const std::u16string&) {
    ShowTip(ui::LanguageTable::GetText(u"STRING_TIP_FAILED_TO_INSERT_IMAGE"));
  });
  // Text that does not parse leaves the view empty.
  edit_->SetText(u"");
  if (content_.empty()) return;
  if (is_item_) {
    ContentJsonToRichEdit(edit_, content_, 96, GetScalePercent(), AccountFont(),
                          AccountImageFolder(), failed);
  } else {
    StyledContentJsonToRichEdit(edit_, content_, light_text_, theme_color_,
                                color_.empty() ? gAppConstants->default_content_text_color : color_,
                                96, GetScalePercent(), AccountFont(), AccountImageFolder(), failed);
  }
  edit_->SendMessage(EM_EMPTYUNDOBUFFER);
}

LRESULT ViewOriginalForm::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  switch (msg) {
    case WM_KEYDOWN:
      if (edit_ && edit_->IsFocused() && ui::GetKeyState(VK_CONTROL) < 0) {
        if (wparam == 'C') {
          CopySelection();
          return 0;
        }
        // The original is read, never changed.
        if (wparam == 'X' || wparam == 'V') return 0;
      }
      break;
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
      return 0;
    default:
      break;
  }
  return PopupFormBase::HandleMessage(msg, wparam, lparam);
}

void ViewOriginalForm::CopySelection() {
  if (platform::Clipboard* clipboard = platform::Clipboard::Get(); clipboard && edit_) {
    CopyRichEditSelection(*clipboard, edit_);
  }
}

void ViewOriginalForm::ShowContentMenu() {
  if (!edit_) return;
  auto* menu =
      new ContentMenu(ToWeakCallback([this] { CopySelection(); }), nullptr, ToWeakCallback([this] {
                        edit_->SetSel(0, -1);
                        edit_->SetFocus();
                      }));
  if (OpenContentMenu(menu, false, ui::GetCursorPos(), u"VIEW_ORIGINAL_CONTENT_MENU")) {
    menu->Show();
  }
}

void ViewOriginalForm::OnRecoverClick() {
  auto* dialog = new CommonReconfirmForm;
  if (!dialog->Create(GetScalePercent(), GetHWND(), u"", kConfirmStyle, kConfirmExStyle, true)) {
    return;
  }
  dialog->CenterWindow();
  dialog->ShowReconfirm(u"确定恢复原文吗？恢复后草稿将会被放弃。", u"确定", true, nullptr, nullptr,
                        ToWeakCallback([this] { RestoreOriginal(); }));
  dialog->ShowModalFake(GetHWND());
}

void ViewOriginalForm::RestoreOriginal() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto done = ToWeakCallback(
      [this](bool ok, const std::u16string& message) { OnRestoreDone(ok, message); });
  if (is_item_) {
    RestoreTodoItemOriginalContent(item_, done);
  } else {
    DiscardNormalNoteDraft(done, note_);
  }
}

void ViewOriginalForm::OnRestoreDone(bool ok, const std::u16string& message) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ui::Control* loading = FindControl(u"vbox_loading")) loading->SetVisible(false);
  if (ok) return Close(1);
  ShowTip(message);
}

void ViewOriginalForm::ShowTip(const std::u16string& text) { ShowItemEditorTip(this, text); }

std::u16string ViewOriginalForm::GetTipText() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* tip = FindControl(u"hbox_tip");
  return tip && tip->IsVisible() ? GetWindowControlText(this, u"label_tip") : std::u16string();
}

void OpenNoteOriginalForm(HMONITOR monitor, const NoteIdInfoType& note,
                          const std::u16string& original) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteIdInfoExType ex;
  ex.note = note;
  NoteWindowState state;
  NoteThemeInput theme;
  if (GetNoteIdInfoExWindowState(ex, &state)) theme = ToThemeInput(state);
  ViewOriginalForm* form = ShowView(monitor);
  if (!form) return;
  bool light = false;
  bool compare = false;
  std::u16string color = gAppConstants->default_content_text_color;
  PickNoteDefaultTextColor(form->GetScalePercent(), theme, &light, &compare, &color);
  form->SetNote(note, original, light, compare, color);
}

void OpenTodoItemOriginalForm(HMONITOR monitor, const ItemIdInfoType& item,
                              const std::u16string& original) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ViewOriginalForm* form = ShowView(monitor)) form->SetTodoItem(item, original);
}

}  // namespace zettrapad
