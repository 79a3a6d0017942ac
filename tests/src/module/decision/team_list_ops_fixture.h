// The fixture of the team time-axis and to-do managers' tests: the personal
// fixture's database, a real Service thread, and the account "u1" of an
// in-process stand-in as the Runtime's session, member of team_. The real
// managers, personal and team, answer the data layer's ports.
#pragma once

#include <string>
#include <vector>

#include "kit/base/thread.h"
#include "kit/ui/core/language_table.h"
#include "src/module/client/team_client.h"
#include "src/module/decision/decision_manager_for_team_timeaxis_note.h"
#include "src/module/decision/decision_manager_for_team_todo_note.h"
#include "src/module/decision/personal_managers.h"
#include "src/module/decision/user_note_managers.h"
#include "src/module/decision/user_todo_note_manager.h"
#include "src/utils/json_accessors.h"
#include "tests/src/module/client/team_test_support.h"
#include "tests/src/module/decision/personal_ops_fixture.h"
#include "tests/support/standin_fixture.h"

namespace zettrapad::test {

inline constexpr char kNetwork[] = "未检测到网络，团队数据需在联网状态下才能操作，请确保网络正常";

class TeamListOpsTest : public PersonalOpsTest {
 protected:
  void SetUp() override {
    PersonalOpsTest::SetUp();
    ui::LanguageTable::LoadFromText("STRID_REQUEST_UPLOAD_IMAGES_FAILED=upload\n");
    RegisterPersonalManagers();
    RegisterDecisionManagerPort(&DecisionManagerForTeamTimeAxisNote::GetInstance());
    RegisterDecisionManagerPort(&DecisionManagerForTeamTodoNote::GetInstance());
    service_thread_.Start();
    std::string error;
    ASSERT_TRUE(standin_.Start(&error)) << error;
    testing::StandInTeam made;
    ASSERT_TRUE(testing::SignInAndMakeTeam(standin_, &made));
    kept_ = made.kept;
    session_ = made.session;
    team_ = made.team.team_id;
    StoreTeam(team_);
    standin_.server().ClearRequestLog();
  }
  void TearDown() override {
    service_thread_.Stop();
    standin_.Stop();
    Runtime::GetInstance().UpdateSession([this](RuntimeSession* s) { *s = kept_; });
    PersonalOpsTest::TearDown();
  }

  static DecisionManagerForTeamTimeAxisNote& TimeAxis() {
    return DecisionManagerForTeamTimeAxisNote::GetInstance();
  }
  static DecisionManagerForTeamTodoNote& Todo() {
    return DecisionManagerForTeamTodoNote::GetInstance();
  }

  // The requests go out, their answers come back and are handled, to the end
  // of every chain.
  void Serve() {
    for (int round = 0; round < 8; ++round) {
      ASSERT_TRUE(testing::DrainThread(kServiceThreadNumber));
      RunUi();
    }
  }
  // The paths of the API requests since the log was cleared, in order.
  std::vector<std::string> Sent() {
    std::vector<std::string> paths;
    for (const auto& logged : standin_.server().RequestLog()) {
      if (!logged.storage) paths.push_back(logged.path);
    }
    return paths;
  }
  std::string LastBody() {
    const auto log = standin_.server().RequestLog();
    for (auto it = log.rbegin(); it != log.rend(); ++it) {
      if (!it->storage) return it->body;
    }
    return {};
  }
  // The member names of the last API request's body, in order.
  std::vector<std::string> LastBodyKeys() {
    JsonDocument document;
    std::vector<std::string> keys;
    if (!ParseJsonUtf8(LastBody(), document)) return {"not json: " + LastBody()};
    for (const auto& member : document.GetObject()) {
      keys.push_back(Text(std::u16string(member.name.GetString(), member.name.GetStringLength())));
    }
    return keys;
  }
  // The service answers |path| once with |code| and |msg| and does nothing.
  void RefuseNext(const std::string& path, std::u16string msg = u"不行",
                  std::u16string code = u"OperationFailed") {
    standin::Fault fault;
    fault.kind = standin::Fault::Kind::kEnvelope;
    fault.path = path;
    fault.code = std::move(code);
    fault.msg = std::move(msg);
    standin_.server().AddFault(fault);
  }
  void FailNext(const std::string& path, int status = 500) {
    standin::Fault fault;
    fault.kind = standin::Fault::Kind::kStatus;
    fault.path = path;
    fault.status = status;
    standin_.server().AddFault(fault);
  }

