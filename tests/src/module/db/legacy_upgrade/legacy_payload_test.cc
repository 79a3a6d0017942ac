// The readers of an older version's offline change payloads: any text reads
// as keys or defaults, numbers strictly or also from texts as each record
// says, the earlier to-do reminder keys become a one-time notification (each
// copy on its own), and a theme a payload lacks is its note kind's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/db/upgrade_data/folder/folder_define.h"
#include "src/module/db/upgrade_data/folder/folder_note_info_define.h"
#include "src/module/db/upgrade_data/item/item_define.h"
#include "src/module/db/upgrade_data/note/container_define.h"
#include "src/tool/time/local_time.h"
#include "tests/src/module/db/db_test_environment.h"

namespace zettrapad {
namespace {

// The fixture holds no state of its own. googletest calls SetUpTestSuite once, before the first
// test of the suite, so the tests share what SetUpDataDbTestSuite prepares, and each one builds
// the records it reads into.
class LegacyPayloadTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SetUpDataDbTestSuite(); }
};

std::string U8(const std::u16string& text) { return nbase::WideToUtf8(text); }

// Texts that hold no readable object: every field takes its default.
const char16_t* const kUnreadable[] = {
    u"",
    u"not json",
    u"{\"local_folder_id\":\"f\",\"local_item_id\":\"i\",\"local_container_id\":\"n\"} x",
    u"[{\"local_folder_id\":\"f\"}]",
    u"\"f\"",
    u"null",
    u"7",
};

// One record of several shapes is read from each text of kUnreadable. An object followed by " x"
// and an object inside an array count as unreadable too: the whole text has to be one object, and
// no part of it is salvaged.
TEST_F(LegacyPayloadTest, UnreadableTextsGiveEveryDefault) {
  for (const char16_t* text : kUnreadable) {
    const std::string label = U8(text);
    LegacyFolderNewDetails folder;
    folder.FromJson(text);
    // Comparing with a freshly made record covers whatever its operator== compares, without naming
    // the fields here.
    EXPECT_EQ(folder, LegacyFolderNewDetails{}) << label;
    LegacyFolderNoteInfoModifyDetails placement;
    placement.FromJson(text);
    EXPECT_EQ(placement, LegacyFolderNoteInfoModifyDetails{}) << label;

    LegacyRemindItemNewDetails remind;
    remind.FromJson(text);
    EXPECT_EQ(remind.local_item_id + remind.content, u"") << label;
    // The four texts are joined in order: top, sms and popup are "off", the pattern is "once". A
    // failure shows one joined text, so the pieces have to be told apart by position.
    EXPECT_EQ(U8(remind.top + remind.reminder.remind_sms + remind.reminder.remind_popup +
                 remind.reminder.remind_pattern),
              "offoffoffonce")
        << label;
    // The expected numbers follow the order of the fields: the date is 2000-1-1 at 0:00, the hours
    // run from 0 to 23, the minutes from 0 to 59, and the interval is 30. A field added to one
    // list needs its default at the same place in the other.
    const LegacyRemindReminder& r = remind.reminder;
    EXPECT_EQ(
        (std::vector<int64_t>{r.remind_year, r.remind_month, r.remind_day, r.remind_hour,
                              r.remind_minute, r.remind_days_of_month, r.remind_days_of_week,
                              r.remind_hour_from, r.remind_hour_to, r.remind_minute_from,
                              r.remind_minute_to, r.remind_interval, remind.top_at, remind.sort}),
        (std::vector<int64_t>{2000, 1, 1, 0, 0, 0, 0, 0, 23, 0, 59, 30, 0, 0}))
        << label;

    // No "notify_sms": read in the earlier form, so the date becomes due.
    LegacyTodoItemModifyConstantAndNotifyDetails todo;
    todo.FromJson(text);
    // With neither sms nor popup on, constant_at is the date alone, without a time of day. The
    // current and the previous copy each get it.
    EXPECT_EQ(todo.reminder.constant_at, u"2000-01-01") << label;
    EXPECT_EQ(todo.pre_reminder.constant_at, u"2000-01-01") << label;
    // The notify fields of this record are texts, so the plus joins "2000" and "1". The month
    // stays unpadded here, while constant_at pads it to "01".
    EXPECT_EQ(todo.reminder.notify_year + todo.reminder.notify_month, u"20001") << label;

    LegacyContainerModifyVisibilityDetails visibility;
    visibility.FromJson(text);
    EXPECT_EQ(visibility.pre_visibility + visibility.visibility, u"onon") << label;
    EXPECT_EQ(visibility.data_version, u"101") << label;
  }
}

