/*
 * Shows note shares one page at a time and lets the user copy, change or cancel a share, open its
 * note, or cancel several checked shares at once. LoadPage raises the loading cover and posts a
 * request; OnLoadPageResult stores the answer in shares_ and share_ids_, and RebuildRows turns the
 * shares that pass the filter into list rows. A row keeps only a share id, in its data ID and its
 * click handlers, so an action looks the share up again and shows a tip if it is gone. A cancel
 * runs from question to delete request to a reload of the current page. InitWindow must run before
 * the rest, since it finds pages_ and rows_.
 */
#include "src/gui/note_share/note_share_manage_form.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/combo.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/tab_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/monitor.h"
#include "src/core/app_constants.h"
#include "src/core/id_info.h"
#include "src/gui/base/account_dialog_base.h"
#include "src/gui/base/edit_box_looks.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/show_windows.h"
#include "src/gui/base/snapshot_window_parts.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_names.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/note_share/note_share_form.h"
#include "src/module/data/note_data/note_data.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

using Share = DecisionManagerForShareNote;

using gui_shortcuts::kCorner8;
// Shared by the row check boxes, the select-all box and its partly-selected image, so that
// swapping the image in UpdateSelectAllState does not move the mark.
const ui::UiRect kCheckDest{0, 2, 20, 22};
constexpr char16_t kShareRowLayout[] = u"note_share/vqx_note_share_manage_item.xml";
constexpr char16_t kCancelQuestion[] = u"确定取消分享吗？取消后分享链接将被删除。";

std::u16string ManageFolder() { return GetThemeFreeFolder() + u"note_share/"; }

// Widening char by char is enough here because std::to_string of an int yields only ASCII digits
// and a minus sign.
std::u16string ManageNumber(int value) {
  const std::string text = std::to_string(value);
  return std::u16string(text.begin(), text.end());
}

// Leading blanks and one sign allowed, then digits to the end; else false.
bool ParseDecimal(const std::u16string& text, int* value) {
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  // The index moves past the sign only when there is one. The check after it then rejects an empty
  // text, blanks alone and a lone sign, so "-" fails while "-3" gives -3.
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  if (i == text.size()) return false;
  long long number = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
    number = number * 10 + (text[i] - u'0');
    // Checked after each digit, so number never passes about ten times the limit and cannot
    // overflow long long; what is accepted, up to 1000000000 either way, also fits an int.
    if (number > 1000000000) return false;
  }
  *value = static_cast<int>(negative ? -number : number);
  return true;
}

// Formats to the minute, such as "2024-03-05 09:07"; the seconds are split off but not shown. A
// time that cannot be split gives an error text in its place, so the row still appears.
std::u16string ShareTimeText(int64_t seconds) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!SplitSecondsToDateTime(seconds, &year, &month, &day, &hour, &minute, &second)) {
    return u"分享时间解析错误";
  }
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", year, month, day, hour, minute);
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

// Null when the row is not a Box or has no check box; callers test for this before using the
// result.
ui::CheckBox* RowCheck(ui::Control* row) {
  auto* box = dynamic_cast<ui::Box*>(row);
  return box ? dynamic_cast<ui::CheckBox*>(box->FindSubControl(u"cb_select")) : nullptr;
}

void SetRowLabel(ui::Box* row, const char16_t* name, const std::u16string& text) {
  if (auto* label = dynamic_cast<ui::Label*>(row->FindSubControl(name))) label->SetText(text);
}

void SetRowOperationsVisible(ui::Control* row, bool visible) {
  auto* box = dynamic_cast<ui::Box*>(row);
  ui::Control* operations = box ? box->FindSubControl(u"hbox_operations") : nullptr;
  // Changes the visibility only when it differs, because OnMouseMove calls this for the rows in
  // view on each mouse move.
  if (operations && operations->IsVisible() != visible) operations->SetVisible(visible);
}

}  // namespace

