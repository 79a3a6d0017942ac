// The pages whose values live on this machine and in the account's settings
// record: general, to-do, hot keys, reminder, text, team, calendar, quadrant.
#include <cstdlib>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/combo.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/config/app_config.h"
#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/show_windows.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/web_pages.h"
#include "src/gui/base/window_constant_tables.h"
#include "src/gui/base/window_limit_checks.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/setting/setting_form/setting_form.h"
#include "src/module/decision/decision_manager_for_misc.h"
#include "src/runtime/app_info.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/media/hotkey_manager.h"
#include "src/tool/media/sound_play.h"

namespace zettrapad {

// A combo of a page and the account setting it stores.
struct ComboSetting {
  const char16_t* combo;
  const ChoiceTable& (*table)();
  std::u16string AppConfig::*field;
};

namespace {

AppConfig& Account() { return Runtime::GetInstance().app_config(); }
GlobalConfig& Machine() { return GlobalConfig::GetInstance(); }
std::u16string OnOff(bool on) { return on ? u"on" : u"off"; }

// An account switch: stored in memory, written when the window closes.
SettingSwitch AccountSwitch(const char16_t* page, const char16_t* control,
                            std::u16string AppConfig::*field, void (*after)() = nullptr) {
  return {page, control, [field] { return IsSettingOn(Account().*field); },
          [field, after](bool on) {
            Account().*field = OnOff(on);
            if (after) after();
          }};
}

// A machine-wide switch the caller changes itself, written at once.
SettingSwitch MachineSwitch(const char16_t* page, const char16_t* control,
                            std::u16string GlobalConfig::*field, void (*after)()) {
  return {page, control, [field] { return IsSettingOn(Machine().*field); },
          [field, after](bool on) {
            Machine().*field = OnOff(on);
            Machine().SaveToLoadedPath();
            after();
          }};
}

void RefreshNotes() { RefreshMainWindowNotes(); }
void RefreshNotesAndViews() {
  RefreshMainWindowNotes();
  RefreshMainWindowCalendar();
  RefreshMainWindowQuadrant();
}

void OpenWebPageLater(const std::u16string& address) {
  const std::string url = nbase::WideToUtf8(address);
  OpenWebPageOrTell(url);
}

template <class T>
T* As(ui::Window* window, const std::u16string& name) {
  return dynamic_cast<T*>(window->FindControl(name));
}

void SetVisible(ui::Window* window, const std::u16string& name, bool visible) {
  if (ui::Control* control = window->FindControl(name)) control->SetVisible(visible);
}

// The combo's selection from a stored value, without its event; a value
// outside the list leaves the combo as it is.
void SelectStored(ui::Window* window, const std::u16string& combo, const ChoiceTable& table,
                  const std::u16string& value) {
  auto* box = As<ui::Combo>(window, combo);
  const int index = FindChoice(table, value);
  if (box && index >= 0) box->SelectItem(index, false);
}

std::vector<std::u16string> ShownTexts(const ChoiceTable& table) {
  std::vector<std::u16string> texts;
  for (const std::u16string& value : table.values) {
    auto it = table.labels.find(value);
    texts.push_back(it == table.labels.end() ? value : it->second);
  }
  return texts;
}

const ComboSetting kHotkeyCombos[] = {
    {u"combo_hotkey1_part1", &HotkeyModifierChoices, &AppConfig::hotkey1_part1},
    {u"combo_hotkey1_part2", &HotkeyLetterChoices, &AppConfig::hotkey1_part2},
    {u"combo_hotkey2_part1", &HotkeyModifierChoices, &AppConfig::hotkey2_part1},
    {u"combo_hotkey2_part2", &HotkeyLetterChoices, &AppConfig::hotkey2_part2},
};
const ComboSetting kRemindCombos[] = {
    {u"combo_remind_sound_name", &RemindSoundChoices, &AppConfig::remind_sound_name},
    {u"combo_remind_sound_volume", &RemindSoundVolumeChoices, &AppConfig::remind_sound_volume},
};
const ComboSetting kTextCombos[] = {
    {u"combo_default_font_name", &DefaultFontNameChoices, &AppConfig::font_name},
    {u"combo_default_font_size", &DefaultFontSizeChoices, &AppConfig::font_size},
    {u"combo_tab_char_nums", &TabCharNumChoices, &AppConfig::tab_char_nums},
};

std::u16string ComboIconName(const std::u16string& combo, const char16_t* state) {
  return u"control_icon_" + combo.substr(6) + state;  // "combo_" off
}

// The combos' background and their arrows, normal and hot.
template <size_t N>
void ThemeCombos(ui::Window* window, const ComboSetting (&combos)[N], int scale,
                 const std::u16string& folder) {
  for (const ComboSetting& setting : combos) {
    SetWindowControlBkImage(window, setting.combo, scale, folder, u"bk_combo_default",
                            {4, 4, 4, 4});
    SetWindowControlBkImage(window, ComboIconName(setting.combo, u"_normal"), scale, folder,
                            u"icon_combo_default");
    SetWindowControlBkImage(window, ComboIconName(setting.combo, u"_hover"), scale, folder,
                            u"icon_combo_hover");
  }
}

}  // namespace

const std::vector<SettingSwitch>& SettingSwitches() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static const std::vector<SettingSwitch> rows = [] {
    const char16_t* base = u"vbox_base";
    const char16_t* todo = u"vbox_todo";
    std::vector<SettingSwitch> all = {
        {base, u"cb_auto_run", [] { return IsSettingOn(Machine().auto_run); },
         [](bool on) {
           DecisionManagerForMisc::GetInstance().SetAutoRun(on);
           Machine().SetAutoRunSwitch(on);
         }},
        {base, u"cb_auto_login", [] { return IsSettingOn(Machine().auto_login); },
         [](bool on) { Machine().SetAutoLoginSwitch(on); }},
        AccountSwitch(base, u"cb_auto_name_note", &AppConfig::auto_name),
        {base, u"cb_new_note_in_front", [] { return IsSettingOn(Account().new_note_in_front); },
         [](bool on) { Account().SetNewNoteInFront(on); }},
        AccountSwitch(base, u"cb_display_note_delay", &AppConfig::display_note_delay),
        AccountSwitch(base, u"cb_hide_note_delay", &AppConfig::hide_note_delay),
        AccountSwitch(base, u"cb_auto_hide_note_form_when_other_app_full_screen",
                      &AppConfig::auto_hide_note_form_when_other_app_full_screen),
        AccountSwitch(base, u"cb_sync_note_position_and_size",
                      &AppConfig::sync_note_position_and_size),
        {base, u"cb_show_normal_note_quick_menu",
         [] { return IsSettingOn(Machine().normal_note_quickly_menu_onoff) && IsQuickMenuArmed(); },
         [](bool on) { Machine().SetNormalNoteQuickMenu(on); }},
        {todo, u"cb_show_todo_box", [] { return IsSettingOn(Machine().todo_box_show_onoff); },
         [](bool on) { Machine().SetTodoBoxShow(on); }},
        AccountSwitch(todo, u"cb_select_todo_item_with_sound",
                      &AppConfig::select_todo_item_with_sound),
        AccountSwitch(todo, u"cb_auto_arrange_todo_item", &AppConfig::auto_arrange_todo_item,
                      &RefreshNotes),
        AccountSwitch(todo, u"cb_show_undone_todo_item_create_or_update_time",
                      &AppConfig::show_undone_todo_item_create_or_update_time, &RefreshNotes),
        AccountSwitch(todo, u"cb_show_no_constant_undone_todo_item_create_time",
                      &AppConfig::show_no_constant_undone_todo_item_create_time, &RefreshNotes),
        AccountSwitch(todo, u"cb_show_undone_todo_item_creater",
                      &AppConfig::show_undone_todo_item_creater, &RefreshNotes),
        AccountSwitch(todo, u"cb_show_done_todo_item_create_time",
                      &AppConfig::show_done_todo_item_create_time, &RefreshNotes),
        AccountSwitch(todo, u"cb_show_done_todo_item_done_time",
                      &AppConfig::show_done_todo_item_done_time, &RefreshNotes),
        AccountSwitch(todo, u"cb_can_select_todo_item_before_constant_day",
                      &AppConfig::can_select_todo_item_before_constant_day, &RefreshNotesAndViews),
        {todo, u"cb_show_statistic_todo_note",
         [] { return IsSettingOn(Machine().statistic_todo_note_show_onoff); },
         [](bool on) { Machine().SetStatisticTodoNoteShow(on); }},
        AccountSwitch(todo, u"cb_show_todo_item_line_num", &AppConfig::show_todo_item_line_num,
                      &RefreshNotes),
        MachineSwitch(todo, u"cb_create_todo_item_in_front",
                      &GlobalConfig::create_todo_item_in_front_onoff, &RefreshNotes),
        MachineSwitch(todo, u"cb_show_over_assign_todo_item",
                      &GlobalConfig::show_over_assign_todo_item_onoff, &RefreshNotesAndViews),
        AccountSwitch(u"vbox_text", u"cb_show_note_tab_when_edge_adsorb",
                      &AppConfig::show_note_tab_when_edge_adsorb),
        AccountSwitch(u"vbox_team", u"cb_remind_join_new_crew", &AppConfig::remind_join_new_crew),
        AccountSwitch(u"vbox_team", u"cb_remind_removed_from_team_note",
                      &AppConfig::remind_removed_from_team_note),
        AccountSwitch(u"vbox_team", u"cb_remind_deleted_team_note",
                      &AppConfig::remind_deleted_team_note),
    };
    return all;
  }();
  return rows;
}

