/*
 * Shows a note's theme choices and its transparency controls, and hands what the user picks to the
 * closures given on opening. InitWindow finds the controls, attaches handlers, hides options that
 * are not on offer and marks the current look; only then does it set ready_ and load the pictures.
 * Until ready_ is set, OnTheme and OnLook ignore selections, so marking the current look is not
 * taken for a choice. Later choices pass through OnLook, OnEditCustom or Report, which post copies
 * of the closure and its values, so the posted task needs nothing from the menu, which may have
 * closed by then.
 */
#include "src/gui/menu/select_theme_menu.h"

#include <algorithm>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/controls/slider.h"
#include "src/core/app_constants.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/module/data/note_data/note_data.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

using OptionBox = ui::OptionTemplate<ui::Box>;
constexpr int kFixedOptions = 5;
constexpr int kMaxPercent = 100;

// Queues the task even though the caller is already on the UI thread, so a closure does not run in
// the middle of a control's event handler.
template <class F>
void Post(const F& task) {
  nbase::PostTaskToThread(kUiThreadNumber, task);
}

// Gives "#AARRGGBB" with alpha forced to FF, whatever the high bits held. For 0x3366CC the value
// becomes 0xFF3366CC, and the shifts from 28 down to 0 pick one hex digit each, giving
// "#FF3366CC".
std::u16string SwatchColor(int64_t colour) {
  static const char16_t kHex[] = u"0123456789ABCDEF";
  const uint32_t argb = static_cast<uint32_t>(colour & 0xFFFFFFFF) | 0xFF000000u;
  std::u16string text = u"#";
  for (int shift = 28; shift >= 0; shift -= 4) text += kHex[(argb >> shift) & 0xF];
  return text;
}

// A null parent or one that is not a box gives null, so a lookup inside a section the layout lacks
// needs no check of its own.
ui::Control* Inside(ui::Control* parent, const std::u16string& name) {
  auto* box = dynamic_cast<ui::Box*>(parent);
  return box ? box->FindSubControl(name) : nullptr;
}

// The option's two pictures follow its selection.
void FollowSelection(OptionBox* option) {
  // Captures the option by raw pointer; the handlers using it are attached to that same option.
  auto show = [option](bool selected) {
    if (ui::Control* on = Inside(option, u"btn_select")) on->SetVisible(selected);
    if (ui::Control* off = Inside(option, u"btn_unselect")) off->SetVisible(!selected);
    return true;
  };
  option->AttachEvent(ui::kEventSelect, [show](ui::EventArgs*) { return show(true); });
  option->AttachEvent(ui::kEventUnSelect, [show](ui::EventArgs*) { return show(false); });
  // Sets the pictures for the present state, since the handlers above act only on later changes.
  show(option->IsSelected());
}

// Puts a coloured patch at index 0, ahead of the option's existing children. It ignores the mouse
// so that a click on the colour still reaches the option.
void AddSwatch(OptionBox* option, int64_t colour) {
  auto* swatch = new ui::Control;
  swatch->SetMouseEnabled(false);
  swatch->SetBkColor(SwatchColor(colour));
  swatch->SetBorderRound({6, 6});
  option->AddAt(swatch, 0);
}

class SelectThemeMenu : public ui::CMenuWnd {
 public:
  // Brings the input into range before any control sees it. With a minimum of 10, a percent of 5
  // becomes 10 and 130 becomes 100; the minimum must not exceed 100, or std::clamp is undefined. A
  // colour of 0xFF3366CC is kept as 0x3366CC, and that masked value is also what the closures
  // receive.
  SelectThemeMenu(bool show_transparency, const NoteThemeInput& theme,
                  const NoteThemeMenuClosures& closures)
      : ui::CMenuWnd(closures.on_shown, closures.on_closed, nullptr),
        show_transparency_(show_transparency),
        transparent_(theme.transparent == gAppConstants->setting_on),
        percent_(std::clamp<int>(theme.transparence, gAppConstants->min_transparence, kMaxPercent)),
        custom_(theme.custom_theme == gAppConstants->setting_on),
        colour_(theme.custom_bg_color & 0xFFFFFF),
        style_(theme.custom_style),
        theme_(theme.theme),
        on_custom_color_(closures.on_custom_color),
        on_theme_(closures.on_theme),
        on_transparency_(closures.on_transparency) {}