TEST_F(LegacyPayloadTest, FolderPayloadsTakeTheirKeysExactly) {
  LegacyFolderDeleteDetails deleted;
  // A quoted number is no number for delete_at and gives 0. The second read goes into the same
  // record and takes the bare 12.
  deleted.FromJson(uR"({"local_folder_id":"f","delete_at":"12"})");
  EXPECT_EQ(deleted.delete_at, 0);
  deleted.FromJson(uR"({"local_folder_id":"f","delete_at":12})");
  EXPECT_EQ(deleted.delete_at, 12);
  EXPECT_EQ(deleted.local_folder_id, u"f");

  LegacyFolderModifyParentDetails moved;
  // The bar keeps the two halves apart: a missing previous parent is empty and does not copy the
  // new one.
  moved.FromJson(uR"({"parent_local_folder_id":"p"})");
  EXPECT_EQ(moved.pre_parent_local_folder_id + u"|" + moved.parent_local_folder_id, u"|p");

  LegacyFolderModifyNameDetails renamed;
  // Keys match by exact case, so "Name" is passed over. Of two equal keys the first counts, giving
  // "b", and a number where a text belongs leaves the id empty.
  renamed.FromJson(uR"({"Name":"x","pre_name":"a","name":"b","name":"c","local_folder_id":3})");
  EXPECT_EQ(renamed.pre_name + u"|" + renamed.name + u"|" + renamed.local_folder_id, u"a|b|");

  LegacyFolderNoteInfoModifyDetails placement;
  const std::u16string text =
      uR"({"note_type":"todo_note","local_note_id":"n","local_folder_id":"f"})";
  placement.FromJson(text);
  LegacyFolderNoteInfoModifyDetails again;
  // Reading the same text twice into one record has to end as a single read does, so nothing may
  // pile up from one read to the next.
  again.FromJson(text);
  again.FromJson(text);
  EXPECT_EQ(placement, again);
  EXPECT_EQ(placement.note_type + placement.local_note_id + placement.local_folder_id,
            u"todo_notenf");
}

// The presence of "notify_sms" picks the form, not its value: "off" is enough for the later one.
// In the earlier form, "on" for sms or popup makes the pattern "once", the aheads "right" and the
// due time a full one.
TEST_F(LegacyPayloadTest, EarlierToDoReminderKeysBecomeAOneTimeNotification) {
  struct Case {
    const char16_t* text;
    const char16_t* sms;
    const char16_t* popup;
    const char16_t* pattern;
    const char16_t* aheads;
    const char16_t* constant_at;
  };
  // In the first case year "2019", month 3, day "7", hour 9 and minute "5" mix texts and numbers
  // and become "2019-03-07 09:05:00". In the second the missing hour and minute are zero. In the
  // third "On" is not "on", so the item does not count as reminded, yet the text itself is carried
  // over unchanged.
  const Case cases[] = {
      // Reminded: whatever constant_at held.
      {uR"({"remind_popup":"on","remind_year":"2019","remind_month":3,"remind_day":"7",
            "remind_hour":9,"remind_minute":"5","constant_at":"x","constant_pattern":"p"})",
       u"off", u"on", u"once", u"right", u"2019-03-07 09:05:00"},
      {uR"({"remind_sms":"on","remind_popup":"off","remind_year":2019,"remind_month":3,
            "remind_day":7})",
       u"on", u"off", u"once", u"right", u"2019-03-07 00:00:00"},
      // Not reminded: the date alone; pattern and aheads from their keys.
      {uR"({"remind_sms":"On","remind_year":2019,"remind_month":3,"remind_day":7,
            "constant_pattern":"p","notify_predefined_aheads":"a"})",
       u"On", u"off", u"p", u"a", u"2019-03-07"},
      // The later form: nothing converted, the remind keys unread.
      {uR"({"notify_sms":"off","remind_year":"2019","remind_popup":"on","constant_at":"kept"})",
       u"off", u"off", u"", u"", u"kept"},
      {uR"({"notify_sms":"on"})", u"on", u"off", u"", u"", u""},
  };
  for (const Case& c : cases) {
    // A new record for each case, so a value left out of one payload can't be filled by the case
    // before it.
    LegacyTodoItemNewDetails item;
    item.FromJson(c.text);
    const LegacyTodoReminder& r = item.reminder;
    EXPECT_EQ(r.notify_sms, c.sms) << U8(c.text);
    EXPECT_EQ(r.notify_popup, c.popup) << U8(c.text);
    EXPECT_EQ(r.constant_pattern, c.pattern) << U8(c.text);
    EXPECT_EQ(r.notify_predefined_aheads, c.aheads) << U8(c.text);
    EXPECT_EQ(r.constant_at, c.constant_at) << U8(c.text);
  }
}

