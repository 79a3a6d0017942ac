// RichItemSettingFormBase<Base>: the content editor every window that edits
// the text of a to-do, remind or time-axis item shares: the rich edit
// "re_content" with its undo, redo and insert-image buttons, the counter
// with its maximum, the item kind's keys, the content menu, pictures from
// files and the clipboard, the picture viewer on a double click, and the
// content handed over as content JSON whenever the editor loses the focus.
//
// Base is NotifyLimitFormBase or NotifySelectFormBase; its ShowTip hook
// shows every message of the editor. The derived window answers two hooks:
// IsContentEditable (asked before every change of the content) and
// SetContent (the content at each loss of the focus). It handles the click
// of "btn_confirm" itself; Enter confirms by raising that click.
//
// Thread: UI thread. Every closure handed out is a weak callback of the
// window, so a closed window drops late results.
#pragma once

#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/base/time.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/dialog/file_dialog_ex.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/richedit/rich_edit_defs.h"
#include "kit/ui/window/monitor.h"
#include "platform/clipboard/clipboard.h"
#include "src/core/app_constants.h"
#include "src/gui/base/editor_control_chars.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/rich_item_setting_steps.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_openers.h"
#include "src/module/data/limit_data/limit_data.h"
#include "src/module/decision/decision_manager_for_misc.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/utils/clipboard/clipboard_paste.h"
#include "src/utils/clipboard/rich_edit_clipboard.h"
#include "src/utils/rich/late_insert.h"
#include "src/utils/rich/note_font.h"
#include "src/utils/rich/rich_content_writer.h"

namespace zettrapad {

// The account's image folder, with its trailing '/'.
inline std::u16string ItemEditorImageFolder() {
  return nbase::Utf8ToWide(Runtime::GetInstance().GetSession()->account_image_folder);
}
inline NoteFontSetting ItemEditorFont() {
  const AppConfig& config = Runtime::GetInstance().app_config();
  return NoteFontSetting{config.font_name, config.font_size};
}

template <class Base>
class RichItemSettingFormBase : public Base {
 public:
  explicit RichItemSettingFormBase(std::u16string kind) : kind_(std::move(kind)) {}

  void InitWindow() override {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    Base::InitWindow();
    content_ = dynamic_cast<ui::RichEdit*>(this->FindControl(u"re_content"));
    if (content_) {
      content_->SendMessage(EM_HIDESELECTION, 0, 0);
      content_->AttachAllEvents(Weak(&RichItemSettingFormBase::OnContentEvent));
      content_->AttachTextChange(Weak(&RichItemSettingFormBase::OnContentTextChanged));
      content_->AttachKillFocus(Weak(&RichItemSettingFormBase::OnContentKillFocus));
      content_->AttachDoubleClick(Weak(&RichItemSettingFormBase::OnContentDoubleClick));
      content_->AttachMenu(Weak(&RichItemSettingFormBase::OnContentMenu));
      InstallPasteOnlyOleCallback(content_);
    }
    undo_ = BindButton(u"btn_undo", [this] { Undo(); });
    redo_ = BindButton(u"btn_redo", [this] { Redo(); });
    insert_image_ = BindButton(u"btn_insert_image", [this] { InsertImageAt(GetSelection()); });
    confirm_ = dynamic_cast<ui::Button*>(this->FindControl(u"btn_confirm"));
    if (content_) {
      ApplyNoteFontToRichEdit(content_, 96, this->GetScalePercent(), ItemEditorFont());
    }
    SetLabel(u"label_text_count", 0);
    SetLabel(u"label_max_text_count", ItemContentMaxLength(kind_));
  }

  void ApplyTheme() override {
    Base::ApplyTheme();
    const std::u16string folder = GetThemeFreeFolder() + u"item_setting/";
    const int scale = this->GetScalePercent();
    SetWindowButtonStateImages(this, u"btn_undo", scale, folder, u"btn_undo_", true);
    SetWindowButtonStateImages(this, u"btn_redo", scale, folder, u"btn_redo_", true);
    SetWindowButtonStateImages(this, u"btn_insert_image", scale, folder, u"btn_insert_image_");
    SetWindowControlBkImage(this, u"re_content", scale, folder, u"bk_item_content", {8, 8, 8, 8});
  }