std::u16string WeekdayLabelText(int32_t mask) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string text;
  for (int bit = 0; bit < gAppConstants->days_of_week; ++bit) {
    if ((mask & (1 << bit)) == 0) continue;
    if (!text.empty()) text += u"、";
    // The constants' names start on Sunday; bit 0 is Monday.
    text += gAppConstants->weekday_short_names[(bit + 1) % 7];
  }
  return text;
}

void SettingForm::BindSwitches(const std::u16string& page_box) {
  for (const SettingSwitch& row : SettingSwitches()) {
    if (page_box != row.page) continue;
    ui::Control* box = Find(row.control);
    if (!box) continue;
    auto set = row.set;
    box->AttachSelect(ToWeakCallback([set](ui::EventArgs*) {
      set(true);
      return true;
    }));
    box->AttachUnSelect(ToWeakCallback([set](ui::EventArgs*) {
      set(false);
      return true;
    }));
  }
}

void SettingForm::LoadSwitches(const std::u16string& page_box) {
  for (const SettingSwitch& row : SettingSwitches()) {
    if (page_box != row.page) continue;
    if (auto* box = As<ui::CheckBox>(this, row.control)) box->Selected(row.is_on(), false);
  }
}

void SettingForm::ApplySwitchTheme(const std::u16string& page_box) {
  if (!Find(page_box)) return;
  const int scale = GetScalePercent();
  for (const SettingSwitch& row : SettingSwitches()) {
    if (page_box != row.page) continue;
    SetWindowCheckBoxStateImages(this, row.control, scale, GetThemeFreeCommonFolder(),
                                 u"icon_checkbox_", false, {0, 6, 16, 22});
  }
}