// Decides from the state that the manager derives for the share. kValid means neither expired nor
// deleted, so a state other than those two counts as valid.
bool ShareMatchesFilter(const Share::NoteShareInfoType& share, ShareFilter filter) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Answered before the state is worked out, since the state cannot change the result.
  if (filter == ShareFilter::kAll) return true;
  const Share::ShareState state = Share::GetShareState(share);
  switch (filter) {
    case ShareFilter::kValid:
      return state != Share::ShareState::kNoteDeleted && state != Share::ShareState::kExpired;
    case ShareFilter::kExpired:
      return state == Share::ShareState::kExpired;
    case ShareFilter::kNoteDeleted:
      return state == Share::ShareState::kNoteDeleted;
    default:
      return true;
  }
}

// Turns a typed page number, counted from 1, into a page index counted from 0, always within the
// existing pages. With 5 pages, "3" gives 2, "99" gives 4, and "abc", "0" or "-2" give 0.
int GotoPageIndex(const std::u16string& text, int page_count) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int value = 0;
  if (!ParseDecimal(text, &value) || value < 1) value = 1;
  // The inner max keeps the upper bound at 1 when there are no pages, so the result is then 0 and
  // not -1.
  value = std::min(value, std::max(page_count, 1));
  return value - 1;
}

// Finds the controls, binds the handlers weakly to the window and applies the theme last, when
// rows_ is known. It requests no shares; Restart or another load has to follow.
void NoteShareManageForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  AttachInertRootHandlers(this);
  OnWindowControlClick(this, u"btn_min", [this] { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); });
  OnWindowControlClick(this, u"btn_close", [this] { Close(1); });
  pages_ = dynamic_cast<ui::TabBox*>(FindControl(u"tb_content"));
  rows_ = dynamic_cast<ui::ListBox*>(FindControl(u"lb_items1"));
  OnWindowControlClick(this, u"btn_cancel1", [this] { OnBatchCancelClick(); });
  auto* combo = dynamic_cast<ui::Combo*>(FindControl(u"combo_type1"));
  if (combo) {
    // Done before the select handler is attached, so setting the initial choice cannot run the
    // filter.
    if (combo->GetItemCount() > 0 && combo->GetCurSel() != 0) combo->SelectItem(0, false);
    combo->AttachSelect(ToWeakCallback([this](ui::EventArgs*) {
      OnTypeFilterSelect();
      return true;
    }));
  }
  if (ui::Control* all = FindControl(u"cb_all1")) {
    all->AttachSelect(ToWeakCallback([this](ui::EventArgs*) {
      OnSelectAllSelect();
      return true;
    }));
    all->AttachUnSelect(ToWeakCallback([this](ui::EventArgs*) {
      OnSelectAllUnselect();
      return true;
    }));
  }
  OnWindowControlClick(this, u"btn_prev1", [this] { OnPrevPageClick(); });
  OnWindowControlClick(this, u"btn_next1", [this] { OnNextPageClick(); });
  if (auto* page = dynamic_cast<ui::RichEdit*>(FindControl(u"re_page1"))) {
    BindEditBoxLooks(this, page);
    page->AttachReturn(ToWeakCallback([this](ui::EventArgs*) {
      // Posted, so the click and its change of focus run after the edit box has finished handling
      // the Return key. The weak callback drops the click if the window is gone by then.
      nbase::PostTaskToThread(kUiThreadNumber, ToWeakCallback([this] { ClickGotoButton(); }));
      return true;
    }));
  }
  OnWindowControlClick(this, u"btn_goto1", [this] { OnGotoPageClick(); });
  if (ui::Control* tip = FindControl(u"hbox_tip")) tip->SetVisible(false);
  ApplyTheme();
}

