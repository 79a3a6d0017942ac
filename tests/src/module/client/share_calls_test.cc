// The share calls: request bodies and queries, answer readers, and personal and
// team shares against the stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/client/account_clients.h"
#include "src/module/client/team_client.h"
#include "tests/src/module/client/account_test_support.h"
#include "tests/src/module/client/client_test_support.h"

namespace zettrapad {
namespace {

using testing::Call;

// Checks the share records on their own, then the share calls end to end. The record tests compare
// built bodies and queries as exact text, and feed the readers whole and damaged answers made from
// one sample share by Share() and List(). The flow test is one long scenario between two users:
// its ids vector gathers the new shares in order, and later steps pick them by index to list,
// expire, renew and delete them. Notes and the passage of time are written straight into the
// server's database under its state lock, so those steps must stay where they are.
TEST(ShareRecordsTest, RequestBodiesAndQueries) {
  PostUserShareNoteRequest personal;
  personal.note_id = u"n";
  personal.note_title = u"标题";
  personal.note_type = u"common_note";
  personal.share_type = u"private";
  personal.access_pwd = u"pw";
  personal.validity_type = u"default_duration";
  personal.validity_duration = u"7d";
  PostTeamShareNoteRequest team;
  // The cast selects the base part of the team request, so this one assignment fills all the
  // fields it shares with a personal share; team_id is outside that part and is set separately.
  static_cast<PostUserShareNoteRequest&>(team) = personal;
  team.team_id = u"t";
  PostShareModifyRequest modify;
  modify.share_id = u"s";
  modify.share_type = u"public";
  modify.validity_type = u"permanent";
  PostSharesDeleteRequest delete_three;
  delete_three.shares = {u"a", u"b", u"c"};
  GetShareRequest one;
  // An ampersand, an equals sign and a space would split or end the query value if sent raw; the
  // expected text has them as %26, %3D and %20, not a plus for the space.
  one.share_id = u"a&b=c d";
  GetSharesListRequest page;
  page.page = 2;
  page.limit = 20;

  // The whole text is compared, so key order counts, and so do fields that were never set:
  // "modify" must still send access_pwd and validity_duration as empty strings.
  const struct {
    const char* name;
    std::u16string text;
    std::u16string expected;
  } cases[] = {
      {"personal share", personal.BuildJsonBody(),
       uR"({"note_id":"n","note_title":"标题","note_type":"common_note","share_type":"private",)"
       uR"("access_pwd":"pw","validity_type":"default_duration","validity_duration":"7d"})"},
      {"team share, team first", team.BuildJsonBody(),
       uR"({"team_id":"t","note_id":"n","note_title":"标题","note_type":"common_note",)"
       uR"("share_type":"private","access_pwd":"pw","validity_type":"default_duration",)"
       uR"("validity_duration":"7d"})"},
      {"modify", modify.BuildJsonBody(),
       uR"({"share_id":"s","share_type":"public","access_pwd":"","validity_type":"permanent",)"
       uR"("validity_duration":""})"},
      {"delete three in order", delete_three.BuildJsonBody(),
       uR"({"shares":[{"share_id":"a"},{"share_id":"b"},{"share_id":"c"}]})"},
      {"delete none", PostSharesDeleteRequest().BuildJsonBody(), uR"({"shares":[]})"},
      {"one share, id encoded", one.BuildQueryString(), u"?share_id=a%26b%3Dc%20d"},
      {"list: page, then limit as limite", page.BuildQueryString(), u"?page=2&limite=20"},
      {"list default starts at page 1", GetSharesListRequest().BuildQueryString(),
       u"?page=1&limite=0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both sides are turned into UTF-8 so that a mismatch prints as readable text.
    EXPECT_EQ(nbase::WideToUtf8(c.text), nbase::WideToUtf8(c.expected));
    // No body or query may mention a session. This is a plain substring search, so sample values
    // above must not contain that word either.
    EXPECT_TRUE(c.text.find(u"session") == std::u16string::npos);
  }
}

// A share object with one key replaced (or removed with an empty value); the
// list's entries carry "remaining_days".
std::u16string Share(bool listed, const std::u16string& key = {},
                     const std::u16string& value = {}) {
  // Values are raw JSON text, which is why strings carry their own escaped quotes. A replacement
  // can therefore change the type and not just the value: "\"false\"" turns the is_expired boolean
  // into a string.
  testing::JsonMembers members = {
      {u"share_id", u"\"s\""},
      {u"share_type", u"\"public\""},
      {u"share_link", u"\"l\""},
      {u"access_pwd", u"\"\""},
      {u"validity_type", u"\"default_duration\""},
      {u"validity_duration", u"\"1d\""},
  };
  // Pushed here, between the two groups, so that a listed entry has remaining_days right after
  // validity_duration.
  if (listed) members.push_back({u"remaining_days", u"1"});
  for (auto member : testing::JsonMembers{
           {u"create_at", u"10"},
           {u"expire_at", u"86410"},
           {u"is_expired", u"false"},
           {u"team_id", u"\"\""},
           {u"note_id", u"\"n\""},
           {u"note_title", u"\"t\""},
           {u"note_type", u"\"todo_note\""},
           {u"is_note_deleted", u"true"},
       }) {
    members.push_back(member);
  }
  return testing::ObjectWith(members, key, value);
}

using testing::Success;

// The envelope says limit 2 and count 3 whatever entries are passed in. List(u"") is thus a page
// without shares that still reports a count of 3, and the reader has to accept it.
std::u16string List(const std::u16string& shares) {
  return Success(uR"({"page":1,"limit":2,"count":3,"state":"normal","shares":[)" + shares + u"]}");
}

TEST(ShareRecordsTest, ShareAnswers) {
  PostShareNoteResponse read;
  ASSERT_TRUE(read.FromJson(Success(u"{\"share\":" + Share(false) + u"}")));
  EXPECT_EQ(read.share_id, u"s");
  // The sample's create_at of 10 plus the 86400 seconds of its "1d" duration.
  EXPECT_EQ(read.expire_at, 86410);
  EXPECT_FALSE(read.is_expired);
  // The sample sets this flag to true so that a value really read differs from a flag left at
  // false.
  EXPECT_TRUE(read.is_note_deleted);
  EXPECT_EQ(read.note_type, u"todo_note");

  // A successful answer must hold a complete share with the right JSON types, so one missing key
  // or a number in place of a boolean fails the read. A refusal reads without any data.
  const struct {
    const char* name;
    std::u16string body;
    bool reads;
  } cases[] = {
      {"is_expired as \"false\"",
       Success(u"{\"share\":" + Share(false, u"is_expired", u"\"false\"") + u"}"), false},
      {"is_note_deleted as 0",
       Success(u"{\"share\":" + Share(false, u"is_note_deleted", u"0") + u"}"), false},
      {"create_at 1.5", Success(u"{\"share\":" + Share(false, u"create_at", u"1.5") + u"}"), false},
      {"no note_type", Success(u"{\"share\":" + Share(false, u"note_type", u"") + u"}"), false},
      {"no share_link", Success(u"{\"share\":" + Share(false, u"share_link", u"") + u"}"), false},
      {"share a string", Success(uR"({"share":"s"})"), false},
      {"no share", Success(u"{}"), false},
      {"no data", uR"({"code":"OperationSuccess","msg":""})", false},
      {"refused without data", uR"({"code":"OperationFailed","msg":"m"})", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PostShareNoteResponse response;
    EXPECT_EQ(response.FromJson(c.body), c.reads);
    // The checks below are written for the refusal, the one row that reads. A new row with reads
    // set to true would have to carry the same code and no share.
    if (!c.reads) continue;
    EXPECT_EQ(response.code, kCodeOperationFailed);
    EXPECT_TRUE(response.share_id.empty());
  }
}

TEST(ShareRecordsTest, ListAnswers) {
  GetSharesListResponse two;
  // The second entry differs in its share_id alone, which shows that entries are read separately
  // and kept in order.
  ASSERT_TRUE(two.FromJson(List(Share(true) + u"," + Share(true, u"share_id", u"\"s2\""))));
  EXPECT_EQ(two.limit, 2);
  EXPECT_EQ(two.count, 3);
  EXPECT_EQ(two.state, u"normal");
  ASSERT_EQ(two.shares.size(), 2u);
  EXPECT_EQ(two.shares[0].remaining_days, 1);
  EXPECT_EQ(two.shares[1].share_id, u"s2");

  GetSharesListResponse empty;
  EXPECT_TRUE(empty.FromJson(List(u"")));
  EXPECT_TRUE(empty.shares.empty());

  // The first row uses a share that is complete for a single answer but not for a list, where
  // remaining_days is required as well.
  const struct {
    const char* name;
    std::u16string body;
  } bad[] = {
      {"entry without remaining_days", List(Share(false))},
      {"is_expired as \"false\"", List(Share(true, u"is_expired", u"\"false\""))},
      {"element a string", List(u"\"s\"")},
      {"element a number", List(u"1")},
      {"no state", Success(uR"({"page":1,"limit":2,"count":3,"shares":[]})")},
      {"shares an object", Success(uR"({"page":1,"limit":2,"count":3,"state":"","shares":{}})")},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.name);
    GetSharesListResponse response;
    EXPECT_FALSE(response.FromJson(c.body));
  }

  // The complete entries before a damaged one stay.
  GetSharesListResponse partial;
  // The second entry lacks expire_at, so the read returns false although one share is already
  // stored. Callers have to go by the return value, since a filled list does not prove a complete
  // answer.
  EXPECT_FALSE(partial.FromJson(List(Share(true) + u"," + Share(true, u"expire_at", u""))));
  EXPECT_EQ(partial.shares.size(), 1u);
}

class ShareFlowTest : public testing::SeededUsersTest {
 protected:
  void SetUp() override {
    SeededUsersTest::SetUp();
    // User 0 owns everything in this scenario, and user 1 is the outsider whose calls are refused
    // or come back empty.
    SeedUsers(2);
  }
  ApiClientForUser& user() { return ApiClientForUser::GetInstance(); }
  ApiClientForTeam& team() { return ApiClientForTeam::GetInstance(); }
  // A live note on the service for a share to name: |user|'s own, or |team|'s.
  void SeedNote(const std::u16string& note_id, const std::string& user,
                const std::u16string& team = {}) {
    // Held until the function returns, so it covers the insert.
    auto lock = server().state().Lock();
    // A failed ASSERT leaves only this helper. The test is marked as failed, but its body carries
    // on after the call. An empty |team| stores an empty team_id, which makes the note a personal
    // one.
    ASSERT_TRUE(server().state().Exec(
        "INSERT INTO notes(note_id, note_type, user_id, team_id, folder_id, header, create_at, "
        "update_at, delete_at) VALUES(?, 'common_note', ?, ?, '', '{}', 1, 1, 0)",
        {nbase::WideToUtf8(note_id), user, nbase::WideToUtf8(team)}));
  }
};

PostUserShareNoteRequest Personal(const std::u16string& note_id, const std::u16string& duration) {
  PostUserShareNoteRequest share;
  share.note_id = note_id;
  share.note_title = u"标题 " + note_id;
  share.note_type = u"common_note";
  share.share_type = u"public";
  // An empty duration selects a permanent share; anything else is sent as default_duration with
  // the text unchanged.
  share.validity_type = duration.empty() ? u"permanent" : u"default_duration";
  share.validity_duration = duration;
  return share;
}

TEST_F(ShareFlowTest, PersonalAndTeamSharesListedModifiedDeleted) {
  // Expiry by duration.
  const struct {
    std::u16string duration;
    int64_t days;
  } durations[] = {{u"1d", 1}, {u"7d", 7}, {u"30d", 30}, {u"", 0}};
  std::vector<std::u16string> ids;
  for (const auto& d : durations) {
    SCOPED_TRACE(nbase::WideToUtf8(d.duration));
    // Gives n0, n1, n2 and n3, because ids grows by one each round. Only one digit is added, so
    // the scheme serves at most ten rows.
    const std::u16string note_id = u"n" + std::u16string(1, u'0' + ids.size());
    SeedNote(note_id, "u1");
    const PostUserShareNoteResponse made =
        Call(user(), &ApiClientForUser::PostUserShareNote, As(0, Personal(note_id, d.duration)));
    // Stops the test on failure, because later steps find the shares by their position in ids and
    // a gap would shift them.
    ASSERT_EQ(made.code, kCodeOperationSuccess) << nbase::WideToUtf8(made.msg);
    // For "7d" this is create_at + 604800. A permanent share has an expire_at of 0 and no date at
    // all.
    EXPECT_EQ(made.expire_at, d.days ? made.create_at + d.days * 86400 : 0);
    EXPECT_FALSE(made.is_expired);
    EXPECT_TRUE(made.team_id.empty());
    ids.push_back(made.share_id);
  }
  PostUserShareNoteRequest bad_duration = Personal(u"x", u"2d");
  EXPECT_EQ(Call(user(), &ApiClientForUser::PostUserShareNote, As(0, bad_duration)).code,
            kCodeOperationFailed);

  // A team share needs membership.
  PostTeamCreateRequest create;
  create.team_name = u"团队";
  create.default_team_role = u"team_member";
  const PostTeamCreateResponse created =
      Call(team(), &ApiClientForTeam::PostTeamCreate, As(0, create));
  ASSERT_EQ(created.code, kCodeOperationSuccess);
  PostTeamShareNoteRequest team_share;
  static_cast<PostUserShareNoteRequest&>(team_share) = Personal(u"tn", u"7d");
  team_share.share_type = u"private";
  team_share.access_pwd = u"1234";
  team_share.team_id = created.team.team_id;
  // The same request goes out three times with one condition changed between tries: first the team
  // has no such note, then the note exists but user 1, who is not in the team, asks, and last the
  // creator asks and succeeds.
  EXPECT_EQ(Call(team(), &ApiClientForTeam::PostTeamShareNote, As(0, team_share)).code,
            kCodeOperationFailed);  // the team holds no such note yet
  SeedNote(u"tn", "u1", created.team.team_id);
  EXPECT_EQ(Call(team(), &ApiClientForTeam::PostTeamShareNote, As(1, team_share)).code,
            kCodeOperationFailed);
  const PostTeamShareNoteResponse shared =
      Call(team(), &ApiClientForTeam::PostTeamShareNote, As(0, team_share));
  ASSERT_EQ(shared.code, kCodeOperationSuccess);
  EXPECT_EQ(shared.team_id, created.team.team_id);
  EXPECT_EQ(shared.access_pwd, u"1234");
  // The team share becomes ids[4], after the four personal ones at 0 to 3.
  ids.push_back(shared.share_id);

  // Listed over pages of two, in the order they were made.
  GetSharesListRequest page;
  page.limit = 2;
  std::vector<std::u16string> listed;
  // Pages count from 1. Five shares at two a page come as 2, 2 and 1, while count reports all five
  // on every page.
  for (page.page = 1; page.page <= 3; ++page.page) {
    const GetSharesListResponse got = Call(user(), &ApiClientForUser::GetSharesList, As(0, page));
    ASSERT_EQ(got.code, kCodeOperationSuccess);
    EXPECT_EQ(got.count, 5);
    EXPECT_EQ(got.limit, 2);
    EXPECT_EQ(got.shares.size(), page.page < 3 ? 2u : 1u);
    for (const auto& share : got.shares) listed.push_back(share.share_id);
    // The second share made is the 7-day one. Its full 7 days remain only because this runs before
    // the times are moved back.
    if (page.page == 1) {
      EXPECT_EQ(got.shares[1].remaining_days, 7);
    }
  }
  // Comparing the whole vectors proves the order, that no share is repeated or lost between pages,
  // and that the team share appears in its maker's own list.
  EXPECT_EQ(listed, ids);

  // Eight days on (the shares' times moved back: the signature check keeps the
  // clocks together), the 7-day share has expired.
  {
    // The enclosing block releases the lock before the next call goes to the server.
    auto lock = server().state().Lock();
    // Both times move by 691200 seconds, so each share keeps its length. The 7-day share now ended
    // a day ago, while the 30-day one has 22 days left. The condition skips the permanent share,
    // whose 0 would otherwise turn into a negative time.
    ASSERT_TRUE(server().state().Exec(
        "UPDATE shares SET create_at=create_at-?, expire_at=expire_at-? WHERE expire_at>0",
        {int64_t{8 * 86400}, int64_t{8 * 86400}}));
  }
  GetShareRequest one;
  one.share_id = ids[1];
  const GetShareResponse expired = Call(user(), &ApiClientForUser::GetShare, As(0, one));
  // An expired share can still be fetched by its owner; the answer succeeds and is_expired carries
  // the news.
  ASSERT_EQ(expired.code, kCodeOperationSuccess);
  EXPECT_TRUE(expired.is_expired);

  // Renewed terms start a new period.
  PostShareModifyRequest modify;
  modify.share_id = ids[1];
  modify.share_type = u"private";
  modify.access_pwd = u"9";
  modify.validity_type = u"default_duration";
  modify.validity_duration = u"30d";
  // The outsider sends exactly what the owner sends next, so the session is the only difference
  // between refusal and success.
  EXPECT_EQ(Call(user(), &ApiClientForUser::PostShareModify, As(1, modify)).code,
            kCodeOperationFailed);
  EXPECT_EQ(Call(user(), &ApiClientForUser::PostShareModify, As(0, modify)).code,
            kCodeOperationSuccess);
  const GetShareResponse renewed = Call(user(), &ApiClientForUser::GetShare, As(0, one));
  EXPECT_FALSE(renewed.is_expired);
  EXPECT_EQ(renewed.access_pwd, u"9");
  EXPECT_EQ(renewed.validity_duration, u"30d");

  // Another user neither reads, lists nor deletes them.
  EXPECT_EQ(Call(user(), &ApiClientForUser::GetShare, As(1, one)).code, kCodeOperationFailed);
  // The paging loop left this at 4, past the last page.
  page.page = 1;
  const GetSharesListResponse others = Call(user(), &ApiClientForUser::GetSharesList, As(1, page));
  EXPECT_EQ(others.count, 0);
  EXPECT_TRUE(others.shares.empty());
  PostSharesDeleteRequest remove;
  // One personal and one team share, so a single request covers both kinds. User 1 tries it first,
  // and the owner's delete then still finds both.
  remove.shares = {ids[0], ids[4]};
  EXPECT_EQ(Call(user(), &ApiClientForUser::PostSharesDelete, As(1, remove)).code,
            kCodeOperationFailed);

  EXPECT_EQ(Call(user(), &ApiClientForUser::PostSharesDelete, As(0, remove)).code,
            kCodeOperationSuccess);
  one.share_id = ids[4];
  // A deleted share is refused even to its owner, unlike an expired one.
  EXPECT_EQ(Call(user(), &ApiClientForUser::GetShare, As(0, one)).code, kCodeOperationFailed);
  const GetSharesListResponse left = Call(user(), &ApiClientForUser::GetSharesList, As(0, page));
  // Five were made and two deleted. The count covers all that remain, although this page holds at
  // most two of them.
  EXPECT_EQ(left.count, 3);
}

}  // namespace
}  // namespace zettrapad
