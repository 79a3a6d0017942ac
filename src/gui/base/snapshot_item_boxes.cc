/*
 * Turns the items of an entry into boxes of controls. FillItemPage walks a page's children, adds
 * or hides boxes to match the item count and hands each usable one to a fill callback, for which
 * the content-box fillers here are meant. Those look their controls up by name, write the date,
 * repeat and remind-way wording into labels and load the rich text last. Because boxes are reused,
 * a filler must overwrite or hide what the item before it left behind. The remind wording compares
 * against the keys in gAppConstants, so that object must exist before any of it is built.
 */
#include "src/gui/base/snapshot_item_boxes.h"

#include "kit/base/format.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/rich_item_setting_form_base.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/tool/time/lunar_calendar.h"
#include "src/utils/rich/rich_content_reader.h"

namespace zettrapad {
namespace {

// The low 32 bits, as the boxes show every number.
int32_t Low32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

using gui_shortcuts::Sub;

// Pads to two digits, so 9 and 5 give 09:05. No range is checked: an hour of 30 is printed as it
// stands.
std::u16string TimeOfDay(int64_t hour, int64_t minute) {
  return nbase::FormatWideString(u"%02d:%02d", Low32(hour), Low32(minute));
}

std::u16string DateAndTime(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute) {
  return nbase::FormatWideString(u"%04d-%02d-%02d %02d:%02d", Low32(year), Low32(month), Low32(day),
                                 Low32(hour), Low32(minute));
}

// Bit 0 gives 周1 and bit 5 gives 周6. Bit 6 is handled apart because Sunday is written 周日, not with
// a number. The names follow each other without a separator, so mask 0x41 gives 周1周日, and mask 0
// gives an empty text.
std::u16string WeekDays(int32_t mask) {
  std::u16string text;
  for (int bit = 0; bit < 6; ++bit) {
    if (mask & (1 << bit)) text += nbase::FormatWideString(u"周%d", bit + 1);
  }
  if (mask & (1 << 6)) text += u"周日";
  return text;
}

// Bit n stands for day n + 1, so mask 0x4001 (bits 0 and 14) gives 1号15号. The loop ends at bit 30,
// day 31, and the sign bit is never tested.
std::u16string MonthDays(int32_t mask) {
  std::u16string text;
  for (int bit = 0; bit < 31; ++bit) {
    if (mask & (1 << bit)) text += nbase::FormatWideString(u"%d号", bit + 1);
  }
  return text;
}

// The arrange call has to follow the load, so that the enclosing boxes are laid out for the new
// content and not for the old.
void LoadContent(ui::RichEdit* edit, const std::u16string& content, int scale) {
  LoadSnapshotContent(edit, content, scale);
  edit->ArrangeAncestor();
}

}  // namespace

void LoadSnapshotContent(ui::RichEdit* edit, const std::u16string& content, int scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ContentJsonToRichEdit(edit, content, 96, scale, ItemEditorFont(), ItemEditorImageFolder(),
                        [](const std::u16string&) {});
}

ui::VBox* CreateItemDetailBox(const std::u16string& layout, const std::u16string& folder,
                              int scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Box* box = ui::CreateBoxFromLayout(layout, {}, scale);
  auto* vbox = dynamic_cast<ui::VBox*>(box);
  // A root of another type is still owned here and is deleted, since the caller gets only nullptr.
  // A null box takes the same path: the cast gives null and deleting null does nothing.
  if (!vbox) {
    delete box;
    return nullptr;
  }
  SetControlBkImage(vbox, scale, folder, u"bk_item_content", ui::UiRect{8, 8, 8, 8});
  return vbox;
}

std::u16string BuildRemindWayText(const std::u16string& desktop_popup, const std::u16string& sms,
                                  const std::u16string& mobile_popup) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string& on = gAppConstants->setting_on;
  std::u16string text;
  const auto add = [&](const std::u16string& way, const char16_t* name) {
    if (way != on) return;
    // The plus goes in only when a way is already there, so SMS and mobile popup without the
    // desktop one give 短信+通知, with no leading sign.
    if (!text.empty()) text += u"+";
    text += name;
  };
  add(desktop_popup, u"弹窗");
  add(sms, u"短信");
  add(mobile_popup, u"通知");
  return text;
}

// Each branch assigns a whole new RemindPatternText, so fields it does not name fall back to empty
// and false and nothing survives from an earlier use of the struct. The time sits in detail1 for
// daily items, detail2 for weekly and monthly ones and detail3 for yearly ones.
bool DescribeRemindItem(const RemindItemRemindData& r, RemindPatternText* text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& c = *gAppConstants;
  const std::u16string& p = r.remind_pattern;
  const std::u16string time = TimeOfDay(r.remind_hour, r.remind_minute);
  if (p == c.remind_pattern_once) {
    *text = {u"单次", DateAndTime(r.remind_year, r.remind_month, r.remind_day, r.remind_hour,
                                  r.remind_minute)};
  } else if (p == c.remind_pattern_loop) {
    // The interval counts minutes: 135 gives 135 / 60 = 2 hours and 135 % 60 = 15 minutes. Below
    // an hour the hour part is still printed, so 45 reads 每隔0小时45分钟.
    const int32_t interval = Low32(r.remind_interval);
    *text = {u"循环", nbase::FormatWideString(u"每隔%d小时%d分钟", interval / 60, interval % 60)};
  } else if (p == c.remind_pattern_every_day) {
    *text = {u"每天", time};
  } else if (p == c.remind_pattern_every_week) {
    *text = {u"每周", WeekDays(Low32(r.remind_days_of_week)), time, u"", true};
  } else if (p == c.remind_pattern_every_month) {
    *text = {u"每月", MonthDays(Low32(r.remind_days_of_month)), time, u"", true};
  } else if (p == c.remind_pattern_every_solar_year) {
    *text = {u"每年",
             u"阳历",
             nbase::FormatWideString(u"%02d月%02d日", Low32(r.remind_month), Low32(r.remind_day)),
             time,
             true,
             true};
  } else if (p == c.remind_pattern_every_lunar_year) {
    *text = {
        u"每年",
        u"农历",
        GetLunarMonthName(Low32(r.remind_month)) + u"月" + GetLunarDayName(Low32(r.remind_day)),
        time,
        true,
        true};
  } else {
    *text = {};
    return false;
  }
  return true;
}