  // Each control is optional: one that is missing or of another type leaves its pointer null, and
  // the steps that use it are skipped.
  void InitWindow() override {
    ui::CMenuWnd::InitWindow();
    open_ = dynamic_cast<ui::Button*>(FindControl(u"btn_transparent_open"));
    close_ = dynamic_cast<ui::Button*>(FindControl(u"btn_transparent_close"));
    slider_box_ = FindControl(u"vbox_transparence");
    slider_ = dynamic_cast<ui::Slider*>(Inside(slider_box_, u"slider_transparence"));
    label_ = dynamic_cast<ui::Label*>(Inside(slider_box_, u"label_transparence"));
    // This button is the one visible while transparency is on, so clicking it switches off; its
    // counterpart below switches on.
    if (open_) open_->AttachClick(ToWeakCallback([this](ui::EventArgs*) { return Switch(false); }));
    if (close_)
      close_->AttachClick(ToWeakCallback([this](ui::EventArgs*) { return Switch(true); }));
    if (slider_) {
      slider_->AttachEvent(ui::kEventValueChange,
                           ToWeakCallback([this](ui::EventArgs*) { return OnSlider(); }));
      // The lower bound is set before the current percent is written to the slider further down.
      slider_->SetMinValue(gAppConstants->min_transparence);
    }
    const std::vector<std::u16string>& names = GetBuiltinThemeNames();
    std::vector<OptionBox*> themes;
    if (auto* box = dynamic_cast<ui::Box*>(FindControl(u"awb_themes"))) {
      for (int i = 0; i < box->GetCount(); ++i) {
        auto* option = dynamic_cast<OptionBox*>(box->GetItemAt(i));
        if (!option) continue;
        option->AttachSelect(ToWeakCallback([this](ui::EventArgs* args) { return OnTheme(args); }));
        // An option's data id is its theme name. Options whose name is not among the built-in ones
        // are hidden but stay in the list.
        const bool offered =
            std::find(names.begin(), names.end(), option->GetDataID()) != names.end();
        option->SetVisible(offered);
        FollowSelection(option);
        themes.push_back(option);
      }
    }
    // Opens the colour editor, whereas the option below applies the custom colour the note already
    // has.
    if (ui::Control* editor = FindMenuItem(this, u"bb_theme_custom")) {
      editor->AttachClick(ToWeakCallback([this](ui::EventArgs*) { return OnEditCustom(); }));
    }
    auto* custom = dynamic_cast<OptionBox*>(FindControl(u"ob_theme_custom"));
    if (custom) {
      // theme_ goes along unchanged, so the receiver still gets the name of the built-in theme
      // next to the custom look.
      custom->AttachSelect(
          ToWeakCallback([this](ui::EventArgs*) { return OnLook(true, colour_, style_, theme_); }));
      AddSwatch(custom, colour_);
      FollowSelection(custom);
    }
    std::vector<OptionBox*> fixed_options;
    // Looks for the suffixes 1 to 5. An option that is not found is left out, so the positions in
    // the vector stay without gaps.
    for (int k = 1; k <= kFixedOptions; ++k) {
      const std::u16string name = u"ob_theme_custom_fxied" + nbase::Utf8ToWide(std::to_string(k));
      if (auto* option = dynamic_cast<OptionBox*>(FindControl(name)))
        fixed_options.push_back(option);
    }
    std::vector<CustomThemeFixedColorRecord> rows;
    // A failed read counts as no rows: all fixed options are hidden and the rest of the menu still
    // works.
    if (!Runtime::GetInstance().data_db().GetFixedColors(&rows)) rows.clear();
    // Rows sharing an idx keep the order they were read in. Disabled rows are dropped afterwards
    // without leaving a gap: idx 3, 1, 2 with 1 disabled puts 2 on the first option and 3 on the
    // second.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.idx < b.idx; });
    std::erase_if(rows, [](const auto& row) { return row.enable != gAppConstants->setting_on; });
    for (size_t k = 0; k < fixed_options.size(); ++k) {
      OptionBox* option = fixed_options[k];
      // With five options and three rows, the last two options are hidden and get no handler; rows
      // beyond the options are not shown.
      option->SetVisible(k < rows.size());
      if (k >= rows.size()) continue;
      // Copied for the handler, which outlives the local rows.
      const int64_t colour = rows[k].custom_bg_color;
      const std::u16string style = rows[k].custom_style;
      AddSwatch(option, colour);
      option->AttachSelect(ToWeakCallback(
          [this, colour, style](ui::EventArgs*) { return OnLook(true, colour, style, theme_); }));
      FollowSelection(option);
    }
    // A custom look marks the custom option even when its colour equals a fixed one. Otherwise the
    // first option whose data id matches is marked, and no match leaves nothing marked by this
    // step.
    if (custom_) {
      if (custom) custom->Selected(true, true);
    } else {
      for (OptionBox* option : themes) {
        if (option->GetDataID() == theme_) {
          option->Selected(true, true);
          break;
        }
      }
    }
    // Calls ShowTransparency rather than Switch, because showing the stored state must not report
    // it as a change.
    ShowTransparency(transparent_);
    if (label_) label_->SetText(nbase::Utf8ToWide(std::to_string(percent_)));
    if (slider_) slider_->SetValue(percent_);
    if (ui::Control* section = FindControl(u"vbox_transparent")) {
      section->SetVisible(show_transparency_);
    }
    // Must stay after the initial marking. Set earlier, a select event raised there would post a
    // theme choice and close the menu while it is opening.
    ready_ = true;
    Skin(themes, custom, fixed_options);
  }