void SettingForm::FillCombo(const std::u16string& combo, const std::vector<std::u16string>& texts,
                            int inset) {
  auto* box = As<ui::Combo>(this, combo);
  if (!box) return;
  for (const std::u16string& text : texts) {
    auto* item = dynamic_cast<ui::ListContainerElement*>(
        ui::CreateBoxFromLayout(u"combo/vqx_setting_combo_item.xml", {}, GetScalePercent()));
    if (!item) return;
    item->SetText(text);
    if (inset > 0) item->SetTextPadding(ui::UiRect(inset, 0, inset, 0), false);
    box->Add(item);
  }
}

void SettingForm::BindChoiceCombo(const ComboSetting& setting, void (*after)()) {
  FillCombo(setting.combo, ShownTexts(setting.table()));
  auto* combo = As<ui::Combo>(this, setting.combo);
  if (!combo) return;
  const ComboSetting* row = &setting;
  combo->AttachSelect(ToWeakCallback([this, row, after](ui::EventArgs*) {
    auto* box = As<ui::Combo>(this, row->combo);
    std::u16string value;
    // ChoiceAt logs a position outside the list.
    if (!box || !ChoiceAt(row->table(), box->GetCurSel(), &value)) return true;
    Account().*row->field = value;
    if (after) after();
    return true;
  }));
}

// General page.

