#include "src/gui/remind_ex/remind_ex_form.h"

#include <cstdio>

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/base/time.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/combo.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/render/image.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/monitor.h"
#include "src/core/app_constants.h"
#include "src/gui/base/content_menu.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/remind_ex_data.h"
#include "src/gui/base/show_windows.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_constant_tables.h"
#include "src/gui/base/window_openers.h"
#include "src/module/data/note_data/item_identity.h"
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/module/data/user_data/private_note_password.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/time/local_time.h"
#include "src/utils/note_content.h"

namespace zettrapad {
namespace {

constexpr int kThumbnailBox = 92;
constexpr int kUnlockGuardMs = 1000;
constexpr char16_t kImageRowLayout[] = u"remind/vqx_image_item.xml";
constexpr char16_t kSnoozeRowLayout[] = u"combo/vqx_remind_combo_item_ex.xml";
using gui_shortcuts::kCorner8;

RemindExForm::PasswordCheck& PasswordCheckOverride() {
  static RemindExForm::PasswordCheck check;
  return check;
}

RemindExForm::TodoCompletion& CompletionOverride() {
  static RemindExForm::TodoCompletion completion;
  return completion;
}

using gui_shortcuts::ImageFolder;

std::u16string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof(text), "%02d", value);
  return nbase::Utf8ToWide(text);
}

}  // namespace

std::u16string BuildImageThumbnailAttribute(const std::u16string& path, int box) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The stored thumbnail beside the picture is smaller to decode; the picture
  // itself stands in when there is none.
  const size_t slash = path.rfind(u'/');
  const std::u16string thumbnail =
      slash == std::u16string::npos
          ? std::u16string()
          : path.substr(0, slash + 1) + u"thumbnail_" + path.substr(slash + 1);
  std::u16string file = thumbnail;
  std::shared_ptr<ui::ImageData> image =
      thumbnail.empty() ? nullptr : ui::GlobalManager::GetImage(thumbnail, 100);
  if (!image) {
    file = path;
    image = ui::GlobalManager::GetImage(path, 100);
  }
  if (!image || image->width() <= 0 || image->height() <= 0) return {};
  int width = image->width();
  int height = image->height();
  if (width > box || height > box) {
    if (width >= height) {
      height = std::max(1, height * box / width);
      width = box;
    } else {
      width = std::max(1, width * box / height);
      height = box;
    }
  }
  const int left = (box - width) / 2;
  const int top = (box - height) / 2;
  return u"file='" + file + u"' dest='" + nbase::Utf8ToWide(std::to_string(left)) + u"," +
         nbase::Utf8ToWide(std::to_string(top)) + u"," +
         nbase::Utf8ToWide(std::to_string(left + width)) + u"," +
         nbase::Utf8ToWide(std::to_string(top + height)) + u"'";
}

RemindExForm::RemindExForm(std::u16string window_id) : window_id_(std::move(window_id)) {}

RemindExForm::~RemindExForm() = default;

void RemindExForm::SetPasswordCheckForTesting(PasswordCheck check) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PasswordCheckOverride() = std::move(check);
}

void RemindExForm::SetTodoCompletionForTesting(TodoCompletion completion) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CompletionOverride() = std::move(completion);
}

void RemindExForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  date_line_ = dynamic_cast<ui::Label*>(FindControl(u"label_remind_datetime_info"));
  content_ = dynamic_cast<ui::RichEdit*>(FindControl(u"re_content"));
  images_ = dynamic_cast<ui::Box*>(FindControl(u"hbox_images"));
  mask_ = dynamic_cast<ui::Box*>(FindControl(u"box_private_mask"));
  password_ = dynamic_cast<ui::RichEdit*>(FindControl(u"re_password"));
  snooze_ = dynamic_cast<ui::Combo*>(FindControl(u"combo_repeat"));
  done_ = FindControl(u"btn_done");
  unlock_ = FindControl(u"bb_unlock");
  BindControls();
  if (content_) {
    // The content is read-only: copy and select all, no paste.
    content_->AttachMenu(ToWeakCallback([this](ui::EventArgs*) {
      ShowTextFieldContentMenu(this, content_, u"CONTENT_EDIT_MENU", false);
      return true;
    }));
  }
  FillSnoozeChoices();
  for (const char16_t* name : {u"hbox_tip", u"hbox_mask", u"label_mask_tip"}) {
    if (ui::Control* c = FindControl(name)) c->SetVisible(false);
  }
  UpdateClock();
  PostClockTick();
  ApplyTheme();
}

