// The share manager: its wire tables both ways, the state text, the copied
// text, the access passwords, and the calls against the stand-in with two
// accounts (only the sharer lists and cancels a share), the reload of the
// share-management window, and the faults of the service.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "src/tool/media/display_text_utils.h"
#include "tests/src/module/decision/team_folder_fixture.h"

namespace zettrapad::test {
namespace {

using Share = DecisionManagerForShareNote::NoteShareInfoType;

constexpr char kShareNetwork[] = "未检测到网络，便签分享需在联网状态下才能操作，请确保网络正常";

std::string Describe(const ShareTerms& t) {
  return Text(t.share_type) + "|" + Text(t.access_pwd) + "|" + Text(t.validity_type) + "|" +
         Text(t.validity_duration);
}

TEST(ShareWireTest, OptionsAndNoteKindsBothWays) {
  using M = DecisionManagerForShareNote;
  struct To {
    bool privacy;
    const char16_t* pwd;
    const char16_t* validity;
    const char* wire;
  };
  for (const To& c :
       {To{true, u"ab23", u"1天", "private|ab23|default_duration|1d"},
        To{false, u"typed", u"7天", "public||default_duration|7d"},
        To{true, u"x", u"30天", "private|x|default_duration|30d"},
        To{true, u"x", u"永久有效", "private|x|permanent|"},
        To{false, u"", u"2天", "public||permanent|"}, To{false, u"", u"", "public||permanent|"}}) {
    EXPECT_EQ(Describe(M::ToWireShareOptions(c.privacy, c.pwd, c.validity)), c.wire)
        << Text(c.validity);
  }
  struct From {
    ShareTerms terms;
    const char* options;  // validity|privacy|pwd
  };
  const std::vector<From> from = {
      {{u"private", u"p", u"default_duration", u"1d"}, "1天|on|p"},
      {{u"public", u"", u"default_duration", u"7d"}, "7天|off|"},
      {{u"", u"", u"default_duration", u"30d"}, "30天|off|"},
      {{u"PRIVATE", u"q", u"default_duration", u"2d"}, "1天|off|q"},
      {{u"private", u"", u"default_duration", u""}, "1天|on|"},
      {{u"public", u"", u"permanent", u""}, "永久有效|off|"},
      {{u"public", u"", u"weird", u"30d"}, "永久有效|off|"},
  };
  for (const From& c : from) {
    const M::ShareOptions o = M::FromWireShareOptions(c.terms);
    EXPECT_EQ(Text(o.validity) + "|" + Text(o.privacy) + "|" + Text(o.access_pwd), c.options)
        << Describe(c.terms);
  }
  struct Kind {
    const char16_t* key;
    const char* wire;
    const char* back;
  };
  for (const Kind& c : {Kind{u"normal_note", "common_note", "normal_note"},
                        Kind{u"todo_note", "todo_note", "todo_note"},
                        Kind{u"remind_note", "remind_note", "remind_note"},
                        Kind{u"timeline_note", "timeline_note", "timeline_note"},
                        Kind{u"common_note", "common_note", "normal_note"},
                        Kind{u"", "common_note", "normal_note"}}) {
    EXPECT_EQ(Text(M::ToWireNoteType(c.key)), c.wire) << Text(c.key);
    EXPECT_EQ(Text(M::FromWireNoteType(c.key)), c.back) << Text(c.key);
  }
}

TEST(ShareWireTest, StateTextByValidityExpiryAndDeletedNote) {
  using State = DecisionManagerForShareNote::ShareState;
  struct Case {
    const char16_t* validity;
    bool expired;
    bool deleted;
    int64_t days;
    const char* expected;
    State state;
  };
  for (const Case& c : {Case{u"7天", true, true, 3, "false 便签已删除", State::kNoteDeleted},
                        Case{u"永久有效", false, true, 0, "false 便签已删除", State::kNoteDeleted},
                        Case{u"永久有效", true, false, 0, "true 永久有效", State::kForever},
                        Case{u"7天", false, false, 3, "true 3天后失效", State::kDaysLeft},
                        Case{u"7天", true, false, 3, "true 已失效", State::kExpired},
                        Case{u"1天", false, false, 0, "true 0天后失效", State::kDaysLeft},
                        Case{u"30天", false, false, 29, "true 29天后失效", State::kDaysLeft},
                        Case{u"2天", false, false, 1, "true 内部错误", State::kUnknownValidity},
                        Case{u"", true, false, 1, "true 内部错误", State::kUnknownValidity}}) {
    Share share;
    share.validity = c.validity;
    share.is_expired = c.expired;
    share.is_note_deleted = c.deleted;
    share.remaining_days = c.days;
    const auto [present, text] = DecisionManagerForShareNote::GetShareStateText(share);
    EXPECT_EQ(std::string(present ? "true " : "false ") + Text(text), c.expected)
        << Text(c.validity);
    EXPECT_EQ(DecisionManagerForShareNote::GetShareState(share), c.state) << c.expected;
  }
}

TEST(ShareWireTest, AccessPasswordsComeFromTheUnambiguousSymbolsAlone) {
  std::set<char16_t> seen;
  for (int i = 0; i < 10'000; ++i) {
    const std::u16string password = DecisionManagerForShareNote::GenerateAccessPassword();
    ASSERT_EQ(password.size(), 4u);
    for (char16_t c : password) {
      ASSERT_TRUE((c >= u'2' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
          << Text(password);
      ASSERT_EQ(std::u16string(u"lIoO").find(c), std::u16string::npos) << Text(password);
      seen.insert(c);
    }
  }
  EXPECT_EQ(seen.size(), 56u);
}

class FakeClipboard : public ClipboardTextSink {
 public:
  bool Clear() override {
    text.clear();
    return clears;
  }
  bool SetText(const std::u16string& value) override {
    if (!takes) return false;
    text = value;
    return true;
  }
  bool clears = true;
  bool takes = true;
  std::u16string text;
};

TEST_F(TeamFolderTest, CopiedTextOfPrivateAndPublicSharesAndAClipboardThatRefuses) {
  FakeClipboard clipboard;
  SetClipboardTextSink(&clipboard);
  Shares().CopyShareText({Rec("private")}, u"https://s/1", true, u"ab23");
  EXPECT_TRUE(Take().empty()) << "never inside the call";
  EXPECT_EQ(Text(clipboard.text), "分享链接：https://s/1\n访问密码：ab23");
  Share share;
  share.share_link = u"https://s/2";
  share.privacy = u"off";
  share.access_pwd = u"kept";
  Shares().CopyShareText({Rec("public")}, share);
  EXPECT_EQ(Text(clipboard.text), "https://s/2");
  share.privacy = u"on";
  Shares().CopyShareText({Rec("overload private")}, share);
  EXPECT_EQ(Text(clipboard.text), "分享链接：https://s/2\n访问密码：kept");
  Shares().CopyShareText({Rec("empty link")}, u"", false, u"");
  clipboard.takes = false;
  Shares().CopyShareText({Rec("refused")}, u"https://s/3", false, u"");
  clipboard.takes = true;
  clipboard.clears = false;
  Shares().CopyShareText({Rec("not cleared")}, u"https://s/4", false, u"");
  SetClipboardTextSink(nullptr);
  Shares().CopyShareText({Rec("no clipboard")}, u"https://s/5", false, u"");
  Settle();
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"private true 复制成功", "public true 复制成功",
                                      "overload private true 复制成功", "empty link false 复制失败",
                                      "refused false 复制失败", "not cleared false 复制失败",
                                      "no clipboard false 复制失败"}));
}

class ShareCallsTest : public TeamFolderTest {
 protected:
  DecisionManagerForShareNote::ShareNoteCallback ShareRec(const std::string& name) {
    return [this, name](bool ok, const std::u16string& message, const std::u16string& id,
                        const std::u16string& link) {
      seen_.push_back(name + (ok ? " true " : " false ") + Text(message) + " [" +
                      (id.empty() ? "" : "id") + "|" + (link.empty() ? "" : "link") + "]");
      if (ok) share_ids_.push_back(id);
    };
  }
  DecisionManagerForShareNote::SharesListCallback ListRec(const std::string& name) {
    return [this, name](bool ok, const std::u16string& message, const std::vector<Share>& shares,
                        int count) {
      seen_.push_back(name + (ok ? " true " : " false ") + Text(message) + " " +
                      std::to_string(shares.size()) + "/" + std::to_string(count));
      listed_ = shares;
    };
  }
  DecisionManagerForShareNote::ShareCallback GetRec(const std::string& name) {
    return [this, name](bool ok, const std::u16string& message, const Share& share) {
      seen_.push_back(name + (ok ? " true " : " false ") + Text(message) +
                      (share == Share{} ? " empty" : ""));
      got_ = share;
    };
  }
  int Refreshes() const {
    return static_cast<int>(std::count(events_.begin(), events_.end(), "refresh shares"));
  }
  static std::string Fields(const Share& s) {
    return Text(s.note_type) + "|" + Text(s.team_id.empty() ? u"" : u"team") + "|" +
           Text(s.note_id) + "|" + Text(s.note_title) + "|" + Text(s.validity) + "|" +
           Text(s.privacy) + "|" + Text(s.access_pwd) + "|" + std::to_string(s.remaining_days) +
           (s.is_expired ? "|expired" : "") + (s.is_note_deleted ? "|deleted" : "");
  }

