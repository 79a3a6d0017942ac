/*
 * Prepares the data behind the headers' two selector menus and decides whether a tick for private
 * items may stand. Both openers build their entries first, open nothing when that fails, and
 * otherwise pass the caller's callback on to the menu.
 */
#include "src/gui/main/calendar/selector_entries.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/check_box.h"
#include "src/gui/base/calendar_menu_data.h"
#include "src/gui/main/main_form.h"
#include "src/gui/main/main_form_privacy.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/team_data/team_members.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/runtime/runtime.h"

namespace zettrapad {

void OpenUserAndTeamMenu(MainForm* form, ui::UiPoint point, CalendarUserAndTeamSelectorEx current,
                         std::function<void(const CalendarUserAndTeamSelectorEx&)> on_choice) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<CalendarUserAndTeamSelectorEx> entries;
  CalendarUserAndTeamSelectorEx effective;
  if (!BuildUserAndTeamSelectorEntries(current, &entries, &effective)) {
    form->ShowTip(u"获取数据失败");
    return;
  }
  // A matching team row replaces |effective| as a whole, so the menu gets that row's own fields
  // and not just an equal id. The "all" row and user rows are left out of this search.
  for (const CalendarUserAndTeamSelectorEx& entry : entries) {
    if (!entry.is_all && !entry.is_user && IsSameUserAndTeamSelector(entry, effective)) {
      effective = entry;
    }
  }
  ZP_OPEN(ShowCalendarUserAndTeamMenu, point, form->GetScalePercent(), entries, effective,
          std::move(on_choice),
          std::function<void(const std::u16string&, int)>(
              form->ToWeakCallback([form](const std::u16string& team, int opr) {
                form->OnCalendarTeamMenuItem(team, opr);
              })));
}

void OpenCrewMenu(MainForm* form, ui::UiPoint point, const std::u16string& team_id,
                  std::function<void(const CalendarCrewSelectorInfo&)> on_choice) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<CalendarCrewSelectorInfo> entries;
  if (!BuildCalendarCrewSelectorList(team_id, &entries)) {
    form->ShowTip(u"获取数据失败");
    return;
  }
  ZP_OPEN(ShowCalendarCrewMenu, point, form->GetScalePercent(), entries, std::move(on_choice));
}

bool MayIncludePrivateItems(MainForm* form, ui::Control* check) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bool exist = false;
  const bool read = HasPrivateItemNotes(&exist);
  // A failed read counts as a refusal, because private items might exist. The lock state is asked
  // for only when at least one private note was found.
  if (read && (!exist || AreAllPrivateNotesUnlocked())) return true;
  // The box would claim private items that stay out.
  if (auto* box = dynamic_cast<ui::CheckBox*>(check)) box->SetCheck(false, false);
  if (read) {
    ShowCalendarPrivacyMask(true);
  } else {
    form->ShowTip(u"获取数据失败");
  }
  return false;
}

}  // namespace zettrapad
