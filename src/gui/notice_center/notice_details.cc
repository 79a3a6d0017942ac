// The notice centre's detail pages: the four team pages (time and text) and
// the reminder page (time, short text, the item's content behind the privacy
// mask, delete and open).
#include "kit/base/thread_checker.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/tab_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/password_mask.h"
#include "src/gui/base/rich_item_setting_form_base.h"
#include "src/gui/base/show_windows.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/notice_center/notice_center_form.h"
#include "src/module/data/note_data/item_identity.h"
#include "src/module/db/data_db.h"
#include "src/module/decision/decision_manager_for_misc.h"
#include "src/runtime/runtime.h"
#include "src/tool/time/time_format.h"
#include "src/utils/json_accessors.h"
#include "src/utils/rich/rich_content_reader.h"

namespace zettrapad {
namespace {

// ShowNoticeDetails compares this by address, so its table must hold this very array; a second
// literal with the same text need not have the same address.
const char16_t kRemindPage[] = u"vb_details_for_local_remind";

using gui_shortcuts::Sub;

// A part that is absent or no label is skipped without a message.
void SetLabel(ui::Box* page, const char16_t* name, const std::u16string& text) {
  if (auto* label = dynamic_cast<ui::Label*>(Sub(page, name))) label->SetText(text);
}

// |control|'s |event| handled by |handler| alone.
void BindOnly(ui::Control* control, ui::EventType event, ui::EventCallback handler) {
  // The detail page is shared by all reminder notices. Without the detach, showing notice 7 and
  // then notice 9 would leave both handlers on the delete button, and one click would ask about
  // both.
  control->DetachEvent(event);
  control->AttachEvent(event, std::move(handler));
}

}  // namespace

bool MakeItemIdFromNoticeDetails(const NoticeItemDetails& details, ItemIdInfoExType* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& c = *gAppConstants;
  if (details.note_type != c.note_type_todo && details.note_type != c.note_type_remind &&
      details.note_type != c.note_type_timeaxis) {
    return false;
  }
  // The kind of note decides which ids count: a team item with team id "t1" but no remote id is
  // refused even if it has a local id, while a personal item needs the local id alone.
  if (details.is_team_note ? details.team_id.empty() || details.team_remote_item_id.empty()
                           : details.user_local_item_id.empty()) {
    return false;
  }
  // Written only after both checks have passed, which is what keeps |out| untouched on failure.
  out->note_type = details.note_type;
  out->item = {details.is_team_note, details.user_local_item_id, details.team_id,
               details.team_remote_item_id};
  return true;
}

void NoticeCenterForm::ShowNoticeDetails(const NoticeV1Record& record) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& c = *gAppConstants;
  // Maps each notice type to its page. The types are references into the app constants, so nothing
  // is copied; a type that is not in the table leaves the page shown before in place.
  const struct {
    const std::u16string& type;
    const char16_t* page;
  } kPages[] = {
      {c.notice_type_local_remind, kRemindPage},
      {c.notice_type_team_note_deleted, u"vb_details_for_team_note_deleted"},
      {c.notice_type_team_deleted, u"vb_details_for_team_deleted"},
      {c.notice_type_team_transfered, u"vb_details_for_team_transfered"},
      {c.notice_type_crew_to_manager, u"vb_details_for_crew_to_manager"},
  };
  for (const auto& entry : kPages) {
    if (record.notice_type != entry.type) continue;
    auto* page = dynamic_cast<ui::Box*>(FindControl(entry.page));
    // The page is brought up before it is filled, so a reminder whose details can't be used has to
    // clear the page, not just return.
    if (details_ && page && details_->GetItemIndex(page) >= 0) details_->SelectItem(page);
    if (!page) return;
    if (entry.page == kRemindPage) {
      ShowLocalRemindDetails(page, record);
    } else {
      ShowContentDetails(page, record);
    }
    return;
  }
}

