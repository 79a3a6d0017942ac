#include "src/module/decision/user_team_copies.h"

#include <functional>

#include "kit/base/thread.h"
#include "kit/ui/core/language_table.h"
#include "src/module/client/team_client.h"
#include "src/module/decision/user_note_managers.h"
#include "src/module/decision/user_todo_note_manager.h"
#include "tests/src/module/client/team_test_support.h"
#include "tests/src/module/decision/personal_ops_fixture.h"
#include "tests/support/standin_fixture.h"

namespace zettrapad::test {
namespace {

// The managers against the stand-in: a real Service thread sends, the test's
// thread is the UI loop, and the account is "u1" of the stand-in in team_.
class UserTeamCopiesTest : public PersonalOpsTest {
 protected:
  void SetUp() override {
    PersonalOpsTest::SetUp();
    ui::LanguageTable::LoadFromText("STRID_REQUEST_UPLOAD_IMAGES_FAILED=upload\n");
    service_thread_.Start();
    std::string error;
    ASSERT_TRUE(standin_.Start(&error)) << error;
    testing::StandInTeam made;
    ASSERT_TRUE(testing::SignInAndMakeTeam(standin_, &made));
    kept_ = made.kept;
    team_ = made.team.team_id;
    standin_.server().ClearRequestLog();
  }
  void TearDown() override {
    service_thread_.Stop();
    standin_.Stop();
    Runtime::GetInstance().UpdateSession([this](RuntimeSession* s) { *s = kept_; });
    PersonalOpsTest::TearDown();
  }

  // The request goes out, its answer comes back and is handled.
  void Serve() {
    ASSERT_TRUE(testing::DrainThread(kServiceThreadNumber));
    RunUi();
  }
  int ApiRequests() {
    int count = 0;
    for (const auto& logged : standin_.server().RequestLog()) count += !logged.storage;
    return count;
  }

 public:
  template <class Bundle>
  Bundle TeamBundle(const std::u16string& team) {
    Bundle bundle;
    bundle.team_id = team;
    bundle.title = u"副本";
    bundle.theme = u"theme3";
    bundle.display = u"solo";
    bundle.visibility = u"on";
    bundle.custom_theme = u"off";
    bundle.custom_style = u"white";
    bundle.top_at = 7;
    bundle.create_at = bundle.fold_at = 100;
    if constexpr (requires { bundle.content; }) {
      bundle.content = u"{\"version\":\"101\",\"content\":[]}";
      bundle.local_at = 100;
    }
    if constexpr (requires { bundle.items; }) AddItems(&bundle);
    return bundle;
  }
  template <class Bundle>
  static void AddItems(Bundle* bundle) {
    for (const char16_t* text : {u"一", u"二"}) {
      auto& item = bundle->items.emplace_back();
      item.content = std::u16string(u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"") +
                     text + u"\"}]}";
      item.create_at = 100;
      if constexpr (requires { item.priority; }) item.priority = u"nuni";
      if constexpr (requires { item.remind_sms; }) {
        item.remind_sms = item.remind_desktop_popup = item.remind_mobile_popup = u"off";
      }
      if constexpr (requires { item.notify_sms; }) {
        item.notify_sms = item.notify_desktop_popup = item.notify_mobile_popup = u"off";
        item.done = item.closed = u"off";
      }
    }
  }

