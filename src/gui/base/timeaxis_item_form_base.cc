/*
 * Sets up, fills and reads back the form of a time-axis item. InitWindow finds the combos and
 * attaches the clicks before it writes the key hint and applies the theme; ShowValues comes after
 * it, because it writes into the combos found there. The chosen priority lives in priority_ and
 * not in a control: ShowValues and OnPriorityChosen set it, ShowPriorityIcon draws it and
 * CollectInput hands it back. What Enter and Ctrl+Enter do is kept in the shared app config, so a
 * switch in one window rewrites the hints of both.
 */
#include "src/gui/base/timeaxis_item_form_base.h"

#include "kit/base/thread_checker.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/window_names.h"
#include "src/gui/base/window_openers.h"
#include "src/runtime/runtime.h"
#include "src/utils/rich/rich_content_reader.h"

namespace zettrapad {
namespace {

// Each key serves three ends: it is compared with priority_, it ends the name of an icon control
// and it ends the name of that icon's picture. ShowPriorityIcon counts to a fixed 4, so a change
// in the number of keys has to be made there too.
const char16_t* const kPriorities[] = {u"ui", u"nui", u"uni", u"nuni"};

}  // namespace

// With enter 1 and ctrl_enter 2 the Ctrl+Enter part comes first; with 2 and 1 the Enter part does.
// Any enter value but 1 is worded as confirming, any ctrl_enter value but 2 as breaking the line.
std::u16string TimeAxisEnterKeyHint(int enter, int ctrl_enter) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string enter_part = enter == 1 ? u"按Enter 键换行" : u"按Enter 键确定";
  const std::u16string ctrl_part =
      ctrl_enter == 2 ? u"按Ctrl+Enter 键确定" : u"按Ctrl+Enter 键换行";
  return enter == 2 ? enter_part + u"，" + ctrl_part : ctrl_part + u"，" + enter_part;
}

void ApplyTimeAxisDateTimeTheme(ui::Window* window) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = window->GetScalePercent();
  const std::u16string folder = GetThemeFreeFolder() + u"item_setting/";
  for (const char16_t* part : {u"year", u"month", u"day", u"hour", u"minute"}) {
    const std::u16string name = u"remind_" + std::u16string(part);
    // "year" becomes "remind_year" and so reaches "combo_remind_year" and its two arrow controls.
    // The day combo has a background picture of its own; the other four share one.
    SetWindowControlBkImage(window, u"combo_" + name, scale, folder,
                            name == u"remind_day" ? u"bk_combo_time_104_30" : u"bk_combo_time");
    SetWindowControlBkImage(window, u"control_icon_" + name + u"_normal", scale, folder,
                            u"icon_combo_time_default");
    SetWindowControlBkImage(window, u"control_icon_" + name + u"_hover", scale, folder,
                            u"icon_combo_time_hover");
  }
}

// The note type is read through gAppConstants here, so the constants must be in place before a
// form is constructed.
TimeAxisItemFormBase::TimeAxisItemFormBase()
    : RichNotifySelectFormBusinessBase(gAppConstants->note_type_timeaxis) {}

void TimeAxisItemFormBase::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RichNotifySelectFormBusinessBase::InitWindow();
  SetAppIcon();
  BindCaptionButtons();
  // The names go in as year, month, day, hour, minute, the order in which ShowValues passes the
  // values to Set. Find precedes Fill and Bind, which work on the combos it found.
  date_time_.Find(this, {u"combo_remind_year", u"combo_remind_month", u"combo_remind_day",
                         u"combo_remind_hour", u"combo_remind_minute"});
  date_time_.Fill(GetScalePercent());
  date_time_.Bind(this);
  // A button the layout lacks is skipped. The action is captured by value, since this helper and
  // its arguments are gone by the time a click comes.
  auto click = [this](const char16_t* name, std::function<void(ui::Control*)> action) {
    ui::Control* control = FindControl(name);
    if (!control) return;
    control->AttachClick(ToWeakCallback([action, control](ui::EventArgs*) {
      action(control);
      return true;
    }));
  };
  click(u"bb_priority", [this](ui::Control* button) { OnPriorityClick(button); });
  click(u"btn_set_current_time", [this](ui::Control*) { date_time_.SetNow(); });
  click(u"btn_switch", [this](ui::Control*) { SwitchEnterKeys(); });
  // Attached apart from the others because OnConfirmClick needs the event arguments. Its own
  // result is dropped: the handler returns true either way.
  if (ui::Control* confirm = FindControl(u"btn_confirm")) {
    confirm->AttachClick(ToWeakCallback([this](ui::EventArgs* args) {
      OnConfirmClick(args);
      return true;
    }));
  }
  RefreshEnterKeyDescription();
  // The call is virtual, so a derived window's override runs already here and cannot count on
  // anything that window sets up after this function returns.
  ApplyTheme();
}