// The payload lacks "pre_notify_sms" but has "notify_sms", so only the previous copy is converted.
// A single choice of form for the whole payload would get one of the copies wrong.
TEST_F(LegacyPayloadTest, EachCopyOfAToDoReminderHasItsOwnForm) {
  LegacyTodoItemModifyConstantAndNotifyDetails change;
  change.FromJson(
      uR"({"pre_remind_sms":"on","pre_remind_year":"2020","pre_remind_month":"2",
                       "pre_remind_day":"3","pre_remind_hour":"4","pre_remind_minute":"5",
                       "pre_remind_user_ids":"u","pre_constant_at":"dropped",
                       "notify_sms":"on","notify_year":"2021","constant_at":"2021-01-01",
                       "local_item_id":"i"})");
  EXPECT_EQ(change.pre_reminder.notify_sms, u"on");
  EXPECT_EQ(change.pre_reminder.notify_user_ids, u"u");
  EXPECT_EQ(change.pre_reminder.constant_pattern, u"once");
  // Built from the pre_remind keys 2020, 2, 3, 4 and 5; the text under "pre_constant_at" is
  // replaced.
  EXPECT_EQ(change.pre_reminder.constant_at, u"2020-02-03 04:05:00");
  EXPECT_EQ(change.reminder.notify_year, u"2021");
  // No "once" is filled in for the later form: a missing pattern stays empty and constant_at is
  // taken as written.
  EXPECT_EQ(change.reminder.constant_pattern, u"");
  EXPECT_EQ(change.reminder.constant_at, u"2021-01-01");
  EXPECT_EQ(change.local_item_id, u"i");

  // Texts that are no number format as zero; a missing year is 2000.
  LegacyTodoItemModifyContentAndConstantAndNotifyDetails texts;
  texts.FromJson(uR"({"remind_year":"x","remind_month":"13","remind_popup":"on"})");
  // Year "x" formats as 0000 and month 13 is kept, so the parts are not checked against a
  // calendar. The missing day is 1, and popup "on" adds the time.
  EXPECT_EQ(texts.reminder.constant_at, u"0000-13-01 00:00:00");
  EXPECT_EQ(texts.pre_reminder.constant_at, u"2000-01-01");
}