void NoticeCenterForm::ShowContentDetails(ui::Box* page, const NoticeV1Record& record) {
  // Stays empty when the details are no JSON object, and the label is written all the same, so the
  // text of the notice shown before does not remain.
  std::u16string content;
  JsonDocument document;
  if (ParseJson(record.object_details, document) && document.IsObject()) {
    GetJsonString(document, u"content", &content);
  }
  if (!Sub(page, u"label_datetime")) return;
  SetLabel(page, u"label_datetime", FormatSecondsAsDateTime(record.create_at));
  SetLabel(page, u"label_content", content);
}

// What an earlier notice put on the page goes, and its buttons act no more.
void NoticeCenterForm::ClearLocalRemindPage(ui::Box* page) {
  SetLabel(page, u"label_datetime", u"");
  SetLabel(page, u"label_type", u"");
  for (const char16_t* button : {u"btn_delete", u"btn_edit"}) {
    // The click handlers hold the earlier notice's record and item by value; left attached, the
    // buttons would go on acting on that notice.
    if (ui::Control* control = Sub(page, button)) control->DetachEvent(ui::kEventClick);
  }
  if (auto* content = dynamic_cast<ui::RichEdit*>(Sub(page, u"re_content"))) {
    content->DetachEvent(ui::kEventMouseDoubleClick);
    content->SetText(u"");
  }
}

// Fills the shared page from top to bottom: labels, buttons, content, then the mask. Each part is
// looked up just before its use, and a missing one ends the work there, with the earlier parts
// already set.
void NoticeCenterForm::ShowLocalRemindDetails(ui::Box* page, const NoticeV1Record& record) {
  NoticeItemDetails details;
  details.FromJson(record.object_details);
  ItemIdInfoExType item;
  // The ids are checked before anything is written, because the open button needs a complete item
  // to act on.
  if (!MakeItemIdFromNoticeDetails(details, &item)) {
    ClearLocalRemindPage(page);
    ShowTip(u"获取数据失败");
    return;
  }
  auto* datetime = dynamic_cast<ui::Label*>(Sub(page, u"label_datetime"));
  if (!datetime) return;
  datetime->SetText(FormatSecondsAsDateTime(record.create_at));
  auto* type = dynamic_cast<ui::Label*>(Sub(page, u"label_type"));
  if (!type) return;
  type->SetText(record.notice_briefs);
  ui::Control* remove = Sub(page, u"btn_delete");
  if (!remove) return;
  // |record| is a reference that ends with this call, while the click comes later, so the handler
  // keeps its own copy. The same goes for |item| below.
  BindOnly(remove, ui::kEventClick, ToWeakCallback([this, record](ui::EventArgs*) {
             OnDeleteNoticeClicked(record);
             return true;
           }));
  ui::Control* edit = Sub(page, u"btn_edit");
  if (!edit) return;
  BindOnly(edit, ui::kEventClick, ToWeakCallback([this, item](ui::EventArgs*) {
             OnOpenItemClicked(item);
             return true;
           }));
  auto* content = dynamic_cast<ui::RichEdit*>(Sub(page, u"re_content"));
  if (!content) return;
  BindOnly(content, ui::kEventMouseDoubleClick, ToWeakCallback([this](ui::EventArgs* args) {
             OnContentDoubleClicked(args);
             return true;
           }));
  // The scale is read now and built into the layout, which is why ApplyTheme selects the row again
  // after a change.
  ContentJsonToRichEdit(content, details.item_js_content, 96, GetScalePercent(), ItemEditorFont(),
                        ItemEditorImageFolder(), [](const std::u16string&) {});
  auto* mask = dynamic_cast<ui::Box*>(Sub(page, u"box_private_mask"));
  if (!mask || !Sub(mask, u"re_password")) return;
  BindPrivateMask(page);
  // Decided anew for each notice. Once privacy_unlocked_ is set, later reminders in this window
  // are shown without asking for the password again.
  mask->SetVisible(IsMaskedPrivacy(details.privacy, privacy_unlocked_));
}

