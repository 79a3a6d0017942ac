/*
 * Fills and drives the notice window. A tab's select event runs LoadNoticeList, which queries the
 * database, writes the records into reused rows and selects the first one. That selection reaches
 * OnNoticeRowSelected, which marks the notice read, reads it again and hands the record to
 * ShowNoticeDetails. Rows and handlers share only the id kept as data text, so IdText and
 * ParseRowId must stay inverse to each other. Marking all read repaints the rows in place, while
 * clearing the read ones loads the selected tab again.
 */
#include "src/gui/notice_center/notice_center_form.h"

#include <cerrno>
#include <cstdlib>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/core/tab_box.h"
#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/reconfirm/reconfirm_forms.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_openers.h"
#include "src/module/data/notice_data/notice_data.h"
#include "src/module/db/data_db.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"

namespace zettrapad {
namespace {

constexpr UINT kConfirmStyle = 0x00CE0000;
constexpr UINT kConfirmExStyle = 0x00000080;  // WS_EX_TOOLWINDOW

using runtime_shortcuts::Db;

// The id a row carries; false for an empty text, junk or an overflow.
bool ParseRowId(const std::u16string& text, int64_t* id) {
  // Rows hidden by FillNoticeList carry an empty id, so they end here and act on no notice.
  if (text.empty()) return false;
  const std::string utf8 = nbase::WideToUtf8(text);
  char* end = nullptr;
  // strtoll sets errno on overflow but does not reset it on success, so a value left by an earlier
  // call would make a good id fail.
  errno = 0;
  const long long value = std::strtoll(utf8.c_str(), &end, 10);
  // The whole text must be the number: "42" gives 42, while "42x" stops at the x and "x" consumes
  // nothing, so both are refused and |id| keeps its old value.
  if (errno != 0 || end == utf8.c_str() || *end != '\0') return false;
  *id = value;
  return true;
}

std::u16string IdText(int64_t id) { return nbase::Utf8ToWide(std::to_string(id)); }

// The image depends on the scale, so this runs once when a row is made and again for each held row
// in ApplyTheme.
void SetupNoticeRow(ui::Control* row, int scale) {
  SetSubControlBkImage(row, u"control_unread_mark", scale, GetThemeFreeCommonFolder(),
                       u"icon_red_point");
}

// Both parts are looked up before either is written, so a row that lacks one stays as it was
// instead of being half updated.
void FillNoticeRow(ui::Control* row, const NoticeV1Record& record) {
  auto* box = dynamic_cast<ui::Box*>(row);
  ui::Control* mark = box ? box->FindSubControl(u"control_unread_mark") : nullptr;
  auto* label = box ? dynamic_cast<ui::Label*>(box->FindSubControl(u"label_content")) : nullptr;
  if (!mark || !label) return;
  mark->SetVisible(IsSettingOff(record.read));
  label->SetText(record.notice_briefs);
}

}  // namespace

void NoticeCenterForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  if (ui::Box* root = GetRoot()) {
    root->AttachBubbledEvent(
        ui::kEventAll, ToWeakCallback([this](ui::EventArgs* args) { return OnWindowEvent(args); }));
  }
  OnWindowControlClick(this, u"btn_min", [this] { Minimize(); });
  OnWindowControlClick(this, u"btn_close", [this] { Close(1); });
  if (ui::Control* unread = FindControl(u"ob_unread")) {
    unread->AttachSelect(ToWeakCallback([this](ui::EventArgs*) {
      LoadNoticeList(false);
      return true;
    }));
  }
  if (ui::Control* read = FindControl(u"ob_read")) {
    read->AttachSelect(ToWeakCallback([this](ui::EventArgs*) {
      LoadNoticeList(true);
      return true;
    }));
  }
  // The tab handlers above read list_ when they fire, not when they are attached; a load before
  // this assignment would return at once.
  list_ = dynamic_cast<ui::ListBox*>(FindControl(u"lb_briefs"));
  // The control's id says unread, but the click marks the notices read; LoadNoticeList shows this
  // button on the unread tab only.
  OnWindowControlClick(this, u"bb_mark_all_unread", [this] { OnMarkAllReadClicked(); });
  OnWindowControlClick(this, u"bb_clear_all_read", [this] { OnClearAllReadClicked(); });
  details_ = dynamic_cast<ui::TabBox*>(FindControl(u"tb_details"));
  if (ui::Control* tip = FindControl(u"hbox_tip")) tip->SetVisible(false);
  // Comes last because theming also walks list_, which must have been looked up by then.
  ApplyTheme();
}

