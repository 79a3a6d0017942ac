// The looks, labels and availability of notes and virtual to-do lists.
#include <gtest/gtest.h>

#include "src/module/data/note_data/note_data.h"
#include "src/runtime/shared_settings.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {
namespace {

// Fixture with one team, T1, one personal folder, F, and one note on each side: n sits in F with a
// title and theme7, r belongs to T1 and is given no folder. The expected labels and looks below
// are built from exactly these values.
class NoteLabelsTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    StoreTeam(u"T1");
    StoreUserFolder(u"F");
    UserNormalNoteRecord note = UserRow(UserNormalNoteTable(), u"n");
    note.local_folder_id = u"F";
    note.title = u"标题";
    note.theme = u"theme7";
    ASSERT_TRUE(Db().InsertUserNormalNote(note));
    TeamRemindNoteRecord team = TeamRow(TeamRemindNoteTable(), u"T1", u"r");
    team.title = u"团队便签";
    ASSERT_TRUE(Db().InsertTeamRemindNote(team));
  }
  // An empty team gives a list of the user, anything else a list of that team. Neither the key nor
  // the team is checked here, so a test can ask for a team with no row, such as "gone".
  static VirtualNoteIdInfoType List(const std::u16string& key, const std::u16string& team = u"") {
    VirtualNoteIdInfoType list;
    if (team.empty()) {
      MakeUserVirtualNoteIdInfo(u"todo_note", key, &list);
    } else {
      MakeTeamVirtualNoteIdInfo(u"todo_note", key, team, &list);
    }
    return list;
  }
};

// A label joins owner, folder and title with hyphens. r was given no folder, so its middle part is
// the default folder's name, 默认T1; a list has no folder part.
TEST_F(NoteLabelsTest, Labels) {
  std::u16string label;
  ASSERT_TRUE(GetNoteLabel(UserId(u"normal_note", u"n"), &label));
  EXPECT_EQ(label, u"个人-文件夹F-标题");
  ASSERT_TRUE(GetNoteLabel(TeamId(u"remind_note", u"T1", u"r"), &label));
  EXPECT_EQ(label, u"团队T1-默认T1-团队便签");
  ASSERT_TRUE(GetVirtualListLabel(List(u"today", u"T1"), &label));
  EXPECT_EQ(label, u"团队T1-今日");
  ASSERT_TRUE(GetVirtualListLabel(List(u"todo_box"), &label));
  EXPECT_EQ(label, u"个人-收集箱") << "the list's name without its owner";
  // One sentinel serves the three refusals below: each must return false and leave the output as
  // it was.
  label = u"kept";
  EXPECT_FALSE(GetVirtualListLabel(List(u"today", u"gone"), &label));
  EXPECT_FALSE(GetVirtualListLabel(List(u"remind_me"), &label));
  EXPECT_FALSE(GetNoteLabel(UserId(u"normal_note", u"gone"), &label));
  EXPECT_EQ(label, u"kept");
}

TEST_F(NoteLabelsTest, LooksOfNotesListsAndNoReference) {
  NoteAppearanceInfo look;
  NoteRefInfoType none;
  SetNoteRefNone(&none);
  ASSERT_TRUE(GetNoteRefWindowInfo(none, &look));
  EXPECT_EQ(look, (NoteAppearanceInfo{u"off", 4278190080, u"white", u"theme2"}));
  ASSERT_TRUE(GetNoteAppearance(UserId(u"normal_note", u"n"), &look));
  EXPECT_EQ(look.theme, u"theme7");
  // The two columns get different themes, so the result shows which one was read: yestoday takes
  // the expired theme, assign_me the assigned one.
  Exec("UPDATE teams SET expired_todo_theme='theme11', assigned_todo_theme='theme12'");
  ASSERT_TRUE(GetVirtualNoteAppearance(List(u"yestoday", u"T1"), &look));
  EXPECT_EQ(look.theme, u"theme11");
  ASSERT_TRUE(GetVirtualNoteAppearance(List(u"assign_me", u"T1"), &look));
  EXPECT_EQ(look.theme, u"theme12");
  EXPECT_FALSE(GetVirtualNoteAppearance(List(u"assign_me"), &look))
      << "the user's own lists have no assigned-to-me look";
}

