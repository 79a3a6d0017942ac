// The team creation and joining windows: a name (or an invite code) box sent
// as typed, the action button that Enter in the box also presses, a tip row
// for the service's refusals and, after a creation, a second page with the
// new team's invite code; a join closes the window.
//
// One window of each at most, found by its id. Thread: UI thread only.
#pragma once

#include <string>

#include "kit/backend/win_types.h"
#include "src/gui/base/scale_form_base.h"
#include "src/gui/base/window_openers.h"

namespace ui {
class RichEdit;
}

namespace zettrapad {

inline constexpr char16_t kNewCreateTeamWindowId[] = u"zettrapad_new_create_team_window_id";
inline constexpr char16_t kNewJoinTeamWindowId[] = u"zettrapad_new_join_team_window_id";

class NewTeamFormBase : public PopupFormBase {
 public:
  std::u16string GetSkinFolder() override { return u"new_team"; }
  void InitWindow() override;
  void ApplyTheme() override;

  // The first page, the box emptied and focused.
  void ShowFirstPage();
  // The action button's press.
  void Submit();
  std::u16string GetTipText() const;

 protected:
  // Sends |text|; the window answers through Succeeded or ShowTip.
  virtual void Send(const std::u16string& text) = 0;
  void ShowTip(const std::u16string& text);
  bool busy_ = false;

 private:
  ui::RichEdit* edit_ = nullptr;
};

class NewCreateTeamForm : public NewTeamFormBase {
 public:
  std::u16string GetSkinFile() override { return u"vqx_new_create_team.xml"; }
  std::u16string GetWindowId() const override { return kNewCreateTeamWindowId; }

 protected:
  void Send(const std::u16string& name) override;
};

class NewJoinTeamForm : public NewTeamFormBase {
 public:
  std::u16string GetSkinFile() override { return u"vqx_new_join_team.xml"; }
  std::u16string GetWindowId() const override { return kNewJoinTeamWindowId; }

 protected:
  void Send(const std::u16string& code) override;
};

// Create or bring forward, then move to |monitor| when given. Never null for
// a layout that loads.
NewCreateTeamForm* ShowNewCreateTeamFormOnMonitor(HMONITOR monitor, const std::u16string& id);
NewJoinTeamForm* ShowNewJoinTeamFormOnMonitor(HMONITOR monitor, const std::u16string& id);

// The window openers' entries: first page, empty box, focused, top-most.
void FillNewTeamOpeners(WindowOpeners* openers);

}  // namespace zettrapad