// Each reader gets the same year twice, once quoted and once bare. The name of a record does not
// tell which rule it follows: "to-do all" and "remind all" refuse the quoted year, while "axis
// all" takes it.
TEST_F(LegacyPayloadTest, NumbersAreLenientOnlyWhereTheRecordSays) {
  // Both keys carry the year, so one payload serves the to-do, remind and axis records. There is
  // no "notify_sms", so the to-do records read the earlier form.
  const std::u16string year_text = uR"({"remind_year":"2019","notify_year":"2019"})";
  const std::u16string year_number = uR"({"remind_year":2019,"notify_year":2019})";
  struct Reader {
    const char* name;
    std::function<int64_t(const std::u16string&)> year;
    // The year expected from the quoted form: 2019 where texts are accepted, the default 2000
    // where they are not.
    int64_t from_text;
  };
  const Reader readers[] = {
      {"to-do new",
       [](const std::u16string& t) {
         LegacyTodoItemNewDetails d;
         d.FromJson(t);
         return d.reminder.notify_year;
       },
       2019},
      {"to-do all",
       [](const std::u16string& t) {
         LegacyTodoItemModifyAllDetails d;
         d.FromJson(t);
         return d.reminder.notify_year;
       },
       2000},
      {"remind new",
       [](const std::u16string& t) {
         LegacyRemindItemNewDetails d;
         d.FromJson(t);
         return d.reminder.remind_year;
       },
       2019},
      {"remind all",
       [](const std::u16string& t) {
         LegacyRemindItemModifyAllDetails d;
         d.FromJson(t);
         return d.reminder.remind_year;
       },
       2000},
      {"remind content",
       [](const std::u16string& t) {
         LegacyRemindItemModifyContentDetails d;
         d.FromJson(t);
         return d.reminder.remind_year;
       },
       2019},
      {"axis new",
       [](const std::u16string& t) {
         LegacyTimeAxisItemNewDetails d;
         d.FromJson(t);
         return d.reminder.remind_year;
       },
       2019},
      {"axis all",
       [](const std::u16string& t) {
         LegacyTimeAxisItemModifyAllDetails d;
         d.FromJson(t);
         return d.reminder.remind_year;
       },
       2019},
      {"axis content",
       [](const std::u16string& t) {
         LegacyTimeAxisItemModifyContentDetails d;
         d.FromJson(t);
         return d.reminder.remind_year;
       },
       2019},
      {"axis remind",
       [](const std::u16string& t) {
         LegacyTimeAxisItemModifyRemindDetails d;
         d.FromJson(t);
         return d.reminder.remind_year;
       },
       2019},
  };
  for (const Reader& r : readers) {
    EXPECT_EQ(r.year(year_text), r.from_text) << r.name;
    // The bare number has to give 2019 everywhere. That shows a 2000 from the quoted form comes
    // from the quotes and not from a key left unread.
    EXPECT_EQ(r.year(year_number), 2019) << r.name;
  }

  // The first part is raw JSON, so its quotes belong to the value. Fractions, a leading space,
  // trailing letters and an empty text give the default 1. A sign is accepted, and there is no
  // range check: -3 and 13 pass through.
  const std::pair<const char16_t*, int64_t> months[] = {
      {uR"(3.5)", 1},  {uR"("3.5")", 1}, {uR"(" 3")", 1}, {uR"("3a")", 1},
      {uR"("+3")", 3}, {uR"("-3")", -3}, {uR"(13)", 13},  {uR"("")", 1},
  };
  for (const auto& [value, month] : months) {
    LegacyRemindItemNewDetails d;
    d.FromJson(u"{\"remind_month\":" + std::u16string(value) + u"}");
    EXPECT_EQ(d.reminder.remind_month, month) << U8(value);
  }
  // Pin times and places are numbers, never texts.
  LegacyRemindItemNewDetails pinned;
  pinned.FromJson(uR"({"top_at":"5","sort":"6"})");
  EXPECT_EQ(pinned.top_at + pinned.sort, 0);
  LegacyItemModifyTopDetails top;
  // Only the quoted value falls back to 0; the bare -5 keeps its sign.
  top.FromJson(uR"({"top_at":"5","pre_top_at":-5})");
  EXPECT_EQ(top.top_at, 0);
  EXPECT_EQ(top.pre_top_at, -5);
}

