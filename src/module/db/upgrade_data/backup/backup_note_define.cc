/*
 * Maps the JSON of old backup notes onto plain structs through static tables that pair a key with
 * a member, and reads whole note texts with them. A note's FromJson parses the text, builds a
 * fresh header with the theme for its kind, lets the keys found in the text replace the defaults,
 * and only then moves the result into the note. List notes also read their items, with the table
 * of their own layout. The header's defaults come from gAppConstants, which has to be set before
 * any note is built or read.
 */
#include "src/module/db/upgrade_data/backup/backup_note_define.h"

#include "src/core/app_constants.h"
#include "src/utils/json_accessors.h"

namespace zettrapad {

namespace {

// Larger than 2147483647, the 32-bit signed maximum, so the constant and the field it fills are
// 64-bit.
constexpr int64_t kBackupCustomBgColor = 4278190080;  // 0xFF000000

// The first half of the keys both to-do layouts share. They are split in two because the extended
// layout lists its own keys between the halves; a key added here reaches both layouts.
template <class T>
JsonField<T> TodoItemHead() {
  using B = LegacyBackupTodoItemBase;
  // The member pointers belong to |B|, while the table is for the derived |T|; BaseFields makes
  // the group usable as one entry of that table.
  return jf::BaseFields<T, B>(jf::Splice<B>({
      jf::Text<&B::data_version>(u"data_version"),
      jf::Text<&B::local_item_id>(u"local_item_id"),
      jf::Text<&B::content>(u"content"),
      jf::Text<&B::top>(u"top"),
      jf::Int<&B::top_at>(u"top_at"),
      jf::Text<&B::done>(u"done"),
      jf::Int<&B::done_at>(u"done_at"),
      jf::Int<&B::sort>(u"sort"),
      jf::Text<&B::remind_year>(u"remind_year"),
      jf::Text<&B::remind_month>(u"remind_month"),
      jf::Text<&B::remind_day>(u"remind_day"),
      jf::Text<&B::remind_hour>(u"remind_hour"),
      jf::Text<&B::remind_minute>(u"remind_minute"),
      jf::Text<&B::remind_sms>(u"remind_sms"),
      jf::Text<&B::remind_popup>(u"remind_popup"),
      jf::Text<&B::remind_user_ids>(u"remind_user_ids"),
  }));
}

// The second half of the shared keys: times, people and the closed flag.
template <class T>
JsonField<T> TodoItemTail() {
  using B = LegacyBackupTodoItemBase;
  return jf::BaseFields<T, B>(jf::Splice<B>({
      jf::Int<&B::create_at>(u"create_at"),
      jf::Int<&B::update_at>(u"update_at"),
      jf::Int<&B::delete_at>(u"delete_at"),
      jf::Text<&B::doer_id>(u"doer_id"),
      jf::Text<&B::doer_username>(u"doer_username"),
      jf::Text<&B::doer_nickname>(u"doer_nickname"),
      jf::Text<&B::closed>(u"closed"),
      jf::Text<&B::creater_id>(u"creater_id"),
      jf::Text<&B::creater_username>(u"creater_username"),
      jf::Text<&B::creater_nickname>(u"creater_nickname"),
  }));
}

// A root the parse did not make an object reads as no keys.
void ParseBackupText(const std::u16string& text, JsonDocument& document) {
  // FromJson returns nothing, so it cannot report damaged text: such a note comes out with default
  // values and no items, and the caller carries on with it.
  if (!ParseJson(text, document)) document.SetObject();
}

}  // namespace

// Sets the defaults that are read from gAppConstants at run time. |theme| is left empty because it
// depends on the kind of note; FromJson fills it in before reading. The remaining texts start
// empty and the times at 0.
LegacyBackupNoteHeader::LegacyBackupNoteHeader() {
  const AppConstants& c = *gAppConstants;
  data_version = c.data_version;
  mode = c.legacy_container_personal;
  display = c.display_solo;
  visibility = c.setting_on;
  top = c.setting_off;
  custom_theme = c.setting_off;
  custom_bg_color = kBackupCustomBgColor;
  custom_style = c.default_custom_style;
}

// The table is a function-local static, built once on the first call and shared after that. The
// quoted names are the keys in text already stored, so a member may be renamed but its key may
// not: values under the old key would then be missed and the defaults kept.
const JsonTable<LegacyBackupNoteHeader>& LegacyBackupNoteHeader::JsonFields() {
  using D = LegacyBackupNoteHeader;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::owner_id>(u"owner_id"),
      jf::Text<&D::mode>(u"mode"),
      jf::Text<&D::display>(u"display"),
      jf::Text<&D::visibility>(u"visibility"),
      jf::Text<&D::theme>(u"theme"),
      jf::Text<&D::local_container_id>(u"local_container_id"),
      jf::Text<&D::name>(u"name"),
      jf::Text<&D::top>(u"top"),
      jf::Int<&D::top_at>(u"top_at"),
      jf::Text<&D::content>(u"content"),
      jf::Int<&D::create_at>(u"create_at"),
      jf::Int<&D::update_at>(u"update_at"),
      jf::Int<&D::delete_at>(u"delete_at"),
      jf::Text<&D::custom_theme>(u"custom_theme"),
      jf::Int<&D::custom_bg_color>(u"custom_bg_color"),
      jf::Text<&D::custom_style>(u"custom_style"),
  });
  return table;
}