  // Whether the user may change the content now.
  virtual bool IsContentEditable() = 0;
  // The editor's content as content JSON, at every loss of the focus.
  virtual void SetContent(const std::u16string& content) = 0;

  const std::u16string& GetItemKind() const { return kind_; }
  ui::RichEdit* GetContentEdit() const { return content_; }

  void UpdateUndoRedoButtons() {
    if (undo_) undo_->SetEnabled(content_ && content_->SendMessage(EM_CANUNDO) != 0);
    if (redo_) redo_->SetEnabled(content_ && content_->SendMessage(EM_CANREDO) != 0);
  }

  // Pictures from files at |range|, after the kind's picture limit allows one.
  void InsertImageAt(const CHARRANGE& range) {
    if (!content_ || !IsContentEditable() || !CheckImageLimit(1)) return;
    ChooseImagesToInsert(range);
  }

  void OnContentImageError(std::u16string /*file*/) { ShowLimitTip(u"插入图像错误"); }
  std::function<void(const std::u16string&)> WeakContentImageError() {
    return this->ToWeakCallback([this](const std::u16string& file) { OnContentImageError(file); });
  }

  // Raises the click of "btn_confirm" as the user's click would.
  void ClickConfirmButton() {
    MoveFocusOffContent();
    if (confirm_) this->SendNotify(confirm_, ui::kEventClick);
  }

 protected:
  void ShowLimitTip(const std::u16string& text) { this->ShowTip(text); }
  // Hands the content over (the editor's loss of the focus) before a save.
  void MoveFocusOffContent() {
    if (content_ && this->GetFocus() == content_) this->KillFocus();
  }
  std::function<void(const std::u16string&)> WeakLimitTip() {
    return this->ToWeakCallback([this](const std::u16string& text) { ShowLimitTip(text); });
  }

  CHARRANGE GetSelection() const {
    CHARRANGE range{0, 0};
    if (content_) content_->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range;
  }

  bool OnContentEvent(ui::EventArgs* args) {
    const bool focused = content_ && this->GetFocus() == content_;
    if (args->Type == ui::kEventKeyDown) {
      ItemContentKey key{args->chKey, ui::GetKeyState(VK_CONTROL) < 0, focused, false};
      // Only keys that may change the content ask the window.
      if (focused && (key.key == VK_RETURN || key.key == VK_BACK || key.key == VK_DELETE ||
                      (key.ctrl && key.key == 'X'))) {
        key.editable = IsContentEditable();
      }
      return RunKeyAction(DecideItemContentKeyDown(kind_, key, TimeAxisOptions()));
    }
    if (args->Type == ui::kEventChar) {
      if (!focused) return true;
      const char16_t ch = args->chKey;
      return PassItemContentChar(ch, true, IsEditorControlCharacter(ch) || IsContentEditable());
    }
    return true;
  }

  bool OnContentTextChanged(ui::EventArgs*) {
    UpdateUndoRedoButtons();
    if (auto* label = dynamic_cast<ui::Label*>(this->FindControl(u"label_text_count"))) {
      label->SetText(nbase::Utf8ToWide(std::to_string(GetRichEditNonBlankLength(content_))));
    }
    return true;
  }

  bool OnContentKillFocus(ui::EventArgs*) {
    if (!IsItemKind(kind_) || !content_) return true;
    std::u16string json;
    RichEditToContentJson(content_, &json);
    SetContent(json);
    return true;
  }

  bool OnContentDoubleClick(ui::EventArgs* args) {
    DecisionManagerForMisc::GetInstance().ShowImageViewUnderPoint(
        GetWindowMonitor(this), content_, args->ptMouse.x, args->ptMouse.y,
        this->ToWeakCallback(
            [this](const std::u16string& old_file, int occurrence, const std::u16string& new_file) {
              OnImageEdited(old_file, occurrence, new_file);
            }));
    return true;
  }