// Sets the images again for the current scale, on the window's own controls and on rows that
// already exist. Rows created later get theirs from ApplyRowTheme in RebuildRows.
void NoteShareManageForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string f = ManageFolder();
  const std::u16string c = GetThemeFreeCommonFolder();
  SetWindowButtonStateImages(this, u"btn_min", scale, c, u"btn_white_min_");
  SetWindowButtonStateImages(this, u"btn_close", scale, c, u"btn_white_close_");
  SetWindowButtonStateImages(this, u"btn_cancel1", scale, f, u"btn_cancel_share_108_30_");
  SetComboStateImages(this, u"combo_type1", scale, f, u"combo_share_type_");
  SetWindowButtonStateImages(this, u"btn_prev1", scale, f, u"btn_prev_", false, kCorner8);
  SetWindowControlBkImage(this, u"label_current_page_num1", scale, f, u"bk_page_num", kCorner8);
  SetWindowButtonStateImages(this, u"btn_next1", scale, f, u"btn_next_", false, kCorner8);
  if (auto* page = dynamic_cast<ui::RichEdit*>(FindControl(u"re_page1"))) {
    ApplyEditBoxNormalLook(this, page);
  }
  SetWindowButtonStateImages(this, u"btn_goto1", scale, f, u"btn_goto_");
  SetWindowCheckBoxStateImages(this, u"cb_all1", scale, f, u"cb_share_", false, kCheckDest);
  SetWindowControlBkImage(this, u"icon_empty2", scale, f, u"icon_empty");
  if (rows_) {
    for (int i = 0; i < rows_->GetCount(); ++i) {
      ui::Control* row = rows_->GetItemAt(i);
      if (dynamic_cast<ui::Box*>(row)) {
        ApplyRowTheme(row);
      } else {
        ZLOG_ERR(u"内部错误");
      }
    }
  }
  // The select-all box has just received its plain state images, so the partly-selected image must
  // be put back if only some rows are checked.
  UpdateSelectAllState();
}

void NoteShareManageForm::ApplyRowTheme(ui::Control* row) {
  auto* box = dynamic_cast<ui::Box*>(row);
  if (!box) return;
  const int scale = GetScalePercent();
  const std::u16string f = ManageFolder();
  SetSubCheckBoxStateImages(box, u"cb_select", scale, f, u"cb_share_", false, kCheckDest);
  const std::pair<const char16_t*, const char16_t*> buttons[] = {
      {u"btn_modify_share", u"btn_modify_"},
      {u"btn_copy_share", u"btn_copy_"},
      {u"btn_cancel_share", u"btn_cancel_share_"},
      {u"btn_view_note", u"btn_view_note_"}};
  for (const auto& [name, prefix] : buttons) {
    SetSubButtonStateImages(box, name, scale, f, prefix);
  }
}

// Shows the operation buttons of the row under the pointer and hides those of the other rows in
// view; once the pointer is outside the list, the row still showing them is hidden.
LRESULT NoteShareManageForm::OnMouseMove(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ui::UiPoint point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  if (rows_) {
    const ui::UiRect list = rows_->GetPos();
    if (list.IsPointIn(point)) {
      const ui::UiSize scroll = rows_->GetScrollPos();
      for (int i = 0; i < rows_->GetCount(); ++i) {
        ui::Control* row = rows_->GetItemAt(i);
        if (!row->IsVisible()) continue;
        ui::UiRect rect = row->GetPos();
        // Row positions do not include scrolling, while the pointer and the list rectangle are in
        // window coordinates. A row at top 300 with the list scrolled by 120 is seen at 180.
        rect.top -= scroll.cy;
        rect.bottom -= scroll.cy;
        if (rect.bottom <= list.top) continue;
        // Rows lie from top to bottom, so the first one below the list ends the search.
        if (rect.top >= list.bottom) break;
        SetRowOperationsVisible(row, rect.IsPointIn(point));
      }
    } else {
      for (int i = 0; i < rows_->GetCount(); ++i) {
        ui::Control* row = rows_->GetItemAt(i);
        auto* box = dynamic_cast<ui::Box*>(row);
        ui::Control* operations = box ? box->FindSubControl(u"hbox_operations") : nullptr;
        if (row->IsVisible() && operations && operations->IsVisible()) {
          operations->SetVisible(false);
          break;
        }
      }
    }
  }
  // Leaves the message unhandled before passing it on, so the base class still does its own mouse
  // tracking.
  handled = false;
  return PopupFormBase::OnMouseMove(msg, wparam, lparam, handled);
}