void TimeAxisItemFormBase::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RichNotifySelectFormBusinessBase::ApplyTheme();
  ApplyCaptionTheme();
  const int scale = GetScalePercent();
  const std::u16string folder = GetThemeFreeFolder() + u"item_setting/";
  ApplyTimeAxisDateTimeTheme(this);
  SetWindowButtonStateImages(this, u"btn_switch", scale, folder, u"btn_enter_switch_");
  ReloadContentLook();
  SetWindowButtonStateImages(this, u"bb_priority", scale, folder, u"btn_priority_");
  ui::Control* priority = FindControl(u"bb_priority");
  for (const char16_t* key : kPriorities) {
    SetSubControlBkImage(priority, u"control_icon_" + std::u16string(key), scale, folder,
                         u"icon_priority_" + std::u16string(key));
  }
}

void TimeAxisItemFormBase::ShowValues(const TimeAxisItemFormArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Works on a copy, because the date repair changes the values and the caller's arguments are
  // const.
  TimeAxisItemModifyInfo values = args.values;
  RepairItemDateTime(&values);
  my_team_role_ = args.my_team_role;
  ShowRemindWays(values);
  // Has to be set before ShowPriorityIcon below, which reads the member and takes no argument.
  priority_ = values.priority;
  date_time_.Set(values.remind_year, values.remind_month, values.remind_day, values.remind_hour,
                 values.remind_minute);
  ShowPriorityIcon();
  LoadContentWithoutUndo(values.content);
  SetRemindCrews(values.remind_user_ids, args.team_members);
  if (ui::RichEdit* edit = GetContentEdit()) edit->SetFocus();
}

// On false the ways and the date and time have already been written to values, so the caller must
// not use them. Refused recipients end the reading before the content is looked at, and the
// priority is written only on success.
bool TimeAxisItemFormBase::CollectInput(TimeAxisItemModifyInfo* values) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ReadRemindWays(values, false);
  date_time_.Read(values);
  if (!ReadRemindUsers(&values->remind_user_ids) || !ReadContent(&values->content)) return false;
  values->priority = priority_;
  return true;
}

void TimeAxisItemFormBase::ShowPriorityIcon() {
  auto* box = dynamic_cast<ui::Box*>(FindControl(u"bb_priority"));
  if (!box) return;
  // All four icons are collected before one is touched: if one is missing, the button keeps the
  // look it had. A priority that matches no key hides all four.
  ui::Control* icons[4] = {};
  for (int i = 0; i < 4; ++i) {
    icons[i] = FindSubControlByName(box, u"control_icon_" + std::u16string(kPriorities[i]));
    if (!icons[i]) return;
  }
  for (int i = 0; i < 4; ++i) icons[i]->SetVisible(priority_ == kPriorities[i]);
}

void TimeAxisItemFormBase::OnPriorityClick(ui::Control* button) {
  if (!CanChangePriority()) return;
  ui::UiRect rc = button->GetPos();
  // The button's position takes no account of scrolling, so the scroll offset of every ancestor is
  // taken off. With the button's bottom at 60, one parent scrolled down by 20 and the form's top
  // at 200, the menu opens at 200 + 40 + 8 = 248.
  for (ui::Box* parent = button->GetParent(); parent; parent = parent->GetParent()) {
    const ui::UiSize offset = parent->GetScrollPos();
    rc.Offset(-offset.cx, -offset.cy);
  }
  const ui::UiRect window = GetPos();
  ZP_OPEN(ShowItemPriorityMenu, ui::UiPoint{window.left + rc.left, window.top + rc.bottom + 8},
          GetScalePercent(), priority_,
          ToWeakCallback([this](const std::u16string& key) { OnPriorityChosen(key); }));
}

// Nothing is saved here; the choice waits in priority_ until CollectInput copies it.
void TimeAxisItemFormBase::OnPriorityChosen(const std::u16string& priority) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  priority_ = priority;
  ShowPriorityIcon();
}

void TimeAxisItemFormBase::RefreshEnterKeyDescription() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConfig& config = Runtime::GetInstance().app_config();
  if (auto* label = dynamic_cast<ui::Label*>(FindControl(u"label_enter_key_description"))) {
    label->SetText(TimeAxisEnterKeyHint(config.enter_key_option_for_timeaxis_item_editting,
                                        config.ctrl_enter_key_option_for_timeaxis_item_editting));
  }
}

// Either window may be closed, in which case its id finds no form and is passed over.
void RefreshTimeAxisItemEnterKeyHints() {
  for (const char16_t* id : {kTimeAxisItemCreateWindowId, kTimeAxisItemModifyWindowId}) {
    if (auto* form = FindForm<TimeAxisItemFormBase>(id)) form->RefreshEnterKeyDescription();
  }
}

void TimeAxisItemFormBase::SwitchEnterKeys() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  AppConfig& config = Runtime::GetInstance().app_config();
  // Any value but 1 counts as confirming, so the pair always ends as 2 and 1 or as 1 and 2, never
  // with both keys doing the same. The reference changes the runtime's own config, which must
  // happen before the save and before the hints are read from it again.
  const bool enter_breaks = config.enter_key_option_for_timeaxis_item_editting == 1;
  config.enter_key_option_for_timeaxis_item_editting = enter_breaks ? 2 : 1;
  config.ctrl_enter_key_option_for_timeaxis_item_editting = enter_breaks ? 1 : 2;
  Runtime::GetInstance().SaveAppConfig();
  RefreshTimeAxisItemEnterKeyHints();
}

}  // namespace zettrapad