void NoticeCenterForm::ShowTip(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* tip = FindControl(u"hbox_tip");
  if (!tip) return;
  tip->SetVisible(true);
  tip->SetFocus();
  SetWindowControlText(this, u"label_tip", text);
}

void NoticeCenterForm::AskThen(const std::u16string& question, std::function<void()> on_confirmed) {
  auto* dialog = new CommonReconfirmForm;
  // Without a dialog nobody can confirm, so the action is dropped and not run unasked.
  if (!dialog->Create(GetScalePercent(), GetHWND(), u"", kConfirmStyle, kConfirmExStyle, true)) {
    return;
  }
  dialog->CenterWindow();
  dialog->ShowReconfirm(question, u"确定", true, nullptr, nullptr,
                        ToWeakCallback(std::move(on_confirmed)));
  dialog->ShowModalFake(GetHWND());
}

void NoticeCenterForm::LoadNoticeList(bool read) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!list_) return;
  // Rows are reused, so a row still selected would now stand for another notice. The selection is
  // dropped first and set anew once the rows are filled.
  list_->SelectItem(-1, false, true);
  std::vector<NoticeV1Record> records;
  const AppConstants& c = *gAppConstants;
  // A failed query returns before the rows, the buttons and the counter are touched; the earlier
  // rows stay, with none selected.
  if (!Db().GetNoticesByRead(read ? c.setting_on : c.setting_off, &records)) {
    ShowTip(u"获取数据失败");
    return;
  }
  FillNoticeList(records);
  if (ui::Control* mark = FindControl(u"bb_mark_all_unread")) mark->SetVisible(!read);
  if (ui::Control* clear = FindControl(u"bb_clear_all_read")) clear->SetVisible(read);
  if (records.empty()) {
    ui::Control* none = FindControl(u"vb_details_for_none");
    // No row can be selected in an empty list, so the detail side is switched here; otherwise it
    // would go on showing a notice of the previous list.
    if (details_ && none && details_->GetItemIndex(none) >= 0) details_->SelectItem(none);
  } else {
    // Asks for the select event, so OnNoticeRowSelected fills the detail page. On the unread tab
    // this also marks the first notice read.
    list_->SelectItem(0, false, true);
  }
  RefreshUnreadCount();
}