TEST_F(NoteLabelsTest, Availability) {
  EXPECT_TRUE(IsNoteAvailable(UserId(u"normal_note", u"n")));
  EXPECT_TRUE(IsNoteAvailable(TeamId(u"remind_note", u"T1", u"r")));
  Exec("UPDATE user_folders SET delete_at=1");
  EXPECT_FALSE(IsNoteAvailable(UserId(u"normal_note", u"n")))
      << "its folder is gone though the note's row is there";
  CollectionIdInfoType collection;
  // Folder F is already marked deleted here. Normalizing reports that with false, yet the
  // collection afterwards has is_personal_node set.
  FolderIdToCollectionId(FolderIdInfoType{false, u"F", {}, {}}, &collection);
  EXPECT_FALSE(NormalizeCollectionId(&collection));
  EXPECT_TRUE(collection.is_personal_node);
  EXPECT_TRUE(IsVirtualNoteAvailable(List(u"today")));
  EXPECT_FALSE(IsVirtualNoteAvailable(List(u"today", u"gone")));
  // The rows of T1 and r are as they were when r was available above, so the refusal comes from
  // the guest state alone.
  SetGuest(true);
  EXPECT_FALSE(IsNoteAvailable(TeamId(u"remind_note", u"T1", u"r"))) << "no teams while logged out";
}

TEST_F(NoteLabelsTest, WindowStatesCarryTheSharedTransparency) {
  CacheTransparencySetting(u"on", 40);
  NoteIdInfoExType ex;
  ex.note = UserId(u"normal_note", u"n");
  NoteWindowState state;
  ASSERT_TRUE(GetNoteIdInfoExWindowState(ex, &state));
  EXPECT_EQ(state.theme, u"theme7");
  EXPECT_EQ(state.transparent, u"on");
  EXPECT_EQ(state.transparence, 40);
  ASSERT_TRUE(GetNoteRefWindowState(NoteRefInfoType{true, {}}, &state));
  EXPECT_EQ(state.custom_theme, u"off");
  // The state still holds on and 40 from the previous read, so off and 60 show that both values
  // are taken from the cache at each call.
  CacheTransparencySetting(u"off", 60);
  ASSERT_TRUE(GetNoteRefWindowState(NoteRefInfoType{true, {}}, &state));
  EXPECT_EQ(state.transparent, u"off");
  EXPECT_EQ(state.transparence, 60);
  ex.note = UserId(u"normal_note", u"missing");
  EXPECT_FALSE(GetNoteIdInfoExWindowState(ex, &state));
  // Drops the cached off and 60, so that they do not carry over into a later test.
  ResetTransparencyCacheForTesting();
}

// With custom_theme on, the custom colour and style decide and the theme is ignored; with it off,
// the reverse holds. The custom_theme switch itself and both transparency values count in either
// state.
TEST_F(NoteLabelsTest, WindowStatesCompareTheColoursInUse) {
  NoteWindowState base;
  // The cast assigns only the appearance part of the state; the transparency fields are set
  // separately below.
  static_cast<NoteAppearanceInfo&>(base) = {u"off", 1, u"white", u"theme1"};
  base.transparent = u"on";
  base.transparence = 40;
  NoteWindowState custom = base;
  custom.custom_theme = u"on";
  // A starting state, one change to a copy of it, and whether the two still count as the same.
  struct Case {
    const char* name;
    NoteWindowState a;
    std::function<void(NoteWindowState*)> change;
    bool same;
  };
  const Case cases[] = {
      {"identical", base, nullptr, true},
      {"theme, no custom colours", base, [](NoteWindowState* s) { s->theme = u"theme2"; }, false},
      {"colour, no custom colours", base, [](NoteWindowState* s) { s->custom_bg_color = 2; }, true},
      {"theme, custom colours", custom, [](NoteWindowState* s) { s->theme = u"theme2"; }, true},
      {"colour, custom colours", custom, [](NoteWindowState* s) { s->custom_bg_color = 2; }, false},
      {"style, custom colours", custom, [](NoteWindowState* s) { s->custom_style = u"x"; }, false},
      {"one custom", base, [](NoteWindowState* s) { s->custom_theme = u"on"; }, false},
      {"transparency switch", base, [](NoteWindowState* s) { s->transparent = u"off"; }, false},
      {"transparency percent", base, [](NoteWindowState* s) { s->transparence = 50; }, false},
  };
  for (const Case& c : cases) {
    NoteWindowState b = c.a;
    // The identical row has no change, and calling an empty std::function would throw.
    if (c.change) c.change(&b);
    EXPECT_EQ(IsSameNoteWindowState(c.a, b), c.same) << c.name;
    // The answer must not depend on the order of the arguments, which matters most where only one
    // side has custom colours.
    EXPECT_EQ(IsSameNoteWindowState(b, c.a), c.same) << c.name;
  }
}

}  // namespace
}  // namespace zettrapad::test