void NoteShareManageForm::Restart() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  page_index_ = 0;
  total_count_ = 0;
  LoadPage(0);
}

// Asks for one page, with the index counted from 0. page_index_ is left alone until the answer
// arrives; the callback carries the requested index, so the result is matched to the page it was
// asked for.
void NoteShareManageForm::LoadPage(int page_index) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowLoading(true);
  // Bound weakly: an answer that arrives after the window has closed is dropped and does not touch
  // a destroyed form.
  Share::SharesListCallback done =
      ToWeakCallback([this, page_index](bool ok, const std::u16string& message,
                                        const std::vector<ShareInfo>& shares, int count) {
        OnLoadPageResult(page_index, ok, message, shares, count);
      });
  PostToShareManager([done, page_index](Share& manager) {
    manager.GetSharesList({done}, page_index, kSharePageSize);
  });
}

// Lowers the cover first, on success and failure alike, so a failed request does not leave the
// window blocked. A failure empties the list and the paging numbers before the message is shown.
void NoteShareManageForm::OnLoadPageResult(int page_index, bool ok, const std::u16string& message,
                                           const std::vector<ShareInfo>& shares, int count) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowLoading(false);
  if (!ok) {
    StoreShares({});
    RebuildRows();
    page_index_ = 0;
    total_count_ = 0;
    UpdatePagingLabels(0, 0);
    return ShowTip(message);
  }
  // Must come before RebuildRows, which reads the stored shares and not the callback's argument.
  StoreShares(shares);
  RebuildRows();
  page_index_ = page_index;
  total_count_ = count;
  // count is the total over all pages, not the size of this one. Tab 0 holds the list and tab 1 is
  // shown when there are no shares at all.
  const int page = count != 0 ? 0 : 1;
  if (pages_ && pages_->GetCurSel() != page) pages_->SelectItem(page);
  if (count != 0) UpdatePagingLabels(page_index, count);
}

// Replaces the stored page as a whole. The map serves lookups by id but sorts by it, so share_ids_
// keeps the order in which the shares arrived.
void NoteShareManageForm::StoreShares(const std::vector<ShareInfo>& shares) {
  std::map<std::u16string, ShareInfo> by_id;
  std::vector<std::u16string> ids;
  for (const ShareInfo& share : shares) {
    // An id that comes twice keeps its first entry and is listed once, so ids B, A, B give the
    // rows B, A.
    if (by_id.emplace(share.share_id, share).second) ids.push_back(share.share_id);
  }
  shares_ = std::move(by_id);
  share_ids_ = std::move(ids);
}

ShareFilter NoteShareManageForm::CurrentFilter() const {
  auto* combo = dynamic_cast<ui::Combo*>(FindControl(u"combo_type1"));
  const int index = combo ? combo->GetCurSel() : 0;
  // The combo index is cast straight to the filter, so the combo's items must stand in the same
  // order as the enum's values 1 to 3. No combo, no selection or another index means no filter.
  return index >= 1 && index <= 3 ? static_cast<ShareFilter>(index) : ShareFilter::kAll;
}

