#include "src/gui/todo_item_constant/constant_menus.h"

#include <algorithm>

#include "kit/base/format.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/module/data/team_data/team_members.h"
#include "src/tool/text_searcher.h"

namespace zettrapad {

namespace {

const AppConstants& MenuConstants() { return GetAppConstants(); }

// Binds each present entry's click to |on_choose|(its key); the click goes on,
// so the menu element closes the menu.
void BindKeyEntries(ui::Window* menu,
                    const std::vector<std::pair<const char16_t*, std::u16string>>& entries,
                    const ConstantKeyCallback& on_choose, nbase::SupportWeakCallback* owner) {
  for (const auto& [name, key] : entries) {
    auto* entry = dynamic_cast<ui::ListContainerElement*>(menu->FindControl(name));
    if (!entry) continue;
    entry->AttachClick(owner->ToWeakCallback([on_choose, key](ui::EventArgs*) {
      if (on_choose) on_choose(key);
      return true;
    }));
  }
}

void ShowTick(ui::Control* box, bool ticked) {
  auto* holder = dynamic_cast<ui::Box*>(box);
  if (!holder) return;
  if (ui::Control* tick = holder->FindSubControl(u"control_selected")) tick->SetVisible(ticked);
  if (auto* text = dynamic_cast<ui::CheckBox*>(holder->FindSubControl(u"cb_text"))) {
    text->SetCheck(ticked, false);
  }
}

std::u16string ItemSettingFolder() { return GetThemeFreeFolder() + u"item_setting/"; }

}  // namespace

std::u16string ConstantOverPatternMenuLayout(const std::u16string& kind) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return u"todo_item_constant/vqx_constant_" + kind + u"_select_over_pattern_menu.xml";
}

ConstantSelectPatternMenu::ConstantSelectPatternMenu(ConstantKeyCallback on_choose)
    : on_choose_(std::move(on_choose)) {}
ConstantSelectPatternMenu::~ConstantSelectPatternMenu() = default;

void ConstantSelectPatternMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd::InitWindow();
  const AppConstants& c = MenuConstants();
  BindKeyEntries(this,
                 {{u"me_date", c.constant_pattern_date},
                  {u"me_every_day", c.constant_pattern_every_day},
                  {u"me_every_week", c.constant_pattern_every_week},
                  {u"me_every_month", c.constant_pattern_every_month},
                  {u"me_every_solar_year", c.constant_pattern_every_solar_year},
                  {u"me_every_lunar_year", c.constant_pattern_every_lunar_year},
                  {u"me_once", c.constant_pattern_once}},
                 on_choose_, this);
  // "once" is reached only by loading a record that has it.
  if (ui::Control* once = FindControl(u"me_once")) once->SetVisible(false);
}

ConstantSelectOverPatternMenu::ConstantSelectOverPatternMenu(ConstantKeyCallback on_choose)
    : on_choose_(std::move(on_choose)) {}
ConstantSelectOverPatternMenu::~ConstantSelectOverPatternMenu() = default;

void ConstantSelectOverPatternMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd::InitWindow();
  const AppConstants& c = MenuConstants();
  BindKeyEntries(this,
                 {{u"me_never", c.over_pattern_never},
                  {u"me_date", c.over_pattern_date},
                  {u"me_times", c.over_pattern_times}},
                 on_choose_, this);
}

ConstantSelectMonthMenu::ConstantSelectMonthMenu(int months, MonthCallback on_selected,
                                                 MonthCallback on_unselected)
    : months_(months & 0xfff),
      on_selected_(std::move(on_selected)),
      on_unselected_(std::move(on_unselected)) {}
ConstantSelectMonthMenu::~ConstantSelectMonthMenu() = default;

void ConstantSelectMonthMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd::InitWindow();
  static const char16_t* const kBoxes[] = {u"cb_january", u"cb_february", u"cb_march",
                                           u"cb_april",   u"cb_may",      u"cb_june",
                                           u"cb_july",    u"cb_august",   u"cb_september",
                                           u"cb_october", u"cb_november", u"cb_december"};
  for (int k = 0; k < 12; ++k) {
    auto* box = dynamic_cast<ui::CheckBox*>(FindControl(kBoxes[k]));
    if (!box) continue;
    box->AttachSelect(ToWeakCallback([this, k](ui::EventArgs*) {
      months_ |= 1 << k;
      if (on_selected_) on_selected_(k);
      return true;
    }));
    box->AttachUnSelect(ToWeakCallback([this, k](ui::EventArgs*) {
      months_ &= ~(1 << k);
      if (on_unselected_) on_unselected_(k);
      return true;
    }));
    if (months_ & (1 << k)) box->SetCheck(true, false);
    SetCheckBoxStateImages(box, GetScalePercent(), ItemSettingFolder(), u"cb_constant_month_");
  }
}

ConstantRemindSelectTimeMenu::ConstantRemindSelectTimeMenu(int hour, int minute,
                                                           TimeCallback on_time)
    : hour_(hour), minute_(minute), on_time_(std::move(on_time)) {}
ConstantRemindSelectTimeMenu::~ConstantRemindSelectTimeMenu() = default;

void ConstantRemindSelectTimeMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd::InitWindow();
  for (int i = 0; i < 24; ++i) {
    auto* entry = dynamic_cast<ui::ListContainerElement*>(
        FindControl(nbase::FormatWideString(u"me_%02d", i)));
    if (!entry) continue;
    bool current = i == hour_ && minute_ == 0;
    if (current) entry->Selected(true, false);
    ShowTick(entry, current);
    SetSubControlBkImage(entry, u"control_selected", GetScalePercent(), ItemSettingFolder(),
                         u"icon_constant_setting_selected");
    entry->AttachClick(ToWeakCallback([this, i](ui::EventArgs*) {
      if (on_time_) on_time_(i, 0);
      return true;
    }));
  }
  if (minute_ != 0 || static_cast<unsigned>(hour_) > 23u) return;
  auto* list = dynamic_cast<ui::ScrollableBox*>(FindControl(u"vlb_select_time"));
  ui::Control* entry = FindControl(nbase::FormatWideString(u"me_%02d", hour_));
  if (!list || !entry) return;
  ui::Control* root = GetRoot();
  if (root) root->SetPos(GetClientRect());
  list->SetScrollPosY(entry->GetPos().top - list->GetPos().top + list->GetScrollPos().cy);
}

ConstantRemindSelectAheadMenu::ConstantRemindSelectAheadMenu(std::set<std::u16string> selected,
                                                             ConstantKeyCallback on_selected,
                                                             ConstantKeyCallback on_unselected)
    : selected_(std::move(selected)),
      on_selected_(std::move(on_selected)),
      on_unselected_(std::move(on_unselected)) {}
ConstantRemindSelectAheadMenu::~ConstantRemindSelectAheadMenu() = default;

void ConstantRemindSelectAheadMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd::InitWindow();
  std::set<std::u16string> initial = selected_;
  for (const std::u16string& key : ConstantAheadKeys()) {
    auto* box = dynamic_cast<ui::CheckBoxBox*>(FindControl(u"cbb_" + key));
    if (!box) continue;
    box->AttachSelect(ToWeakCallback([this, box, key](ui::EventArgs*) {
      selected_.insert(key);
      ShowTick(box, true);
      if (on_selected_) on_selected_(key);
      UpdateLimit();
      return true;
    }));
    box->AttachUnSelect(ToWeakCallback([this, box, key](ui::EventArgs*) {
      selected_.erase(key);
      ShowTick(box, false);
      if (on_unselected_) on_unselected_(key);
      UpdateLimit();
      return true;
    }));
    if (initial.contains(key)) box->SetCheck(true, true);
    ShowTick(box, box->IsChecked());
    SetSubControlBkImage(box, u"control_selected", GetScalePercent(), ItemSettingFolder(),
                         u"icon_constant_setting_selected");
    boxes_.push_back(box);
  }
  UpdateLimit();
}

void ConstantRemindSelectAheadMenu::UpdateLimit() {
  bool full = static_cast<int>(selected_.size()) >= MenuConstants().max_ahead_choices;
  for (ui::Control* control : boxes_) {
    auto* box = static_cast<ui::CheckBoxBox*>(control);
    if (box->IsChecked()) continue;
    box->SetEnabled(!full);
    if (ui::Control* text = box->FindSubControl(u"cb_text")) text->SetEnabled(!full);
  }
}

