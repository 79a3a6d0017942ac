// The progress of a clear-and-reload in four rows (personal settings,
// personal notes and items, teams and members, team notes and items): each
// row shows syncing until the last step of its group reports, then synced or
// failed; a failed step anywhere in the group fails the row. The completion
// line shows once the whole sync is over. Closing the window does not stop
// the sync; later reports find no window.
//
// Thread: UI thread only.
#pragma once

#include <map>
#include <string>

#include "src/gui/base/scale_form_base.h"

namespace ui {
class Box;
}

namespace zettrapad {

inline constexpr char16_t kSyncTipsWindowId[] = u"zettrapad_sync_tips_window_id";

class SyncTipsForm : public PopupFormBase {
 public:
  static constexpr char16_t kUserSettingsRow[] = u"个人设置";
  static constexpr char16_t kUserNotesRow[] = u"个人便签和事项";
  static constexpr char16_t kTeamsRow[] = u"团队和成员数据";
  static constexpr char16_t kTeamNotesRow[] = u"团队便签和事项";

  std::u16string GetSkinFolder() override { return u"sync"; }
  std::u16string GetSkinFile() override { return u"vqx_sync_tips.xml"; }
  std::u16string GetWindowId() const override { return kSyncTipsWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;

  // |step| is a sync step kind (0 to 18); other values change nothing.
  void OnSyncStepDone(int step, bool ok);
  void ShowCompletion();

  // "syncing", "synced" or "failed" for a row's visible state box; "" when
  // the row is missing.
  std::string RowState(const std::u16string& row) const;

 private:
  void BuildRows();
  void SetRowState(const std::u16string& row, bool ok);

  std::map<std::u16string, ui::Box*> rows_;
  bool user_notes_ok_ = true;
  bool teams_ok_ = true;
  bool team_notes_ok_ = true;
};

SyncTipsForm* ShowSyncTipsForm();
SyncTipsForm* FindSyncTipsForm();

}  // namespace zettrapad
