/*
 * Runs two reminder menus: one picks the ways to be reminded, the other the team members. The way
 * menu reports each tick at once through its select and unselect callbacks. The member menu
 * reports nothing until it is confirmed: it builds one row per member, lets a search hide rows,
 * keeps the "all" box in step with the others, and then hands over the chosen ids in one call. In
 * both, setting a box from code must not be mistaken for a click, which is why events are held
 * back or switched off while boxes are being set.
 */
#include "src/gui/menu/remind_menus.h"

#include <algorithm>

#include "kit/base/thread_checker.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/runtime/runtime.h"
#include "src/tool/text_searcher.h"

namespace zettrapad {
namespace {

using WayBox = ui::CheckBoxTemplate<ui::Box>;
using CrewCheck = ui::CheckBoxTemplate<ui::Control>;

constexpr char16_t kCrewRowLayout[] = u"menu/vqx_remind_crew_menu_crew_other.xml";
const ui::UiRect kCheckRect{0, 0, 16, 16};

// Pairs a check box with the AppConstants member that holds its key. The member pointer lets the
// table be constexpr, while the string itself is read when the menu is initialised.
struct WayRow {
  const char16_t* box;
  std::u16string AppConstants::*key;
};
constexpr WayRow kWayRows[] = {
    {u"cbb_desktop_popup", &AppConstants::remind_way_desktop_popup},
    {u"cbb_mobile_popup", &AppConstants::remind_way_mobile_popup},
    {u"cbb_sms", &AppConstants::remind_way_sms},
};

// The tick mark shows with the box's state.
void ShowTick(ui::Control* box) {
  auto* way = dynamic_cast<WayBox*>(box);
  if (!way) return;
  if (ui::Control* tick = way->FindSubControl(u"control_selected")) {
    tick->SetVisible(way->IsSelected());
  }
}

// Gives null for a null row, a row that is not a box, or one without "cb_crew".
CrewCheck* CrewBoxOf(ui::Control* row) {
  auto* box = dynamic_cast<ui::Box*>(row);
  return box ? dynamic_cast<CrewCheck*>(box->FindSubControl(u"cb_crew")) : nullptr;
}

}  // namespace

RemindWaySelectMenu::RemindWaySelectMenu(std::set<std::u16string> selected, WayCallback on_select,
                                         WayCallback on_unselect)
    : selected_(std::move(selected)),
      on_select_(std::move(on_select)),
      on_unselect_(std::move(on_unselect)) {}

RemindWaySelectMenu::~RemindWaySelectMenu() = default;

void RemindWaySelectMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd::InitWindow();
  for (const WayRow& row : kWayRows) {
    auto* box = dynamic_cast<WayBox*>(FindControl(row.box));
    if (!box) continue;
    const std::u16string way = (*gAppConstants).*row.key;
    // Attached before the preselection below, which raises the select event and so runs
    // OnRemindWaySelected while the menu is still being built.
    box->AttachSelect(
        ToWeakCallback([this, box, way](ui::EventArgs*) { return OnRemindWaySelected(box, way); }));
    box->AttachUnSelect(ToWeakCallback(
        [this, box, way](ui::EventArgs*) { return OnRemindWayUnselected(box, way); }));
    if (selected_.count(way)) box->Selected(true, true);
    // Needed for the boxes that were not preselected: no event ran for them, so their tick has not
    // been hidden yet.
    ShowTick(box);
    boxes_.push_back(box);
  }
  const std::u16string folder = GetThemeFreeFolder() + u"menu/remind_way/";
  for (WayBox* box : boxes_) {
    SetSubControlBkImage(box, u"control_selected", GetScalePercent(), folder,
                         u"icon_remind_way_selected");
  }
  // Set last, so the events raised by preselecting do not reach the caller's callbacks as if the
  // user had clicked.
  initialised_ = true;
}

bool RemindWaySelectMenu::OnRemindWaySelected(ui::Control* box, const std::u16string& way) {
  selected_.insert(way);
  ShowTick(box);
  if (initialised_ && on_select_) on_select_(way);
  return true;
}

bool RemindWaySelectMenu::OnRemindWayUnselected(ui::Control* box, const std::u16string& way) {
  selected_.erase(way);
  ShowTick(box);
  if (initialised_ && on_unselect_) on_unselect_(way);
  return true;
}

