#include "src/gui/use_guide/use_guide_form.h"

#include "kit/base/format.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/core/tab_box.h"
#include "kit/ui/window/monitor.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/theme/theme_image.h"

namespace zettrapad {
namespace {

constexpr int kGuideHeight = 484;

int ScaleLength(int length, int percent) {
  // Rounded like MulDiv.
  return static_cast<int>((static_cast<int64_t>(length) * percent + 50) / 100);
}

}  // namespace

const std::vector<std::vector<GuideImage>>& GuidePages() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static const std::vector<std::vector<GuideImage>> pages = [] {
    const int widths[8][2] = {{754, 0}, {754, 348}, {754, 574}, {754, 0},
                              {754, 0}, {754, 574}, {754, 348}, {754, 348}};
    std::vector<std::vector<GuideImage>> made;
    for (int p = 0; p < 8; ++p) {
      std::vector<GuideImage> page;
      for (int i = 0; i < 2 && widths[p][i] > 0; ++i) {
        page.push_back(
            {nbase::FormatWideString(u"guide%d_%d", p + 1, i + 1), widths[p][i], kGuideHeight});
      }
      made.push_back(std::move(page));
    }
    return made;
  }();
  return pages;
}

void UseGuideForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  OnWindowControlClick(this, u"btn_min", [this] { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); });
  OnWindowControlClick(this, u"btn_close", [this] { Close(1); });
  const int pages = static_cast<int>(GuidePages().size());
  for (int i = 1; i <= pages; ++i) {
    auto* option =
        dynamic_cast<ui::OptionBox*>(FindControl(nbase::FormatWideString(u"ob_guide%d", i)));
    if (!option) continue;
    option->AttachSelect([this, page = i - 1](ui::EventArgs*) {
      OnGuideOptionSelected(page);
      return true;
    });
    options_.push_back(option);
  }
  tabs_ = dynamic_cast<ui::TabBox*>(FindControl(u"tb_content"));
  image_control_ = dynamic_cast<ui::Button*>(FindControl(u"control_img"));
  if (image_control_) {
    image_control_->AttachGifPlayStop(ToWeakCallback([this] { OnGifPlayStopped(); }));
  }
  OnWindowControlClick(this, u"bb_skip", [this] { Close(1); });
  OnWindowControlClick(this, u"bb_next", [this] { OnNextClicked(); });
  OnWindowControlClick(this, u"bb_gif_index_switch", [this] { OnGifIndexSwitchClicked(); });
  if (ui::Control* tip = FindControl(u"hbox_tip")) tip->SetVisible(false);
  ApplyTheme();
  ShowCurrentImage();
}

void UseGuideForm::ShowCurrentImage() {
  const auto& pages = GuidePages();
  if (page_ < 0 || page_ >= static_cast<int>(pages.size()) || !image_control_) return;
  image_control_->StopGifPlay();
  const auto& page = pages[page_];
  if (image_ < 0 || image_ >= static_cast<int>(page.size())) return;
  const GuideImage& image = page[image_];
  const std::u16string folder = nbase::FormatWideString(
      u"%sguide_imgs/guide%d/", GetThemeFreeFolder() + u"use_guide/", page_ + 1);
  const int scale = GetScalePercent();
  image_control_->SetBkImage(BuildImageAttribute(scale, folder, image.name, u".gif", {}, {}));
  const int width = ScaleLength(image.width, image_control_->GetScalePercent());
  const int height = ScaleLength(image.height, image_control_->GetScalePercent());
  if (image_control_->GetFixedWidth() != width) image_control_->SetFixedWidth(width, true, false);
  if (image_control_->GetFixedHeight() != height) {
    image_control_->SetFixedHeight(height, false);
  }
  image_control_->StartGifPlay(1);
  ui::Control* flip = FindControl(u"bb_gif_index_switch");
  if (!flip) return;
  if (page.size() < 2) return flip->SetVisible(false);
  flip->SetVisible(true);
  auto* box = dynamic_cast<ui::Box*>(flip);
  ui::Control* mark1 = box ? box->FindSubControl(u"hbox_mark1") : nullptr;
  ui::Control* mark2 = box ? box->FindSubControl(u"hbox_mark2") : nullptr;
  if (!mark1 || !mark2) return;
  mark1->SetVisible(image_ == 0);
  mark2->SetVisible(image_ != 0);
}

