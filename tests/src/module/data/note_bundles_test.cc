// The team normal-note bundle as the recycle bin keeps it, and the to-do item
// rows a restore fills from each kept form.
#include "src/module/data/note_data/note_bundles.h"

#include <gtest/gtest.h>

#include <string>

#include "src/module/db/records/user_todo_note_define.h"

namespace zettrapad::test {
namespace {

// Nearly every number is different, so two fields swapped in writing or reading show up in the
// comparison. The content is itself JSON, which tests the escaping of quotes.
TeamNormalNoteBundle SampleBundle() {
  TeamNormalNoteBundle b;
  b.remote_note_id = u"n1";
  b.content = u"{\"content\":[]}";
  b.local_at = 2;
  b.team_id = u"T1";
  b.title = u"标题";
  b.theme = u"yellow";
  b.custom_theme = u"off";
  b.custom_bg_color = 3;
  b.custom_style = u"s";
  b.display = u"solo";
  b.visibility = u"on";
  b.top_at = 4;
  b.create_at = 5;
  b.update_at = 6;
  b.fold_at = 7;
  b.delete_at = 8;
  b.pos_left = 9;
  b.pos_top = 10;
  b.pos_width = 11;
  b.pos_height = 12;
  b.edge_hide = u"none";
  b.fixed = u"off";
  b.single_show = u"on";
  b.local_sort = -13;
  b.vscroll_pos = 14;
  b.has_folder = true;
  b.folder.local_folder_id = u"F";
  b.folder.parent_local_folder_id = u"P";
  b.folder.folder_name = u"文件夹";
  b.folder.folder_icon = u"icon";
  b.folder.create_at = 15;
  b.folder.fold_at = 16;
  b.folder.expand_onoff = u"on";
  return b;
}

TEST(TeamNormalNoteBundleTest, KeysInFieldOrderAndBack) {
  const TeamNormalNoteBundle bundle = SampleBundle();
  // The whole string is compared, so the order of the keys is fixed too. The folder's local ids
  // are written under remote_folder_id and parent_remote_folder_id; renaming either side would
  // break the reading of kept snapshots.
  EXPECT_EQ(
      bundle.ToJson(),
      u"{\"remote_note_id\":\"n1\",\"content\":\"{\\\"content\\\":[]}\",\"local_at\":2,"
      u"\"team_id\":\"T1\",\"title\":\"标题\",\"theme\":\"yellow\",\"custom_theme\":\"off\","
      u"\"custom_bg_color\":3,\"custom_style\":\"s\",\"display\":\"solo\","
      u"\"visibility\":\"on\",\"top_at\":4,\"create_at\":5,\"update_at\":6,\"fold_at\":7,"
      u"\"delete_at\":8,\"pos_left\":9,\"pos_top\":10,\"pos_width\":11,\"pos_height\":12,"
      u"\"edge_hide\":\"none\",\"fixed\":\"off\",\"single_show\":\"on\",\"local_sort\":-13,"
      u"\"vscroll_pos\":14,\"has_folder\":true,\"folder\":{\"remote_folder_id\":\"F\","
      u"\"parent_remote_folder_id\":\"P\",\"folder_name\":\"文件夹\",\"folder_icon\":\"icon\","
      u"\"create_at\":15,\"fold_at\":16,\"expand_onoff\":\"on\"}}");
  // Reading back must restore each member, which the comparison of whole bundles covers, including
  // the negative sort value and the nested folder.
  TeamNormalNoteBundle read;
  EXPECT_TRUE(read.FromJson(bundle.ToJson()));
  EXPECT_EQ(read, bundle);

  // At the top level the folder is neither written nor read.
  TeamNormalNoteBundle top = bundle;
  // The folder member is still filled here; the flag alone decides that it is left out. The bundle
  // read back therefore has a default folder and does not equal the one written.
  top.has_folder = false;
  const std::u16string json = top.ToJson();
  EXPECT_EQ(json.find(u"\"folder\""), std::u16string::npos) << "no folder object";
  TeamNormalNoteBundle top_read;
  EXPECT_TRUE(top_read.FromJson(json));
  EXPECT_FALSE(top_read.has_folder);
  EXPECT_EQ(top_read.folder, NoteExtraInfo{});

  // A snapshot cut short is reported, with what it held filled.
  std::u16string problem;
  TeamNormalNoteBundle cut;
  // The flag promises a folder object that does not follow, so the read fails although the text is
  // valid JSON. The members found are filled all the same, so a caller must go by the result and
  // not by whether the bundle has data.
  EXPECT_FALSE(cut.FromJson(u"{\"remote_note_id\":\"n1\",\"has_folder\":true}", &problem));
  EXPECT_EQ(cut.remote_note_id, u"n1");
  EXPECT_FALSE(problem.empty());
  // The problem text is optional; leaving it out does not change the result.
  EXPECT_FALSE(cut.FromJson(u"not json"));
}

// Every carried member of |out| differs from the defaults; the caller's own
// members are preset and must stay.
template <class Kept>
void ExpectCarried(const Kept& kept, void (*fill)(const Kept&, UserTodoItemRow*)) {
  UserTodoItemRow row;
  // These four belong to the caller. Their values differ from those KeptItem() sets, 101 against
  // 31 for create_at, so a fill that copied one of them would be caught below.
  row.local_item_id = u"caller";
  row.create_at = 101;
  row.update_at = 102;
  row.next_remind_at = 103;
  fill(kept, &row);
  EXPECT_EQ(row.content, u"text");
  EXPECT_EQ(row.priority, u"high");
  // The casts compare the shared base parts as wholes, so a member added to one of them is covered
  // once its comparison includes it and KeptItem() sets it.
  EXPECT_EQ(static_cast<const TodoItemDoneData&>(row), static_cast<const TodoItemDoneData&>(kept));
  EXPECT_EQ(static_cast<const TodoItemCreaterData&>(row),
            static_cast<const TodoItemCreaterData&>(kept));
  EXPECT_EQ(static_cast<const TodoItemNotifyData&>(row),
            static_cast<const TodoItemNotifyData&>(kept));
  EXPECT_EQ(row.top_at, 21);
  EXPECT_EQ(row.sort, 22);
  EXPECT_EQ(row.local_item_id, u"caller");
  EXPECT_EQ(row.create_at, 101);
  EXPECT_EQ(row.update_at, 102);
  EXPECT_EQ(row.next_remind_at, 103);
}

// One filler serves the row and both record types, since they share these member names. A member
// the fills should carry needs a value here that differs from its default, or a forgotten copy
// would go unnoticed.
template <class Kept>
Kept KeptItem() {
  Kept k;
  k.content = u"text";
  k.priority = u"high";
  k.done = u"on";
  k.closed = u"off";
  k.done_at = 1;
  k.doer_id = u"d";
  k.doer_username = u"du";
  k.doer_nickname = u"dn";
  k.creater_id = u"c";
  k.creater_username = u"cu";
  k.creater_nickname = u"cn";
  k.notify_sms = u"on";
  k.notify_desktop_popup = u"on";
  k.notify_mobile_popup = u"off";
  k.notify_year = 2026;
  k.notify_month = 12;
  k.notify_day = 17;
  k.notify_hour = 9;
  k.notify_minute = 30;
  k.notify_predefined_aheads = u"5";
  k.notify_custom_aheads = u"7";
  k.constant_pattern = u"week";
  k.constant_days_of_week = 3;
  k.constant_days_of_month = 4;
  k.constant_months_of_year = 5;
  k.constant_days_of_year = u"1,2";
  k.constant_dates = u"d";
  k.constant_year_from = 2020;
  k.constant_month_from = 1;
  k.constant_day_from = 2;
  k.constant_year_to = 2030;
  k.constant_month_to = 3;
  k.constant_day_to = 4;
  k.constant_over_pattern = u"times";
  k.constant_times = 6;
  k.constant_at = u"2026-12-17 09:30";
  k.top_at = 21;
  k.sort = 22;
  // These three times are set so that there is something to copy by mistake; ExpectCarried()
  // requires that they do not reach the row.
  k.create_at = 31;
  k.update_at = 32;
  k.next_remind_at = 33;
  return k;
}

TEST(TodoItemRowFillTest, EveryKeptFormCarriesTheItemAndNotItsIds) {
  // Source and target have the same type here, so a plain assignment would compile, but it would
  // overwrite the caller's id and times.
  const UserTodoItemRow row = KeptItem<UserTodoItemRow>();
  ExpectCarried(row, &FillTodoItemRowFromTodoItemRow);

  TeamTodoItemRecord team = KeptItem<TeamTodoItemRecord>();
  // Members of a team item that a personal row does not take over. They are filled so that the
  // snapshot looks complete when both team fills run on it.
  team.remote_item_id = u"ri";
  team.remote_note_id = u"rn";
  team.team_id = u"T1";
  team.notify_user_ids = u"u1";
  team.over_user_ids = u"u2";
  team.assignment_extra_data = u"{}";
  team.delete_at = 34;
  {
    SCOPED_TRACE("an item of a team note's snapshot");
    ExpectCarried(team, &FillTodoItemRowFromTeamNoteSnapshotItem<TeamTodoItemRecord>);
  }
  {
    SCOPED_TRACE("a team item kept on its own");
    ExpectCarried(team, &FillTodoItemRowFromTeamItemSnapshot<TeamTodoItemRecord>);
  }

  // A personal item has an id of its own under the same name as the row's, so this is the form
  // where copying it would be easiest: "li" must not replace "caller".
  UserTodoItemRecord user = KeptItem<UserTodoItemRecord>();
  user.local_item_id = u"li";
  user.local_note_id = u"ln";
  user.user_id = u"me";
  SCOPED_TRACE("a personal item kept on its own");
  ExpectCarried(user, &FillTodoItemRowFromUserItemSnapshot<UserTodoItemRecord>);
}

}  // namespace
}  // namespace zettrapad::test