// Shows the stored shares that pass the filter, reusing rows from earlier pages. With 5 rows
// present and 3 matches, rows 0 to 2 are refilled and 3 and 4 hidden; with 7 matches, two rows are
// added.
void NoteShareManageForm::RebuildRows() {
  if (!rows_) return;
  const ShareFilter filter = CurrentFilter();
  std::vector<std::u16string> ids;
  for (const std::u16string& id : share_ids_) {
    const ShareInfo* share = FindShare(id);
    if (share && ShareMatchesFilter(*share, filter)) ids.push_back(id);
  }
  const size_t n = ids.size();
  for (size_t i = 0; i < n; ++i) {
    ui::Box* row = nullptr;
    if (i < static_cast<size_t>(rows_->GetCount())) {
      row = dynamic_cast<ui::Box*>(rows_->GetItemAt(i));
      if (!row) continue;
    } else {
      row = ui::CreateBoxFromLayout(kShareRowLayout, {}, GetScalePercent());
      if (!row) break;
      // Needed for new rows only; a reused row already has its images, and ApplyTheme renews them
      // when the theme is applied again.
      ApplyRowTheme(row);
      rows_->Add(row);
    }
    // The lookup cannot fail here: ids holds only ids that were found in shares_ above, and
    // nothing in between changes the map.
    FillRow(row, *FindShare(ids[i]));
    row->SetVisible(true);
    BindRowHandlers(row, ids[i]);
  }
  // Surplus rows stay in the list for later reuse. Their check mark is not cleared, which is why
  // loops over the rows test visibility, and the data ID is emptied so that no old share id
  // remains.
  for (size_t k = n; k < static_cast<size_t>(rows_->GetCount()); ++k) {
    ui::Control* row = rows_->GetItemAt(k);
    row->SetVisible(false);
    row->SetDataID(u"");
  }
  UpdateSelectAllState();
}

void NoteShareManageForm::FillRow(ui::Box* row, const ShareInfo& share) {
  if (ui::CheckBox* check = RowCheck(row)) {
    check->SetText(share.note_title);
    // A refilled row starts unchecked, so a selection does not carry over to another page, or
    // through a change of filter, onto a different share.
    check->SetCheck(false, false);
  }
  SetRowLabel(row, u"label_share_at", ShareTimeText(share.create_at));
  const auto [note_present, state] = Share::GetShareStateText(share);
  SetRowLabel(row, u"label_share_state", state);
  // The state text and the "note does not exist" label take turns: exactly one of them is made
  // visible, depending on whether the note is present.
  if (ui::Control* label = row->FindSubControl(u"label_share_state")) {
    label->SetVisible(note_present);
  }
  if (ui::Control* gone = row->FindSubControl(u"label_share_state_note_not_exist")) {
    gone->SetVisible(!note_present);
  }
  const bool private_share = IsSettingOn(share.privacy);
  SetRowLabel(row, u"label_share_mode", private_share ? u"私密" : u"公开");
  if (ui::Control* copy = row->FindSubControl(u"btn_copy_share")) {
    copy->SetToolTipText(private_share ? u"复制链接及访问密码" : u"复制链接");
  }
  // This id is how FindRow, VisibleShareIds and the batch cancel tell which share the row stands
  // for.
  row->SetDataID(share.share_id);
}

// Binds the row's controls to one share. As rows are reused, each event is detached first;
// otherwise a button would also act on the share the row showed before.
void NoteShareManageForm::BindRowHandlers(ui::Box* row, const std::u16string& share_id) {
  if (ui::CheckBox* check = RowCheck(row)) {
    for (ui::EventType type : {ui::kEventSelect, ui::kEventUnSelect}) {
      check->DetachEvent(type);
      check->AttachEvent(type, ToWeakCallback([this](ui::EventArgs*) {
                           UpdateSelectAllState();
                           return true;
                         }));
    }
  }
  using Handler = void (NoteShareManageForm::*)(const std::u16string&);
  const std::pair<const char16_t*, Handler> buttons[] = {
      {u"btn_modify_share", &NoteShareManageForm::OnModifyShareClick},
      {u"btn_copy_share", &NoteShareManageForm::OnCopyShareClick},
      {u"btn_cancel_share", &NoteShareManageForm::OnCancelShareClick},
      {u"btn_view_note", &NoteShareManageForm::OnViewNoteClick}};
  for (const auto& [name, handler] : buttons) {
    ui::Control* button = row->FindSubControl(name);
    if (!button) continue;
    button->DetachEvent(ui::kEventClick);
    // share_id is captured by value, because the caller's id list ends with RebuildRows while the
    // handler lives on with the button.
    button->AttachClick(ToWeakCallback([this, handler, share_id](ui::EventArgs*) {
      (this->*handler)(share_id);
      return true;
    }));
  }
}