void RemindExForm::BindControls() {
  OnWindowControlClick(this, u"btn_close", [this] { Close(1); });
  OnWindowControlClick(this, u"btn_confirm", [this] { Close(1); });
  OnWindowControlClick(this, u"btn_min", [this] { Minimize(); });
  OnWindowControlClick(this, u"bb_go_to_note", [this] { OnGoToNoteClick(); });
  OnWindowControlClick(this, u"btn_done", [this] { OnDoneClick(); });
  OnWindowControlClick(this, u"bb_unlock", [this] { OnUnlockClick(); });
  OnWindowControlClick(this, u"btn_forget_password", [this] {
    ZP_OPEN(ShowPasswordWindow, ui::MonitorFromWindow(GetHWND(), MONITOR_DEFAULTTONEAREST));
  });
  OnWindowControlClick(this, u"btn_clear_password_text", [this] {
    if (!password_) return;
    password_->SetText(u"");
    SetFocus(password_);
    if (ui::Control* clear = FindControl(u"btn_clear_password_text")) clear->SetVisible(false);
  });
  if (snooze_) {
    snooze_->AttachSelect(ToWeakCallback([this](ui::EventArgs* args) {
      OnSnoozeSelect(static_cast<int>(args->wParam));
      return true;
    }));
  }
  if (password_) {
    password_->AttachTextChange(ToWeakCallback([this](ui::EventArgs*) {
      OnPasswordTextChanged();
      return true;
    }));
    // Enter is the button's click, under the button's one-second guard.
    password_->AttachReturn(ToWeakCallback([this](ui::EventArgs*) {
      OnUnlockClick();
      return true;
    }));
    password_->AttachSetFocus(ToWeakCallback([this](ui::EventArgs*) {
      SetPasswordBoxLook(true);
      return true;
    }));
    password_->AttachKillFocus(ToWeakCallback([this](ui::EventArgs*) {
      SetPasswordBoxLook(false);
      return true;
    }));
  }
}

void RemindExForm::FillSnoozeChoices() {
  if (!snooze_) return;
  const ChoiceTable& choices = RemindSnoozeChoices();
  for (const std::u16string& value : choices.values) {
    ui::Box* row = ui::CreateBoxFromLayout(kSnoozeRowLayout);
    auto* element = dynamic_cast<ui::ListContainerElement*>(row);
    if (!element) {
      delete row;
      continue;
    }
    auto found = choices.labels.find(value);
    const std::u16string label = found == choices.labels.end() ? value : found->second;
    element->SetText(label);
    element->SetDataID(value);
    snooze_->Add(element);
  }
}

void RemindExForm::SetData(const RemindExFormData& data) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  data_ = data;
  if (date_line_) date_line_->SetText(data_.datetime_info);
  if (done_) done_->SetVisible(data_.item.note_type == gAppConstants->note_type_todo);
  if (data_.is_private && data_.is_locked && mask_) {
    if (password_) password_->SetText(u"");
    mask_->SetVisible(true);
  }
  LoadContent();
}

bool RemindExForm::IsMaskShown() const { return mask_ && mask_->IsVisible(); }

void RemindExForm::LoadContent() {
  image_paths_.clear();
  std::u16string text;
  // A locked note's text and pictures stay unread until it is unlocked.
  content_loaded_ = !IsMaskShown();
  if (content_loaded_) {
    std::vector<ContentElement> elements;
    if (ReadContentElements(data_.content, &elements)) {
      for (const ContentElement& element : elements) {
        if (element.kind == ContentElement::Kind::kText) text += element.value;
      }
      GetContentImageFullPaths(data_.content, ImageFolder(), &image_paths_);
    }
  }
  if (content_) content_->SetText(text);
  BuildImageRows();
}