TEST_F(LegacyPayloadTest, ListsDoneStatesAndPreviousCopies) {
  LegacyItemModifySortsDetails sorts;
  // The bare 5 in the list is no object and is skipped, which leaves a, b and c in their order.
  sorts.FromJson(
      uR"({"item_sorts":[{"local_item_id":"a","pre_sort":1,"sort":2},5,
                                     {"local_item_id":"b"},{"local_item_id":"c","sort":"3"}]})");
  // Asserted rather than expected, because the lines below index the list and must not run on a
  // shorter one.
  ASSERT_EQ(sorts.item_sorts.size(), 3u);
  EXPECT_EQ(sorts.item_sorts[0].local_item_id + sorts.item_sorts[1].local_item_id +
                sorts.item_sorts[2].local_item_id,
            u"abc");
  // The sum is 2 + 0: the quoted "3" of the last entry does not count as a number.
  EXPECT_EQ(sorts.item_sorts[0].sort + sorts.item_sorts[2].sort, 2);
  // An object in place of the list empties the three entries of the read before.
  sorts.FromJson(uR"({"item_sorts":{}})");
  EXPECT_TRUE(sorts.item_sorts.empty());

  LegacyTodoItemModifyTsortsDetails tsorts;
  tsorts.FromJson(uR"({"item_tsorts":[{"local_item_id":"a"}]})");
  ASSERT_EQ(tsorts.item_tsorts.size(), 1u);
  // A missing top is empty in these entries, unlike the "off" of a new remind item.
  EXPECT_EQ(tsorts.item_tsorts[0].top, u"");

  LegacyItemBatchDeleteDetails batch;
  batch.FromJson(uR"({"local_item_ids":["a","b",3,"a"]})");
  // The number 3 is dropped, but the repeated "a" stays: the list is not made unique.
  EXPECT_EQ(batch.local_item_ids, (std::vector<std::u16string>{u"a", u"b", u"a"}));
  EXPECT_EQ(batch.delete_at, 0);

  // Taken before the reads and again after them, so a field filled from the clock has to lie
  // between the two, both ends included.
  const int64_t before = GetCurrentTimeMicros();
  LegacyTodoItemModifyDoneDetails done;
  done.FromJson(uR"({"pre_done":"on","pre_done_at":5})");
  LegacyTodoItemModifyDoneDetails undone;
  undone.FromJson(uR"({"pre_done":"off","pre_done_at":5,"pre_create_at":6})");
  LegacyTodoItemNewDetails fresh;
  fresh.FromJson(u"");
  const int64_t after = GetCurrentTimeMicros();
  // With pre_done "on" the given pre_done_at of 5 gives way to the current time. A missing
  // pre_create_at and the create_at and update_at of an unreadable new item are filled in the same
  // way.
  for (int64_t now : {done.pre_done_at, done.pre_create_at, fresh.create_at, fresh.update_at}) {
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
  }
  // The new create_at stays 0 when missing, unlike the previous one above, and has_create_at is
  // "off" beside it.
  EXPECT_EQ(done.create_at, 0);
  EXPECT_EQ(done.has_create_at + done.closed, u"offoff");
  // With pre_done "off" the given 5 becomes 0, while the given pre_create_at of 6 is kept.
  EXPECT_EQ(undone.pre_done_at, 0);
  EXPECT_EQ(undone.pre_create_at, 6);
  LegacyTodoItemModifyUndoneDetails reopened;
  reopened.FromJson(uR"({"pre_done_at":5})");
  // This record takes pre_done_at as given, with no pre_done in the payload.
  EXPECT_EQ(reopened.pre_done_at, 5);

  // A change that names only its new values: the previous copy's defaults.
  LegacyRemindItemModifyContentDetails content;
  content.FromJson(uR"({"content":"c","remind_sms":"on","remind_interval":0})");
  EXPECT_EQ(content.pre_content + content.pre_reminder.remind_user_ids, u"");
  EXPECT_EQ(content.pre_reminder.remind_sms + content.pre_reminder.remind_pattern, u"offonce");
  EXPECT_EQ(content.pre_reminder.remind_year, 2000);
  // An interval of 0 that is present is kept; the default of 30 is for a missing one.
  EXPECT_EQ(content.reminder.remind_interval, 0);
  EXPECT_EQ(content.reminder.remind_sms, u"on");

  LegacyItemDeleteDetails remind_delete;
  LegacyItemDeleteDetails axis_delete;
  const std::u16string text = uR"({"local_container_id":"n","local_item_id":"i"})";
  remind_delete.FromJson(text);
  axis_delete.FromJson(text);
  EXPECT_EQ(remind_delete, axis_delete);
}

