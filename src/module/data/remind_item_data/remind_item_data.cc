#include "src/module/data/remind_item_data/remind_item_data.h"

#include "kit/base/format.h"
#include "src/core/app_constants.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/note_data/note_records.h"
#include "src/module/data/remind_item_data/item_kinds.h"
#include "src/module/data/remind_item_data/item_reads.h"
#include "src/module/db/table_kinds.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/lunar_calendar.h"
#include "src/utils/json_accessors.h"

namespace zettrapad {

namespace {

using item_kind::Db;
using item_kind::RemindKind;

std::u16string Format(const char16_t* pattern, auto... numbers) {
  return nbase::FormatWideString(pattern, static_cast<int64_t>(numbers)...);
}

std::u16string HourMinute(int64_t hour, int64_t minute) {
  return Format(u"%02lld:%02lld", hour, minute);
}

}  // namespace

bool GetUserRemindItemData(const std::u16string& local_item_id, RemindItemData::ItemFullData* out) {
  return item_kind::GetUserItem<RemindKind>(local_item_id, out);
}

bool GetTeamRemindItemData(const std::u16string& remote_item_id,
                           RemindItemData::ItemFullData* out) {
  return item_kind::GetTeamItem<RemindKind>(remote_item_id, out);
}

bool GetUserRemindItemsOfNote(const std::u16string& local_note_id,
                              std::vector<RemindItemData::ItemFullData>* out) {
  return item_kind::ReadList<RemindKind, UserRemindItemRecord>(
      [&](auto* rows) { return Db().GetUserRemindItemsOfNote(local_note_id, rows, false); }, out);
}

bool GetTeamRemindItemsOfNote(const std::u16string& team_id, const std::u16string& remote_note_id,
                              std::vector<RemindItemData::ItemFullData>* out) {
  return item_kind::ReadList<RemindKind, TeamRemindItemRecord>(
      [&](auto* rows) { return Db().GetTeamRemindItemsOfNote(team_id, remote_note_id, rows); },
      out);
}

bool GetUserRemindItemsWithDesktopPopup(std::vector<RemindItemData::ItemFullData>* out) {
  return item_kind::ReadList<RemindKind, UserRemindItemRecord>(
      [](auto* rows) { return Db().GetUserRemindItemsByDesktopPopup(rows); }, out);
}

bool GetTeamRemindItemsWithDesktopPopup(std::vector<RemindItemData::ItemFullData>* out) {
  return item_kind::ReadList<RemindKind, TeamRemindItemRecord>(
      [](auto* rows) { return Db().GetTeamRemindItemsByDesktopPopup(rows); }, out);
}

bool GetRemindItemData(const ItemIdInfoType& item, RemindItemData::ItemCommonData* out) {
  return item_kind::GetItemCommon<RemindKind>(item, out, nullptr);
}

bool GetRemindItemData(const ItemIdInfoType& item, RemindItemData::ItemCommonData* out,
                       NoteIdInfoType* note) {
  return item_kind::GetItemCommon<RemindKind>(item, out, note);
}

bool GetRemindItemNoteId(const ItemIdInfoType& item, NoteIdInfoType* note) {
  return item_kind::GetItemNoteId<RemindKind>(item, note);
}

bool IsRemindItemAvailable(const ItemIdInfoType& item) {
  NoteIdInfoType note;
  NoteDataRecord record;
  RemindItemData::ItemCommonData data;
  return GetRemindItemNoteId(item, &note) && GetNoteData(note, &record) &&
         GetRemindItemData(item, &data);
}

bool GetRemindItemsOfNote(const NoteIdInfoType& note,
                          std::vector<RemindItemData::ItemCommonData>* out) {
  if (note.is_team) {
    return item_kind::ReadList<RemindKind, TeamRemindItemRecord>(
        [&](auto* rows) {
          return Db().GetTeamRemindItemsOfNote(note.team_id, note.remote_note_id, rows);
        },
        out);
  }
  return item_kind::ReadList<RemindKind, UserRemindItemRecord>(
      [&](auto* rows) { return Db().GetUserRemindItemsOfNote(note.local_note_id, rows, false); },
      out);
}

bool SplitRemindItemsByOwner(const std::vector<ItemIdInfoType>& items, std::u16string* team_id,
                             std::vector<RemindItemData::ItemFullData>* team_items,
                             std::vector<RemindItemData::ItemFullData>* user_items) {
  return item_kind::SplitItemsByOwner<RemindKind>(items, team_id, team_items, user_items);
}

bool CollectRemindItemRecords(const std::vector<ItemIdInfoType>& items, std::u16string* team_id,
                              std::vector<RemindItemData::ItemFullData>* team_items,
                              std::vector<RemindItemData::ItemFullData>* user_items,
                              std::set<std::u16string>* team_note_ids,
                              std::set<std::u16string>* user_note_ids) {
  return item_kind::CollectItemRecords<RemindKind>(items, team_id, team_items, user_items,
                                                   team_note_ids, user_note_ids);
}

bool CollectRemindItemIds(const std::vector<ItemIdInfoType>& items, std::u16string* team_id,
                          std::vector<std::u16string>* team_item_ids,
                          std::vector<std::u16string>* user_item_ids,
                          std::set<std::u16string>* team_note_ids,
                          std::set<std::u16string>* user_note_ids) {
  return item_kind::CollectItemIds<RemindKind>(items, team_id, team_item_ids, user_item_ids,
                                               team_note_ids, user_note_ids);
}

bool CollectRemindItemsForReminder(std::vector<RemindItemData::ItemCommonData>* out) {
  return item_kind::CollectForReminder<RemindKind>(out);
}

bool GetNextRemindItemSort(const NoteIdInfoType& note, int64_t* sort) {
  *sort = Db().NextItemSort(NoteKindId::kRemind, note.is_team ? NoteOwner::kTeam : NoteOwner::kUser,
                            note.team_id, note.is_team ? note.remote_note_id : note.local_note_id,
                            {u"提醒数据块：读取排序出现错误，错误码为{0}"});
  return true;
}

std::u16string GetRemindWayText(const std::u16string& remind_sms,
                                const std::u16string& remind_desktop_popup,
                                const std::u16string& remind_mobile_popup) {
  const std::pair<const std::u16string*, const char16_t*> ways[] = {
      {&remind_desktop_popup, u"弹窗"}, {&remind_sms, u"短信"}, {&remind_mobile_popup, u"通知"}};
  std::u16string text;
  for (const auto& [value, name] : ways) {
    if (!IsSettingOn(*value)) continue;
    if (!text.empty()) text += u"+";
    text += name;
  }
  return text;
}

void GetRepeatPatternTexts(const RemindItemData::ItemCommonData& item, std::u16string* label,
                           std::u16string* text, bool* has_second, std::u16string* second,
                           bool* has_third, std::u16string* third) {
  const AppConstants& c = *gAppConstants;
  const std::u16string& pattern = item.remind_pattern;
  *has_second = false;
  *has_third = false;
  const std::u16string time = HourMinute(item.remind_hour, item.remind_minute);
  if (pattern == c.remind_pattern_once) {
    *label = u"单次";
    *text = Format(u"%04lld-%02lld-%02lld %02lld:%02lld", item.remind_year, item.remind_month,
                   item.remind_day, item.remind_hour, item.remind_minute);
  } else if (pattern == c.remind_pattern_loop) {
    *label = u"循环";
    *text = Format(u"每隔%lld小时%lld分钟", item.remind_interval / 60, item.remind_interval % 60);
  } else if (pattern == c.remind_pattern_every_day) {
    *label = u"每天";
    *text = time;
  } else if (pattern == c.remind_pattern_every_week) {
    *label = u"每周";
    text->clear();
    for (int bit = 0; bit < 6; ++bit) {
      if (item.remind_days_of_week & (int64_t{1} << bit)) *text += Format(u"周%lld", bit + 1);
    }
    if (item.remind_days_of_week & (int64_t{1} << 6)) *text += u"周日";
    *has_second = true;
    *second = time;
  } else if (pattern == c.remind_pattern_every_month) {
    *label = u"每月";
    text->clear();
    for (int bit = 0; bit < 31; ++bit) {
      if (item.remind_days_of_month & (int64_t{1} << bit)) *text += Format(u"%lld号", bit + 1);
    }
    *has_second = true;
    *second = time;
  } else if (pattern == c.remind_pattern_every_solar_year) {
    *label = u"每年";
    *text = u"阳历";
    *has_second = true;
    *second = Format(u"%02lld月%02lld日", item.remind_month, item.remind_day);
    *has_third = true;
    *third = time;
  } else if (pattern == c.remind_pattern_every_lunar_year) {
    *label = u"每年";
    *text = u"农历";
    auto name = [](int64_t n, std::u16string (*of)(int)) {
      return n >= 1 && n <= 30 ? of(static_cast<int>(n)) : std::u16string();
    };
    *has_second = true;
    *second = name(item.remind_month, &GetLunarMonthNumeral) + u"月" +
              name(item.remind_day, &GetLunarDayName);
    *has_third = true;
    *third = time;
  }
}

bool IsOnceRemindExpired(const RemindItemData::ItemCommonData& item, int64_t now) {
  if (item.remind_pattern != gAppConstants->remind_pattern_once) return false;
  return MakeSecondsFromLocalTime(
             static_cast<int>(item.remind_year), static_cast<int>(item.remind_month),
             static_cast<int>(item.remind_day), static_cast<int>(item.remind_hour),
             static_cast<int>(item.remind_minute), 0) <= now;
}

std::u16string GetRemindTimeTextOfDate(const RemindItemData::ItemCommonData& item,
                                       const DateIdInfo& date) {
  const AppConstants& c = *gAppConstants;
  const std::u16string& p = item.remind_pattern;
  if (p == c.remind_pattern_loop) return GetLoopRemindTimeText(item, date);
  for (const std::u16string* key :
       {&c.remind_pattern_once, &c.remind_pattern_every_day, &c.remind_pattern_every_week,
        &c.remind_pattern_every_month, &c.remind_pattern_every_solar_year,
        &c.remind_pattern_every_lunar_year}) {
    if (p == *key) return HourMinute(item.remind_hour, item.remind_minute);
  }
  return {};
}

std::u16string GetLoopRemindTimeText(const RemindItemData::ItemCommonData& item,
                                     const DateIdInfo& date) {
  return GetLoopRemindTimeTextAt(item, date, GetCurrentSeconds());
}

std::u16string GetLoopRemindTimeTextAt(const RemindItemData::ItemCommonData& item,
                                       const DateIdInfo& date, int64_t now) {
  const std::u16string none = u"00:00";
  if (item.remind_pattern != gAppConstants->remind_pattern_loop) return none;
  int year = 0, month = 0, day = 0;
  bool today = SplitSecondsToDate(now, &year, &month, &day) && year == date.year &&
               month == date.month && day == date.day;
  int64_t reference = today ? now : LocalMidnight(date.year, date.month, date.day);
  auto at = [&](int64_t hour, int64_t minute) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return int64_t{0};
    return MakeSecondsFromLocalTime(date.year, date.month, date.day, static_cast<int>(hour),
                                    static_cast<int>(minute), 0);
  };
  int64_t first = at(item.remind_hour_from, item.remind_minute_from);
  int64_t last = at(item.remind_hour_to, item.remind_minute_to);
  if (first == 0 || last == 0) return none;
  int64_t t = first;
  if (t < reference) {
    // Without a step only the first slot can count.
    if (item.remind_interval <= 0) return none;
    int64_t step = 60 * item.remind_interval;
    t = first + (reference - first + step - 1) / step * step;
  }
  if (t > last) return none;
  LocalDateTime local;
  if (!SplitSecondsToLocal(t, &local)) return none;
  return Format(u"%02lld:%02lld", local.hour, local.minute);
}

std::u16string MakeItemContentJson(const std::u16string& text) {
  std::u16string cleaned = text;
  std::erase(cleaned, u'\r');
  JsonDocument document;
  document.SetObject();
  SetJsonString(document, u"version", gAppConstants->data_version);
  JsonValue content(rapidjson::kArrayType);
  if (!cleaned.empty()) {
    JsonValue run(rapidjson::kObjectType);
    AddJsonInt64(run, u"type", 0, document);
    AddJsonString(run, u"text", cleaned, document);
    content.PushBack(run, document.GetAllocator());
  }
  SetJsonValue(document, u"content", content);
  return SerializeJson(document);
}

}  // namespace zettrapad