void RemindExForm::BuildImageRows() {
  if (!images_) return;
  images_->SetVisible(!image_paths_.empty());
  for (size_t i = 0; i < image_paths_.size(); ++i) {
    ui::Control* row = images_->GetItemAt(i);
    if (!row) {
      row = ui::CreateBoxFromLayout(kImageRowLayout);
      if (!row) return;
      images_->Add(row);
    }
    row->SetVisible(true);
    row->SetBkImage(BuildImageThumbnailAttribute(image_paths_[i], kThumbnailBox));
    row->DetachEvent(ui::kEventMouseDoubleClick);
    row->AttachDoubleClick(ToWeakCallback([this, row](ui::EventArgs*) {
      OnImageItemDoubleClick(row);
      return true;
    }));
    row->SetDataID(image_paths_[i]);
  }
  for (size_t i = image_paths_.size(); i < static_cast<size_t>(images_->GetCount()); ++i) {
    ui::Control* row = images_->GetItemAt(i);
    row->SetVisible(false);
    row->DetachEvent(ui::kEventMouseDoubleClick);
    row->SetDataID(u"");
  }
}

void RemindExForm::OnImageItemDoubleClick(ui::Control* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!images_) return;
  int index = -1;
  for (size_t i = 0; i < static_cast<size_t>(images_->GetCount()); ++i) {
    ui::Control* at = images_->GetItemAt(i);
    if (at == row && at->IsVisible()) index = static_cast<int>(i);
  }
  std::vector<DecisionWindowHooks::ImageViewEntry> entries;
  for (const std::u16string& path : image_paths_) entries.push_back({path, path, 0});
  const size_t start = index < 0 || static_cast<size_t>(index) >= entries.size() ? 0 : index;
  ZP_OPEN(ShowImageViewWindow, ui::MonitorFromWindow(GetHWND(), MONITOR_DEFAULTTONEAREST), entries,
          start, nullptr);
}

void RemindExForm::PostClockTick() {
  nbase::PostDelayedTaskToThread(kGlobalMiscThreadNumber, ToWeakCallback([this] {
                                   nbase::PostTaskToThread(kUiThreadNumber, ToWeakCallback([this] {
                                                             if (closed_) return;
                                                             UpdateClock();
                                                             PostClockTick();
                                                           }));
                                 }),
                                 nbase::TimeDelta::FromSeconds(1));
}

void RemindExForm::UpdateClock() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  LocalDateTime now;
  if (!SplitSecondsToLocal(GetCurrentSeconds(), &now)) return;
  if (auto* label = dynamic_cast<ui::Label*>(FindControl(u"label_current_time"))) {
    label->SetText(TwoDigits(now.hour) + u":" + TwoDigits(now.minute) + u":" +
                   TwoDigits(now.second));
  }
  const ClockHands hands = ClockHandsAt(now.hour, now.minute, now.second);
  const std::u16string dial = GetThemeFreeFolder() + u"remind/dial/";
  const auto number = [](int n) { return nbase::Utf8ToWide(std::to_string(n)); };
  SetWindowControlBkImage(this, u"control_second", GetScalePercent(), dial,
                          u"icon_second_" + number(hands.second));
  SetWindowControlBkImage(this, u"control_minute", GetScalePercent(), dial,
                          u"icon_minute_" + number(hands.minute));
  SetWindowControlBkImage(this, u"control_hour", GetScalePercent(), dial,
                          u"icon_hour_" + number(hands.hour));
}

void RemindExForm::OnSnoozeSelect(int index) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string value;
  int minutes = 0;
  if (ChoiceAt(RemindSnoozeChoices(), index, &value) &&
      nbase::StringToInt(nbase::WideToUtf8(value), &minutes) && minutes > 0) {
    RemindFormManager::GetInstance().Snooze(minutes, data_);
  }
  Close(1);
}

void RemindExForm::OnDoneClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (data_.item.note_type != gAppConstants->note_type_todo) return;
  TodoItemData::ItemCommonExData item;
  if (!GetTodoItemData(data_.item.item, &item)) return Close(1);
  if (IsMaskShown()) return ShowTip(u"请先解锁");
  if (IsSettingOn(item.done) || IsSettingOn(item.closed) || item.constant_at != data_.constant_at) {
    return Close(1);  // done elsewhere, or its occurrence moved on
  }
  // A failed completion says why and leaves the reminder up for another try.
  ResultCallback done = ToWeakCallback([this](bool ok, const std::u16string& message) {
    if (ok) return Close(1);
    ShowTip(message.empty() ? std::u16string(u"内部错误") : message);
  });
  if (CompletionOverride()) return CompletionOverride()(item.item, std::move(done));
  DoTodoItemFromRemind(item.item, false, done, false);
}