// Derives the select-all box from the visible rows: none checked leaves it unchecked, some or all
// make it checked, with a different image for each. With 3 visible rows and 1 checked it is
// checked and shows the partial image.
void NoteShareManageForm::UpdateSelectAllState() {
  auto* all = dynamic_cast<ui::CheckBox*>(FindControl(u"cb_all1"));
  if (!all || !rows_) return;
  int visible = 0;
  int checked = 0;
  for (int i = 0; i < rows_->GetCount(); ++i) {
    ui::Control* row = rows_->GetItemAt(i);
    // Hidden rows are leftovers waiting for reuse and may still be checked; counting them would
    // make the box wrong.
    if (!row->IsVisible()) continue;
    ++visible;
    ui::CheckBox* check = RowCheck(row);
    if (check && check->IsChecked()) ++checked;
  }
  if (visible > 0 && checked > 0) {
    if (!all->IsChecked()) all->SetCheck(true, false);
    const char16_t* image = checked == visible ? u"cb_share_select" : u"cb_share_partially_select";
    all->SetSelectedStateImage(
        ui::kControlStateNormal,
        BuildImageAttribute(GetScalePercent(), ManageFolder(), image, u".png", {}, kCheckDest));
  } else if (all->IsChecked()) {
    all->SetCheck(false, false);
  }
}

// Filters the page already loaded and sends no request, so a page can show fewer rows than it
// holds while the paging labels still count every share.
void NoteShareManageForm::OnTypeFilterSelect() { RebuildRows(); }

// Checks the visible rows, then updates the box once at the end, so its image becomes the fully
// selected one.
void NoteShareManageForm::OnSelectAllSelect() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (int i = 0; rows_ && i < rows_->GetCount(); ++i) {
    ui::Control* row = rows_->GetItemAt(i);
    ui::CheckBox* check = RowCheck(row);
    if (row->IsVisible() && check && !check->IsChecked()) check->SetCheck(true, false);
  }
  UpdateSelectAllState();
}

// Also what a click on a partly selected box leads to, since that box counts as checked: the click
// clears the remaining marks.
void NoteShareManageForm::OnSelectAllUnselect() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (int i = 0; rows_ && i < rows_->GetCount(); ++i) {
    ui::Control* row = rows_->GetItemAt(i);
    ui::CheckBox* check = RowCheck(row);
    if (row->IsVisible() && check && check->IsChecked()) check->SetCheck(false, false);
  }
  UpdateSelectAllState();
}

void NoteShareManageForm::UpdatePagingLabels(int page_index, int count) {
  SetWindowControlText(this, u"label_total_page_count",
                       ManageNumber((count + kSharePageSize - 1) / kSharePageSize));
  SetWindowControlText(this, u"label_total_item_count", ManageNumber(count));
  SetWindowControlText(this, u"label_current_page_num1", ManageNumber(page_index + 1));
}

void NoteShareManageForm::OnPrevPageClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (page_index_ > 0) LoadPage(page_index_ - 1);
}

void NoteShareManageForm::OnNextPageClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The comparison is with the index after the current one, so on the last of 3 pages, index 2, it
  // is 3 < 3 and nothing is loaded.
  if (page_index_ + 1 < PageCount()) LoadPage(page_index_ + 1);
}

void NoteShareManageForm::OnGotoPageClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* edit = dynamic_cast<ui::RichEdit*>(FindControl(u"re_page1"));
  const std::u16string text = edit ? edit->GetText() : u"";
  const int index = GotoPageIndex(text, PageCount());
  int typed = 0;
  // The box is rewritten only when it does not already name the page being opened: with 5 pages
  // "99" becomes "5" and "abc" becomes "1", while "+3" stays as typed.
  if (edit && (!ParseDecimal(text, &typed) || typed != index + 1))
    edit->SetText(ManageNumber(index + 1));
  LoadPage(index);
}