// The note kind is passed to FromJson beside the text, since the payload itself does not say which
// theme to fall back on.
TEST_F(LegacyPayloadTest, AThemeAPayloadLacksIsItsNoteKinds) {
  const std::pair<const char16_t*, const char16_t*> kinds[] = {{u"normal_note", u"theme2"},
                                                               {u"todo_note", u"theme4"},
                                                               {u"remind_note", u"theme5"},
                                                               {u"timeline_note", u"theme1"}};
  for (const auto& [kind, theme] : kinds) {
    LegacyContainerModifyThemeDetails d;
    d.FromJson(u"{}", kind);
    EXPECT_EQ(d.theme, theme) << U8(kind);
    EXPECT_EQ(d.pre_theme, theme) << U8(kind);
    EXPECT_EQ(d.custom_theme + d.pre_custom_theme + d.custom_style + d.pre_custom_style,
              u"offoffwhitewhite");
    // The default is above 2147483647, the largest signed 32-bit value, so the colour needs a
    // wider type to stay positive.
    EXPECT_EQ(d.custom_bg_color, 4278190080);
    EXPECT_EQ(d.pre_custom_bg_color, 4278190080);
  }
  // Only a bare whole number counts: "255" in quotes and 255.0 give the default. The -1 stays -1
  // and is not wrapped to an unsigned value.
  const std::pair<const char16_t*, int64_t> colours[] = {
      {u"255", 255}, {u"\"255\"", 4278190080}, {u"255.0", 4278190080}, {u"-1", -1}};
  for (const auto& [value, colour] : colours) {
    LegacyContainerModifyThemeDetails d;
    d.FromJson(u"{\"Theme\":\"x\",\"custom_bg_color\":" + std::u16string(value) + u"}",
               u"todo_note");
    EXPECT_EQ(d.custom_bg_color, colour) << U8(value);
    // The key "Theme" differs in case and is not read, so the theme is that of the to-do note.
    EXPECT_EQ(d.theme, u"theme4");
  }

  const int64_t before = GetCurrentTimeMicros();
  LegacyContainerModifyContentDetails content;
  content.FromJson(uR"({"pre_content":"a","content":"b"})");
  // A missing local_at is filled from the clock, at or after the time taken above.
  EXPECT_GE(content.local_at, before);
  content.FromJson(uR"({"local_at":7})");
  EXPECT_EQ(content.local_at, 7);
  // The second payload has no content, so the "b" of the first read is cleared and not carried
  // over.
  EXPECT_EQ(content.content, u"");

  LegacyContainerModifyTopAtDetails top;
  top.FromJson(uR"({"top_at":-3,"name":"a","name":"b"})");
  EXPECT_EQ(top.top_at, -3);
  // The first of two equal keys counts here as well, as in the folder payloads.
  EXPECT_EQ(top.name, u"a");
  EXPECT_EQ(top.pre_top + top.top, u"offoff");
  LegacyContainerDeleteDetails deleted;
  deleted.FromJson(uR"({"local_container_id":"n","owner_id":"me"})");
  // The payload gives "n" and "me"; the "101" is the default of the missing data_version, held as
  // a text.
  EXPECT_EQ(deleted.local_container_id + deleted.owner_id + deleted.data_version, u"nme101");
  LegacyContainerModifyNameDetails named;
  named.FromJson(uR"({"pre_name":"a","name":"b"})");
  EXPECT_EQ(named.pre_name + named.name, u"ab");
}

}  // namespace
}  // namespace zettrapad
