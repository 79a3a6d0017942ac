// The team item windows over the real team managers and the stand-in service:
// what the windows make reaches the service, and a refusal's message shows in
// the window with the input kept and nothing changed there or here.
#include <string>
#include <vector>

#include "src/gui/remind_item_create/remind_item_create_form.h"
#include "src/gui/remind_item_modify/remind_item_modify_form.h"
#include "src/gui/timeaxis_item_create/timeaxis_item_create_form.h"
#include "src/module/decision/decision_manager_for_team_remind_note.h"
#include "src/module/decision/decision_manager_for_team_timeaxis_note.h"
#include "tests/src/gui/item_editors/item_window_fixture.h"
#include "tests/src/gui/team_standin_fixture.h"

namespace zettrapad::test {
namespace {

class TeamItemServiceTest : public TeamOnStandInTest<ItemWindowTest> {
 protected:
  NoteIdInfoType MadeNote(const char16_t* kind) {
    NoteIdInfoType made;
    auto done = [&made](bool ok, const std::u16string&, const NoteIdInfoType& note) {
      if (ok) made = note;
    };
    if (std::u16string(kind) == u"remind_note") {
      DecisionManagerForTeamRemindNote::GetInstance().CreateNote({done}, team_, u"", false);
    } else {
      DecisionManagerForTeamTimeAxisNote::GetInstance().CreateNote({done}, team_, u"", false);
    }
    Serve();
    EXPECT_FALSE(made.remote_note_id.empty()) << Text(kind);
    made.note_type = kind;
    return made;
  }
};

// Each kind: a refusal shows the service's words and keeps the text, then the
// same window's confirm makes the item there and here.
TEST_F(TeamItemServiceTest, ItemsMadeInTheWindowsReachTheService) {
  const struct {
    const char16_t* kind;
    const char* path;
    const char* table;
  } cases[] = {
      {u"remind_note", "/api/v1/team/remind_chunk/create", "team_remind_items"},
      {u"timeline_note", "/api/v1/team/timeline_chunk/create", "team_timeaxis_items"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const NoteIdInfoType note = MadeNote(c.kind);
    ui::Window* form = nullptr;
    if (note.note_type == u"remind_note") {
      RemindItemFormArgs args;
      ASSERT_TRUE(LoadRemindItemCreateArgs(note, &args));
      ASSERT_EQ(args.team_members.size(), 2u);
      RemindItemCreateForm* remind = ShowRemindItemCreateFormOnMonitor(nullptr);
      remind->SetData(note, args);
      Choose(remind, u"combo_remind_pattern", 2);  // every day
      remind->OnRemindCrewsSelected(true, {});
      form = remind;
    } else {
      TimeAxisItemFormArgs args;
      ASSERT_TRUE(LoadTimeAxisItemCreateArgs(note, &args));
      TimeAxisItemCreateForm* axis = ShowTimeAxisItemCreateFormOnMonitor(nullptr);
      axis->SetData(note, args);
      form = axis;
    }
    const std::string window_id = Text(dynamic_cast<nim_comp::WindowEx*>(form)->GetWindowId());
    Type(form, u"release 1.2");

    RefuseNext(c.path, u"团队已解散");
    Confirm(form);
    Serve();
    EXPECT_EQ(Tip(form), u"团队已解散");
    EXPECT_NE(Content(form)->GetText().find(u"release 1.2"), std::u16string::npos);
    EXPECT_TRUE(ServiceItems(note.remote_note_id).empty());
    EXPECT_EQ(Raw(std::string("SELECT COUNT(*) FROM ") + c.table), std::vector<std::string>{"0"});

    Confirm(form);
    Serve();
    EXPECT_TRUE(WindowsWithId(nbase::Utf8ToWide(window_id)).empty()) << "closed on success";
    const std::vector<std::string> there = ServiceItems(note.remote_note_id);
    ASSERT_EQ(there.size(), 1u);
    EXPECT_EQ(there[0].rfind(Text(c.kind) + " ", 0), 0u) << there[0];
    EXPECT_TRUE(Holds(there, "release 1.2")) << there[0];
    // The row here carries the id the service gave.
    const std::vector<std::string> here =
        Raw(std::string("SELECT remote_item_id, team_id FROM ") + c.table +
            " WHERE remote_note_id='" + Text(note.remote_note_id) + "'");
    ASSERT_EQ(here.size(), 1u);
    EXPECT_TRUE(Holds(there, here[0].substr(0, here[0].find('|')))) << here[0];
    EXPECT_EQ(here[0].substr(here[0].find('|') + 1), Text(team_));
  }
}

TEST_F(TeamItemServiceTest, ARefusedChangeShowsItsMessageAndChangesNothing) {
  const NoteIdInfoType note = MadeNote(u"remind_note");
  RemindItemFormArgs args;
  ASSERT_TRUE(LoadRemindItemCreateArgs(note, &args));
  RemindItemCreateForm* create = ShowRemindItemCreateFormOnMonitor(nullptr);
  create->SetData(note, args);
  Choose(create, u"combo_remind_pattern", 2);
  create->OnRemindCrewsSelected(true, {});
  Type(create, u"first words");
  Confirm(create);
  Serve();
  const std::vector<std::string> ids =
      Raw("SELECT remote_item_id FROM team_remind_items WHERE remote_note_id='" +
          Text(note.remote_note_id) + "'");
  ASSERT_EQ(ids.size(), 1u);

  const ItemIdInfoType id{true, u"", team_, nbase::Utf8ToWide(ids[0])};
  ASSERT_TRUE(LoadRemindItemFormArgs(id, &args));
  EXPECT_TRUE(args.values.remind_user_ids == u"all") << Text(args.values.remind_user_ids);
  RemindItemModifyForm* form = ShowRemindItemModifyFormOnMonitor(nullptr);
  form->SetItemData(id, args, nullptr);
  Type(form, u"second words");
  RefuseNext("/api/v1/team/remind_chunk/modify", u"没有修改权限");
  Confirm(form);
  Serve();
  EXPECT_EQ(Tip(form), u"没有修改权限");
  EXPECT_NE(Content(form)->GetText().find(u"second words"), std::u16string::npos);
  EXPECT_FALSE(WindowsWithId(u"zettrapad_remind_item_modify_window_id").empty());
  EXPECT_TRUE(Holds(ServiceItems(note.remote_note_id), "first words"));
  EXPECT_FALSE(Holds(ServiceItems(note.remote_note_id), "second words"));
  EXPECT_FALSE(Holds(Raw("SELECT body FROM team_remind_items"), "second words"));

  Confirm(form);
  Serve();
  EXPECT_TRUE(WindowsWithId(u"zettrapad_remind_item_modify_window_id").empty());
  EXPECT_TRUE(Holds(ServiceItems(note.remote_note_id), "second words"));
  EXPECT_TRUE(Holds(Raw("SELECT body FROM team_remind_items"), "second words"));
}

}  // namespace
}  // namespace zettrapad::test
