// The date and time combo boxes of the item editors: rows built from the
// skin's row layout, quiet selection, the drop-down centred on the chosen row
// shortly after a press, and the five combos of one date and time (years
// 2000-2099, months, the days of the chosen month with their weekday names,
// hours, minutes).
//
// Thread: UI thread. The delayed centring is a weak callback of its window.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "kit/base/thread_manager.h"
#include "kit/ui/controls/combo.h"
#include "kit/ui/window/window.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {

// One row of a date or time combo ("combo/vqx_time_combo_item.xml").
ui::Box* CreateTimeComboRow(const std::u16string& text, int scale);
// Rows |first|..|last| written with |format| (one "%d").
void FillTimeComboRows(ui::Combo* combo, int first, int last, const char16_t* format, int scale);
// Selects |index| without the selection event, when it names a row other
// than the current one.
void SelectComboRowQuietly(ui::Combo* combo, int64_t index);

// The first row of a drop-down list of |count| rows, |visible| of which show,
// that keeps row |selected| in the middle: the selected row, then one above
// and one below in turn (a side that runs out is skipped) until |visible| rows
// are gathered; the topmost of them. -1 when nothing needs scrolling (fewer
// rows than fit, or no row selected).
int CenteredFirstComboRow(int count, int selected, int visible);
// Scrolls |combo|'s list so.
void CenterComboDropListNow(ui::Combo* combo, int selected);
// 200 ms after a press on |combo| (the list lays out once it opens), through
// the misc thread, as a weak callback of |owner|.
template <class Owner>
void BindComboCentring(Owner* owner, ui::Combo* combo) {
  if (!combo) return;
  combo->AttachButtonDown(owner->ToWeakCallback([owner, combo](ui::EventArgs*) {
    auto centre = owner->ToWeakCallback(
        [combo, selected = combo->GetCurSel()] { CenterComboDropListNow(combo, selected); });
    nbase::PostDelayedTaskToThread(
        kGlobalMiscThreadNumber, [centre] { nbase::PostTaskToThread(kUiThreadNumber, centre); },
        nbase::TimeDelta::FromMilliseconds(200));
    return true;
  }));
}

// The item editors' tip bar: "hbox_tip" with |text| in "label_tip", shown
// and focused; "hbox_mask" and "label_mask_tip" hide.
void ShowItemEditorTip(ui::Window* window, const std::u16string& text);
// The loading overlay "vbox_loading"; shown, with a random loading tip in
// "label_loading_tip".
void ShowItemEditorLoading(ui::Window* window, bool show);
// The tip bar and the mask hidden, as the editors open.
void HideItemEditorTip(ui::Window* window);
// "btn_min" minimises, "btn_close" closes (code 1).
template <class Owner>
void BindItemEditorCaption(Owner* owner) {
  if (ui::Control* min = owner->FindControl(u"btn_min")) {
    min->AttachClick(owner->ToWeakCallback([owner](ui::EventArgs*) {
      owner->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
      return true;
    }));
  }
  if (ui::Control* close = owner->FindControl(u"btn_close")) {
    close->AttachClick(owner->ToWeakCallback([owner](ui::EventArgs*) {
      owner->Close(1);
      return true;
    }));
  }
}
// The white caption buttons and the confirm button.
void ApplyItemEditorCaptionTheme(ui::Window* window);

// Days of |month| in |year|; 0 for a month outside 1-12.
int ItemEditorMonthDays(int64_t year, int64_t month);

class ItemDateTimeCombos {
 public:
  // The five combos of |window| by name, in the order year, month, day, hour,
  // minute.
  void Find(ui::Window* window, const std::array<std::u16string, 5>& names);
  void Fill(int scale);
  // Year and month choices rebuild the day list; presses centre the lists.
  template <class Owner>
  void Bind(Owner* owner) {
    for (ui::Combo* combo : {year_, month_}) {
      if (!combo) continue;
      combo->AttachSelect(owner->ToWeakCallback([this](ui::EventArgs*) {
        RebuildDays();
        return true;
      }));
    }
    for (ui::Combo* combo : All()) BindComboCentring(owner, combo);
  }
  // Selects the five values quietly (a value outside its list leaves the
  // combo) and rebuilds the day list.
  void Set(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute);
  void SetNow();
  // The day list of the chosen year and month, "%d日(%s)" with the weekday;
  // the chosen day moves to the last when the month is shorter.
  void RebuildDays();
  template <class Values>
  void Read(Values* v) const {
    v->remind_year = Row(year_) + 2000;
    v->remind_month = Row(month_) + 1;
    v->remind_day = Row(day_) + 1;
    v->remind_hour = Row(hour_);
    v->remind_minute = Row(minute_);
  }
  std::array<ui::Combo*, 5> All() const { return {year_, month_, day_, hour_, minute_}; }
  ui::Combo* day() const { return day_; }

 private:
  static int64_t Row(ui::Combo* combo) { return combo ? combo->GetCurSel() : 0; }
  ui::Combo* year_ = nullptr;
  ui::Combo* month_ = nullptr;
  ui::Combo* day_ = nullptr;
  ui::Combo* hour_ = nullptr;
  ui::Combo* minute_ = nullptr;
  int scale_ = 100;
};

}  // namespace zettrapad