// Makes Return in the page box act as a click on the button. Focus goes to the button first, so
// the edit box has lost it by the time the page loads.
void NoteShareManageForm::ClickGotoButton() {
  ui::Control* button = FindControl(u"btn_goto1");
  if (!button) return;
  button->SetFocus();
  button->SendEvent(ui::kEventClick);
}

// Returns the ids in display order, leaving out hidden rows, whose data ID is empty.
std::vector<std::u16string> NoteShareManageForm::VisibleShareIds() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<std::u16string> ids;
  for (int i = 0; rows_ && i < rows_->GetCount(); ++i) {
    ui::Control* row = rows_->GetItemAt(i);
    if (row->IsVisible()) ids.push_back(row->GetDataID());
  }
  return ids;
}

ui::Control* NoteShareManageForm::FindRow(const std::u16string& share_id) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (int i = 0; rows_ && i < rows_->GetCount(); ++i) {
    ui::Control* row = rows_->GetItemAt(i);
    if (row->IsVisible() && row->GetDataID() == share_id) return row;
  }
  return nullptr;
}

// The pointer refers into shares_ and holds only until StoreShares replaces the map, so it must
// not be kept across a question or a posted call; capture the id or a copy for that.
const NoteShareManageForm::ShareInfo* NoteShareManageForm::FindShare(
    const std::u16string& share_id) const {
  auto it = shares_.find(share_id);
  return it == shares_.end() ? nullptr : &it->second;
}

// Runs the action only after the user agrees, and not at all if this window has gone in the
// meantime, since the callback is weak.
void NoteShareManageForm::ConfirmCancel(std::function<void()> confirmed) {
  AskOver(this, kCancelQuestion, u"确定", ToWeakCallback(std::move(confirmed)));
}

void NoteShareManageForm::OnBatchCancelClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<std::u16string> ids;
  for (int i = 0; rows_ && i < rows_->GetCount(); ++i) {
    ui::Control* row = rows_->GetItemAt(i);
    ui::CheckBox* check = RowCheck(row);
    if (row->IsVisible() && check && check->IsChecked() && !row->GetDataID().empty()) {
      ids.push_back(row->GetDataID());
    }
  }
  if (ids.empty()) return ShowTip(u"请选择需要取消的分享");
  // The ids are fixed at the moment of the click; what is cancelled does not change if the rows
  // are refilled while the question is open.
  ConfirmCancel([this, ids] { OnBatchCancelConfirmed(ids); });
}

// The common end of single and batch cancels. Nothing is removed from the list here: the rows
// change only when the reload after a successful delete returns.
void NoteShareManageForm::OnBatchCancelConfirmed(const std::vector<std::u16string>& share_ids) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (share_ids.empty()) return;
  ShowLoading(true);
  ResultCallback done = ToWeakCallback(
      [this](bool ok, const std::u16string& message) { OnCancelSharesResult(ok, message); });
  PostToShareManager(
      [done, share_ids](Share& manager) { manager.DeleteShares({done}, share_ids); });
}

void NoteShareManageForm::OnCancelShareClick(const std::u16string& share_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ConfirmCancel([this, share_id] { OnCancelShareConfirmed(share_id); });
}

void NoteShareManageForm::OnCancelShareConfirmed(const std::u16string& share_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Looked up after the confirmation and not before, because the list may have been reloaded while
  // the question was open.
  const ShareInfo* share = FindShare(share_id);
  if (!share) return ShowTip(u"获取数据失败");
  OnBatchCancelConfirmed({share->share_id});
}

void NoteShareManageForm::OnCancelSharesResult(bool ok, const std::u16string& message) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowLoading(false);
  if (!ok) return ShowTip(message);
  // Reloads the page being viewed, so the rows and the total come from the manager again. LoadPage
  // raises the cover that was lowered just above.
  LoadPage(page_index_);
}