void UseGuideForm::ShowNextImage() {
  const auto& pages = GuidePages();
  if (page_ < 0 || page_ >= static_cast<int>(pages.size())) return;
  const int count = static_cast<int>(pages[page_].size());
  if (count == 1) return;
  image_ = (image_ + 1) % count;
  ShowCurrentImage();
}

void UseGuideForm::OnGuideOptionSelected(int page) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (tabs_) tabs_->SelectItem(page);
  page_ = page;
  image_ = 0;
  ShowCurrentImage();
}

void UseGuideForm::OnNextClicked() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (options_.empty()) return;
  size_t k = 0;
  while (k < options_.size() && !options_[k]->IsSelected()) ++k;
  ui::OptionBox* next = options_[(k + 1) % options_.size()];
  if (next->IsSelected()) {
    // The kit raises no select for an option already chosen (one option).
    OnGuideOptionSelected(static_cast<int>((k + 1) % options_.size()));
    return;
  }
  next->Selected(true, true);
}

void UseGuideForm::OnGifPlayStopped() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (image_control_ && image_control_->IsVisible()) ShowNextImage();
}

LRESULT UseGuideForm::OnMouseMove(UINT, WPARAM, LPARAM lparam, bool& handled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* area = FindControl(u"box_guide");
  ui::Control* next = FindControl(u"bb_next");
  if (area && next) {
    const ui::UiPoint point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    next->SetVisible(area->GetPos().IsPointIn(point));
  }
  handled = false;
  return 0;
}

void UseGuideForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string folder = GetThemeFreeFolder() + u"use_guide/";
  SetWindowControlBkImage(this, u"box_window", scale, folder, u"bk_use_guide");
  SetWindowControlBkImage(this, u"vbox_function", scale, folder, u"bk_function");
  SetWindowControlBkImage(this, u"control_icon_use_guide", scale, folder, u"icon_use_guide");
  for (ui::OptionBox* option : options_) {
    SetOptionStateImages3(option, scale, folder, u"ob_guide_");
  }
  SetWindowButtonStateImages(this, u"btn_min", scale, folder, u"btn_min_");
  SetWindowButtonStateImages(this, u"btn_close", scale, folder, u"btn_close_");
  SetWindowButtonStateImages(this, u"bb_skip", scale, folder, u"btn_skip_", false,
                             {20, 20, 20, 20});
  if (auto* skip = dynamic_cast<ui::Box*>(FindControl(u"bb_skip"))) {
    SetSubControlBkImage(skip, u"control_icon_skip_gray", scale, folder, u"icon_skip_gray");
    SetSubControlBkImage(skip, u"control_icon_skip_light", scale, folder, u"icon_skip_light");
  }
  SetWindowButtonStateImages(this, u"bb_next", scale, folder, u"btn_next_");
  const struct {
    const char16_t* box;
    const char16_t* first;
    const char16_t* second;
  } marks[] = {{u"hbox_mark1", u"icon_gif_selected", u"icon_gif_unselected"},
               {u"hbox_mark2", u"icon_gif_unselected", u"icon_gif_selected"}};
  for (const auto& mark : marks) {
    auto* box = dynamic_cast<ui::Box*>(FindControl(mark.box));
    if (!box) continue;
    SetSubControlBkImage(box, u"control_mark1", scale, folder, mark.first);
    SetSubControlBkImage(box, u"control_mark2", scale, folder, mark.second);
  }
  ShowCurrentImage();
}

UseGuideForm* ShowUseGuideForm() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<UseGuideForm>(nullptr, kUseGuideWindowId);
  if (!form) return nullptr;
  MoveFormToMonitorCenter(ui::GetPrimaryMonitor(), form);
  form->CenterWindow();
  MakeFormTopMost(form);
  return form;
}

}  // namespace zettrapad
