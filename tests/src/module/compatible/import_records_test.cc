// The readers of text.json's elements and the repairs of what they read: a
// table per record kind, each case comparing whole records.
#include <gtest/gtest.h>

#include <functional>

#include "src/core/app_constants.h"
#include "src/module/compatible/import/archive_readers.h"
#include "src/module/compatible/import/import_normalize.h"
#include "src/module/data/normal_note_data/set_normal_note_data.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/db/records/record_remind_times.h"
#include "src/tool/time/lunar_calendar.h"
#include "tests/src/module/compatible/import_test_util.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad::test {
namespace {

// One row of a reader table. The row's JSON text is parsed and handed to `read`, while `expect`
// builds the wanted record by hand. A reader is a plain function pointer; `expect` is a
// std::function because some rows pass lambdas that capture a value.
template <class R>
struct ReadCase {
  const char* name;
  std::string element;
  void (*read)(const JsonValue&, R*);
  std::function<void(R*)> expect;  // applied to a default record
};

// Both records start default-constructed, so a row lists just the fields the reader should change.
// A field the reader sets and the row forgets makes the two JSON texts differ, which is how a
// stray write shows up.
template <class R>
void RunReadCases(const std::vector<ReadCase<R>>& cases) {
  // Held for the whole loop: DefaultWindow expects `local_sort` to be exactly kImportNow, which a
  // reader can match only while the clock is pinned.
  PinnedImportClock clock;
  for (const ReadCase<R>& c : cases) {
    SCOPED_TRACE(c.name);
    const JsonDocument element = ParseElement(c.element);
    R actual;
    c.read(element, &actual);
    R expected;
    c.expect(&expected);
    EXPECT_EQ(JsonOf(actual), JsonOf(expected));
  }
}

class ImportRecordsTest : public ::testing::Test {
 protected:
  // gtest runs this once, before the suite's first test. DefaultWindow dereferences gAppConstants,
  // so the constants have to be set before a table that uses it runs.
  static void SetUpTestSuite() { UseTestAppConstants(); }
};

// The window a note gets when the archive says nothing of it.
template <class Note>
void DefaultWindow(Note* n) {
  // The position comes from the app constants, the size is fixed at 470 by 540, the same size
  // NoteRepairs expects for an unusable one. `privacy` is left to the callers: the current readers
  // turn it off when extras are missing, the older note reader does not touch it then.
  n->pos_left = gAppConstants->note_form_default_x;
  n->pos_top = gAppConstants->note_form_default_y;
  n->pos_width = 470;
  n->pos_height = 540;
  n->edge_hide = u"auto";
  n->fixed = u"on";
  n->single_show = u"off";
  n->local_sort = kImportNow;
}

// `expand_onoff` ends up "on" when windows_extras is missing, is no object, or holds a null there.
// A member of the wrong type is skipped without failing the element: the text "5" and the fraction
// 5.0 both leave their time at the default, while -5 is an integer and is read as it stands.
TEST_F(ImportRecordsTest, FoldersReadTheirMembersAndExpandOnByDefault) {
  RunReadCases<UserFolderRecord>({
      {"empty element", "{}", ReadArchiveFolder,
       [](UserFolderRecord* f) { f->expand_onoff = u"on"; }},
      {"every member",
       R"({"parent_folder_id":"p","folder_id":"f","folder_name":"名","folder_icon":"i",)"
       R"("create_at":3,"fold_at":4,"windows_extras":{"delete_at":5,"expand_onoff":"off"}})",
       ReadArchiveFolder,
       [](UserFolderRecord* f) {
         *f = UserFolderRecord{};
         // The archive's `parent_folder_id` and `folder_id` land in the local ids, and `delete_at`
         // and `expand_onoff` come from the nested windows_extras, not from the top level.
         f->parent_local_folder_id = u"p";
         f->local_folder_id = u"f";
         f->folder_name = u"名";
         f->folder_icon = u"i";
         f->create_at = 3;
         f->fold_at = 4;
         f->delete_at = 5;
         f->expand_onoff = u"off";
       }},
      {"mistyped members",
       R"({"folder_name":5,"create_at":"5","fold_at":5.0,"windows_extras":{"expand_onoff":null}})",
       ReadArchiveFolder, [](UserFolderRecord* f) { f->expand_onoff = u"on"; }},
      {"extras no object", R"({"windows_extras":"x","create_at":-5})", ReadArchiveFolder,
       [](UserFolderRecord* f) {
         f->expand_onoff = u"on";
         f->create_at = -5;
       }},
  });
}

// A missing windows_extras and an empty one give different records: without the object the note
// gets the default window and privacy "off", with `{}` the record keeps its own defaults. Numbers
// must be written as integers, so 5.0 and 1e3 are skipped although their values are whole.
TEST_F(ImportRecordsTest, NotesOfTheCurrentLayout) {
  RunReadCases<UserNormalNoteRecord>({
      {"no extras", R"({"note_id":"n","folder_id":"f","content":"c","local_at":7})",
       ReadArchiveNormalNote,
       [](UserNormalNoteRecord* n) {
         n->local_note_id = u"n";
         n->local_folder_id = u"f";
         n->content = u"c";
         n->local_at = 7;
         n->privacy = u"off";
         DefaultWindow(n);
       }},
      {"empty extras", R"({"windows_extras":{}})", ReadArchiveNormalNote,
       [](UserNormalNoteRecord*) {}},
      {"numbers only when integers",
       R"({"create_at":"5","update_at":5.0,"fold_at":1e3,"top_at":null,"custom_bg_color":-5,)"
       R"("title":7,"windows_extras":{}})",
       ReadArchiveNormalNote, [](UserNormalNoteRecord* n) { n->custom_bg_color = -5; }},
      {"every member",
       R"({"note_id":"n","folder_id":"f","title":"t","theme":"theme3","custom_theme":"on",)"
       R"("custom_bg_color":9,"custom_style":"black","display":"solo","visibility":"off",)"
       R"("top":"on","top_at":1,"create_at":2,"update_at":3,"fold_at":4,"content":"c",)"
       R"("local_at":5,"vscroll_pos":6,"windows_extras":{"delete_at":7,"pos_left":-8,)"
       R"("pos_top":9,"pos_width":10,"pos_height":11,"edge_hide":"left","fixed":"off",)"
       R"("single_show":"on","local_sort":12,"privacy":"on"}})",
       ReadArchiveNormalNote,
       [](UserNormalNoteRecord* n) {
         // Nearly every member has its own value, so a reader that mixes up two of them fails
         // here. The JSON's `"top":"on"` has no line below: the pinned state shows in `top_at`
         // alone. The negative `pos_left` is kept.
         n->local_note_id = u"n";
         n->local_folder_id = u"f";
         n->title = u"t";
         n->theme = u"theme3";
         n->custom_theme = u"on";
         n->custom_bg_color = 9;
         n->custom_style = u"black";
         n->display = u"solo";
         n->visibility = u"off";
         n->top_at = 1;
         n->create_at = 2;
         n->update_at = 3;
         n->fold_at = 4;
         n->content = u"c";
         n->local_at = 5;
         n->vscroll_pos = 6;
         n->delete_at = 7;
         n->pos_left = -8;
         n->pos_top = 9;
         n->pos_width = 10;
         n->pos_height = 11;
         n->edge_hide = u"left";
         n->fixed = u"off";
         n->single_show = u"on";
         n->local_sort = 12;
         n->privacy = u"on";
       }},
      {"older layout with extras",
       R"({"note_id":"n","privacy":"on","create_at":1000,"folder_id":"f",)"
       R"("windows_extras":{"display":"solo","visibility":"off","pos_width":3}})",
       ReadArchiveNormalNoteV101,
       [](UserNormalNoteRecord* n) {
         // In the older layout `privacy` sits at the top level and `display` and `visibility`
         // inside the extras, the reverse of the current one. `folder_id` is in the JSON but is
         // not read, so the folder stays at its default. The single `create_at` of 1000 also fills
         // `fold_at` and `local_sort`.
         n->local_note_id = u"n";
         n->privacy = u"on";
         n->create_at = n->fold_at = n->local_sort = 1000;
         n->display = u"solo";
         n->visibility = u"off";
         n->pos_width = 3;
       }},
      {"older layout without extras", R"({"create_at":1000})", ReadArchiveNormalNoteV101,
       [](UserNormalNoteRecord* n) {
         // Here `local_sort` does not follow `create_at`: with no extras DefaultWindow sets it to
         // kImportNow, and only `fold_at` takes the 1000.
         n->create_at = n->fold_at = 1000;
         n->display = u"solo";
         n->visibility = u"on";
         DefaultWindow(n);
       }},
  });
}

// The reader does not judge the text it finds, so "x" passes through unchanged. The older reader
// ignores the member altogether and gives "on" even when the extras say "off".
TEST_F(ImportRecordsTest, TimeAxisNotesAreReversedUnlessTheArchiveSaysOff) {
  // Makes an expectation for one value. The lambda keeps only the pointer, which is fine for the
  // string literals passed here because they live as long as the program.
  const auto reversed = [](const char16_t* value) {
    return [value](UserTimeAxisNoteRecord* n) { n->reversed = value; };
  };
  RunReadCases<UserTimeAxisNoteRecord>({
      {"off kept", R"({"windows_extras":{"reversed":"off"}})", ReadArchiveTimeAxisNote,
       reversed(u"off")},
      {"odd text kept for the repair", R"({"windows_extras":{"reversed":"x"}})",
       ReadArchiveTimeAxisNote, reversed(u"x")},
      {"no extras", R"({})", ReadArchiveTimeAxisNote,
       [](UserTimeAxisNoteRecord* n) {
         n->reversed = u"on";
         n->privacy = u"off";
         DefaultWindow(n);
       }},
      {"older layout always on", R"({"windows_extras":{"reversed":"off"}})",
       ReadArchiveTimeAxisNoteV101, reversed(u"on")},
  });
}

TEST_F(ImportRecordsTest, TodoItemsOfBothLayouts) {
  // The record expected when an older item with a channel on is turned into a repeat that fires
  // once. The five remind_ numbers move to the notify_ fields and are also joined, zero-padded and
  // with seconds of 00, into `constant_at`: 2020, 5, 6, 7, 8 gives "2020-05-06 07:08:00". The one
  // `remind_popup` sets both pop-up switches, and the JSON's priority "ui" is dropped for "nuni".
  const auto once = [](UserTodoItemRecord* i) {
    i->notify_sms = u"off";
    i->notify_desktop_popup = i->notify_mobile_popup = u"on";
    i->notify_year = 2020;
    i->notify_month = 5;
    i->notify_day = 6;
    i->notify_hour = 7;
    i->notify_minute = 8;
    i->notify_predefined_aheads = u"right";
    i->constant_pattern = u"once";
    i->constant_at = u"2020-05-06 07:08:00";
    i->priority = u"nuni";
  };
  // A fragment, not an object: it has no braces and no leading comma, so each row that uses it
  // must end its own part with a comma and add the closing brace.
  const std::string older =
      R"("remind_year":2020,"remind_month":5,"remind_day":6,"remind_hour":7,"remind_minute":8)";
  RunReadCases<UserTodoItemRecord>({
      {"empty element", "{}", ReadArchiveTodoItem, [](UserTodoItemRecord*) {}},
      {"ids, extras and people",
       R"({"note_id":"n","chunk_id":"c","priority":"ui","done":"on","doer_id":"d",)"
       R"("creater_id":"k","constant_dates":"2024-01-02","constant_times":3,)"
       R"("windows_extras":{"delete_at":4,"next_remind_at":5}})",
       ReadArchiveTodoItem,
       [](UserTodoItemRecord* i) {
         // `chunk_id` becomes the item's local id and `note_id` the id of the note that holds it.
         i->local_note_id = u"n";
         i->local_item_id = u"c";
         i->priority = u"ui";
         i->done = u"on";
         i->doer_id = u"d";
         i->creater_id = u"k";
         i->constant_dates = u"2024-01-02";
         i->constant_times = 3;
         i->delete_at = 4;
         i->next_remind_at = 5;
       }},
      {"older: one moment becomes a once repeat",
       R"({"remind_sms":"off","remind_popup":"on","priority":"ui",)" + older + "}",
       ReadArchiveTodoItemV101, once},
      {"older: no channel on, no repeat",
       R"({"remind_sms":"off","remind_popup":"off",)" + older + "}", ReadArchiveTodoItemV101,
       [](UserTodoItemRecord* i) {
         // The moment is still read into the notify_ fields, but with each channel off no pattern,
         // `constant_at` or aheads are made from it.
         i->notify_sms = i->notify_desktop_popup = i->notify_mobile_popup = u"off";
         i->notify_year = 2020;
         i->notify_month = 5;
         i->notify_day = 6;
         i->notify_hour = 7;
         i->notify_minute = 8;
         i->priority = u"nuni";
       }},
      {"older with both key sets reads the new one",
       R"({"notify_sms":"on","remind_sms":"on","notify_popup":"on",)"
       R"("notify_desktop_popup":"off","windows_extras":{"delete_at":2,"next_remind_at":3}})",
       ReadArchiveTodoItemV101,
       [](UserTodoItemRecord* i) {
         // `notify_popup` decides both pop-up switches, so the `notify_desktop_popup` of "off"
         // beside it has no effect. `delete_at` is taken from the extras while `next_remind_at` is
         // not, unlike in the current layout. The element gives no date, and no repeat is expected
         // although the switches are on.
         i->notify_sms = i->notify_desktop_popup = i->notify_mobile_popup = u"on";
         i->priority = u"nuni";
         i->delete_at = 2;
       }},
      {"older without switches", R"({"notify_year":2020})", ReadArchiveTodoItemV101,
       [](UserTodoItemRecord* i) {
         // A lone year is kept as it is; the switches stay at the record's defaults and are not
         // forced off.
         i->notify_year = 2020;
         i->priority = u"nuni";
       }},
  });
}

TEST_F(ImportRecordsTest, RemindAndTimeAxisItemsOfBothLayouts) {
  // The two layouts read the pop-up keys differently. The current reader takes
  // `remind_desktop_popup` and ignores the `remind_popup` beside it; the older one takes
  // `remind_popup` for both switches and ignores `remind_desktop_popup`. The older reader also
  // leaves out the stored `next_remind_at`.
  RunReadCases<UserRemindItemRecord>({
      {"current",
       R"({"chunk_id":"c","remind_desktop_popup":"on","remind_popup":"off",)"
       R"("remind_interval":40,"windows_extras":{"next_remind_at":9,"delete_at":1}})",
       ReadArchiveRemindItem,
       [](UserRemindItemRecord* i) {
         i->local_item_id = u"c";
         i->remind_desktop_popup = u"on";
         i->remind_interval = 40;
         i->next_remind_at = 9;
         i->delete_at = 1;
       }},
      {"older: one pop-up for both",
       R"({"remind_popup":"on","remind_desktop_popup":"off","windows_extras":{"next_remind_at":9}})",
       ReadArchiveRemindItemV101,
       [](UserRemindItemRecord* i) { i->remind_desktop_popup = i->remind_mobile_popup = u"on"; }},
  });
  RunReadCases<UserTimeAxisItemRecord>({
      {"current",
       R"({"priority":"ui","remind_year":2030,)"
       R"("windows_extras":{"next_remind_at":9,"complete_at":8,"delete_at":7}})",
       ReadArchiveTimeAxisItem,
       [](UserTimeAxisItemRecord* i) {
         i->priority = u"ui";
         i->remind_year = 2030;
         i->next_remind_at = 9;
         i->complete_at = 8;
         i->delete_at = 7;
       }},
      {"older: priority nuni, no reminder times",
       R"({"priority":"ui","remind_popup":"on","windows_extras":{"next_remind_at":9,"complete_at":8}})",
       ReadArchiveTimeAxisItemV101,
       [](UserTimeAxisItemRecord* i) {
         // The JSON says "ui" and carries both reminder times, yet the older reader sets the
         // priority to "nuni" and leaves `next_remind_at` and `complete_at` at their defaults.
         i->priority = u"nuni";
         i->remind_desktop_popup = i->remind_mobile_popup = u"on";
       }},
  });
}

// The repairs: a valid record, then per case what is changed in and what
// comes out.
template <class R>
struct RepairCase {
  const char* name;
  // Damages a copy of the valid record before the repair runs.
  std::function<void(R*)> in;
  // Applied to the damaged record, not to the valid one, so it names only what the repair must
  // change. An empty function therefore says that the value set by `in` has to survive.
  std::function<void(R*)> out;
};

// Handed to the item repairs as today's date, so a date that falls back to today is known in
// advance. The texts "2026-03-04" and "03-04" and the numbers 2026, 3 and 4 in the expectations
// below repeat it and must change with it.
constexpr DateIdInfo kToday{2026, 3, 4};

// `expected` is copied after `in` and before `normalize`. Copied earlier it would lack the damage,
// copied later it would already hold the repair and the comparison would prove little. `normalize`
// is a template parameter so that a lambda can bind the owner and today's date, which not all
// repairs take.
template <class R, class Normalize>
void RunRepairCases(const R& base, Normalize normalize, const std::vector<RepairCase<R>>& cases) {
  PinnedImportClock clock;
  for (const RepairCase<R>& c : cases) {
    SCOPED_TRACE(c.name);
    R actual = base;
    c.in(&actual);
    R expected = actual;
    normalize(&actual);
    c.out(&expected);
    EXPECT_EQ(JsonOf(actual), JsonOf(expected));
  }
}

// A note the repair leaves untouched, as the "valid stays" row checks. Keep it so: a field set
// here to something the repair changes would break every row of the table, not just the one
// concerned.
UserNormalNoteRecord ValidNote() {
  UserNormalNoteRecord n;
  n.local_note_id = u"n1";
  n.user_id = TestOwner().id;
  n.title = u"t";
  n.theme = u"theme3";
  n.custom_theme = u"off";
  n.custom_bg_color = 5;
  n.custom_style = u"black";
  n.display = u"solo";
  n.visibility = u"on";
  n.top_at = 1;
  n.create_at = 2;
  n.update_at = 3;
  n.fold_at = 4;
  n.pos_left = 5;
  n.pos_top = 6;
  n.pos_width = 7;
  n.pos_height = 8;
  n.edge_hide = u"auto";
  n.fixed = u"off";
  n.single_show = u"off";
  n.local_sort = 9;
  n.privacy = u"off";
  n.content = u"c";
  n.local_at = 10;
  n.vscroll_pos = 11;
  return n;
}

TEST_F(ImportRecordsTest, NoteRepairs) {
  using N = UserNormalNoteRecord;
  RunRepairCases<N>(
      ValidNote(), [](N* n) { NormalizeImportedNormalNote(TestOwner(), n); },
      {
          {"valid stays", [](N*) {}, [](N*) {}},
          {"custom theme neither on nor off", [](N* n) { n->custom_theme = u"ON"; },
           [](N* n) {
             // The switch is compared with its case, so "ON" counts as neither value. The four
             // theme fields then fall back together, and the valid "theme3", 5 and "black" are
             // lost as well. The colour is larger than a signed 32-bit integer can hold.
             n->custom_theme = u"off";
             n->theme = u"theme2";
             n->custom_bg_color = 4278190080LL;
             n->custom_style = u"white";
           }},
          {"custom on, odd style",
           [](N* n) {
             n->custom_theme = u"on";
             n->custom_style = u"x";
           },
           [](N* n) {
             // With the custom theme on, a bad style takes the colour back to its default too,
             // though 5 was acceptable; the theme name and the switch stay.
             n->custom_style = u"white";
             n->custom_bg_color = 4278190080LL;
           }},
          {"unknown theme", [](N* n) { n->theme = u"theme17"; },
           [](N* n) { n->theme = u"theme2"; }},
          {"theme16 stays", [](N* n) { n->theme = u"theme16"; }, [](N*) {}},
          {"what does not travel",
           [](N* n) {
             // Most of these values are valid in themselves. They are reset all the same, because
             // an imported note starts visible, not private, not deleted, without remote ids and
             // under the importing owner, whatever the archive says.
             n->visibility = u"off";
             n->single_show = u"on";
             n->edge_hide = u"left";
             n->privacy = u"on";
             n->delete_at = 5;
             n->remote_note_id = u"r";
             n->remote_folder_id = u"rf";
             n->user_id = u"other";
             n->original_content = u"o";
             n->original_content_save_at = 3;
           },
           [](N* n) {
             n->visibility = u"on";
             n->single_show = u"off";
             n->edge_hide = u"auto";
             n->privacy = u"off";
             n->delete_at = 0;
             n->remote_note_id = n->remote_folder_id = n->original_content = u"";
             n->user_id = TestOwner().id;
             n->original_content_save_at = 0;
           }},
          {"sizes, not positions",
           [](N* n) {
             // A width or height must be above zero, and each falls back to its own default. A
             // position may be negative, so -30 stays.
             n->pos_width = 0;
             n->pos_height = -1;
             n->pos_left = -30;
           },
           [](N* n) {
             n->pos_width = 470;
             n->pos_height = 540;
           }},
          {"fixed, display, negatives",
           [](N* n) {
             // An empty text counts as unknown and gives the default "on". Negative numbers become
             // 0 here and are not replaced by the current time.
             n->fixed = u"";
             n->display = u"x";
             n->top_at = -1;
             n->vscroll_pos = -2;
           },
           [](N* n) {
             n->fixed = u"on";
             n->display = u"combination";
             n->top_at = 0;
             n->vscroll_pos = 0;
           }},
          {"missing times, content and id",
           [](N* n) {
             // Zero means that the time is missing, and each of the five is filled with the import
             // time. Empty content is replaced by the JSON of an empty note, not left as an empty
             // text.
             n->create_at = n->update_at = n->fold_at = n->local_sort = n->local_at = 0;
             n->content.clear();
           },
           [](N* n) {
             n->create_at = n->update_at = n->fold_at = n->local_sort = n->local_at = kImportNow;
             n->content = BuildNormalNoteContentJson(u"");
           }},
      });
  // Outside the table because the new id is not known beforehand, and a row would have to name it
  // exactly; only its length is checked.
  UserNormalNoteRecord unnamed = ValidNote();
  unnamed.local_note_id.clear();
  NormalizeImportedNormalNote(TestOwner(), &unnamed);
  EXPECT_EQ(unnamed.local_note_id.size(), 36u);
}

// The base for the item repairs, with all switches off. It carries valid fields for several repeat
// patterns at once, so a row can switch the pattern and damage one field without having to fill in
// the rest.
UserTodoItemRecord ValidTodo() {
  UserTodoItemRecord i;
  i.local_item_id = u"i1";
  i.local_note_id = u"n1";
  i.user_id = TestOwner().id;
  i.content = u"c";
  i.priority = u"ui";
  i.done = i.closed = u"off";
  i.creater_id = TestOwner().id;
  i.creater_username = TestOwner().username;
  i.creater_nickname = TestOwner().nickname;
  i.notify_sms = i.notify_desktop_popup = i.notify_mobile_popup = u"off";
  i.notify_year = 2030;
  i.notify_month = 5;
  i.notify_day = 6;
  i.notify_hour = 10;
  i.notify_minute = 20;
  i.notify_predefined_aheads = u"right 10m";
  i.constant_pattern = u"once";
  i.constant_at = u"2030-05-06";
  i.constant_year_from = 2030;
  i.constant_month_from = 1;
  i.constant_day_from = 2;
  i.constant_over_pattern = u"never";
  i.top_at = 1;
  i.sort = 2;
  i.create_at = 3;
  i.update_at = 4;
  return i;
}

// A date list and the moment it starts at.
std::function<void(UserTodoItemRecord*)> Dates(std::u16string dates, std::u16string at) {
  // The texts are captured by value: the returned function runs long after this call has ended,
  // when references to its parameters would dangle.
  return [dates, at](UserTodoItemRecord* i) {
    i->constant_pattern = u"date";
    i->constant_dates = dates;
    i->constant_at = at;
  };
}
// A rejected list is replaced as a whole together with its start, and the pattern remains "date".
// "2030-01-02 2030-1-2" is rejected, and so is a good list whose start is written without padding.
void DatesToday(UserTodoItemRecord* i) {
  i->constant_dates = u"2026-03-04";
  i->constant_at = u"2026-03-04";
}
// Days are written as month and day without a year, which is why 02-29 is accepted for a solar
// year. For a lunar year 12-30 is accepted and 01-31 is not, as a lunar month has at most 30 days.
std::function<void(UserTodoItemRecord*)> DaysOfYear(const char16_t* pattern, std::u16string days) {
  return [pattern, days](UserTodoItemRecord* i) {
    i->constant_pattern = pattern;
    i->constant_days_of_year = days;
  };
}
// A rejected day list: today's day, ending today.
std::function<void(UserTodoItemRecord*)> DaysOfYearToday(std::u16string days) {
  // One bad or repeated entry discards the whole list: "03-01 04-31" does not keep its good 03-01.
  // The pattern and the start date are not touched.
  return [days](UserTodoItemRecord* i) {
    i->constant_days_of_year = days;
    i->constant_year_to = 2026;
    i->constant_month_to = 3;
    i->constant_day_to = 4;
    i->constant_at = u"2026-03-04";
  };
}

TEST_F(ImportRecordsTest, TodoItemRepairs) {
  using I = UserTodoItemRecord;
  // The lunar date of kToday is worked out with the calendar code, so the expectation follows if
  // kToday is changed.
  int lunar_month = 0, lunar_day = 0;
  SolarDateToLunar(kToday.year, kToday.month, kToday.day, &lunar_month, &lunar_day);
  // Adding 100 and dropping the first digit pads to two places: month 1 gives 101, then "01"; day
  // 16 gives 116, then "16".
  const std::u16string lunar_today =
      nbase::Utf8ToWide(std::to_string(100 + lunar_month).substr(1) + "-" +
                        std::to_string(100 + lunar_day).substr(1));
  RunRepairCases<I>(
      ValidTodo(), [](I* i) { NormalizeImportedTodoItem(TestOwner(), kToday, i); },
      {
          {"valid stays", [](I*) {}, [](I*) {}},
          {"done without time: now and the owner as doer",
           [](I* i) {
             // The archive's doer is replaced by the owner even though one was given, since an
             // imported item can name only the owner.
             i->done = u"on";
             i->doer_id = u"someone";
           },
           [](I* i) {
             i->done_at = kImportNow;
             i->doer_id = TestOwner().id;
             i->doer_username = TestOwner().username;
             i->doer_nickname = TestOwner().nickname;
           }},
          {"closed counts as done",
           [](I* i) {
             // `done` itself stays "off", yet the item gets a doer, and the `done_at` of 7 is kept
             // because it is not missing.
             i->closed = u"on";
             i->done_at = 7;
           },
           [](I* i) {
             i->doer_id = TestOwner().id;
             i->doer_username = TestOwner().username;
             i->doer_nickname = TestOwner().nickname;
           }},
          {"not done: no time, no doer",
           [](I* i) {
             // Any text other than "on" is taken as not done, so "x" becomes "off" and the
             // leftover time and doer go with it.
             i->done_at = 5;
             i->doer_id = u"d";
             i->done = u"x";
           },
           [](I* i) {
             i->done = u"off";
             i->done_at = 0;
             i->doer_id.clear();
           }},
          {"creator is the owner, priority repaired",
           [](I* i) {
             i->creater_id = u"c";
             i->creater_nickname = u"n";
             i->priority = u"high";
           },
           [](I* i) {
             i->creater_id = TestOwner().id;
             i->creater_nickname = TestOwner().nickname;
             i->priority = u"nuni";
           }},
          {"no repeat turns the switches off",
           [](I* i) {
             // An empty pattern means that there is no repeat to remind of, so the switch is
             // turned off.
             i->constant_pattern = u"";
             i->notify_sms = u"on";
           },
           [](I* i) { i->notify_sms = u"off"; }},
          {"unknown repeat emptied, switches kept",
           [](I* i) {
             // Unlike the empty pattern of the row before, an unknown one is cleared but leaves
             // the switch on, and there is no next reminder.
             i->constant_pattern = u"hourly";
             i->notify_mobile_popup = u"on";
           },
           [](I* i) {
             i->constant_pattern.clear();
             i->next_remind_at = 0;
           }},
          {"once: years clamped", [](I* i) { i->notify_year = 1999; },
           [](I* i) {
             // Only the year is moved into 2000 to 2099; month and day stay, and `constant_at` is
             // written again from the repaired date.
             i->notify_year = 2000;
             i->constant_at = u"2000-05-06";
           }},
          {"once: years clamped above", [](I* i) { i->notify_year = 2150; },
           [](I* i) {
             i->notify_year = 2099;
             i->constant_at = u"2099-05-06";
           }},
          {"once: no such day, today; switch on writes the time",
           [](I* i) {
             // 2023 is no leap year, so 02-29 does not exist and the whole date becomes today. The
             // hour is repaired on its own, 24 to 0, and the valid minute 20 stays, which gives
             // "00:20:00".
             i->notify_year = 2023;
             i->notify_month = 2;
             i->notify_day = 29;
             i->notify_sms = u"on";
             i->notify_hour = 24;
           },
           [](I* i) {
             i->notify_year = 2026;
             i->notify_month = 3;
             i->notify_day = 4;
             i->notify_hour = 0;
             i->constant_at = u"2026-03-04 00:20:00";
           }},
          {"date list: a repeat resets to today", Dates(u"2030-01-02 2030-1-2", u"2030-01-02"),
           DatesToday},
          {"date list: bad month", Dates(u"2024-13-01", u"2024-13-01"), DatesToday},
          {"date list: at without padding", Dates(u"2030-01-02", u"2030-1-2"), DatesToday},
          {"date list: good one stays", Dates(u"2030-01-02 2030-02-03", u"2030-02-03"), [](I*) {}},
          {"weekly: days clamped",
           [](I* i) {
             // Values outside 1 to 127 move to the nearer bound: 0 to 1 here, 200 to 127 in the
             // next row.
             i->constant_pattern = u"every_week";
             i->constant_days_of_week = 0;
           },
           [](I* i) { i->constant_days_of_week = 1; }},
          {"weekly: above",
           [](I* i) {
             i->constant_pattern = u"every_week";
             i->constant_days_of_week = 200;
           },
           [](I* i) { i->constant_days_of_week = 127; }},
          {"monthly: months clamped, bad start today",
           [](I* i) {
             // The two numbers are clamped, but a start month of 13 is not: the start date is
             // replaced as a whole by today.
             i->constant_pattern = u"every_month";
             i->constant_days_of_month = 0;
             i->constant_months_of_year = 5000;
             i->constant_month_from = 13;
           },
           [](I* i) {
             i->constant_days_of_month = 1;
             i->constant_months_of_year = 4095;
             i->constant_year_from = 2026;
             i->constant_month_from = 3;
             i->constant_day_from = 4;
           }},
          {"daily: times out of range",
           [](I* i) {
             // Too many times falls back to 1 and not to the upper bound, unlike the weekly days.
             i->constant_pattern = u"every_day";
             i->constant_over_pattern = u"times";
             i->constant_times = 101;
           },
           [](I* i) { i->constant_times = 1; }},
          {"daily: unknown end",
           [](I* i) {
             i->constant_pattern = u"every_day";
             i->constant_over_pattern = u"someday";
           },
           [](I* i) { i->constant_over_pattern = u"never"; }},
          {"daily: end date past the last time",
           [](I* i) {
             // An end date past the allowed years becomes today; its year is not clamped as that
             // of a single reminder is.
             i->constant_pattern = u"every_day";
             i->constant_over_pattern = u"date";
             i->constant_year_to = 2100;
             i->constant_month_to = 1;
             i->constant_day_to = 1;
           },
           [](I* i) {
             i->constant_year_to = 2026;
             i->constant_month_to = 3;
             i->constant_day_to = 4;
           }},
          {"solar year: 02-29 stays", DaysOfYear(u"every_solar_year", u"02-29"), [](I*) {}},
          {"solar year: 04-31 resets", DaysOfYear(u"every_solar_year", u"03-01 04-31"),
           DaysOfYearToday(u"03-04")},
          {"solar year: repeated day resets", DaysOfYear(u"every_solar_year", u"03-01 03-01"),
           DaysOfYearToday(u"03-04")},
          {"lunar year: 12-30 stays", DaysOfYear(u"every_lunar_year", u"12-30"), [](I*) {}},
          {"lunar year: 01-31 resets to today's lunar day",
           DaysOfYear(u"every_lunar_year", u"01-31"), DaysOfYearToday(lunar_today)},
          {"aheads: repeated", [](I* i) { i->notify_predefined_aheads = u"right right"; },
           [](I* i) { i->notify_predefined_aheads.clear(); }},
          {"aheads: unknown", [](I* i) { i->notify_predefined_aheads = u"5m"; },
           [](I* i) { i->notify_predefined_aheads.clear(); }},
          {"times, ids and owner",
           [](I* i) {
             // Missing creation and update times become the import time, while a negative `top_at`
             // or `sort` becomes 0. A stored `next_remind_at` of 9 is not trusted: with the
             // switches off it is cleared.
             i->create_at = i->update_at = 0;
             i->top_at = i->sort = -1;
             i->delete_at = 9;
             i->next_remind_at = 9;
             i->remote_item_id = u"r";
             i->remote_note_id = u"rn";
             i->content.clear();
             i->original_content = u"o";
           },
           [](I* i) {
             i->create_at = i->update_at = kImportNow;
             i->top_at = i->sort = 0;
             i->delete_at = 0;
             i->next_remind_at = 0;
             i->remote_item_id = i->remote_note_id = i->original_content = u"";
             i->content = MakeItemContentJson(u"");
           }},
      });
  // With a switch on the next reminder is worked out from the repaired fields.
  I item = ValidTodo();
  item.notify_desktop_popup = u"on";
  NormalizeImportedTodoItem(TestOwner(), kToday, &item);
  // Copied after the repair so that the calculation sees the repaired fields, among them the
  // `constant_at` that now has its time. The check above 0 is needed because two zeros would also
  // be equal.
  I expected = item;
  CalcUserTodoItemNextRemindAt(expected, &expected.next_remind_at);
  EXPECT_GT(item.next_remind_at, 0);
  EXPECT_EQ(item.next_remind_at, expected.next_remind_at);
  EXPECT_EQ(item.constant_at, u"2030-05-06 10:20:00");
}

// The desktop channel is on because the repair turns it on when no channel is, so an item with all
// of them off could not come through unchanged.
UserRemindItemRecord ValidRemind() {
  UserRemindItemRecord i;
  i.local_item_id = u"i1";
  i.local_note_id = u"n1";
  i.user_id = TestOwner().id;
  i.content = u"c";
  i.remind_sms = i.remind_mobile_popup = u"off";
  i.remind_desktop_popup = u"on";
  i.remind_pattern = u"loop";
  i.remind_year = 2030;
  i.remind_month = 1;
  i.remind_day = 2;
  i.remind_interval = 60;
  i.remind_days_of_week = 3;
  i.create_at = 3;
  i.update_at = 4;
  return i;
}

TEST_F(ImportRecordsTest, RemindAndTimeAxisItemRepairs) {
  using R = UserRemindItemRecord;
  // The repair recalculates `next_remind_at` even for a valid item, so every expectation needs
  // this step. It reads the other fields of the record and must come last, after they have their
  // repaired values.
  const auto recompute = [](R* i) { CalcUserRemindItemNextRemindAt(*i, &i->next_remind_at); };
  RunRepairCases<R>(
      ValidRemind(), [](R* i) { NormalizeImportedRemindItem(TestOwner(), kToday, i); },
      {
          {"valid stays", [](R*) {}, recompute},
          {"no channel: the desktop one", [](R* i) { i->remind_desktop_popup = u"x"; },
           [&](R* i) {
             i->remind_desktop_popup = u"on";
             recompute(i);
           }},
          {"loop interval below", [](R* i) { i->remind_interval = 10; },
           [&](R* i) {
             // The interval is held between 30 and 1439: 10 rises to 30, and 2000 in the next row
             // falls to 1439.
             i->remind_interval = 30;
             recompute(i);
           }},
          {"loop interval above",
           [](R* i) {
             i->remind_interval = 2000;
             i->remind_days_of_week = 128;
           },
           [&](R* i) {
             i->remind_interval = 1439;
             i->remind_days_of_week = 127;
             recompute(i);
           }},
          {"unknown pattern: once, date repaired",
           [](R* i) {
             // The pattern is repaired to "once", and 2010-02-30, which is no real date, becomes
             // today as a whole. The hour of 25 goes to 0 separately.
             i->remind_pattern = u"x";
             i->remind_year = 2010;
             i->remind_month = 2;
             i->remind_day = 30;
             i->remind_hour = 25;
           },
           [&](R* i) {
             i->remind_pattern = u"once";
             i->remind_year = 2026;
             i->remind_month = 3;
             i->remind_day = 4;
             i->remind_hour = 0;
             recompute(i);
           }},
          {"solar year day beyond the month",
           [](R* i) {
             // For a yearly reminder only the day is repaired: 04-31 becomes 04-01, where a "once"
             // reminder would move to today.
             i->remind_pattern = u"every_solar_year";
             i->remind_month = 4;
             i->remind_day = 31;
           },
           [&](R* i) {
             i->remind_day = 1;
             recompute(i);
           }},
      });
  using T = UserTimeAxisItemRecord;
  // The valid time axis item has all channels off, which is allowed here: unlike a remind item, it
  // does not get the desktop channel turned on.
  T base;
  base.local_item_id = u"i1";
  base.user_id = TestOwner().id;
  base.content = u"c";
  base.priority = u"ui";
  base.remind_sms = base.remind_desktop_popup = base.remind_mobile_popup = u"off";
  base.remind_year = 2030;
  base.remind_month = 5;
  base.remind_day = 1;
  base.remind_hour = 9;
  base.remind_minute = 30;
  base.create_at = 1;
  base.update_at = 2;
  // Both times are derived from the record, so every row ends with this call, after its own
  // changes.
  const auto times = [](T* i) {
    CalcUserTimeAxisItemRemindTimes(*i, &i->next_remind_at, &i->complete_at);
  };
  RunRepairCases<T>(base, [](T* i) { NormalizeImportedTimeAxisItem(TestOwner(), kToday, i); },
                    {
                        {"all off stays off", [](T*) {}, times},
                        {"odd switches off, priority and date repaired",
                         [](T* i) {
                           // A switch that is neither "on" nor "off" counts as off. The minute 60
                           // goes to 0 and the year 1990 is raised to 2000, while the month and
                           // day, valid in that year, stay.
                           i->remind_sms = u"yes";
                           i->priority = u"p";
                           i->remind_minute = 60;
                           i->remind_year = 1990;
                         },
                         [&](T* i) {
                           i->remind_sms = u"off";
                           i->priority = u"nuni";
                           i->remind_minute = 0;
                           i->remind_year = 2000;
                           times(i);
                         }},
                    });
}

}  // namespace
}  // namespace zettrapad::test