 protected:
  RuntimeSession kept_;
  testing::StandInFixture standin_;
  nbase::NumberedThread service_thread_{kServiceThreadNumber, "service"};
  std::u16string team_;
};

struct CopyCase {
  const char* kind;
  const char* team_notes;
  const char* team_items;
  std::function<void(UserTeamCopiesTest*, const NoteResultCallbackList&, const std::u16string&)>
      copy;
};

std::vector<CopyCase> CopyCases() {
  return {
      {"normal", "team_normal_notes", nullptr,
       [](UserTeamCopiesTest* t, auto& l, auto& team) {
         DecisionManagerForUserNormalNote::GetInstance().CopyNoteToTeam(
             l, t->TeamBundle<TeamNormalNoteBundle>(team));
       }},
      {"remind", "team_remind_notes", "team_remind_items",
       [](UserTeamCopiesTest* t, auto& l, auto& team) {
         DecisionManagerForUserRemindNote::GetInstance().CopyNoteToTeam(
             l, t->TeamBundle<TeamRemindNoteBundle>(team));
       }},
      {"time-axis", "team_timeaxis_notes", "team_timeaxis_items",
       [](UserTeamCopiesTest* t, auto& l, auto& team) {
         DecisionManagerForUserTimeAxisNote::GetInstance().CopyNoteToTeam(
             l, t->TeamBundle<TeamTimeAxisNoteBundle>(team));
       }},
      {"to-do", "team_todo_notes", "team_todo_items",
       [](UserTeamCopiesTest* t, auto& l, auto& team) {
         DecisionManagerForUserTodoNote::GetInstance().CopyNoteToTeam(
             l, t->TeamBundle<TeamTodoNoteBundle>(team));
       }},
  };
}

TEST_F(UserTeamCopiesTest, CopiesANoteOfEachKindIntoTheTeam) {
  for (const CopyCase& c : CopyCases()) {
    SCOPED_TRACE(c.kind);
    events_.clear();
    c.copy(this, {NoteRecorder("first"), NoteRecorder("second")}, team_);
    EXPECT_TRUE(events_.empty());
    Serve();
    const std::vector<std::string> notes =
        Raw(std::string("SELECT remote_note_id FROM ") + c.team_notes);
    ASSERT_EQ(notes.size(), 1u);
    const std::string id = "team:" + Text(team_) + "/" + notes[0];
    EXPECT_EQ(events_, (std::vector<std::string>{"first true 操作成功 " + id,
                                                 "second true 操作成功 " + id}));
    EXPECT_EQ(Raw(std::string("SELECT team_id, title, top_at FROM ") + c.team_notes),
              std::vector<std::string>{Text(team_) + "|副本|7"});
    if (c.team_items == nullptr) continue;
    EXPECT_EQ(Raw(std::string("SELECT count(*) FROM ") + c.team_items + " WHERE remote_note_id='" +
                  notes[0] + "' AND remote_item_id<>''"),
              std::vector<std::string>{"2"});
  }
  EXPECT_TRUE(LogRows().empty()) << "the service already has the copies";
}

TEST_F(UserTeamCopiesTest, MovesItemsIntoATeamNote) {
  DecisionManagerForUserRemindNote::GetInstance().CopyNoteToTeam(
      {NoteRecorder()}, TeamBundle<TeamRemindNoteBundle>(team_));
  Serve();
  const std::string note = Raw("SELECT remote_note_id FROM team_remind_notes").at(0);
  ASSERT_TRUE(Db().InsertUserRemindNote(UserRow(UserRemindNoteTable(), u"n")));
  StoreRemindItem(u"a", u"n");
  StoreRemindItem(u"b", u"n");
  Exec("UPDATE user_remind_items SET remote_item_id=''");

  UserRemindItemsMoveToTeamContent content;
  content.delete_at = 55;
  content.item_ids = {{u"a", u""}, {u"b", u""}};
  content.to_team_id = team_;
  content.to_note_id = nbase::Utf8ToWide(note);
  content.items.resize(2);
  for (TeamRemindItemBodyInfo& item : content.items) {
    item.content = u"{\"version\":\"101\",\"content\":[]}";
    item.remind_sms = item.remind_desktop_popup = item.remind_mobile_popup = u"off";
  }
  events_.clear();
  DecisionManagerForUserRemindNote::GetInstance().MoveItemsToTeam({Recorder()}, content);
  Serve();
  EXPECT_EQ(events_, std::vector<std::string>{"callback true 操作成功"});
  EXPECT_EQ(Raw("SELECT delete_at FROM user_remind_items"), (std::vector<std::string>{"55", "55"}));
  EXPECT_EQ(Raw("SELECT count(*) FROM team_remind_items WHERE remote_note_id='" + note + "'"),
            std::vector<std::string>{"4"});
  EXPECT_TRUE(LogRows().empty());
}

TEST_F(UserTeamCopiesTest, RefusalsWriteNothing) {
  // Logged out: nothing is asked.
  SetGuest(true);
  DecisionManagerForUserTodoNote::GetInstance().CopyNoteToTeam(
      {NoteRecorder("logged out")}, TeamBundle<TeamTodoNoteBundle>(team_));
  DecisionManagerForUserTodoNote::GetInstance().MoveItemsToTeam({Recorder("logged out move")}, {});
  RunUi();
  EXPECT_EQ(ApiRequests(), 0);
  SetGuest(false);

  // The service's refusal as it gave it.
  DecisionManagerForUserRemindNote::GetInstance().CopyNoteToTeam(
      {NoteRecorder("not a member")}, TeamBundle<TeamRemindNoteBundle>(u"elsewhere"));
  Serve();
  // An image that cannot be uploaded: nothing sent.
  standin_.server().ClearRequestLog();
  TeamTimeAxisNoteBundle with_image = TeamBundle<TeamTimeAxisNoteBundle>(team_);
  with_image.items[0].content = testing::ContentWithImages({u"nowhere.png"});
  DecisionManagerForUserTimeAxisNote::GetInstance().CopyNoteToTeam({NoteRecorder("image")},
                                                                   with_image);
  Serve();
  EXPECT_EQ(ApiRequests(), 0);
  // A team folder that is not here.
  TeamRemindNoteBundle in_folder = TeamBundle<TeamRemindNoteBundle>(team_);
  in_folder.has_folder = true;
  in_folder.folder.local_folder_id = u"gone";
  DecisionManagerForUserRemindNote::GetInstance().CopyNoteToTeam({NoteRecorder("folder")},
                                                                 in_folder);
  RunUi();
  EXPECT_EQ(events_, (std::vector<std::string>{
                         "logged out false 内部错误 empty", "logged out move false 内部错误",
                         "not a member false 没有权限 empty", "image false upload empty",
                         "folder false 文件夹已经不存在 empty"}));
  for (const char* table :
       {"team_normal_notes", "team_remind_notes", "team_timeaxis_notes", "team_todo_notes"}) {
    EXPECT_EQ(Raw(std::string("SELECT count(*) FROM ") + table), std::vector<std::string>{"0"});
  }
}

// Answers that are not what was asked for are not stored.
TEST_F(UserTeamCopiesTest, AnswersForSomethingElseAreNotStored) {
  const TeamRemindNoteBundle bundle = TeamBundle<TeamRemindNoteBundle>(team_);
  PostUserRemindNoteCopyToTeamResponse good;
  good.code = std::u16string(kCodeOperationSuccess);
  good.note.team_id = team_;
  good.note.note_id = u"tn";
  good.chunks.resize(2);
  for (auto& chunk : good.chunks) {
    chunk.team_id = team_;
    chunk.note_id = u"tn";
  }
  good.chunks[0].chunk_id = u"c1";
  good.chunks[1].chunk_id = u"c2";
  const std::vector<
      std::pair<const char*, std::function<void(PostUserRemindNoteCopyToTeamResponse*)>>>
      bad = {
          {"no note id", [](auto* r) { r->note.note_id.clear(); }},
          {"another team", [](auto* r) { r->note.team_id = u"other"; }},
          {"a chunk short", [](auto* r) { r->chunks.pop_back(); }},
      };
  for (const auto& [name, damage] : bad) {
    PostUserRemindNoteCopyToTeamResponse response = good;
    damage(&response);
    user_writes::ApplyCopyToTeam<UserRemindNoteKind>({NoteRecorder(name)}, bundle, response);
  }

  UserRemindItemsMoveToTeamContent content;
  content.to_team_id = team_;
  content.to_note_id = u"tn";
  content.items.resize(2);
  PostUserRemindChunksMoveToTeamResponse moved;
  moved.code = std::u16string(kCodeOperationSuccess);
  moved.chunks = good.chunks;
  moved.chunks[1].team_id = u"other";
  user_writes::ApplyMoveToTeam<UserRemindNoteKind>({Recorder("moved elsewhere")}, content, moved);
  moved.chunks.pop_back();
  user_writes::ApplyMoveToTeam<UserRemindNoteKind>({Recorder("moved short")}, content, moved);
  RunUi();
  EXPECT_EQ(events_,
            (std::vector<std::string>{
                "no note id false 保存数据失败 empty", "another team false 保存数据失败 empty",
                "a chunk short false 保存数据失败 empty", "moved elsewhere false 保存数据失败",
                "moved short false 保存数据失败"}));
  EXPECT_EQ(Raw("SELECT count(*) FROM team_remind_notes"), std::vector<std::string>{"0"});
  EXPECT_EQ(Raw("SELECT count(*) FROM team_remind_items"), std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace zettrapad::test