void SettingForm::BuildBasePage() {
  BindSwitches(u"vbox_base");
  OnClick(u"btn_why_not_auto_run", [] {
    OpenWebPageLater(gAppConstants->website_host + gAppConstants->web_page_user_help_55);
  });
  for (int option : {1, 2}) {
    ui::Control* box = Find(option == 1 ? u"ob_delay1" : u"ob_delay2");
    if (!box) continue;
    box->AttachSelect(ToWeakCallback([this, option](ui::EventArgs*) {
      Account().display_note_delay_option = option;
      ShowDelayMarks();
      return true;
    }));
  }
  OnClick(u"bb_open_install_dir", [] { OpenFolderOrTell(GetAppInfo().program_folder); });
  OnClick(u"bb_clear_and_reload_all_note_data", [this] {
    MessageContext context;
    context.monitor = GetOwnerMonitor();
    if (!GetWindowLimitChecks().CheckFeatureNeedsLogin(gAppConstants->feature_download_from_cloud,
                                                       context)) {
      return;
    }
    ZP_OPEN(ShowClearAndReloadReconfirm, GetOwnerMonitor());
  });
  ApplyBasePageTheme();
  LoadBasePage();
}

void SettingForm::ShowDelayMarks() {
  for (const char16_t* name : {u"ob_delay1", u"ob_delay2"}) {
    auto* option = As<ui::OptionTemplate<ui::Box>>(this, name);
    if (!option) continue;
    if (ui::Control* mark = option->FindSubControl(u"control_mask_selected")) {
      mark->SetVisible(option->IsSelected());
    }
    if (ui::Control* mark = option->FindSubControl(u"control_mask_unselected")) {
      mark->SetVisible(!option->IsSelected());
    }
  }
}

void SettingForm::LoadBasePage() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!Find(u"vbox_base")) return;
  LoadSwitches(u"vbox_base");
  const bool first = Account().display_note_delay_option == 1;
  auto* one = As<ui::OptionTemplate<ui::Box>>(this, u"ob_delay1");
  auto* two = As<ui::OptionTemplate<ui::Box>>(this, u"ob_delay2");
  if (one && two) {
    (first ? one : two)->Selected(true, false);
    (first ? two : one)->Selected(false, false);
    auto* delay = As<ui::CheckBox>(this, u"cb_display_note_delay");
    const bool enabled = delay && delay->IsSelected();
    one->SetEnabled(enabled);
    two->SetEnabled(enabled);
  }
  ShowDelayMarks();
}

void SettingForm::ApplyBasePageTheme() {
  if (!Find(u"vbox_base")) return;
  ApplySwitchTheme(u"vbox_base");
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  for (const char16_t* name : {u"ob_delay1", u"ob_delay2"}) {
    auto* option = As<ui::Box>(this, name);
    if (!option) continue;
    SetSubControlBkImage(option, u"control_mask_unselected", scale, common,
                         u"icon_red_option_default");
    SetSubControlBkImage(option, u"control_mask_selected", scale, common,
                         u"icon_red_option_select");
  }
  const std::u16string folder = GetThemeFreeFolder() + u"setting/";
  for (const char16_t* name : {u"bb_open_install_dir", u"bb_clear_and_reload_all_note_data"}) {
    SetWindowButtonStateImages(this, name, scale, folder, u"btn_common_", false, {8, 8, 8, 8});
  }
}

// To-do page.

void SettingForm::BuildTodoPage() {
  BindSwitches(u"vbox_todo");
  ApplyTodoPageTheme();
  LoadTodoPage();
}

void SettingForm::LoadTodoPage() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (Find(u"vbox_todo")) LoadSwitches(u"vbox_todo");
}

void SettingForm::ApplyTodoPageTheme() { ApplySwitchTheme(u"vbox_todo"); }

// Hot-key page.

void SettingForm::BuildHotkeyPage() {
  const int inset = 8 * GetScalePercent() / 100;
  for (const ComboSetting& setting : kHotkeyCombos) {
    const bool modifier = setting.table == &HotkeyModifierChoices;
    FillCombo(setting.combo, ShownTexts(setting.table()), modifier ? inset : 0);
    const std::u16string name = setting.combo;
    if (auto* combo = As<ui::Combo>(this, name)) {
      combo->AttachSelect(ToWeakCallback([this, name](ui::EventArgs*) {
        OnHotkeyPartSelected(name);
        return true;
      }));
    }
  }
  for (const char16_t* button :
       {u"btn_hotkey1_open", u"btn_hotkey1_close", u"btn_hotkey2_open", u"btn_hotkey2_close"}) {
    const std::u16string name = button;
    OnClick(name, [this, name] { OnHotkeySwitchClick(name); });
  }
  ApplyHotkeyPageTheme();
  LoadHotkeyPage();
}