ConstantRemindSelectUsersMenu::ConstantRemindSelectUsersMenu(
    std::u16string my_team_role, ConstantRemindUsers users, UserCallback on_user_selected,
    UserCallback on_user_unselected, std::function<void()> on_all_selected,
    std::function<void()> on_all_unselected)
    : my_team_role_(std::move(my_team_role)),
      users_(std::move(users)),
      searcher_(std::make_unique<TextSearcher>()),
      on_user_selected_(std::move(on_user_selected)),
      on_user_unselected_(std::move(on_user_unselected)),
      on_all_selected_(std::move(on_all_selected)),
      on_all_unselected_(std::move(on_all_unselected)) {}
ConstantRemindSelectUsersMenu::~ConstantRemindSelectUsersMenu() = default;

void ConstantRemindSelectUsersMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd::InitWindow();
  if (auto* search = dynamic_cast<ui::RichEdit*>(FindControl(u"re_search"))) {
    search->AttachTextChange(ToWeakCallback([this](ui::EventArgs*) {
      OnSearch();
      return true;
    }));
  }
  if (ui::Control* clear = FindControl(u"btn_clear_search_text")) {
    clear->AttachClick(ToWeakCallback([this](ui::EventArgs*) {
      if (auto* search = dynamic_cast<ui::RichEdit*>(FindControl(u"re_search"))) {
        search->SetText(u"");
      }
      return true;
    }));
  }
  for (auto [name, on] :
       {std::pair{u"btn_select_all", true}, std::pair{u"btn_unselect_all", false}}) {
    if (ui::Control* button = FindControl(name)) {
      button->AttachClick(ToWeakCallback([this, on = on](ui::EventArgs*) {
        SelectAll(on);
        return true;
      }));
    }
  }
  RefreshSelectAll();
  auto* list = dynamic_cast<ui::Box*>(FindControl(u"vlb_users"));
  const int scale = GetScalePercent();
  const std::u16string folder = ItemSettingFolder();
  std::vector<ConstantRemindUser> ordered = SortedRecipients(users_);
  for (const ConstantRemindUser& user : ordered) {
    ui::Box* row = ui::CreateBoxFromLayout(kConstantUsersMenuRowLayout, {}, scale);
    auto* box = dynamic_cast<ui::CheckBoxBox*>(row);
    if (!box || !list) {
      delete row;
      continue;
    }
    SetSubControlBkImage(box, u"control_default_header", scale, folder,
                         u"icon_default_user_header");
    SetSubControlBkImage(box, u"control_selected", scale, folder,
                         u"icon_constant_setting_selected");
    list->Add(box);
    box->AttachSelect(
        ToWeakCallback([this, box](ui::EventArgs*) { return OnRowChanged(box, true); }));
    box->AttachUnSelect(
        ToWeakCallback([this, box](ui::EventArgs*) { return OnRowChanged(box, false); }));
    FillRow(box, user);
    AddMemberToSearcher(user, searcher_.get());
    rows_.push_back(box);
  }
  const std::u16string common = GetThemeFreeCommonFolder();
  SetWindowControlBkImage(this, u"box_search", scale, common + u"menu/", u"bk_search_default");
  SetWindowControlBkImage(this, u"control_icon_search", scale, common + u"menu/",
                          u"icon_search_16_16");
  SetWindowButtonStateImages(this, u"btn_clear_search_text", scale, common, u"btn_clear_text_");
  SetWindowButtonStateImages(this, u"btn_select_all", scale, common + u"menu/", u"btn_select_all_");
  SetWindowButtonStateImages(this, u"btn_unselect_all", scale, common + u"menu/",
                             u"btn_unselect_all_");
  RequestAvatars(ordered);
}

void ConstantRemindSelectUsersMenu::FillRow(ui::Control* row, const ConstantRemindUser& user) {
  auto* box = static_cast<ui::CheckBoxBox*>(row);
  filling_ = true;
  box->SetVisible(true);
  box->SetCheck(user.selected, false);
  ShowTick(box, user.selected);
  filling_ = false;
  if (auto* text = dynamic_cast<ui::CheckBox*>(box->FindSubControl(u"cb_text"))) {
    text->SetText(GetMemberDisplayName(user, my_team_role_));
  }
  if (IsCurrentUser(user.user_id)) {
    if (auto* list = dynamic_cast<ui::Box*>(FindControl(u"vlb_users"))) list->SetItemIndex(box, 0);
  }
  box->SetDataID(user.user_id);
}

