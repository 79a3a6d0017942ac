/*
 * Fills priority entries in a menu and opens the standalone priority menu. Each level has two
 * entries in the layout, a resting and a selected one; setting up gives both their tips and
 * pictures, marking shows one of them, and binding reaches both. ShowPriorityMenu runs these steps
 * in that order on a new window before showing it. Keys and levels are converted by PriorityKeyAt
 * and PriorityLevelOf, which both fall back to level 1.
 */
#include "src/gui/menu/priority_menu.h"

#include "kit/base/format.h"
#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/module/data/user_data/personal_settings.h"

namespace zettrapad {
namespace {

constexpr int kPriorityCount = 4;

}  // namespace

std::u16string PriorityKeyAt(int level) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& k = *gAppConstants;
  switch (level) {
    case 2:
      return k.quadrant_nui;
    case 3:
      return k.quadrant_uni;
    case 4:
      return k.quadrant_nuni;
    // Level 1 has no case of its own: it shares this branch with any number outside 1 to 4, so 0
    // or 7 also gives quadrant_ui.
    default:
      return k.quadrant_ui;
  }
}

namespace {

// Either both pointers are set or both are null, as FindPair returns it; callers therefore test
// only |rest|.
struct PriorityPair {
  ui::CMenuElementUI* rest = nullptr;
  ui::CMenuElementUI* selected = nullptr;
};

PriorityPair FindPair(ui::Window* menu, int level) {
  const auto find = [&](const char16_t* format) {
    return dynamic_cast<ui::CMenuElementUI*>(
        menu->FindControl(nbase::FormatWideString(format, level)));
  };
  PriorityPair pair{find(u"me_priority_%d_default"), find(u"me_priority_%d_selected")};
  if (!pair.rest || !pair.selected) return {};
  return pair;
}

}  // namespace

void SetUpPriorityEntries(ui::Window* menu, const std::u16string& folder, int scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (int level = 1; level <= kPriorityCount; ++level) {
    PriorityPair pair = FindPair(menu, level);
    if (!pair.rest) continue;
    // Names are indexed from 0 while levels start at 1, so level 3 reads name 2.
    const std::u16string name = GetPriorityNameAt(level - 1);
    pair.rest->SetToolTipText(name);
    pair.selected->SetToolTipText(name);
    SetSubControlBkImage(pair.rest, u"control_icon_default", scale, folder,
                         nbase::FormatWideString(u"opt_priority%d_default", level));
    SetSubControlBkImage(pair.rest, u"control_icon_hover", scale, folder,
                         nbase::FormatWideString(u"opt_priority%d_hover", level));
    // The selected entry has one picture for both states, so hovering the current priority does
    // not change its look.
    const std::u16string chosen = nbase::FormatWideString(u"opt_priority%d_select", level);
    SetSubControlBkImage(pair.selected, u"control_icon_default", scale, folder, chosen);
    SetSubControlBkImage(pair.selected, u"control_icon_hover", scale, folder, chosen);
  }
}

void MarkPriorityEntry(ui::Window* menu, int current) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (int level = 1; level <= kPriorityCount; ++level) {
    PriorityPair pair = FindPair(menu, level);
    if (!pair.rest) continue;
    // Exactly one entry of a pair is visible. With |current| 2, level 2 shows its selected entry
    // and levels 1, 3 and 4 their resting ones; a number outside 1 to 4 marks none.
    pair.rest->SetVisible(level != current);
    pair.selected->SetVisible(level == current);
  }
}

void BindPriorityEntries(ui::Window* menu,
                         const std::function<void(ui::Control* entry, int level)>& bind) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (int level = 1; level <= kPriorityCount; ++level) {
    PriorityPair pair = FindPair(menu, level);
    if (!pair.rest) continue;
    bind(pair.rest, level);
    bind(pair.selected, level);
  }
}

int PriorityLevelOf(const std::u16string& key) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (int level = 1; level <= kPriorityCount; ++level) {
    // The comparison goes through PriorityKeyAt, so the two directions cannot drift apart when a
    // key changes.
    if (key == PriorityKeyAt(level)) return level;
  }
  return 1;
}

ui::CMenuWnd* ShowPriorityMenu(ui::UiPoint point, const std::u16string& current_key,
                               std::function<void(const std::u16string&)> on_choose,
                               ui::CMenuWnd::MenuCallback on_shown,
                               ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr);
  if (!OpenMenuWindow(menu, kPriorityMenuLayout, point)) return nullptr;
  SetUpPriorityEntries(menu, GetThemeFreeFolder() + u"menu/priority/", menu->GetScalePercent());
  MarkPriorityEntry(menu, PriorityLevelOf(current_key));
  BindPriorityEntries(menu, [&](ui::Control* entry, int level) {
    // |on_choose| is passed on without a move because up to eight entries need it. The reference
    // capture is fine, as BindPriorityEntries calls the lambda before it returns.
    entry->AttachClick(MenuChoiceHandler(on_choose, PriorityKeyAt(level)));
  });
  menu->Show();
  return menu;
}

}  // namespace zettrapad