void SettingForm::LoadHotkeyPage() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!Find(u"vbox_hotkey")) return;
  for (const ComboSetting& setting : kHotkeyCombos) {
    SelectStored(this, setting.combo, setting.table(), Account().*setting.field);
  }
  const bool one = IsSettingOn(Account().hotkey1_enable);
  const bool two = IsSettingOn(Account().hotkey2_enable);
  SetVisible(this, u"btn_hotkey1_open", one);
  SetVisible(this, u"btn_hotkey1_close", !one);
  SetVisible(this, u"btn_hotkey2_open", two);
  SetVisible(this, u"btn_hotkey2_close", !two);
  RefreshHotkeyConflictLabels();
}

void SettingForm::RefreshHotkeyConflictLabels() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const struct {
    int slot;
    const std::u16string& enable;
    const char16_t* label;
  } hotkeys[] = {{1, Account().hotkey1_enable, u"label_hotkey1_conflict"},
                 {2, Account().hotkey2_enable, u"label_hotkey2_conflict"}};
  const HotkeyManager& manager = HotkeyManager::GetInstance();
  // Where the desktop allows no hot keys at all, the page says so once.
  SetVisible(this, u"label_hotkey_unsupported", !manager.desktop_allows_hotkeys());
  for (const auto& hotkey : hotkeys) {
    std::u16string text;
    int state = kHotkeyNotRegistered;
    manager.GetHotkeyText(hotkey.slot, &text, &state);
    SetVisible(
        this, hotkey.label,
        IsSettingOn(hotkey.enable) && state == kHotkeyRefused && manager.desktop_allows_hotkeys());
  }
}

void SettingForm::OnHotkeyPartSelected(const std::u16string& combo) {
  for (const ComboSetting& setting : kHotkeyCombos) {
    if (combo != setting.combo) continue;
    auto* box = As<ui::Combo>(this, combo);
    std::u16string value;
    if (!box || !ChoiceAt(setting.table(), box->GetCurSel(), &value)) return;
    Account().*setting.field = value;
  }
  ApplyHotkeys(false);
}

void SettingForm::OnHotkeySwitchClick(const std::u16string& button) {
  std::u16string& enable = button.find(u"hotkey1") != std::u16string::npos
                               ? Account().hotkey1_enable
                               : Account().hotkey2_enable;
  // The visible "open" button switches off, "close" on.
  enable = OnOff(button.find(u"_close") != std::u16string::npos);
  ApplyHotkeys(true);
}

void SettingForm::ApplyHotkeys(bool reload_page) {
  // The program holds its grabs itself; no background window stands for them.
  DecisionManagerForMisc::GetInstance().RegisterConfiguredHotkeys();
  if (reload_page) {
    LoadHotkeyPage();
  } else {
    RefreshHotkeyConflictLabels();
  }
  Runtime::GetInstance().SaveAppConfig();
}

void SettingForm::ApplyHotkeyPageTheme() {
  if (!Find(u"vbox_hotkey")) return;
  const int scale = GetScalePercent();
  const std::u16string folder = GetThemeFreeFolder() + u"setting/";
  ThemeCombos(this, kHotkeyCombos, scale, folder);
  for (const char16_t* name : {u"btn_hotkey1_open", u"btn_hotkey2_open"}) {
    SetWindowControlBkImage(this, name, scale, folder, u"icon_open");
  }
  for (const char16_t* name : {u"btn_hotkey1_close", u"btn_hotkey2_close"}) {
    SetWindowControlBkImage(this, name, scale, folder, u"icon_close");
  }
}

// Reminder page.

void SettingForm::BuildRemindPage() {
  for (const ComboSetting& setting : kRemindCombos) BindChoiceCombo(setting, nullptr);
  OnClick(u"btn_remind_times_up", [this] { OnRemindTimesUp(); });
  OnClick(u"btn_remind_times_down", [this] { OnRemindTimesDown(); });
  OnClick(u"bb_try_sound", [this] { OnTrySoundClick(); });
  ApplyRemindPageTheme();
  LoadRemindPage();
}

void SettingForm::LoadRemindPage() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!Find(u"vbox_remind")) return;
  for (const ComboSetting& setting : kRemindCombos) {
    SelectStored(this, setting.combo, setting.table(), Account().*setting.field);
  }
  if (auto* times = As<ui::RichEdit>(this, u"re_remind_times")) {
    times->SetText(nbase::Utf8ToWide(std::to_string(Account().remind_times)));
  }
}