// Matches rows to records in three passes: refill the held rows, add the ones lacking, hide the
// surplus. With 3 rows held, 5 records refill rows 0 to 2 and add two; 2 records refill rows 0 and
// 1 and hide row 2.
void NoticeCenterForm::FillNoticeList(const std::vector<NoticeV1Record>& records) {
  const size_t count = records.size();
  // Taken before any row is added, since the second pass makes the list grow and the last pass
  // must see only the rows that were there before.
  const size_t held = static_cast<size_t>(list_->GetCount());
  for (size_t i = 0; i < count && i < held; ++i) {
    auto* row = dynamic_cast<ui::ListContainerElement*>(list_->GetItemAt(static_cast<int>(i)));
    if (!row) continue;
    FillNoticeRow(row, records[i]);
    row->SetVisible(true);
    row->SetDataID(IdText(records[i].id));
  }
  for (size_t i = held; i < count; ++i) {
    ui::Box* row = ui::CreateBoxFromLayout(u"notice_center/vqx_notice_list_item.xml");
    if (!row) continue;
    if (!list_->Add(row)) {
      // The list did not take the row, so it still belongs to this function; after a successful
      // Add it must not be deleted here.
      delete row;
      continue;
    }
    SetupNoticeRow(row, GetScalePercent());
    // Attached once, when the row is made. Doing it in the refill pass as well would pile up
    // handlers on a reused row, one more with each load.
    row->AttachSelect(
        ToWeakCallback([this](ui::EventArgs* args) { return OnNoticeRowSelected(args); }));
    FillNoticeRow(row, records[i]);
    row->SetVisible(true);
    row->SetDataID(IdText(records[i].id));
  }
  for (size_t i = count; i < held; ++i) {
    ui::Control* row = list_->GetItemAt(static_cast<int>(i));
    row->SetVisible(false);
    // The old id must go along with the visibility, or the hidden row would still name a notice of
    // an earlier list.
    row->SetDataID(u"");
  }
}

// Repaints the row from the stored notice, not from what the caller believes was written; if the
// notice can't be read, the row keeps its look.
bool NoticeCenterForm::RefreshNoticeRow(ui::Control* row, int64_t id) {
  NoticeV1Record record;
  if (!GetNotice(id, &record)) {
    ShowTip(u"获取数据失败");
    return false;
  }
  FillNoticeRow(row, record);
  return true;
}

bool NoticeCenterForm::OnNoticeRowSelected(ui::EventArgs* args) {
  auto* row = dynamic_cast<ui::ListContainerElement*>(args->pSender);
  int64_t id = 0;
  if (!row || !ParseRowId(row->GetDataID(), &id)) return true;
  NoticeV1Record record;
  if (!GetNotice(id, &record)) return true;
  // Only an unread notice is written, so selecting a read one again costs no update. The row stays
  // in the unread list, without its mark, until the next load.
  if (IsSettingOff(record.read) && MarkNoticeAsRead(id)) RefreshNoticeRow(row, id);
  // |record| was read before the marking and still says unread, so it is fetched again for the
  // details.
  if (GetNotice(id, &record)) {
    ShowNoticeDetails(record);
  } else {
    ShowTip(u"获取数据失败");
  }
  RefreshUnreadCount();
  return true;
}

void NoticeCenterForm::RefreshUnreadCount() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetWindowControlText(this, u"label_unread_count", GetUnreadNoticeCountText());
  // The badge is hidden at zero, though its text has been set anyway.
  if (ui::Control* box = FindControl(u"box_unread_count"))
    box->SetVisible(CountUnreadNotices() > 0);
}

void NoticeCenterForm::OnMarkAllReadClicked() {
  if (!Db().MarkAllNoticesRead()) {
    ShowTip(u"操作失败");
    return;
  }
  // The rows are repainted and not reloaded, so the notices just marked stay listed under the
  // unread tab until it is loaded again. Hidden rows are passed over.
  for (int i = 0; list_ && i < list_->GetCount(); ++i) {
    auto* row = dynamic_cast<ui::ListContainerElement*>(list_->GetItemAt(i));
    int64_t id = 0;
    if (row && row->IsVisible() && ParseRowId(row->GetDataID(), &id)) RefreshNoticeRow(row, id);
  }
  RefreshUnreadCount();
}

void NoticeCenterForm::OnClearAllReadClicked() {
  AskThen(u"确定清空所有通知数据吗？", [this] {
    if (!Db().DeleteReadNotices()) {
      ShowTip(u"操作失败");
      return;
    }
    // The tab is looked up when the answer comes, not when the button is clicked, so the list that
    // is loaded fits the tab selected by then.
    auto* read = dynamic_cast<ui::OptionBox*>(FindControl(u"ob_read"));
    LoadNoticeList(read && read->IsSelected());
  });
}

void NoticeCenterForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  const std::u16string folder = GetThemeFreeFolder() + u"notice_center/";
  SetWindowButtonStateImages(this, u"btn_min", scale, common, u"btn_white_min_");
  SetWindowButtonStateImages(this, u"btn_close", scale, common, u"btn_white_close_");
  for (const char16_t* tab : {u"ob_unread", u"ob_read"}) {
    ui::Control* option = FindControl(tab);
    SetSubControlBkImage(option, u"control_bk_selected", scale, folder, u"option_bk_select");
    SetSubControlBkImage(option, u"control_bk_unselected", scale, folder, u"option_bk_unselect");
    // The tab's own look too, so the kit draws no radio mark on it.
    if (auto* box = dynamic_cast<ui::OptionBox*>(option)) {
      box->SetStateImage(ui::kControlStateNormal,
                         BuildPngImageAttribute(scale, folder, u"option_bk_unselect"));
      box->SetSelectedStateImage(ui::kControlStateNormal,
                                 BuildPngImageAttribute(scale, folder, u"option_bk_select"));
    }
    // |tab| is a plain pointer, and comparing it directly would compare addresses; the view
    // compares the text. The badge belongs to the unread tab, so its image is set in that pass
    // only.
    if (std::u16string_view(tab) == u"ob_unread") {
      SetWindowControlBkImage(this, u"box_unread_count", scale, common, u"icon_msg_count");
    }
  }
  const ui::UiRect corner{8, 8, 8, 8};
  SetWindowButtonStateImages(this, u"bb_mark_all_unread", scale, common, u"btn_confirm_", false,
                             corner);
  SetWindowButtonStateImages(this, u"bb_clear_all_read", scale, common, u"btn_confirm_", false,
                             corner);
  ApplyDetailImages();
  for (int i = 0; list_ && i < list_->GetCount(); ++i) {
    ui::Control* row = list_->GetItemAt(i);
    if (!row->AsBox()) {
      ZLOG_ERR(u"内部错误");
      continue;
    }
    SetupNoticeRow(row, scale);
  }
  // Selects the current row once more so that its detail page is built anew: the reminder's
  // content is laid out with the scale in force when it is shown.
  if (list_ && list_->GetCurSel() >= 0) list_->SelectItem(list_->GetCurSel(), false, true);
}

// Hears the events bubbling up to the root and turns Return in the password box into a click on
// the unlock button, so both ways run the same check.
bool NoticeCenterForm::OnWindowEvent(ui::EventArgs* args) {
  if (args->Type != ui::kEventReturn || !args->pSender) return true;
  auto* mask = dynamic_cast<ui::Box*>(FindControl(u"box_private_mask"));
  ui::Control* password = mask ? mask->FindSubControl(u"re_password") : nullptr;
  ui::Control* unlock = mask ? mask->FindSubControl(u"bb_unlock") : nullptr;
  if (password && unlock && args->pSender->GetName() == password->GetName()) {
    SendNotify(unlock, ui::kEventClick);
  }
  return true;
}

// Does not load the list itself but goes through the unread tab's select handler, attached in
// InitWindow, so tab and list agree. Null when there is no window to show.
NoticeCenterForm* OpenNoticeCenterForm(HMONITOR monitor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<NoticeCenterForm>(monitor, kNoticeCenterWindowId);
  if (!form) return nullptr;
  auto* unread = dynamic_cast<ui::OptionBox*>(form->FindControl(u"ob_unread"));
  if (unread) {
    // Selecting a selected option notifies again, so the list always reloads.
    if (unread->IsSelected()) {
      form->SendNotify(unread, ui::kEventSelect);
    } else {
      unread->Selected(true, true);
    }
  }
  return form;
}

void FillNoticeCenterOpeners(WindowOpeners* openers) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  openers->ShowNoticeCenterForm = [](HMONITOR monitor) { OpenNoticeCenterForm(monitor); };
}

}  // namespace zettrapad
