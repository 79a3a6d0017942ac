#include "src/gui/search_index/search_index_progress_form.h"

#include <algorithm>

#include "kit/ui/controls/label.h"
#include "kit/ui/controls/slider.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/reconfirm/reconfirm_base.h"
#include "src/gui/theme/theme_image.h"

namespace zettrapad {

void SearchIndexProgressForm::InitWindow() {
  SetAppIcon();
  OnWindowControlClick(this, u"btn_min", [this] { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); });
  ApplyTheme();
}

void SearchIndexProgressForm::ApplyTheme() {
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  SetWindowButtonStateImages(this, u"btn_min", scale, common, u"btn_min_");
  SetWindowControlBkImage(this, u"control_icon_logo", scale, common + u"logo/", u"icon_logo_64_64");
}

void SearchIndexProgressForm::SetPercent(int percent) {
  percent = std::clamp(percent, 0, 100);
  if (auto* bar = dynamic_cast<ui::Progress*>(FindControl(u"progress_fill")))
    bar->SetValue(percent);
  if (auto* label = dynamic_cast<ui::Label*>(FindControl(u"label_percent"))) {
    const std::string number = std::to_string(percent) + "%";
    label->SetText(std::u16string(number.begin(), number.end()));
  }
}

void ShowSearchIndexProgress(int percent) {
  auto* form = FindForm<SearchIndexProgressForm>(kSearchIndexProgressWindowId);
  if (form == nullptr) {
    form = ShowFormOnMonitor<SearchIndexProgressForm>(nullptr, kSearchIndexProgressWindowId);
    if (form == nullptr) return;
    MakeFormTopMost(form);
  }
  form->SetPercent(percent);
}

void CloseSearchIndexProgress() {
  if (auto* form = FindForm<SearchIndexProgressForm>(kSearchIndexProgressWindowId)) form->Close(1);
}

}  // namespace zettrapad