 private:
  // Runs after the visibility of the options is settled, because hidden theme options are skipped.
  // The data id is part of the file name: an id of "x" loads "icon_x_select" and
  // "icon_x_unselect".
  void Skin(const std::vector<OptionBox*>& themes, OptionBox* custom,
            const std::vector<OptionBox*>& fixed) {
    const int scale = GetScalePercent();
    const std::u16string common = GetThemeFreeCommonFolder();
    const std::u16string folder = common + u"menu/";
    // The option's own picture keeps the kit's radio mark away.
    auto pictures = [&](OptionBox* option, const std::u16string& stem) {
      SetControlBkImage(option, scale, folder, u"icon_" + stem + u"_unselect");
      SetSubControlBkImage(option, u"btn_unselect", scale, folder, u"icon_" + stem + u"_unselect");
      SetSubControlBkImage(option, u"btn_select", scale, folder, u"icon_" + stem + u"_select");
    };
    for (OptionBox* option : themes) {
      if (option->IsVisible() && !option->GetDataID().empty())
        pictures(option, option->GetDataID());
    }
    SetWindowControlBkImage(this, u"control_icon_custom_theme_setting", scale, folder,
                            u"icon_custom_theme_setting");
    if (custom) pictures(custom, u"custom_theme");
    for (OptionBox* option : fixed) pictures(option, u"custom_theme");
    SetWindowControlBkImage(this, u"btn_transparent_open", scale, common, u"icon_open");
    SetWindowControlBkImage(this, u"btn_transparent_close", scale, common, u"icon_close");
    SetSliderImages(this, u"slider_transparence", scale, folder,
                    u"icon_thumbnail_transparence_setting", u"bk_transparence_setting");
  }

  // Without a slider the percent given on opening is used. The minimum is applied again, so a
  // report never carries less.
  int Percent() const {
    const int value = slider_ ? slider_->GetValue() : percent_;
    return std::max(value, static_cast<int>(gAppConstants->min_transparence));
  }

  // The two buttons swap places, and the slider section shows only while transparency is on. The
  // visibility of open_ then serves as the current state, which OnSlider reads back.
  void ShowTransparency(bool on) {
    if (open_) open_->SetVisible(on);
    if (close_) close_->SetVisible(!on);
    if (slider_box_) slider_box_->SetVisible(on);
  }

  void Report(bool on) {
    if (!on_transparency_) return;
    // The percent is read now, not when the task runs. It is sent along when switching off too.
    Post([callback = on_transparency_, on, percent = Percent()] { callback(on, percent); });
  }

  bool Switch(bool on) {
    ShowTransparency(on);
    Report(on);
    return true;
  }

  bool OnSlider() {
    if (label_ && slider_) label_->SetText(nbase::Utf8ToWide(std::to_string(slider_->GetValue())));
    Report(open_ && open_->IsVisible());
    return true;
  }

  bool OnTheme(ui::EventArgs* args) {
    auto* option = args ? dynamic_cast<OptionBox*>(args->pSender) : nullptr;
    if (!option) {
      ZLOG_ERR(u"内部错误");
      return true;
    }
    // A theme choice passes on the custom colour and style unchanged, so the receiver gets them
    // back with the new name. An option without a data id does nothing.
    const std::u16string name = option->GetDataID();
    if (name.empty() || !ready_) return true;
    return OnLook(false, colour_, style_, name);
  }

  // The shared end of every look choice. The values come as arguments because a fixed colour
  // differs from the note's own colour_ and style_, which stay as they were on opening.
  bool OnLook(bool custom, int64_t colour, const std::u16string& style,
              const std::u16string& name) {
    if (!ready_) return true;
    custom_ = custom;
    if (on_theme_) {
      Post([callback = on_theme_, custom, colour, style, name] {
        callback(custom, colour, style, name);
      });
    }
    Close();
    return true;
  }

  // Hands the editor the colour and style the menu was opened with, then closes without reporting
  // a look.
  bool OnEditCustom() {
    if (on_custom_color_) {
      Post([callback = on_custom_color_, colour = colour_, style = style_] {
        callback(colour, style);
      });
    }
    Close();
    return true;
  }

  ui::Button* open_ = nullptr;
  ui::Button* close_ = nullptr;
  ui::Control* slider_box_ = nullptr;
  ui::Slider* slider_ = nullptr;
  ui::Label* label_ = nullptr;
  // False while InitWindow marks the current look, true from then on.
  bool ready_ = false;
  bool show_transparency_;
  bool transparent_;
  int percent_;
  bool custom_;
  int64_t colour_;
  std::u16string style_;
  std::u16string theme_;
  std::function<void(int64_t, const std::u16string&)> on_custom_color_;
  std::function<void(bool, int64_t, const std::u16string&, const std::u16string&)> on_theme_;
  std::function<void(bool, int)> on_transparency_;
};

}  // namespace

void ShowNoteThemeMenu(ui::UiPoint point, bool centre, bool show_transparency,
                       const NoteThemeInput& theme, const NoteThemeMenuClosures& closures) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new SelectThemeMenu(show_transparency, theme, closures);
  if (!OpenMenuWindow(menu, u"menu/main/note/vqx_note_theme_menu.xml", point)) return;
  menu->Show();
  // Centring comes after Show and replaces the position taken from the point.
  if (centre) menu->CenterWindow();
}

}  // namespace zettrapad