// Keeps the members twice: |members_| finds one by id, |member_ids_| remembers the order given,
// which sets the order of the rows and of an "all" answer. Preselected ids that are not members
// are dropped, so someone who has left the team cannot come back in the answer.
SelectRemindCrewsMenu::SelectRemindCrewsMenu(std::u16string viewer_role, bool all,
                                             const std::vector<TeamCrewData>& members,
                                             const std::vector<std::u16string>& selected,
                                             HWND parent, DoneCallback on_done,
                                             MenuCallback on_shown, MenuCallback on_closed)
    : ui::CMenuWnd(std::move(on_shown), std::move(on_closed), parent),
      viewer_role_(std::move(viewer_role)),
      all_(all),
      on_done_(std::move(on_done)),
      searcher_(std::make_unique<TextSearcher>()) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const TeamCrewData& member : members) {
    members_[member.user_id] = member;
    member_ids_.push_back(member.user_id);
    AddMemberToSearcher(member, searcher_.get());
  }
  for (const std::u16string& id : selected) {
    if (members_.count(id)) selected_ids_.push_back(id);
  }
}

SelectRemindCrewsMenu::~SelectRemindCrewsMenu() = default;

void SelectRemindCrewsMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd::InitWindow();
  search_ = dynamic_cast<ui::RichEdit*>(FindControl(u"re_search_crew"));
  clear_ = FindControl(u"btn_clear_search_crew_text");
  if (search_) {
    search_->AttachTextChange(
        ToWeakCallback([this](ui::EventArgs*) { return OnSearchCrewTextChanged(); }));
  }
  if (clear_) {
    clear_->AttachClick(ToWeakCallback([this](ui::EventArgs*) { return OnClearSearchCrewText(); }));
  }
  list_ = dynamic_cast<ui::ListBox*>(FindControl(u"lb_remind_crews"));
  if (list_) {
    // "cb_all" and "cb_me" come with the layout, while the other members' rows are added by
    // BuildRemindCrewRows.
    all_box_ = dynamic_cast<Check*>(list_->FindSubControl(u"cb_all"));
    me_box_ = dynamic_cast<Check*>(list_->FindSubControl(u"cb_me"));
  }
  if (all_box_) {
    all_box_->AttachSelect(ToWeakCallback([this](ui::EventArgs*) {
      TickAll(true);
      return true;
    }));
    all_box_->AttachUnSelect(ToWeakCallback([this](ui::EventArgs*) {
      TickAll(false);
      return true;
    }));
  }
  if (me_box_) {
    // Only unticking is watched: it clears "all", but ticking every box by hand does not set it.
    me_box_->AttachUnSelect(ToWeakCallback([this](ui::EventArgs*) { return OnCrewUnselected(); }));
  }
  if (ui::Control* cancel = FindControl(u"btn_remind_crew_list_cancel")) {
    cancel->AttachClick(ToWeakCallback([this](ui::EventArgs*) {
      Close();
      return true;
    }));
  }
  if (ui::Control* confirm = FindControl(u"btn_remind_crew_list_confirm")) {
    confirm->AttachClick(ToWeakCallback([this](ui::EventArgs*) { return OnConfirmRemindCrews(); }));
  }
  BuildRemindCrewRows();
  // Has to follow BuildRemindCrewRows, since CrewBoxes finds the boxes by walking the rows that it
  // adds.
  for (Check* box : CrewBoxes()) {
    box->AttachUnSelect(ToWeakCallback([this](ui::EventArgs*) { return OnCrewUnselected(); }));
  }
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  for (const char16_t* name : {u"cb_all", u"cb_me"}) {
    SetWindowCheckBoxStateImages(this, name, scale, common, u"icon_checkbox_", false, kCheckRect);
  }
  SetWindowButtonStateImages(this, u"btn_clear_search_crew_text", scale, common,
                             u"btn_clear_text_");
}