  void OnImageEdited(const std::u16string& old_file, int index, const std::u16string& new_file) {
    std::u16string error;
    if (!ReplaceImageInRichEdit(content_, old_file, index, new_file, ItemEditorImageFolder(),
                                &error)) {
      return ShowLimitTip(error);
    }
    // The viewer has the focus: no loss of it would hand the turn over.
    OnContentKillFocus(nullptr);
  }

  bool OnContentMenu(ui::EventArgs*) {
    const CHARRANGE selection = GetSelection();
    const bool with_image = kind_ == gAppConstants->note_type_todo;
    if (!IsItemKind(kind_)) return true;
    ItemContentMenuClosures closures;
    closures.copy = Weak([this] { Copy(); });
    closures.paste = Weak([this] { Paste(); });
    closures.select_all = Weak([this] { SelectAll(); });
    if (with_image) closures.insert_image = Weak([this, selection] { InsertImageAt(selection); });
    ZP_OPEN(ShowItemContentMenu, ui::GetCursorPos(), this->GetScalePercent(), with_image, closures);
    return true;
  }

  void Undo() {
    if (!content_ || !IsContentEditable()) return;
    content_->SendMessage(EM_UNDO);
    UpdateUndoRedoButtons();
  }
  void Redo() {
    if (!content_ || !IsContentEditable()) return;
    content_->SendMessage(EM_REDO);
    UpdateUndoRedoButtons();
  }
  void SelectAll() {
    if (!content_) return;
    CHARRANGE all{0, -1};
    content_->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all));
    content_->SetFocus();
  }
  void Copy() {
    platform::Clipboard* clipboard = platform::Clipboard::Get();
    if (clipboard && content_) CopyRichEditSelection(*clipboard, content_);
  }
  void Paste() {
    platform::Clipboard* clipboard = platform::Clipboard::Get();
    if (!clipboard || !content_ || !IsContentEditable() || !IsItemKind(kind_)) return;
    RichEditPasteTarget::Options options;
    options.scale_percent = this->GetScalePercent();
    options.image_folder = ItemEditorImageFolder();
    options.font = ItemEditorFont();
    const LimitCheckContext context{true, GetWindowMonitor(this), WeakLimitTip()};
    const AppConstants& k = *gAppConstants;
    const ItemInserter inserter = kind_ == k.note_type_todo     ? &InsertPastedTodoContent
                                  : kind_ == k.note_type_remind ? &InsertPastedRemindContent
                                                                : &InsertPastedTimeAxisContent;
    // A refused paste has told the user through the limit tip, and stored
    // none of its pictures.
    RichEditPasteHooks hooks;
    hooks.still_wanted = this->ToWeakCallback([this] { return IsContentEditable(); });
    hooks.after_late = Weak([this] {
      if (this->GetFocus() != content_) OnContentKillFocus(nullptr);
    });
    hooks.picture_refused =
        this->ToWeakCallback([this](const std::u16string& text) { ShowLimitTip(text); });
    PasteIntoField(*clipboard, content_, options, false, context, inserter, std::move(hooks));
  }

 private:
  template <class M>
  auto Weak(M method) {
    return this->ToWeakCallback(
        [this, method](ui::EventArgs* args) { return (this->*method)(args); });
  }
  template <class F>
  requires std::is_invocable_v<F> std::function<void()> Weak(F action) {
    return this->ToWeakCallback(std::move(action));
  }
  using ItemInserter = bool (*)(const std::vector<PasteElement>&, PasteTarget&,
                                const LimitCheckContext&);

  ui::Button* BindButton(const char16_t* name, std::function<void()> action) {
    auto* button = dynamic_cast<ui::Button*>(this->FindControl(name));
    if (button) {
      button->AttachClick(this->ToWeakCallback([action](ui::EventArgs*) {
        action();
        return true;
      }));
    }
    return button;
  }

  void SetLabel(const char16_t* name, int value) {
    if (auto* label = dynamic_cast<ui::Label*>(this->FindControl(name))) {
      label->SetText(nbase::Utf8ToWide(std::to_string(value)));
    }
  }

  static TimeAxisEnterOptions TimeAxisOptions() {
    const AppConfig& config = Runtime::GetInstance().app_config();
    return {config.enter_key_option_for_timeaxis_item_editting,
            config.ctrl_enter_key_option_for_timeaxis_item_editting};
  }

  bool RunKeyAction(ItemContentKeyAction action) {
    switch (action) {
      case ItemContentKeyAction::kPass:
        return true;
      case ItemContentKeyAction::kConsume:
        return false;
      case ItemContentKeyAction::kNewLine:
        content_->SendMessage(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(u"\n"));
        return false;
      case ItemContentKeyAction::kConfirm:
        RequestConfirm();
        return false;
      case ItemContentKeyAction::kPaste:
        Paste();
        return false;
      case ItemContentKeyAction::kCopy:
        Copy();
        return false;
      case ItemContentKeyAction::kCut:
        if (platform::Clipboard* clipboard = platform::Clipboard::Get()) {
          CutRichEditSelection(*clipboard, content_);
        }
        return false;
      case ItemContentKeyAction::kSelectAll:
        SelectAll();
        return false;
      case ItemContentKeyAction::kUndo:
        Undo();
        return false;
      case ItemContentKeyAction::kRedo:
        Redo();
        return false;
    }
    return true;
  }

  void RequestConfirm() {
    if (!enter_guard_.TryConfirm(nbase::NowMicros())) return;
    nbase::PostTaskToThread(kUiThreadNumber, Weak([this] { ClickConfirmButton(); }));
  }

  bool CheckImageLimit(uint32_t added) {
    LimitMessageContext context;
    context.show_prompts = true;
    context.monitor = GetWindowMonitor(this);
    context.on_message = WeakLimitTip();
    return LimitData::CheckItemImageLimit(content_, kind_, added, context);
  }

  void ChooseImagesToInsert(const CHARRANGE& range) {
    auto* dialog = new nim_comp::CFileDialogEx;
    dialog->SetParentWnd(this->GetHWND());
    SetInsertImagesDialogTexts(dialog, Runtime::GetInstance().app_config().dialog_language);
    dialog->SetMultiSel(true);
    auto chosen =
        this->ToWeakCallback([this, range](bool ok, const std::vector<std::u16string>& paths) {
          OnImagesChosen(ok, paths, range);
        });
    dialog->ShowOpenFileDlg([dialog, chosen](bool ok, const std::vector<std::u16string>& paths) {
      chosen(ok, paths);
      delete dialog;
    });
  }

 public:
  // The picture dialog's answer; tests call it as the dialog would.
  void OnImagesChosen(bool ok, const std::vector<std::u16string>& paths, const CHARRANGE& range) {
    if (!ok || !content_ || !CheckImageLimit(static_cast<uint32_t>(paths.size()))) return;
    const std::u16string folder = ItemEditorImageFolder();
    auto on_error =
        this->ToWeakCallback([this](const std::u16string&) { ShowLimitTip(u"插入图像错误"); });
    LateInsertHooks hooks;
    hooks.still_wanted = this->ToWeakCallback([this] { return IsContentEditable(); });
    hooks.after = this->ToWeakCallback([this] {
      if (this->GetFocus() != content_) OnContentKillFocus(nullptr);
    });
    const bool late = InsertWhenMade<std::vector<ImageStoreOutcome>>(
        content_, range, [paths, folder] { return StoreImageFiles(paths, folder); },
        this->ToWeakCallback([this, paths, on_error](std::vector<ImageStoreOutcome> stored) {
          const std::u16string message = InsertStoredItemImages(content_, paths, stored, on_error);
          if (!message.empty()) ShowLimitTip(message);
        }),
        std::move(hooks));
    if (!late) {
      const std::u16string message = InsertItemImageFiles(content_, paths, range, folder, on_error);
      if (!message.empty()) ShowLimitTip(message);
    }
    if (this->GetFocus() != content_) content_->SetFocus();
  }

 private:
  std::u16string kind_;
  ui::RichEdit* content_ = nullptr;
  ui::Button* undo_ = nullptr;
  ui::Button* redo_ = nullptr;
  ui::Button* insert_image_ = nullptr;
  ui::Button* confirm_ = nullptr;
  EnterConfirmGuard enter_guard_;
};

}  // namespace zettrapad