// Connects the two outcomes of the password check: success goes to OnUnlocked, a message goes to
// the tip. Return in the password box gets here too, through the click sent by OnWindowEvent.
void NoticeCenterForm::BindPrivateMask(ui::Box* page) {
  BindPasswordMask(
      this, dynamic_cast<ui::Box*>(Sub(page, u"box_private_mask")), [this] { OnUnlocked(); },
      [this](const std::u16string& message) { ShowTip(message); });
}

void NoticeCenterForm::OnOpenItemClicked(const ItemIdInfoExType& item) {
  // Asked at the click and not when the page is filled, since the item may have been deleted while
  // the notice was on show.
  if (!IsItemAvailable(item)) {
    ShowTip(u"数据块已经不存在");
    return;
  }
  // The result comes through the callback, and only a failure is reported.
  OpenNoteOfItem(item, ToWeakCallback([this](bool ok, const std::u16string& message) {
                   if (!ok) ShowTip(message);
                 }));
}

void NoticeCenterForm::OnContentDoubleClicked(ui::EventArgs* args) {
  // The sender is the editor that was clicked, and the mouse point handed on belongs to the same
  // event.
  auto* edit = dynamic_cast<ui::RichEdit*>(args->pSender);
  if (!edit) return;
  DecisionManagerForMisc::GetInstance().ShowImageViewUnderPoint(
      GetWindowMonitor(this), edit, args->ptMouse.x, args->ptMouse.y, nullptr);
}

void NoticeCenterForm::OnDeleteNoticeClicked(const NoticeV1Record& record) {
  // Only the id goes into the confirmation. |record| lives in the click handler, which BindOnly
  // replaces as soon as another reminder is shown, possibly before the answer comes.
  const int64_t id = record.id;
  AskThen(u"确定删除这条通知数据吗？", [this, id] {
    if (!Runtime::GetInstance().data_db().DeleteNotice(id)) {
      ShowTip(u"操作失败");
      return;
    }
    auto* read = dynamic_cast<ui::OptionBox*>(FindControl(u"ob_read"));
    // Loading again also selects the first remaining notice, so a delete on the unread tab marks
    // that one read. If the delete fails, the list is left alone.
    LoadNoticeList(read && read->IsSelected());
  });
}

// Remembers the unlock for the reminders shown later and uncovers the current one. The content
// need not be loaded again, as ShowLocalRemindDetails has already put it under the mask.
void NoticeCenterForm::OnUnlocked() {
  auto* page = dynamic_cast<ui::Box*>(FindControl(kRemindPage));
  ui::Control* mask = Sub(page, u"box_private_mask");
  if (!mask) return;
  privacy_unlocked_ = true;
  mask->SetVisible(false);
}

// Called from ApplyTheme, so it runs when the window is set up and at each later theming. It sets
// images only and leaves the texts and handlers of the pages alone.
void NoticeCenterForm::ApplyDetailImages() {
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  const std::u16string folder = GetThemeFreeFolder() + u"notice_center/";
  const ui::UiRect corner{8, 8, 8, 8};
  SetSubControlBkImage(FindControl(u"vb_details_for_none"), u"control_icon_empty", scale, common,
                       u"icon_empty");
  for (const char16_t* page :
       {u"vb_details_for_team_note_deleted", u"vb_details_for_team_deleted"}) {
    SetSubControlBkImage(FindControl(page), u"vbox_detail", scale, folder, u"bk_notice_deatail");
  }
  ui::Control* remind = FindControl(kRemindPage);
  SetSubButtonStateImages(remind, u"btn_delete", scale, common, u"btn_gray_text_and_white_bk_",
                          corner);
  SetSubButtonStateImages(remind, u"btn_edit", scale, common, u"btn_confirm_", corner);
  SetSubControlBkImage(remind, u"vbox_detail", scale, folder, u"bk_notice_deatail");
  auto* mask = dynamic_cast<ui::Box*>(FindControl(u"box_private_mask"));
  // The mask's images come last, so a skin without a mask still gets all the others.
  if (!mask) return;
  SetSubControlBkImage(mask, u"vbox_detail", scale, folder, u"bk_notice_deatail");
  ApplyPasswordMaskImages(mask, scale);
}

}  // namespace zettrapad
