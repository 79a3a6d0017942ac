// The team item windows over the real team managers and the stand-in service:
// what the windows make reaches the service, and a refusal's message shows in
// the window with the input kept and nothing changed there or here.
#include <string>
#include <vector>

#include "kit/base/thread.h"
#include "kit/ui/core/language_table.h"
#include "src/gui/remind_item_create/remind_item_create_form.h"
#include "src/gui/remind_item_modify/remind_item_modify_form.h"
#include "src/gui/timeaxis_item_create/timeaxis_item_create_form.h"
#include "src/module/client/team_client.h"
#include "src/module/decision/decision_manager_for_team_remind_note.h"
#include "src/module/decision/decision_manager_for_team_timeaxis_note.h"
#include "src/module/decision/personal_managers.h"
#include "src/module/decision/team_managers.h"
#include "tests/src/gui/item_editors/item_window_fixture.h"
#include "tests/src/module/client/account_test_support.h"
#include "tests/support/standin_fixture.h"

namespace zettrapad::test {
namespace {

class TeamItemServiceTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    RegisterPersonalManagers();
    RegisterTeamManagers();
    service_thread_.Start();
    std::string error;
    ASSERT_TRUE(standin_.Start(&error)) << error;
    ASSERT_TRUE(standin_.server().SeedUser("u1", "13900000001", "pw", "u1"));
    const std::u16string session = nbase::Utf8ToWide(standin_.server().SeedSession("u1"));
    kept_ = *Runtime::GetInstance().GetSession();
    Runtime::GetInstance().UpdateSession([&](RuntimeSession* s) {
      s->session_id = session;
      s->account_image_folder = image_folder_.string() + "/";
    });
    PostTeamCreateRequest create;
    create.session_id = session;
    create.team_name = u"团队";
    create.default_team_role = u"team_member";
    team_ =
        testing::Call(ApiClientForTeam::GetInstance(), &ApiClientForTeam::PostTeamCreate, create)
            .team.team_id;
    ASSERT_FALSE(team_.empty());
    StoreTeam(team_);
    Exec("UPDATE teams SET my_team_role='team_creater'");
    CrewRecord me;
    me.crew_id = u"c1";
    me.team_id = team_;
    me.team_role = u"team_creater";
    me.user_id = u"u1";
    me.nickname = u"我";
    ASSERT_TRUE(Db().InsertCrew({me}));
  }
  void TearDown() override {
    service_thread_.Stop();
    standin_.Stop();
    Runtime::GetInstance().UpdateSession([this](RuntimeSession* s) { *s = kept_; });
    ItemWindowTest::TearDown();
  }

  // The requests go out and their answers are handled, to the end of the chains.
  void Serve() {
    for (int round = 0; round < 8; ++round) {
      ASSERT_TRUE(testing::DrainThread(kServiceThreadNumber));
      RunUi();
    }
  }
  void RefuseNext(const std::string& path, const std::u16string& msg) {
    standin::Fault fault;
    fault.kind = standin::Fault::Kind::kEnvelope;
    fault.path = path;
    fault.code = u"OperationFailed";
    fault.msg = msg;
    standin_.server().AddFault(fault);
  }
  // The live items of |note| as the service keeps them: "kind wire" each.
  std::vector<std::string> ServiceItems(const std::u16string& note) {
    std::vector<standin::SqlRow> rows;
    auto lock = standin_.server().state().Lock();
    standin_.server().state().Select(
        "SELECT kind, wire FROM items WHERE note_id=? AND delete_at=0 ORDER BY seq", {Text(note)},
        &rows);
    std::vector<std::string> out;
    for (const standin::SqlRow& row : rows) out.push_back(row[0] + " " + row[1]);
    return out;
  }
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
  static bool Holds(const std::vector<std::string>& items, const std::string& text) {
    for (const std::string& item : items) {
      if (item.find(text) != std::string::npos) return true;
    }
    return false;
  }

  testing::StandInFixture standin_;
  nbase::NumberedThread service_thread_{kServiceThreadNumber, "service"};
  RuntimeSession kept_;
  std::u16string team_;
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
      ASSERT_EQ(args.team_members.size(), 1u);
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
    const std::vector<std::string> here = Raw(std::string("SELECT remote_item_id, team_id FROM ") +
                                              c.table + " WHERE remote_note_id='" +
                                              Text(note.remote_note_id) + "'");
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
