/*
 * Ties each settings key to its field, its check and its default in one table and drives the
 * record from it. SetDefaults, Load and Save walk the same table, so a new setting needs a field,
 * a default and one row. What Load reads reaches a field only after AcceptsText or AcceptsNumber
 * has passed it. The constructor copies the defaults out of gAppConstants, which must be set
 * before the first AppConfig is made.
 */
#include "src/config/app_config.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "src/config/config_window_hooks.h"
#include "src/config/global_config.h"
#include "src/config/settings_ini_file.h"
#include "src/core/app_constants.h"

namespace zettrapad {
namespace {

// Text rows are judged by AcceptsText and number rows by AcceptsNumber, and each function lets
// through the checks meant for the other, so a row's check must suit the type of its field.
enum class Check { kOnOff, kAny, kTabChars, kTheme, kOption, kAnyNumber, kRemindTimes };

// A text key has |text| and its default |text_default| (none: the default
// theme name); a number key has |number| and |number_default|.
struct Key {
  const char* section;
  const char* name;
  Check check;
  // Each row sets exactly one of |text| and |number|; the loops test |text| and otherwise use
  // |number| untested.
  std::u16string AppConfig::*text;
  const std::u16string AppConstants::*text_default;
  int32_t AppConfig::*number;
  const int32_t AppConstants::*number_default;
};

// The field's name is also the key's name (#name), so renaming a field changes the key in the file
// and the value stored under the old name is no longer found.
#define ZP_TEXT_DEFAULT(section, name, check, text_default) \
  { section, #name, Check::check, &AppConfig::name, text_default, nullptr, nullptr }
// For example, tab_char_nums gives the key "tab_char_nums", the field AppConfig::tab_char_nums and
// the default AppConstants::default_tab_char_nums.
#define ZP_TEXT(section, name, check) \
  ZP_TEXT_DEFAULT(section, name, check, &AppConstants::default_##name)
#define ZP_NUMBER(section, name, check)                               \
  {                                                                   \
    section, #name, Check::check, nullptr, nullptr, &AppConfig::name, \
        &AppConstants::default_##name                                 \
  }

constexpr const char kApp[] = "app config";
constexpr const char kBase[] = "base config";
constexpr const char kTimeAxis[] = "timeaxis config";
constexpr const char kUi[] = "ui config";
constexpr const char kImport[] = "import config";
constexpr const char kHotkey[] = "hotkey config";
constexpr const char kRemind[] = "remind config";
constexpr const char kFont[] = "font config";
constexpr const char kTeam[] = "team config";

// The order of a new file: sections by first use, keys in this order.
const Key kKeys[] = {
    ZP_TEXT(kApp, never_show_guide, kOnOff),
    ZP_TEXT_DEFAULT(kApp, client_version, kAny, &AppConstants::client_version),
    ZP_TEXT_DEFAULT(kApp, agent, kAny, &AppConstants::client_agent),
    ZP_TEXT(kBase, auto_name, kOnOff),
    ZP_TEXT(kBase, new_note_in_front, kOnOff),
    ZP_TEXT(kBase, display_note_delay, kOnOff),
    ZP_NUMBER(kBase, display_note_delay_option, kOption),
    ZP_TEXT(kBase, hide_note_delay, kOnOff),
    ZP_NUMBER(kBase, hide_note_delay_option, kOption),
    ZP_TEXT(kBase, show_note_tab_when_edge_adsorb, kOnOff),
    ZP_TEXT(kBase, auto_hide_note_form_when_other_app_full_screen, kOnOff),
    ZP_TEXT(kBase, sync_note_position_and_size, kOnOff),
    ZP_TEXT(kBase, auto_arrange_todo_item, kOnOff),
    ZP_TEXT(kBase, select_todo_item_with_sound, kOnOff),
    ZP_TEXT(kBase, show_undone_todo_item_create_or_update_time, kOnOff),
    ZP_TEXT(kBase, show_no_constant_undone_todo_item_create_time, kOnOff),
    ZP_TEXT(kBase, show_undone_todo_item_creater, kOnOff),
    ZP_TEXT(kBase, show_undone_todo_item_constant_info, kOnOff),
    ZP_TEXT(kBase, show_undone_todo_item_notify_info, kOnOff),
    ZP_TEXT(kBase, show_undone_todo_item_notify_user_info, kOnOff),
    ZP_TEXT(kBase, show_done_todo_item_create_time, kOnOff),
    ZP_TEXT(kBase, show_done_todo_item_done_time, kOnOff),
    ZP_TEXT(kBase, can_select_todo_item_before_constant_day, kOnOff),
    ZP_TEXT(kBase, show_todo_item_line_num, kOnOff),
    ZP_NUMBER(kTimeAxis, enter_key_option_for_timeaxis_item_editting, kOption),
    ZP_NUMBER(kTimeAxis, ctrl_enter_key_option_for_timeaxis_item_editting, kOption),
    ZP_TEXT_DEFAULT(kUi, theme, kTheme, nullptr),
    ZP_TEXT(kUi, tab_char_nums, kTabChars),
    ZP_TEXT(kImport, merge_import, kOnOff),
    ZP_TEXT(kHotkey, hotkey1_part1, kAny),
    ZP_TEXT(kHotkey, hotkey1_part2, kAny),
    ZP_TEXT(kHotkey, hotkey2_part1, kAny),
    ZP_TEXT(kHotkey, hotkey2_part2, kAny),
    ZP_TEXT(kHotkey, hotkey1_enable, kOnOff),
    ZP_TEXT(kHotkey, hotkey2_enable, kOnOff),
    ZP_TEXT(kRemind, remind_sound_name, kAny),
    ZP_TEXT(kRemind, remind_sound_volume, kAny),
    ZP_NUMBER(kRemind, remind_times, kRemindTimes),
    ZP_TEXT(kFont, font_name, kAny),
    ZP_TEXT(kFont, font_size, kAny),
    ZP_TEXT(kTeam, remind_join_new_crew, kOnOff),
    ZP_TEXT(kTeam, remind_removed_from_team_note, kOnOff),
    ZP_TEXT(kTeam, remind_deleted_team_note, kOnOff),
    ZP_TEXT(kBase, calendar_done_item_visibility_enable, kOnOff),
    ZP_NUMBER(kBase, calendar_show_weekdays, kAnyNumber),
    ZP_TEXT(kBase, quadrant_done_item_visibility_enable, kOnOff),
};

#undef ZP_TEXT_DEFAULT
#undef ZP_TEXT
#undef ZP_NUMBER

bool AcceptsText(Check check, const std::u16string& value) {
  switch (check) {
    case Check::kOnOff:
      return IsSettingOn(value) || IsSettingOff(value);
    case Check::kTabChars:
      return IsTabCharCountValid(value);
    case Check::kTheme:
      // The registered hooks answer when there are any, otherwise the base's own list of names.
      return GetConfigWindowHooks().IsBuiltInTheme(value);
    default:
      return true;
  }
}

// A reminder queues one play per time: a count outside the page's 1 to 6
// would queue that many.
bool AcceptsNumber(Check check, int32_t value) {
  if (check == Check::kRemindTimes) return value >= 1 && value <= 6;
  return check != Check::kOption || value == 1 || value == 2;
}

// Answers -1 for anything that is no hex digit. Letters give 10 to 15 even in a decimal number,
// which is why the caller also compares the digit with its base.
int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

const std::u16string& DefaultThemeName() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static const std::u16string name = u"theme_default";
  return name;
}

bool ParseSettingNumber(std::u16string_view text, int32_t* value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int base = 10;
  bool negative = false;
  // A sign and a hex prefix exclude each other: in "-0x10" the sign is removed, then the x is no
  // digit and the text is refused. A lone "0" is too short for this test and stays decimal.
  if (text.size() > 1 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
    base = 16;
    text.remove_prefix(2);
  } else if (!text.empty() && (text[0] == u'-' || text[0] == u'+')) {
    negative = text[0] == u'-';
    text.remove_prefix(1);
  }
  // Also catches a lone sign and a bare "0x". |*value| is untouched whenever the answer is false.
  if (text.empty()) return false;
  // One more than the largest int32_t, because the smallest one has the magnitude 2147483648.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (char16_t c : text) {
    int digit = HexDigit(c);
    if (digit < 0 || digit >= base) return false;
    // Capping after each digit keeps the product within int64_t however long the text is; the loop
    // still runs on, so a bad character after the cap is refused.
    magnitude = std::min(magnitude * base + digit, kLimit);
  }
  int64_t result = negative ? -magnitude : magnitude;
  // "2147483648" becomes 2147483647 here, "-2147483648" stays exact, and "0xFFFFFFFF" becomes
  // 2147483647, not -1.
  result = std::clamp<int64_t>(result, std::numeric_limits<int32_t>::min(),
                               std::numeric_limits<int32_t>::max());
  *value = static_cast<int32_t>(result);
  return true;
}

AppConfig::AppConfig() { SetDefaults(); }

void AppConfig::SetDefaults() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& c = *gAppConstants;
  for (const Key& key : kKeys) {
    if (key.text != nullptr) {
      this->*key.text = key.text_default != nullptr ? c.*key.text_default : DefaultThemeName();
    } else {
      this->*key.number = c.*key.number_default;
    }
  }
  // Set apart from the table because it has no key in the file; Load and Save pass it by.
  dialog_language = c.default_language;
}

bool AppConfig::Load(const std::u16string& path) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SettingsIniFile file;
  if (!SettingsIniFile::LoadOrCreate(path, &file)) return false;
  const AppConfig defaults;
  for (const Key& key : kKeys) {
    std::optional<std::u16string> value = file.GetText(key.section, key.name);
    if (key.text != nullptr) {
      // A missing key takes the default, so a value of the account loaded before does not linger.
      // A text that fails its check leaves the field as it was.
      std::u16string text = value.value_or(defaults.*key.text);
      if (AcceptsText(key.check, text)) this->*key.text = std::move(text);
    } else {
      int32_t number = defaults.*key.number;
      // Text that is no number is treated like a missing key, while a number that parses but fails
      // its check leaves the field alone: for remind_times, "abc" falls back to the default and
      // "9" keeps the present value.
      if (value.has_value() && !ParseSettingNumber(*value, &number)) {
        number = defaults.*key.number;
      }
      if (AcceptsNumber(key.check, number)) this->*key.number = number;
    }
  }
  return true;
}

bool AppConfig::Save(const std::u16string& path) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return SettingsIniFile::Update(path, [this](SettingsIniFile* file) {
    for (const Key& key : kKeys) {
      if (key.text != nullptr) {
        file->SetText(key.section, key.name, this->*key.text);
      } else {
        // Numbers go out in decimal, so a value read as 0x1F is written back as 31.
        file->SetText(key.section, key.name, nbase::Utf8ToWide(std::to_string(this->*key.number)));
      }
    }
  });
}

void AppConfig::SetNewNoteInFront(bool on) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  new_note_in_front = on ? gAppConstants->setting_on : gAppConstants->setting_off;
  ConfigWindowHooks& hooks = GetConfigWindowHooks();
  if (GlobalConfig::GetInstance().IsProMode()) {
    if (hooks.IsMainFormNoteListShown()) hooks.ReloadMainFormNoteList();
  } else {
    hooks.ForEachNoteFormRefresh();
  }
}

}  // namespace zettrapad