void NoteShareManageForm::OnCopyShareClick(const std::u16string& share_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ShareInfo* share = FindShare(share_id);
  if (!share) return ShowTip(u"获取数据失败");
  ResultCallback done = ToWeakCallback(
      [this](bool ok, const std::u16string& message) { ShowTip(ok ? u"复制成功" : message); });
  PostToShareManager(
      [done, copy = *share](Share& manager) { manager.CopyShareText({done}, copy); });
}

void NoteShareManageForm::OnModifyShareClick(const std::u16string& share_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ShareInfo* share = FindShare(share_id);
  if (!share) return ShowTip(u"获取数据失败");
  // Opens the share window on the monitor this window is on, or the nearest one, and fills it with
  // the stored share. The share is read at once, with no posted call in between.
  NoteShareForm* form = ShowNoteShareFormOnMonitor(
      ui::MonitorFromWindow(GetHWND(), MONITOR_DEFAULTTONEAREST), kNoteShareWindowId);
  if (!form) return;
  MakeFormTopMost(form);
  form->InitModifyShare(*share);
}

void NoteShareManageForm::OnViewNoteClick(const std::u16string& share_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ShareInfo* share = FindShare(share_id);
  if (!share) return ShowTip(u"获取数据失败");
  NoteIdInfoType note;
  // An empty team id marks a personal note. The share holds its remote id, but such a note is
  // opened by its local id, so that is looked up first; a team note is identified by the team id
  // and the remote id directly.
  if (share->team_id.empty()) {
    std::u16string local_id;
    if (!FindUserNoteLocalIdByRemoteId(share->note_type, share->note_id, &local_id) ||
        local_id.empty()) {
      return ShowTip(u"获取便签数据失败");
    }
    MakeUserNoteIdInfo(share->note_type, local_id, &note);
  } else {
    MakeTeamNoteIdInfo(share->note_type, share->team_id, share->note_id, &note);
  }
  OpenNoteById(note, true, ToWeakCallback([this](bool ok, const std::u16string& message) {
                 if (!ok) ShowTip(message);
               }));
}

void NoteShareManageForm::ShowTip(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ui::Control* tip = FindControl(u"hbox_tip")) {
    tip->SetFadeVisible(true);
    tip->SetFocus();
  }
  SetWindowControlText(this, u"label_tip", text);
}

// Empty while the tip is hidden, even though the label may still hold the text of an earlier tip.
std::u16string NoteShareManageForm::GetTipText() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* tip = FindControl(u"hbox_tip");
  return tip && tip->IsVisible() ? GetWindowControlText(this, u"label_tip") : u"";
}

void NoteShareManageForm::ShowLoading(bool show) { ShowLoadingOverlayWithRandomTip(this, show); }

bool NoteShareManageForm::IsLoading() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* loading = FindControl(u"vbox_loading");
  return loading && loading->IsVisible();
}

// -1 when the tab box was not found, which differs from the list page, 0, and the empty page, 1.
int NoteShareManageForm::GetContentPage() const { return pages_ ? pages_->GetCurSel() : -1; }

NoteShareManageForm* ShowNoteShareManageFormOnMonitor(HMONITOR monitor, const std::u16string& id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return ShowFormOnMonitor<NoteShareManageForm>(monitor, id);
}

// Does nothing when the window is not open, so it can be called after a share has changed without
// first checking for the window.
void RefreshNoteShareManageWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (auto* form = FindForm<NoteShareManageForm>(kNoteShareManageWindowId)) form->Reload();
}

void FillNoteShareManageOpeners(WindowOpeners* o) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  o->ShowNoteShareManageForm = [](HMONITOR monitor) {
    NoteShareManageForm* form = ShowNoteShareManageFormOnMonitor(monitor, kNoteShareManageWindowId);
    if (!form) return;
    MakeFormTopMost(form);
    // Opening through this entry begins at the first page with fresh data; showing the form does
    // not itself load any shares.
    form->Restart();
  };
  o->RefreshNoteShareManageForm = RefreshNoteShareManageWindow;
}

}  // namespace zettrapad