// This layout adds no keys of its own, so the two shared halves are its whole table.
const JsonTable<LegacyBackupTodoItem>& LegacyBackupTodoItem::JsonFields() {
  using D = LegacyBackupTodoItem;
  static const JsonTable<D> table = JsonTable<D>::Lenient({TodoItemHead<D>(), TodoItemTail<D>()});
  return table;
}

// The head still brings in the remind_ keys, so an item of this layout holds those fields beside
// its notify_ and constant_ ones.
const JsonTable<LegacyBackupTodoItemEx>& LegacyBackupTodoItemEx::JsonFields() {
  using D = LegacyBackupTodoItemEx;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      TodoItemHead<D>(),
      jf::Text<&D::notify_sms>(u"notify_sms"),
      jf::Text<&D::notify_popup>(u"notify_popup"),
      jf::Text<&D::notify_year>(u"notify_year"),
      jf::Text<&D::notify_month>(u"notify_month"),
      jf::Text<&D::notify_day>(u"notify_day"),
      jf::Text<&D::notify_hour>(u"notify_hour"),
      jf::Text<&D::notify_minute>(u"notify_minute"),
      jf::Text<&D::notify_user_ids>(u"notify_user_ids"),
      jf::Text<&D::notify_predefined_aheads>(u"notify_predefined_aheads"),
      jf::Text<&D::notify_custom_aheads>(u"notify_custom_aheads"),
      jf::Text<&D::constant_pattern>(u"constant_pattern"),
      jf::Text<&D::constant_days_of_week>(u"constant_days_of_week"),
      jf::Text<&D::constant_days_of_month>(u"constant_days_of_month"),
      jf::Text<&D::constant_months_of_year>(u"constant_months_of_year"),
      jf::Text<&D::constant_days_of_year>(u"constant_days_of_year"),
      jf::Text<&D::constant_dates>(u"constant_dates"),
      jf::Text<&D::constant_year_from>(u"constant_year_from"),
      jf::Text<&D::constant_month_from>(u"constant_month_from"),
      jf::Text<&D::constant_day_from>(u"constant_day_from"),
      jf::Text<&D::constant_year_to>(u"constant_year_to"),
      jf::Text<&D::constant_month_to>(u"constant_month_to"),
      jf::Text<&D::constant_day_to>(u"constant_day_to"),
      jf::Text<&D::constant_over_pattern>(u"constant_over_pattern"),
      jf::Text<&D::constant_times>(u"constant_times"),
      jf::Text<&D::constant_at>(u"constant_at"),
      TodoItemTail<D>(),
  });
  return table;
}

const JsonTable<LegacyBackupRemindItem>& LegacyBackupRemindItem::JsonFields() {
  using D = LegacyBackupRemindItem;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::local_item_id>(u"local_item_id"),
      jf::Text<&D::content>(u"content"),
      jf::Text<&D::top>(u"top"),
      jf::Int<&D::top_at>(u"top_at"),
      jf::Int<&D::sort>(u"sort"),
      jf::Text<&D::remind_pattern>(u"remind_pattern"),
      jf::Text<&D::remind_year>(u"remind_year"),
      jf::Text<&D::remind_month>(u"remind_month"),
      jf::Text<&D::remind_day>(u"remind_day"),
      jf::Text<&D::remind_hour>(u"remind_hour"),
      jf::Text<&D::remind_minute>(u"remind_minute"),
      jf::Text<&D::remind_days_of_month>(u"remind_days_of_month"),
      jf::Text<&D::remind_days_of_week>(u"remind_days_of_week"),
      jf::Text<&D::remind_hour_from>(u"remind_hour_from"),
      jf::Text<&D::remind_hour_to>(u"remind_hour_to"),
      jf::Text<&D::remind_minute_from>(u"remind_minute_from"),
      jf::Text<&D::remind_minute_to>(u"remind_minute_to"),
      jf::Text<&D::remind_interval>(u"remind_interval"),
      jf::Text<&D::remind_sms>(u"remind_sms"),
      jf::Text<&D::remind_popup>(u"remind_popup"),
      jf::Text<&D::remind_user_ids>(u"remind_user_ids"),
      jf::Int<&D::create_at>(u"create_at"),
      jf::Int<&D::update_at>(u"update_at"),
      jf::Int<&D::delete_at>(u"delete_at"),
  });
  return table;
}

