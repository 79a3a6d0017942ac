/*
 * Shows how far the open of an account's database has come, or a plain loading state, in one
 * shared window. ShowOpenProgress and ShowAccountLoading both get the window from
 * FindOrShowOpenProgress and then set its title, text and progress row, so either may follow the
 * other in any order. CloseOpenProgress looks the window up but never makes one.
 */
#include "src/gui/open_progress/open_progress_form.h"

#include <algorithm>

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/slider.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/theme/theme_image.h"

namespace zettrapad {

void OpenProgressForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  OnWindowControlClick(this, u"btn_min", [this] { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); });
  ApplyTheme();
}

void OpenProgressForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  SetWindowButtonStateImages(this, u"btn_min", scale, common, u"btn_min_");
  SetWindowControlBkImage(this, u"control_icon_logo", scale, common + u"logo/", u"icon_logo_64_64");
}

void OpenProgressForm::SetProgress(OpenProgressStep step, int percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A step other than kLegacyDataUpgrade gets the search index texts.
  const bool upgrade = step == OpenProgressStep::kLegacyDataUpgrade;
  if (auto* title = dynamic_cast<ui::Label*>(FindControl(u"label_title"))) {
    title->SetTextId(upgrade ? u"STRID_LEGACY_UPGRADE_TITLE" : u"STRID_SEARCH_INDEX_TITLE");
  }
  if (auto* text = dynamic_cast<ui::Label*>(FindControl(u"label_text"))) {
    text->SetTextId(upgrade ? u"STRID_LEGACY_UPGRADE_TEXT" : u"STRID_SEARCH_INDEX_TEXT");
  }
  // SetLoading may have hidden the row earlier, so it is shown again here.
  if (ui::Control* row = FindControl(u"hbox_progress")) row->SetVisible(true);
  // Clamped once for both the bar and the label: 120 becomes 100 and -5 becomes 0.
  percent = std::clamp(percent, 0, 100);
  if (auto* bar = dynamic_cast<ui::Progress*>(FindControl(u"progress_fill")))
    bar->SetValue(percent);
  if (auto* label = dynamic_cast<ui::Label*>(FindControl(u"label_percent"))) {
    const std::string number = std::to_string(percent) + "%";
    // Widening char by char is correct because the string holds only ASCII: 42 gives "42%".
    label->SetText(std::u16string(number.begin(), number.end()));
  }
}

void OpenProgressForm::SetLoading() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (auto* title = dynamic_cast<ui::Label*>(FindControl(u"label_title"))) {
    title->SetTextId(u"STRING_LOADING_");
  }
  if (auto* text = dynamic_cast<ui::Label*>(FindControl(u"label_text"))) {
    text->SetTextId(u"STRID_ACCOUNT_LOADING_TEXT");
  }
  // Title and text are replaced above, and the bar keeps its old value while hidden; SetProgress
  // sets a new one when it shows the row.
  if (ui::Control* row = FindControl(u"hbox_progress")) row->SetVisible(false);
}

namespace {

OpenProgressForm* FindOrShowOpenProgress() {
  auto* form = FindForm<OpenProgressForm>(kOpenProgressWindowId);
  if (form == nullptr) {
    form = ShowFormOnMonitor<OpenProgressForm>(nullptr, kOpenProgressWindowId);
    if (form == nullptr) return nullptr;
    // Only a newly made window is raised here; a later percentage that finds the window open just
    // updates it.
    MakeFormTopMost(form);
  }
  return form;
}

}  // namespace

void ShowOpenProgress(OpenProgressStep step, int percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (OpenProgressForm* form = FindOrShowOpenProgress()) form->SetProgress(step, percent);
}

void ShowAccountLoading() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (OpenProgressForm* form = FindOrShowOpenProgress()) form->SetLoading();
}

void CloseOpenProgress() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (auto* form = FindForm<OpenProgressForm>(kOpenProgressWindowId)) form->Close(1);
}

}  // namespace zettrapad