void ConstantRemindSelectUsersMenu::OnSearch() {
  auto* search = dynamic_cast<ui::RichEdit*>(FindControl(u"re_search"));
  std::u16string query = search ? search->GetText() : std::u16string();
  std::vector<ConstantRemindUser> shown;
  if (query.empty()) {
    for (const auto& [id, user] : users_) shown.push_back(user);
  } else {
    TextSearcher::ResultMap found;
    searcher_->Search(query, &found);
    for (const auto& [id, entry] : found) {
      auto it = users_.find(id);
      if (it != users_.end()) shown.push_back(it->second);
    }
    std::sort(shown.begin(), shown.end(),
              [](const auto& a, const auto& b) { return a.user_id < b.user_id; });
  }
  size_t i = 0;
  for (; i < rows_.size() && i < shown.size(); ++i) FillRow(rows_[i], shown[i]);
  for (; i < rows_.size(); ++i) {
    rows_[i]->SetVisible(false);
    rows_[i]->SetDataID(u"");
  }
  shown.resize(std::min(shown.size(), rows_.size()));
  RequestAvatars(shown);
}

bool ConstantRemindSelectUsersMenu::OnRowChanged(ui::Control* row, bool selected) {
  ShowTick(row, selected);
  if (filling_) return true;
  auto it = users_.find(row->GetDataID());
  if (row->GetDataID().empty() || it == users_.end()) return true;
  it->second.selected = selected;
  RefreshSelectAll();
  const UserCallback& report = selected ? on_user_selected_ : on_user_unselected_;
  if (report) report(it->second);
  return true;
}

void ConstantRemindSelectUsersMenu::SelectAll(bool selected) {
  for (ui::Control* row : rows_) static_cast<ui::CheckBoxBox*>(row)->SetCheck(selected, true);
  for (auto& [id, user] : users_) user.selected = selected;
  RefreshSelectAll();
  const std::function<void()>& report = selected ? on_all_selected_ : on_all_unselected_;
  if (report) report();
}

void ConstantRemindSelectUsersMenu::RefreshSelectAll() {
  bool everyone = !users_.empty() && std::all_of(users_.begin(), users_.end(),
                                                 [](const auto& e) { return e.second.selected; });
  if (ui::Control* box = FindControl(u"hb_unselect_all")) box->SetVisible(everyone);
  if (ui::Control* box = FindControl(u"hb_select_all")) box->SetVisible(!everyone);
}

void ConstantRemindSelectUsersMenu::RequestAvatars(const std::vector<ConstantRemindUser>& shown) {
  std::vector<AvatarData::GetAvatarParam> users;
  for (const ConstantRemindUser& user : shown) users.push_back({user.user_id, user.avatar});
  if (users.empty()) return;
  auto fetched = ToWeakCallback(
      [this](bool ok, const std::u16string&,
             const std::vector<AvatarData::AvatarDataInfo>& avatars) { OnAvatars(ok, avatars); });
  AvatarData::GetMembersAvatars(users, fetched, fetched);
}

void ConstantRemindSelectUsersMenu::OnAvatars(
    bool ok, const std::vector<AvatarData::AvatarDataInfo>& avatars) {
  if (!ok) return;
  for (ui::Control* row : rows_) {
    const std::u16string& id = row->GetDataID();
    if (id.empty()) break;
    if (!row->IsVisible()) continue;
    auto found = std::find_if(avatars.begin(), avatars.end(),
                              [&](const auto& a) { return a.user_id == id; });
    if (found == avatars.end()) continue;
    auto* box = static_cast<ui::Box*>(row);
    ui::Control* plain = box->FindSubControl(u"control_default_header");
    ui::Control* custom = box->FindSubControl(u"control_custom_header");
    if (plain) plain->SetVisible(found->is_default);
    if (custom) {
      custom->SetVisible(!found->is_default);
      if (!found->is_default) custom->SetBkImage(found->thumbnail_path);
    }
  }
}

}  // namespace zettrapad
