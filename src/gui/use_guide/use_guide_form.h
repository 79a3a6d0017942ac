// The user guide: eight pages of one or two animated pictures each, chosen
// by a row of page options or "bb_next" (after the last page the first),
// the two pictures of a page playing in turn. Nothing of it is stored.
//
// Thread: UI thread only.
#pragma once

#include <string>
#include <vector>

#include "kit/backend/win_types.h"
#include "src/gui/base/scale_form_base.h"

namespace ui {
class Button;
class OptionBox;
class TabBox;
}  // namespace ui

namespace zettrapad {

inline constexpr char16_t kUseGuideWindowId[] = u"zettrapad_use_guide_window_id";

struct GuideImage {
  std::u16string name;  // "guide<page>_<image>", both from 1
  int width = 0;        // at 100 %
  int height = 0;
};

// The pages in order, each with its pictures.
const std::vector<std::vector<GuideImage>>& GuidePages();

class UseGuideForm : public PopupFormBase {
 public:
  std::u16string GetSkinFolder() override { return u"use_guide"; }
  std::u16string GetSkinFile() override { return u"vqx_use_guide.xml"; }
  std::u16string GetWindowId() const override { return kUseGuideWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;
  LRESULT OnMouseMove(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;

  void OnGuideOptionSelected(int page);
  void OnNextClicked();
  void OnGifIndexSwitchClicked() { ShowNextImage(); }
  void OnGifPlayStopped();

  int current_page() const { return page_; }
  int current_image() const { return image_; }

 private:
  void ShowCurrentImage();
  void ShowNextImage();

  std::vector<ui::OptionBox*> options_;
  ui::TabBox* tabs_ = nullptr;
  ui::Button* image_control_ = nullptr;
  int page_ = 0;
  int image_ = 0;
};

// Brings the open guide forward or opens one, centred on the primary
// monitor, topmost.
UseGuideForm* ShowUseGuideForm();

}  // namespace zettrapad