void RemindExForm::OnGoToNoteClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ItemIdInfoExType item = data_.item;
  nbase::PostTaskToThread(kUiThreadNumber, ToWeakCallback([this, item] {
                            OpenNoteOfItem(item,
                                           ToWeakCallback([this](bool ok, const std::u16string& m) {
                                             if (ok) return Close(1);
                                             ShowTip(m);
                                           }));
                          }));
}

void RemindExForm::OnUnlockClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!unlock_ || !unlock_->IsEnabled() || !password_) return;
  unlock_->SetEnabled(false);
  nbase::PostDelayedTaskToThread(kUiThreadNumber, ToWeakCallback([this] {
                                   if (unlock_) unlock_->SetEnabled(true);
                                 }),
                                 nbase::TimeDelta::FromMilliseconds(kUnlockGuardMs));
  // Read as it stands: the box stays a password box, so the text never shows.
  const std::u16string typed = password_->GetText();
  ResultCallback done = ToWeakCallback(
      [this](bool ok, const std::u16string& message) { OnUnlockResult(ok, message); });
  if (PasswordCheckOverride()) return PasswordCheckOverride()(typed, std::move(done));
  CheckPrivacyPassword(typed, std::move(done));
}

void RemindExForm::OnUnlockResult(bool ok, const std::u16string& message) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!ok) return ShowTip(message);
  NoteIdInfoExType note;
  if (GetItemNoteIdInfoEx(data_.item, &note) && !note.is_virtual && !note.note.is_team &&
      IsNoteLocked(note.note)) {
    UnlockPrivateNote(note.note);
  }
  if (mask_) mask_->SetVisible(false);
  data_.is_locked = false;
  LoadContent();
}

void RemindExForm::OnPasswordTextChanged() {
  if (ui::Control* clear = FindControl(u"btn_clear_password_text"); clear && password_) {
    clear->SetVisible(password_->GetTextLength() != 0);
  }
}

void RemindExForm::SetPasswordBoxLook(bool hover) {
  if (!mask_) return;
  SetSubControlBkImage(mask_, u"re_password", GetScalePercent(), GetThemeFreeCommonFolder(),
                       hover ? u"re_content_hover" : u"re_content_default", kCorner8);
}

void RemindExForm::ShowTip(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const char16_t* name : {u"hbox_mask", u"label_mask_tip"}) {
    if (ui::Control* c = FindControl(name)) c->SetVisible(false);
  }
  ui::Control* tip = FindControl(u"hbox_tip");
  if (!tip) return;
  tip->SetVisible(true);
  SetWindowControlText(this, u"label_tip", text);
  SetFocus(tip);
}

void RemindExForm::ReportClosed() {
  if (on_closed_ && !closed_) nbase::PostTaskToThread(kUiThreadNumber, on_closed_);
  closed_ = true;
}

LRESULT RemindExForm::OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ReportClosed();
  return PopupFormBase::OnClose(msg, wparam, lparam, handled);
}

LRESULT RemindExForm::OnDestroy(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ReportClosed();
  return PopupFormBase::OnDestroy(msg, wparam, lparam, handled);
}

void RemindExForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  const std::u16string remind = GetThemeFreeFolder() + u"remind/";
  const std::u16string dial = remind + u"dial/";
  SetWindowControlBkImage(this, u"vbox_bk_content", scale, remind, u"bk_content", kCorner8);
  SetWindowControlBkImage(this, u"control_dial_plate", scale, dial, u"bk_dial_plate");
  SetWindowControlBkImage(this, u"control_icon_goto", scale, remind, u"icon_goto");
  SetWindowButtonStateImages(this, u"bb_go_to_note", scale, remind, u"btn_goto_");
  SetWindowButtonStateImages(this, u"btn_confirm", scale, remind, u"btn_i_know_");
  SetComboStateImages(this, u"combo_repeat", scale, remind, u"combo_repeat_");
  SetWindowButtonStateImages(this, u"btn_done", scale, remind, u"btn_done_");
  if (mask_) {
    SetSubControlBkImage(mask_, u"vbox_bk_private", scale, remind, u"bk_private", kCorner8);
    SetSubControlBkImage(mask_, u"re_password", scale, common, u"re_content_default", kCorner8);
    SetSubButtonStateImages(mask_, u"btn_clear_password_text", scale, common, u"btn_clear_text_");
    SetSubButtonStateImages(mask_, u"bb_unlock", scale, common, u"btn_confirm_", kCorner8);
  }
  UpdateClock();
  BuildImageRows();
}

}  // namespace zettrapad