namespace {

// The counter's text as a number: leading blanks and a sign allowed.
bool ParseCount(const std::u16string& text, int* value) {
  const std::string utf8 = nbase::WideToUtf8(text);
  char* end = nullptr;
  const long parsed = std::strtol(utf8.c_str(), &end, 10);
  if (end == utf8.c_str()) return false;
  *value = static_cast<int>(parsed);
  return true;
}

}  // namespace

void SettingForm::OnRemindTimesUp() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* times = As<ui::RichEdit>(this, u"re_remind_times");
  if (!times) return;
  int value = 0;
  const int next = ParseCount(times->GetText(), &value) ? value + 1 : 1;
  if (next > 6) return;
  times->SetText(nbase::Utf8ToWide(std::to_string(next)));
  Account().remind_times = next;
}

void SettingForm::OnRemindTimesDown() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* times = As<ui::RichEdit>(this, u"re_remind_times");
  if (!times) return;
  int value = 0;
  const int next = ParseCount(times->GetText(), &value) ? value - 1 : -1;
  if (next < 1) return;
  times->SetText(nbase::Utf8ToWide(std::to_string(next)));
  Account().remind_times = next;
}

void SettingForm::OnTrySoundClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* sound = As<ui::Combo>(this, u"combo_remind_sound_name");
  auto* volume = As<ui::Combo>(this, u"combo_remind_sound_volume");
  std::u16string file;
  std::u16string level;
  if (!sound || !volume || !ChoiceAt(RemindSoundChoices(), sound->GetCurSel(), &file) ||
      !ChoiceAt(RemindSoundVolumeChoices(), volume->GetCurSel(), &level)) {
    ZLOG_ERR(u"内部错误");
    return;
  }
  PostPlaySound(kPlayRemindSoundThreadNumber, nbase::Utf8ToWide(GetAppInfo().sound_folder) + file,
                level);
}

void SettingForm::ApplyRemindPageTheme() {
  if (!Find(u"vbox_remind")) return;
  const int scale = GetScalePercent();
  const std::u16string folder = GetThemeFreeFolder() + u"setting/";
  ThemeCombos(this, kRemindCombos, scale, folder);
  SetWindowControlBkImage(this, u"hbox_remind_times", scale, folder, u"bk_combo_default",
                          {4, 4, 4, 4});
  SetWindowButtonStateImages(this, u"bb_try_sound", scale, folder, u"btn_try_sound_", false, {},
                             {8, 8, 24, 24});
  SetWindowButtonStateImages(this, u"btn_remind_times_up", scale, folder, u"btn_up_");
  SetWindowButtonStateImages(this, u"btn_remind_times_down", scale, folder, u"btn_down_");
}

// Text page.

void SettingForm::BuildTextPage() {
  for (const ComboSetting& setting : kTextCombos) BindChoiceCombo(setting, &RefreshNotes);
  BindSwitches(u"vbox_text");
  OnClick(u"btn_about_font", [] {
    OpenWebPageLater(gAppConstants->website_host + gAppConstants->web_page_user_help_46);
  });
  ApplyTextPageTheme();
  LoadTextPage();
}

void SettingForm::LoadTextPage() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!Find(u"vbox_text")) return;
  for (const ComboSetting& setting : kTextCombos) {
    SelectStored(this, setting.combo, setting.table(), Account().*setting.field);
  }
  LoadSwitches(u"vbox_text");
}

void SettingForm::ApplyTextPageTheme() {
  if (!Find(u"vbox_text")) return;
  const int scale = GetScalePercent();
  const std::u16string folder = GetThemeFreeFolder() + u"setting/";
  ThemeCombos(this, kTextCombos, scale, folder);
  ApplySwitchTheme(u"vbox_text");
}

// Team page.

void SettingForm::BuildTeamPage() {
  BindSwitches(u"vbox_team");
  ApplyTeamPageTheme();
  LoadTeamPage();
}

void SettingForm::LoadTeamPage() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (Find(u"vbox_team")) LoadSwitches(u"vbox_team");
}

void SettingForm::ApplyTeamPageTheme() { ApplySwitchTheme(u"vbox_team"); }

// Calendar and quadrant pages.

