// The rows a team and its members become from the service's records.
#include "src/module/client/team_record_conversions.h"

#include <gtest/gtest.h>

namespace zettrapad {
namespace {

APITeamInfo::VirtualNoteSettingInfo Look(const std::u16string& name, int64_t colour) {
  return {name + u"-theme", name + u"-custom", colour, name + u"-style"};
}

TEST(TeamRecordConversionsTest, EveryFieldLandsInItsColumnAndOnlyTheFoldDependsOnTheCaller) {
  APITeamInfo info;
  info.team_id = u"t";
  info.team_code = u"code";
  info.team_name = u"name";
  info.create_at = 11;
  info.crew_num = 3;
  info.default_team_role = u"team_member";
  info.my_team_role = u"team_manager";
  info.default_folder_setting = {u"folder", u"icon"};
  info.default_todo_setting = Look(u"default", 1);
  info.today_todo_setting = Look(u"today", -2);
  info.done_todo_setting = Look(u"done", 3);
  info.expired_todo_setting = Look(u"expired", 4);
  info.coming_todo_setting = Look(u"coming", 5);
  info.assigned_todo_setting = Look(u"assigned", 6);
  TeamRecord off;
  off.expand_onoff = u"stale";
  MakeTeamRecordFromApiTeamInfo(info, false, off);
  EXPECT_EQ(off.team_id, u"t");
  EXPECT_EQ(off.team_code, u"code");
  EXPECT_EQ(off.team_name, u"name");
  EXPECT_EQ(off.create_at, 11);
  EXPECT_EQ(off.crew_num, 3);
  EXPECT_EQ(off.default_team_role, u"team_member");
  EXPECT_EQ(off.my_team_role, u"team_manager");
  EXPECT_EQ(off.default_folder_name, u"folder");
  EXPECT_EQ(off.default_folder_icon, u"icon");
  struct Columns {
    const char16_t* name;
    int64_t colour;
    std::u16string theme, custom, style;
    int64_t bg;
  };
  for (const Columns& c : {
           Columns{u"default", 1, off.default_todo_theme, off.default_todo_custom_theme,
                   off.default_todo_custom_style, off.default_todo_custom_bg_color},
           Columns{u"today", -2, off.today_todo_theme, off.today_todo_custom_theme,
                   off.today_todo_custom_style, off.today_todo_custom_bg_color},
           Columns{u"done", 3, off.done_todo_theme, off.done_todo_custom_theme,
                   off.done_todo_custom_style, off.done_todo_custom_bg_color},
           Columns{u"expired", 4, off.expired_todo_theme, off.expired_todo_custom_theme,
                   off.expired_todo_custom_style, off.expired_todo_custom_bg_color},
           Columns{u"coming", 5, off.coming_todo_theme, off.coming_todo_custom_theme,
                   off.coming_todo_custom_style, off.coming_todo_custom_bg_color},
           Columns{u"assigned", 6, off.assigned_todo_theme, off.assigned_todo_custom_theme,
                   off.assigned_todo_custom_style, off.assigned_todo_custom_bg_color},
       }) {
    SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
    EXPECT_EQ(c.theme, std::u16string(c.name) + u"-theme");
    EXPECT_EQ(c.custom, std::u16string(c.name) + u"-custom");
    EXPECT_EQ(c.style, std::u16string(c.name) + u"-style");
    EXPECT_EQ(c.bg, c.colour);
  }
  EXPECT_EQ(off.expand_onoff, u"off");
  TeamRecord on;
  MakeTeamRecordFromApiTeamInfo(info, true, on);
  EXPECT_EQ(on.expand_onoff, u"on");
  on.expand_onoff = u"off";
  EXPECT_EQ(on, off);

  // Empty settings stay empty: nothing is defaulted.
  TeamRecord blank;
  MakeTeamRecordFromApiTeamInfo(APITeamInfo{}, true, blank);
  TeamRecord expected;
  expected.expand_onoff = u"on";
  EXPECT_EQ(blank, expected);
}

TEST(TeamRecordConversionsTest, CrewsAreMatchedByNameAndAnEmptyListReplacesTheOld) {
  // The wire record's order: team, role, crew; the row's: crew, team, role.
  const APICrewInfo info{u"team", u"team_creater", u"crew", 9,        u"user",
                         u"name", u"raw",          u"nick", u"avatar"};
  APICrewInfo second = info;
  second.crew_id = u"second";
  std::vector<CrewRecord> crews(5);
  MakeCrewRecordsFromApiCrewInfos({info, second}, crews);
  ASSERT_EQ(crews.size(), 2u);
  EXPECT_EQ(crews[0], (CrewRecord{u"crew", u"team", u"team_creater", 9, u"user", u"name", u"raw",
                                  u"nick", u"avatar"}));
  EXPECT_EQ(crews[1].crew_id, u"second");
  MakeCrewRecordsFromApiCrewInfos({}, crews);
  EXPECT_TRUE(crews.empty());
}

}  // namespace
}  // namespace zettrapad
