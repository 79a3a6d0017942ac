// The repeat editor's popup menus. Each works on a copy of what the editor
// hands it and reports every user action at once through its callbacks:
//
// ConstantSelectPatternMenu: six patterns ("me_date" ... "me_every_lunar_year";
//   "me_once" is bound but hidden); a click reports the key and closes.
// ConstantSelectOverPatternMenu: "me_never", "me_date", "me_times"; likewise.
// ConstantSelectMonthMenu: twelve check boxes "cb_january" ... "cb_december"
//   ticked from the month bits without a report; each tick or untick reports
//   the month index (0 January) and the menu stays open.
// ConstantRemindSelectTimeMenu: the 24 hours "me_00" ... "me_23"; the current
//   whole hour marked and scrolled to the top; a click reports (hour, 0).
// ConstantRemindSelectAheadMenu: the ten advances "cbb_right" ... "cbb_7d";
//   building reports each initial key once; with three ticked the others are
//   disabled.
// ConstantRemindSelectUsersMenu: a searchable list of the members, the
//   signed-in user first as "我自己", select all / unselect all.
//
// Thread: UI thread. The kit owns each menu and deletes it when it closes;
// handlers are weak, so nothing runs after that.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kit/base/callback.h"
#include "kit/ui/menu/menu_wnd.h"
#include "src/gui/todo_item_constant/constant_model.h"
#include "src/module/data/avatar_data/avatar_data.h"

namespace ui {
class CheckBoxBox;
}

namespace zettrapad {

class TextSearcher;

inline constexpr char16_t kConstantPatternMenuLayout[] =
    u"todo_item_constant/vqx_constant_select_pattern_menu.xml";
inline constexpr char16_t kConstantMonthMenuLayout[] =
    u"todo_item_constant/vqx_constant_select_month_menu.xml";
inline constexpr char16_t kConstantTimeMenuLayout[] =
    u"todo_item_constant/vqx_constant_select_time_menu.xml";
inline constexpr char16_t kConstantAheadMenuLayout[] =
    u"todo_item_constant/vqx_constant_select_ahead_menu.xml";
inline constexpr char16_t kConstantUsersMenuLayout[] =
    u"todo_item_constant/vqx_constant_select_users_menu.xml";
inline constexpr char16_t kConstantUsersMenuRowLayout[] =
    u"menu/todo_item_constant/vqx_constant_select_users_menu_user_item.xml";
// The end menu of the page of |kind| ("every_day", "every_week", "every_month").
std::u16string ConstantOverPatternMenuLayout(const std::u16string& kind);

using ConstantKeyCallback = std::function<void(const std::u16string&)>;

class ConstantSelectPatternMenu : public ui::CMenuWnd, public virtual nbase::SupportWeakCallback {
 public:
  explicit ConstantSelectPatternMenu(ConstantKeyCallback on_choose);
  ~ConstantSelectPatternMenu() override;
  void InitWindow() override;

 private:
  ConstantKeyCallback on_choose_;
};

class ConstantSelectOverPatternMenu : public ui::CMenuWnd,
                                      public virtual nbase::SupportWeakCallback {
 public:
  explicit ConstantSelectOverPatternMenu(ConstantKeyCallback on_choose);
  ~ConstantSelectOverPatternMenu() override;
  void InitWindow() override;

 private:
  ConstantKeyCallback on_choose_;
};

class ConstantSelectMonthMenu : public ui::CMenuWnd, public virtual nbase::SupportWeakCallback {
 public:
  using MonthCallback = std::function<void(int month_index)>;
  ConstantSelectMonthMenu(int months, MonthCallback on_selected, MonthCallback on_unselected);
  ~ConstantSelectMonthMenu() override;
  void InitWindow() override;
  int months() const { return months_; }

 private:
  int months_;
  MonthCallback on_selected_;
  MonthCallback on_unselected_;
};

class ConstantRemindSelectTimeMenu : public ui::CMenuWnd,
                                     public virtual nbase::SupportWeakCallback {
 public:
  using TimeCallback = std::function<void(int hour, int minute)>;
  ConstantRemindSelectTimeMenu(int hour, int minute, TimeCallback on_time);
  ~ConstantRemindSelectTimeMenu() override;
  void InitWindow() override;

 private:
  int hour_;
  int minute_;
  TimeCallback on_time_;
};

class ConstantRemindSelectAheadMenu : public ui::CMenuWnd,
                                      public virtual nbase::SupportWeakCallback {
 public:
  ConstantRemindSelectAheadMenu(std::set<std::u16string> selected, ConstantKeyCallback on_selected,
                                ConstantKeyCallback on_unselected);
  ~ConstantRemindSelectAheadMenu() override;
  void InitWindow() override;
  const std::set<std::u16string>& selected() const { return selected_; }

 private:
  void UpdateLimit();

  std::set<std::u16string> selected_;
  std::vector<ui::Control*> boxes_;
  ConstantKeyCallback on_selected_;
  ConstantKeyCallback on_unselected_;
};

class ConstantRemindSelectUsersMenu : public ui::CMenuWnd,
                                      public virtual nbase::SupportWeakCallback {
 public:
  using UserCallback = std::function<void(const ConstantRemindUser&)>;
  ConstantRemindSelectUsersMenu(std::u16string my_team_role, ConstantRemindUsers users,
                                UserCallback on_user_selected, UserCallback on_user_unselected,
                                std::function<void()> on_all_selected,
                                std::function<void()> on_all_unselected);
  ~ConstantRemindSelectUsersMenu() override;
  void InitWindow() override;
  const ConstantRemindUsers& users() const { return users_; }

 private:
  void FillRow(ui::Control* row, const ConstantRemindUser& user);
  void OnSearch();
  bool OnRowChanged(ui::Control* row, bool selected);
  void SelectAll(bool selected);
  void RefreshSelectAll();
  void RequestAvatars(const std::vector<ConstantRemindUser>& shown);
  void OnAvatars(bool ok, const std::vector<AvatarData::AvatarDataInfo>& avatars);

  std::u16string my_team_role_;
  ConstantRemindUsers users_;
  std::unique_ptr<TextSearcher> searcher_;
  UserCallback on_user_selected_;
  UserCallback on_user_unselected_;
  std::function<void()> on_all_selected_;
  std::function<void()> on_all_unselected_;
  std::vector<ui::Control*> rows_;
  bool filling_ = false;
};

}  // namespace zettrapad
