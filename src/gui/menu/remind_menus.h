// The two menus of the remind editors.
//
// RemindWaySelectMenu: one check box per remind way ("cbb_desktop_popup",
// "cbb_mobile_popup", "cbb_sms"), the given ways ticked on opening without a
// report; every later tick and untick is reported at once with the way's
// key. Ticking does not close it.
//
// SelectRemindCrewsMenu: a search box, the list "lb_remind_crews" with the
// all row ("cb_all"), the me row ("cb_me") and one row per other member
// ("cb_crew", data id the user id), cancel and confirm. Only confirm
// reports: (true, every member id) with "cb_all" ticked, else (false, the
// user's own id first when "cb_me" is ticked, then the ticked members in
// row order, hidden by a search or not). Selected ids of non-members are
// dropped when it is made; searching never changes a tick.
//
// Thread: UI thread. The kit owns the windows and deletes them after they
// close; handlers are weak, so nothing runs after that.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kit/base/callback.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/menu/menu_wnd.h"
#include "src/module/data/team_data/team_members.h"

namespace ui {
class ListBox;
class RichEdit;
}  // namespace ui

namespace zettrapad {

class TextSearcher;

inline constexpr char16_t kRemindWayMenuLayout[] = u"remind_way/vqx_remind_way_select_menu.xml";
inline constexpr char16_t kRemindCrewMenuLayout[] = u"vqx_remind_crew_menu.xml";
inline constexpr char16_t kRemindCrewMenuTitle[] = u"SELECT_REMIND_CREWS_MENU";

class RemindWaySelectMenu : public ui::CMenuWnd, public virtual nbase::SupportWeakCallback {
 public:
  using WayCallback = std::function<void(const std::u16string& way)>;
  RemindWaySelectMenu(std::set<std::u16string> selected, WayCallback on_select,
                      WayCallback on_unselect);
  ~RemindWaySelectMenu() override;
  void InitWindow() override;

  const std::set<std::u16string>& selected() const { return selected_; }

 private:
  bool OnRemindWaySelected(ui::Control* box, const std::u16string& way);
  bool OnRemindWayUnselected(ui::Control* box, const std::u16string& way);

  bool initialised_ = false;
  std::vector<ui::CheckBoxTemplate<ui::Box>*> boxes_;
  std::set<std::u16string> selected_;
  WayCallback on_select_;
  WayCallback on_unselect_;
};

class SelectRemindCrewsMenu : public ui::CMenuWnd, public virtual nbase::SupportWeakCallback {
 public:
  using DoneCallback = std::function<void(bool all, const std::vector<std::u16string>& ids)>;
  SelectRemindCrewsMenu(std::u16string viewer_role, bool all,
                        const std::vector<TeamCrewData>& members,
                        const std::vector<std::u16string>& selected, HWND parent,
                        DoneCallback on_done, MenuCallback on_shown = nullptr,
                        MenuCallback on_closed = nullptr);
  ~SelectRemindCrewsMenu() override;
  void InitWindow() override;

  const std::vector<std::u16string>& selected_ids() const { return selected_ids_; }

 private:
  using Check = ui::CheckBoxTemplate<ui::Control>;
  void BuildRemindCrewRows();
  // The "cb_crew" of every member row, in row order; rows without one are
  // left out.
  std::vector<Check*> CrewBoxes() const;
  void TickAll(bool tick);
  bool OnSearchCrewTextChanged();
  bool OnClearSearchCrewText();
  bool OnCrewUnselected();
  bool OnConfirmRemindCrews();

  std::u16string viewer_role_;
  bool all_ = false;
  std::map<std::u16string, TeamCrewData> members_;
  std::vector<std::u16string> member_ids_;
  std::vector<std::u16string> selected_ids_;
  DoneCallback on_done_;
  ui::RichEdit* search_ = nullptr;
  ui::Control* clear_ = nullptr;
  ui::ListBox* list_ = nullptr;
  Check* all_box_ = nullptr;
  Check* me_box_ = nullptr;
  std::unique_ptr<TextSearcher> searcher_;
};

}  // namespace zettrapad