  static std::u16string Content(const char16_t* text) {
    return std::u16string(u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"") + text +
           u"\"}]}";
  }

  template <class Bundle>
  Bundle NoteBundle(const char16_t* title) {
    Bundle bundle;
    bundle.team_id = team_;
    bundle.title = title;
    bundle.theme = u"theme1";
    bundle.display = u"solo";
    bundle.visibility = u"on";
    bundle.custom_theme = u"off";
    bundle.custom_style = u"white";
    bundle.create_at = bundle.fold_at = 100;
    return bundle;
  }
  // |bundle| made in team_ by the personal manager's copy; the note's remote id.
  template <class Manager, class Bundle>
  std::u16string CopiedIn(Manager& manager, const Bundle& bundle) {
    std::u16string id;
    manager.CopyNoteToTeam({[&id](bool ok, const std::u16string&, const NoteIdInfoType& note) {
                             if (ok) id = note.remote_note_id;
                           }},
                           bundle);
    Serve();
    standin_.server().ClearRequestLog();
    return id;
  }
  // A time-axis note with the items |texts| made on the service through the
  // personal copy into team_ (stored here too); its remote id.
  std::u16string TimeAxisNoteWith(std::vector<const char16_t*> texts) {
    auto bundle = NoteBundle<TeamTimeAxisNoteBundle>(u"时间轴");
    for (const char16_t* text : texts) {
      auto& item = bundle.items.emplace_back();
      item.content = Content(text);
      item.create_at = 100;
      item.priority = u"nuni";
      item.remind_sms = item.remind_desktop_popup = item.remind_mobile_popup = u"off";
      item.remind_year = 2030;
      item.remind_month = item.remind_day = 1;
    }
    return CopiedIn(DecisionManagerForUserTimeAxisNote::GetInstance(), bundle);
  }
  // A to-do note of team_ made on the service with an item per |sorts|
  // element (that sort, pinned at the paired |tops| value); its remote id.
  std::u16string TodoNoteWith(std::vector<int64_t> sorts, std::vector<int64_t> tops = {}) {
    auto bundle = NoteBundle<TeamTodoNoteBundle>(u"待办");
    for (size_t n = 0; n < sorts.size(); ++n) {
      TeamTodoItemRecord& item = bundle.items.emplace_back();
      item.content = Content(u"事");
      item.create_at = 100 + static_cast<int64_t>(n);
      item.priority = u"nuni";
      item.notify_sms = item.notify_desktop_popup = item.notify_mobile_popup = u"off";
      item.done = item.closed = u"off";
      item.sort = sorts[n];
      item.top_at = n < tops.size() ? tops[n] : 0;
    }
    return CopiedIn(DecisionManagerForUserTodoNote::GetInstance(), bundle);
  }
  static std::vector<std::string> ItemIds(const std::string& table, const std::u16string& note) {
    return Raw("SELECT remote_item_id FROM " + table + " WHERE remote_note_id='" + Text(note) +
               "' AND delete_at=0 ORDER BY create_at, remote_item_id");
  }

  RuntimeSession kept_;
  testing::StandInFixture standin_;
  nbase::NumberedThread service_thread_{kServiceThreadNumber, "service"};
  std::u16string session_;
  std::u16string team_;
};

}  // namespace zettrapad::test