  std::vector<std::u16string> share_ids_;
  std::vector<Share> listed_;
  Share got_;
};

TEST_F(ShareCallsTest, AManagerSharesATeamNoteAndOnlyTheSharerListsAndCancelsIt) {
  const std::u16string team = MadeTeam(0);
  Joined(1);
  // A share names a live note of the team's (whose manager the sharer is) or
  // of the sharer's own.
  {
    auto lock = server().state().Lock();
    server().state().Exec("UPDATE crews SET team_role='team_manager' WHERE user_id=?",
                          {Text(kIds[1])});
    for (const auto& [note, team_id] :
         {std::pair{"note-1", Text(team)}, {"p-1", std::string()}, {"p-2", std::string()}}) {
      server().state().Exec(
          "INSERT INTO notes(note_id, note_type, user_id, team_id, folder_id, header, create_at, "
          "update_at, delete_at) VALUES(?, 'common_note', ?, ?, '', '{}', 1, 1, 0)",
          {std::string(note), Text(kIds[1]), team_id});
    }
  }
  Shares().ShareNote({ShareRec("team")}, team, u"todo_note", u"note-1", u"标题", u"7天", true,
                     u"ab23");
  Settle();
  EXPECT_NE(LastBody().find("\"team_id\":\"" + Text(team) + "\""), std::string::npos);
  EXPECT_NE(LastBody().find("\"note_type\":\"todo_note\""), std::string::npos);
  Shares().ShareNote({ShareRec("personal")}, u"", u"other_kind", u"p-1", u"私", u"永久有效", false,
                     u"typed");
  Settle();
  EXPECT_EQ(LastBody().find("team_id"), std::string::npos);
  EXPECT_NE(LastBody().find("\"access_pwd\":\"\""), std::string::npos);
  EXPECT_NE(LastBody().find("\"note_type\":\"common_note\""), std::string::npos);
  EXPECT_EQ(Take(), (std::vector<std::string>{"team true 操作成功 [id|link]",
                                              "personal true 操作成功 [id|link]"}));
  ASSERT_EQ(share_ids_.size(), 2u);
  EXPECT_EQ(Refreshes(), 2);

  Shares().GetSharesList({ListRec("page")}, 0, 20);
  Settle();
  EXPECT_EQ(server().RequestLog().back().query.find("page")->second, "1");
  EXPECT_EQ(server().RequestLog().back().query.find("limite")->second, "20");
  EXPECT_EQ(Take(), std::vector<std::string>{"page true 操作成功 2/2"});
  ASSERT_EQ(listed_.size(), 2u);
  EXPECT_EQ(Fields(listed_[0]), "todo_note|team|note-1|标题|7天|on|ab23|7");
  EXPECT_EQ(Fields(listed_[1]), "normal_note||p-1|私|永久有效|off||0");
  EXPECT_FALSE(listed_[0].share_link.empty());

  Shares().ModifyShare({Rec("modify")}, share_ids_[0], u"30天", false, u"ignored");
  Shares().ModifyShare({Rec("modify unknown")}, u"no-such-share", u"1天", false, u"");
  Shares().GetShare({GetRec("get")}, share_ids_[0]);
  Settle();
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"modify true 操作成功", "modify unknown false 分享不存在",
                                      "get true 操作成功"}));
  EXPECT_EQ(Fields(got_), "todo_note|team|note-1|标题|30天|off||0");
  EXPECT_EQ(Refreshes(), 3);

  // The team's creator neither sees nor cancels the manager's share.
  SignIn(0);
  Shares().GetSharesList({ListRec("creator")}, 0, 20);
  Shares().DeleteShares({Rec("creator delete")}, {share_ids_[0]});
  Shares().GetShare({GetRec("creator get")}, share_ids_[0]);
  Settle();
  EXPECT_EQ(Take(), (std::vector<std::string>{"creator true 操作成功 0/0",
                                              "creator delete false 分享不存在",
                                              "creator get false 分享不存在 empty"}));
  EXPECT_EQ(Refreshes(), 3);

  SignIn(1);
  Shares().DeleteShares({Rec("delete"), Rec("second")}, share_ids_);
  Settle();
  EXPECT_NE(LastBody().find("{\"shares\":[{\"share_id\":\"" + Text(share_ids_[0]) +
                            "\"},{\"share_id\":\"" + Text(share_ids_[1]) + "\"}]}"),
            std::string::npos);
  Shares().DeleteShares({Rec("none")}, {});
  Settle();
  EXPECT_NE(LastBody().find("\"shares\":[]"), std::string::npos);
  Shares().GetSharesList({ListRec("after")}, 0, 20);
  Settle();
  EXPECT_EQ(Take(), (std::vector<std::string>{"delete true 操作成功", "second true 操作成功",
                                              "none true 操作成功", "after true 操作成功 0/0"}));
  EXPECT_EQ(Refreshes(), 5);

  // Sharing is not refused while logged out: the service answers.
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->guest = true; });
  const size_t sent = Sent();
  Shares().ShareNote({ShareRec("logged out")}, u"", u"normal_note", u"p-2", u"t", u"1天", false,
                     u"");
  Settle();
  EXPECT_EQ(Sent(), sent + 1);
  EXPECT_EQ(Take(), std::vector<std::string>{"logged out true 操作成功 [id|link]"});
}