void SettingForm::BuildCalendarPage() {
  OnClick(u"btn_calendar_done_item_show", [this] {
    Account().calendar_done_item_visibility_enable = u"off";
    RefreshMainWindowCalendar();
    LoadCalendarPage();
  });
  OnClick(u"btn_calendar_done_item_hide", [this] {
    Account().calendar_done_item_visibility_enable = u"on";
    RefreshMainWindowCalendar();
    LoadCalendarPage();
  });
  OnClick(u"bb_calendar_show_weekdays", [this] { OnCalendarWeekdaysClick(); });
  ApplyCalendarPageTheme();
  LoadCalendarPage();
}

void SettingForm::LoadCalendarPage() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!Find(u"vbox_calendar")) return;
  const bool shown = IsSettingOn(Account().calendar_done_item_visibility_enable);
  SetVisible(this, u"btn_calendar_done_item_show", shown);
  SetVisible(this, u"btn_calendar_done_item_hide", !shown);
  auto* button = As<ui::Box>(this, u"bb_calendar_show_weekdays");
  auto* label =
      button ? dynamic_cast<ui::Label*>(button->FindSubControl(u"label_weekdays")) : nullptr;
  if (label) label->SetText(WeekdayLabelText(Account().calendar_show_weekdays));
}

void SettingForm::OnCalendarWeekdaysClick() {
  ui::Control* button = Find(u"bb_calendar_show_weekdays");
  if (!button) return;
  const ui::UiRect window = GetPos();
  ui::UiRect rc = button->GetPos();
  for (ui::Control* parent = button->GetParent(); parent; parent = parent->GetParent()) {
    if (auto* scroll = dynamic_cast<ui::ScrollableBox*>(parent)) {
      rc.Offset(-scroll->GetScrollPos().cx, -scroll->GetScrollPos().cy);
      break;
    }
  }
  const ui::UiPoint at{window.left + rc.left - 80, window.top + rc.bottom + 2};
  ZP_OPEN(ShowCalendarShowWeekdaysMenu, at, GetScalePercent(), Account().calendar_show_weekdays,
          std::function<void(int32_t)>(
              ToWeakCallback([this](int32_t mask) { OnCalendarWeekdaysChosen(mask); })));
}

void SettingForm::OnCalendarWeekdaysChosen(int32_t mask) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Account().calendar_show_weekdays = mask;
  RefreshMainWindowCalendar();
  LoadCalendarPage();
}

void SettingForm::ApplyCalendarPageTheme() {
  if (!Find(u"vbox_calendar")) return;
  const int scale = GetScalePercent();
  const std::u16string folder = GetThemeFreeFolder() + u"setting/";
  SetWindowControlBkImage(this, u"btn_calendar_done_item_show", scale, folder, u"icon_open");
  SetWindowControlBkImage(this, u"btn_calendar_done_item_hide", scale, folder, u"icon_close");
  if (auto* button = As<ui::Box>(this, u"bb_calendar_show_weekdays")) {
    SetSubControlBkImage(button, u"control_expand", scale, folder, u"icon_expand");
  }
}

void SettingForm::BuildQuadrantPage() {
  OnClick(u"btn_quadrant_done_item_show", [this] {
    Account().quadrant_done_item_visibility_enable = u"off";
    RefreshMainWindowQuadrant();
    LoadQuadrantPage();
  });
  OnClick(u"btn_quadrant_done_item_hide", [this] {
    Account().quadrant_done_item_visibility_enable = u"on";
    RefreshMainWindowQuadrant();
    LoadQuadrantPage();
  });
  ApplyQuadrantPageTheme();
  LoadQuadrantPage();
}

void SettingForm::LoadQuadrantPage() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!Find(u"vbox_quadrant")) return;
  const bool shown = IsSettingOn(Account().quadrant_done_item_visibility_enable);
  SetVisible(this, u"btn_quadrant_done_item_show", shown);
  SetVisible(this, u"btn_quadrant_done_item_hide", !shown);
}

void SettingForm::ApplyQuadrantPageTheme() {
  if (!Find(u"vbox_quadrant")) return;
  const int scale = GetScalePercent();
  const std::u16string folder = GetThemeFreeFolder() + u"setting/";
  SetWindowControlBkImage(this, u"btn_quadrant_done_item_show", scale, folder, u"icon_open");
  SetWindowControlBkImage(this, u"btn_quadrant_done_item_hide", scale, folder, u"icon_close");
}

void SettingForm::ReloadSessionPages() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  LoadBasePage();
  LoadTodoPage();
  LoadHotkeyPage();
  LoadRemindPage();
  LoadTextPage();
  LoadTeamPage();
}

}  // namespace zettrapad
