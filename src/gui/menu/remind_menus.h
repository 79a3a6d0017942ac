// The two menus of the remind editors: the way menu (one check box per
// remind way, "cb_desktop_popup", "cb_sms", "cb_mobile_popup", each
// reporting its key when it is checked or unchecked) and the member menu
// (a check box "cb_all_crews" and one check box per candidate member in the
// list "list_remind_crews", confirmed by "btn_confirm").
//
// Thread: UI thread. Menus delete themselves after they close.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "kit/ui/menu/menu_wnd.h"
#include "src/module/data/team_data/team_members.h"

namespace zettrapad {

class RemindWaySelectMenu : public ui::CMenuWnd {
 public:
  using WayCallback = std::function<void(const std::u16string& way)>;
  RemindWaySelectMenu(std::set<std::u16string> ways, WayCallback on_checked,
                      WayCallback on_unchecked);
  void InitWindow() override;

 private:
  std::set<std::u16string> ways_;
  WayCallback on_checked_;
  WayCallback on_unchecked_;
};

class SelectRemindCrewsMenu : public ui::CMenuWnd {
 public:
  using CrewsCallback = std::function<void(bool all, const std::vector<std::u16string>& ids)>;
  SelectRemindCrewsMenu(std::u16string team_id, bool all, std::vector<TeamCrewData> members,
                        std::vector<std::u16string> selected, CrewsCallback on_selected);
  void InitWindow() override;

 private:
  void Confirm();

  std::u16string team_id_;
  bool all_;
  std::vector<TeamCrewData> members_;
  std::vector<std::u16string> selected_;
  CrewsCallback on_selected_;
};

}  // namespace zettrapad