// There is no top, sort or done key in this layout, so the order of the items is just that of the
// array, which ReadLegacyNoteItems keeps.
const JsonTable<LegacyBackupTimeAxisItem>& LegacyBackupTimeAxisItem::JsonFields() {
  using D = LegacyBackupTimeAxisItem;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::local_item_id>(u"local_item_id"),
      jf::Text<&D::content>(u"content"),
      jf::Text<&D::remind_year>(u"remind_year"),
      jf::Text<&D::remind_month>(u"remind_month"),
      jf::Text<&D::remind_day>(u"remind_day"),
      jf::Text<&D::remind_hour>(u"remind_hour"),
      jf::Text<&D::remind_minute>(u"remind_minute"),
      jf::Text<&D::remind_sms>(u"remind_sms"),
      jf::Text<&D::remind_popup>(u"remind_popup"),
      jf::Text<&D::remind_user_ids>(u"remind_user_ids"),
      jf::Int<&D::create_at>(u"create_at"),
      jf::Int<&D::update_at>(u"update_at"),
      jf::Int<&D::delete_at>(u"delete_at"),
  });
  return table;
}

void LegacyBackupNormalNote::FromJson(const std::u16string& text) {
  JsonDocument document;
  ParseBackupText(text, document);
  LegacyBackupNoteHeader read;
  // Set before the read so that a theme stored in the text wins; set afterwards, it would
  // overwrite the stored one.
  read.theme = gAppConstants->default_theme_normal_note;
  ReadJsonFields(document, read);
  // The header is replaced as a whole, so a second call on the same note leaves nothing of the
  // first.
  header = std::move(read);
}

// Keeps the order of the array. A missing "items" key gives an empty list, not an error.
template <class Item>
std::vector<Item> ReadLegacyNoteItems(const JsonValue& note) {
  std::vector<Item> list;
  const JsonValue* array = nullptr;
  if (GetJsonArray(note, u"items", &array)) {
    for (const JsonValue& element : array->GetArray()) {
      // For [{"content":"a"}, 5, null] the list gets two items: one with content "a", and one of
      // defaults for the null; the 5 is skipped.
      if (element.IsNumber() || element.IsString() || element.IsArray()) continue;
      Item item;
      ReadJsonFields(element, item);
      list.push_back(std::move(item));
    }
  }
  return list;
}

// Differs from the normal note in taking its theme from the caller, since one template serves
// several kinds of note, and in filling |items| as well.
template <class Item>
void LegacyBackupListNote<Item>::FromJson(const std::u16string& text, const std::u16string& theme) {
  JsonDocument document;
  ParseBackupText(text, document);
  std::vector<Item> list = ReadLegacyNoteItems<Item>(document);
  LegacyBackupNoteHeader read;
  read.theme = theme;
  ReadJsonFields(document, read);
  // The header table is shared with normal notes and reads a "content" key too; a list note's
  // content is its items, so any such text is dropped.
  read.content.clear();
  header = std::move(read);
  items = std::move(list);
}

// The templates are defined in this file, so other files can link only to the item types
// instantiated here. A new layout needs a line in both groups below, plus its extern declaration
// in the header.
template std::vector<LegacyBackupTodoItem> ReadLegacyNoteItems(const JsonValue&);
template std::vector<LegacyBackupTodoItemEx> ReadLegacyNoteItems(const JsonValue&);
template std::vector<LegacyBackupRemindItem> ReadLegacyNoteItems(const JsonValue&);
template std::vector<LegacyBackupTimeAxisItem> ReadLegacyNoteItems(const JsonValue&);
template struct LegacyBackupListNote<LegacyBackupTodoItem>;
template struct LegacyBackupListNote<LegacyBackupTodoItemEx>;
template struct LegacyBackupListNote<LegacyBackupRemindItem>;
template struct LegacyBackupListNote<LegacyBackupTimeAxisItem>;

}  // namespace zettrapad