void FillTodoContentBox(ui::Box* box, const std::u16string& content, int scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (auto* edit = Sub<ui::RichEdit>(box, u"re_content")) LoadContent(edit, content, scale);
}

void FillRemindContentBox(ui::Box* box, const RemindItemRemindData& remind,
                          const std::u16string& content, int scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* pattern = Sub<ui::Label>(box, u"label_remind_pattern");
  auto* detail1 = Sub<ui::Label>(box, u"label_remind_detail1");
  ui::Control* row2 = box->FindSubControl(u"hbox_remind_detail2");
  auto* detail2 = Sub<ui::Label>(box, u"label_remind_detail2");
  ui::Control* row3 = box->FindSubControl(u"hbox_remind_detail3");
  auto* detail3 = Sub<ui::Label>(box, u"label_remind_detail3");
  auto* way = Sub<ui::Label>(box, u"label_remind_way");
  auto* edit = Sub<ui::RichEdit>(box, u"re_content");
  // All lookups come before the first change, so a layout that lacks one of these controls leaves
  // the box as it was instead of half filled.
  if (!pattern || !detail1 || !row2 || !detail2 || !row3 || !detail3 || !way || !edit) return;
  row2->SetFadeVisible(false);
  row3->SetFadeVisible(false);
  RemindPatternText text;
  const bool known = DescribeRemindItem(remind, &text);
  pattern->SetText(text.pattern);
  detail1->SetText(text.detail1);
  // A hidden row keeps its earlier text, except after an unknown pattern,
  // which clears every line.
  if (text.show2 || !known) detail2->SetText(text.detail2);
  if (text.show3 || !known) detail3->SetText(text.detail3);
  // A weekly or monthly item shows row 2 with its time and keeps row 3 hidden; a yearly one shows
  // the date in row 2 and the time in row 3; the other patterns need neither.
  row2->SetFadeVisible(text.show2);
  row3->SetFadeVisible(text.show3);
  way->SetText(BuildRemindWayText(remind.remind_desktop_popup, remind.remind_sms,
                                  remind.remind_mobile_popup));
  LoadContent(edit, content, scale);
}

void FillTimeAxisContentBox(ui::Box* box, const TimeAxisItemRemindData& remind,
                            const std::u16string& content, int scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* time = Sub<ui::Label>(box, u"label_remind_time");
  auto* way = Sub<ui::Label>(box, u"label_remind_way");
  auto* edit = Sub<ui::RichEdit>(box, u"re_content");
  if (!time || !way || !edit) return;
  time->SetText(DateAndTime(remind.remind_year, remind.remind_month, remind.remind_day,
                            remind.remind_hour, remind.remind_minute));
  way->SetText(BuildRemindWayText(remind.remind_desktop_popup, remind.remind_sms,
                                  remind.remind_mobile_popup));
  LoadContent(edit, content, scale);
}

// Works in two passes split at the number of children held at the start. With 3 held and 5 wanted,
// boxes 0 to 2 are refilled and 3 and 4 are built; with 3 held and 2 wanted, 0 and 1 are refilled
// and 2 is hidden.
void FillItemPage(ui::Box* page, size_t count, int scale, const ItemBoxFactory& factory,
                  const std::function<void(ui::Box* box, size_t index)>& fill) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!page) return;
  // Read once, before anything is added: the later loops rely on the old count to tell reused
  // boxes from new ones.
  const size_t held = static_cast<size_t>(page->GetCount());
  for (size_t i = 0; i < count && i < held; ++i) {
    auto* box = dynamic_cast<ui::VBox*>(page->GetItemAt(i));
    if (!box) continue;
    // Filling comes before showing, so a box hidden by a shorter entry returns with its new
    // content.
    fill(box, i);
    box->SetFadeVisible(true);
  }
  if (count > held) {
    for (size_t i = held; i < count; ++i) {
      // An empty std::function would throw when called, so a missing factory is treated like one
      // that builds nothing.
      ui::VBox* box = factory ? factory(scale) : nullptr;
      if (!box) continue;
      // A refused box has no parent to free it, so it is deleted here.
      if (!page->Add(box)) {
        delete box;
        continue;
      }
      fill(box, i);
    }
    return;
  }
  for (size_t i = count; i < held; ++i) {
    if (auto* box = dynamic_cast<ui::VBox*>(page->GetItemAt(i))) box->SetFadeVisible(false);
  }
}

}  // namespace zettrapad