TEST_F(ShareCallsTest, AListCountPastThirtyTwoBitsIsHeldAtItsBound) {
  MadeTeam(0);
  server().AddFault(Answer("/api/v1/shares/list",
                           "{\"page\":1,\"limit\":20,\"count\":12345678901,\"state\":\"normal\","
                           "\"shares\":[]}"));
  Shares().GetSharesList({ListRec("big")}, 0, 20);
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"big true 操作成功 0/2147483647"});
}

TEST_F(ShareCallsTest, ServiceDownErrorAndTimeOutOnEveryCall) {
  MadeTeam(0);
  const auto run_all = [this] {
    Shares().ShareNote({ShareRec("share")}, u"", u"normal_note", u"n", u"t", u"1天", false, u"");
    Shares().ModifyShare({Rec("modify")}, u"s", u"1天", false, u"");
    Shares().DeleteShares({Rec("delete")}, {u"s"});
    Shares().GetShare({GetRec("get")}, u"s");
    Shares().GetSharesList({ListRec("list")}, 0, 20);
    Settle();
    const std::vector<std::string> seen = Take();
    ASSERT_EQ(seen.size(), 5u);
    const std::string n = std::string(" false ") + kShareNetwork;
    EXPECT_EQ(seen[0], "share" + n + " [|]");
    EXPECT_EQ(seen[1], "modify" + n);
    EXPECT_EQ(seen[2], "delete" + n);
    // The reads pass on what the transport left, not the sharing text.
    EXPECT_EQ(seen[3].rfind("get false ", 0), 0u) << seen[3];
    EXPECT_EQ(seen[3].find(kShareNetwork), std::string::npos);
    EXPECT_EQ(seen[3].substr(seen[3].size() - 6), " empty");
    EXPECT_EQ(seen[4].rfind("list false ", 0), 0u) << seen[4];
    EXPECT_EQ(seen[4].find(kShareNetwork), std::string::npos);
    EXPECT_EQ(seen[4].substr(seen[4].size() - 4), " 0/0");
    EXPECT_EQ(Refreshes(), 0);
  };
  UnderServiceFaults(run_all);
}

}  // namespace
}  // namespace zettrapad::test