// Adds a row for each member but the current user, then sets the ticks the menu opens with.
// Selected is called with false as its second argument throughout, so no handler runs.
void SelectRemindCrewsMenu::BuildRemindCrewRows() {
  for (Check* box : {all_box_, me_box_}) {
    if (!box) continue;
    box->SetVisible(true);
    box->Selected(false, false);
  }
  if (!list_) return;
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  for (const std::u16string& id : member_ids_) {
    const TeamCrewData& member = members_[id];
    // The current user is represented by "cb_me"; a second row would offer the same id twice.
    if (IsCurrentUser(member.user_id)) continue;
    ui::Box* row = ui::CreateBoxFromLayout(kCrewRowLayout, {}, scale);
    if (!row) continue;
    CrewCheck* box = CrewBoxOf(row);
    if (box) SetCheckBoxStateImages(box, scale, common, u"icon_checkbox_", false, kCheckRect);
    if (!list_->Add(row)) {
      // The list did not take the row, so it is still ours to delete.
      delete row;
      continue;
    }
    row->SetVisible(true);
    // The id is stored on both the row and its box: the search reads it from the row, the
    // confirmation from the box.
    row->SetDataID(member.user_id);
    if (!box) continue;
    box->Selected(false, false);
    // As the contacts window shows the member: the account masked, and a
    // nickname that is only the account not said twice.
    const std::u16string nickname =
        member.nickname == member.raw_username ? std::u16string() : member.nickname;
    box->SetText(FormatNameWithAccount(member.raw_username, nickname, false));
    box->SetDataID(member.user_id);
  }
  // With "all" set, the list of chosen ids is not consulted.
  if (all_) {
    if (all_box_) all_box_->Selected(true, false);
    TickAll(true);
    return;
  }
  const std::set<std::u16string> chosen(selected_ids_.begin(), selected_ids_.end());
  if (me_box_ && chosen.count(Runtime::GetInstance().GetAccountId()))
    me_box_->Selected(true, false);
  for (Check* box : CrewBoxes()) {
    if (chosen.count(box->GetDataID())) box->Selected(true, false);
  }
}

std::vector<SelectRemindCrewsMenu::Check*> SelectRemindCrewsMenu::CrewBoxes() const {
  std::vector<Check*> boxes;
  if (!list_) return boxes;
  // Items 0 and 1 are the "all" and "me" rows, so members start at 2: a list of 5 items yields the
  // boxes of items 2, 3 and 4. OnSearchCrewTextChanged relies on the same positions, so a fixed
  // row added to the layout means changing both.
  for (int i = 2; i < list_->GetCount(); ++i) {
    if (Check* box = CrewBoxOf(list_->GetItemAt(i))) boxes.push_back(box);
  }
  return boxes;
}

// Raises no events; otherwise each box cleared here would run OnCrewUnselected in turn.
void SelectRemindCrewsMenu::TickAll(bool tick) {
  if (me_box_) me_box_->Selected(tick, false);
  for (Check* box : CrewBoxes()) box->Selected(tick, false);
}

// Only hides and shows rows. A ticked member who is filtered out stays ticked and is still part of
// the answer.
bool SelectRemindCrewsMenu::OnSearchCrewTextChanged() {
  if (!search_ || !clear_ || !list_) return true;
  const std::u16string text = search_->GetText();
  clear_->SetVisible(!text.empty());
  TextSearcher::ResultMap matches;
  if (!text.empty()) searcher_->Search(text, &matches);
  const auto shown = [&](const std::u16string& id) {
    return text.empty() || matches.count(id) > 0;
  };
  for (int i = 0; i < list_->GetCount(); ++i) {
    ui::Control* row = list_->GetItemAt(i);
    if (i == 0) {
      // "All" means every member, not the matches, so it is offered only while no search is
      // active.
      row->SetVisible(text.empty());
    } else if (i == 1) {
      row->SetVisible(shown(Runtime::GetInstance().GetAccountId()));
    } else {
      row->SetVisible(shown(row->GetDataID()));
    }
  }
  return true;
}

bool SelectRemindCrewsMenu::OnClearSearchCrewText() {
  if (!search_ || !clear_) return true;
  search_->SetText(u"");
  search_->SetFocus();
  clear_->SetVisible(false);
  return true;
}

bool SelectRemindCrewsMenu::OnCrewUnselected() {
  // Cleared without an event, because the "all" box's own unselect handler would untick everybody.
  // With A, B and C ticked through "all", unticking B leaves A and C ticked.
  if (all_box_ && all_box_->IsSelected()) all_box_->Selected(false, false);
  return true;
}

bool SelectRemindCrewsMenu::OnConfirmRemindCrews() {
  std::vector<std::u16string> answer;
  all_ = all_box_ && all_box_->IsSelected();
  if (all_) {
    // The whole member list in its given order, including the current user when they are a member.
    answer = member_ids_;
  } else {
    // The current user comes first, then the others in row order. With nothing ticked the answer
    // is empty, and the callback still runs.
    if (me_box_ && me_box_->IsSelected()) answer.push_back(Runtime::GetInstance().GetAccountId());
    for (Check* box : CrewBoxes()) {
      if (box->IsSelected()) answer.push_back(box->GetDataID());
    }
  }
  selected_ids_ = answer;
  // Callback, flag and answer are held in locals because the menu may be deleted once it closes;
  // after Close no member may be used.
  DoneCallback done = on_done_;
  const bool all = all_;
  Close();
  if (done) done(all, answer);
  return true;
}

}  // namespace zettrapad
