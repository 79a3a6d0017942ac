// What the stand-in service answers under its faults and to repeats: a drop
// never hands over a whole answer, a number too large for the service is a
// bad request, and an operation's answer is given again only for a day and
// only when it applied.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "service/standin_server.h"
#include "src/module/client/api_signature.h"
#include "src/module/client/common_note_client.h"
#include "src/module/client/https_transport.h"
#include "src/tool/random_ids.h"
#include "tests/src/module/client/account_test_support.h"

namespace zettrapad {
namespace {

constexpr char kCreatePath[] = "/api/v1/user/common_note/create";
using standin::Fault;

// Holds one seeded user, index 0, whom the service knows as "u1". Tests reach the service two
// ways: Post goes through the program's own client and gives a parsed response, while Send builds
// the exchange by hand where a test needs the raw status or body.
class StandInAnswersTest : public testing::SeededUsersTest {
 protected:
  void SetUp() override {
    SeededUsersTest::SetUp();
    SeedUsers(1);
  }

  static PostUserCommonNoteCreateRequest Create(const std::u16string& title,
                                                const std::u16string& folder_id = {}) {
    PostUserCommonNoteCreateRequest create;
    create.note.title = title;
    create.has_folder = !folder_id.empty();
    create.folder.folder_id = folder_id;
    return create;
  }
  PostUserCommonNoteCreateResponse Post(PostUserCommonNoteCreateRequest create,
                                        const std::u16string& operation_id = {}) {
    // The id is set on the by-value copy, so a caller can pass the same note with different
    // operation ids. The default is an empty id.
    create.operation_id = operation_id;
    return testing::Call(ApiClientForUserCommonNote::GetInstance(),
                         &ApiClientForUserCommonNote::PostUserCommonNoteCreate, As(0, create));
  }
  // A request signed at the service's own time, which a test may move by days.
  HttpsOutcome Send(const std::string& method, const std::string& uri, const std::string& body,
                    const std::string& operation_id = {}) {
    const ApiClientConfig config = standin_.client_config();
    const std::string session = nbase::WideToUtf8(sessions_[0]);
    const std::string timestamp = std::to_string(server().Now());
    // A fresh nonce makes each call a newly signed request, so two calls with the same body and
    // operation id differ in nonce and signature and have only the operation id to mark them as a
    // repeat.
    const std::string nonce = MakeRandomString();
    HttpsExchange exchange;
    exchange.method = method;
    exchange.url = config.base_address + uri;
    exchange.ca_file = config.ca_file;
    exchange.body = body;
    // The signature is made from the same session, timestamp, nonce and body strings that are
    // sent, so changing one of them after this point would break the match. The operation id added
    // below is not among the signed values.
    exchange.headers = {
        {"Content-Type", "application/json"},
        {"SessionId", session},
        {"Timestamp", timestamp},
        {"Nonce", nonce},
        {"Signature", MakeApiSignature(config.base_address, uri, session, timestamp, nonce, body)},
    };
    if (!operation_id.empty()) exchange.headers.push_back({"Operation-Id", operation_id});
    return PerformHttpsExchange(exchange);
  }
  // Seeding the user must add nothing here: several tests expect exactly 1 after their first
  // successful create.
  size_t Applied() { return server().AcceptedChanges().size(); }
};

TEST_F(StandInAnswersTest, ADropNeverDeliversAWholeAnswer) {
  const struct {
    const char* name;
    // Decides the expected count as well: false means the change is not applied, true means it is
    // applied although the caller never learns of it.
    bool after_handler;
    int64_t drop_after_bytes;
  } cases[] = {
      {"before the endpoint, at once", false, 0},
      {"before the endpoint, mid-answer", false, 10},
      {"before the endpoint, past the answer's end", false, 1000},
      {"after the endpoint, mid-answer", true, 10},
      {"after the endpoint, past the answer's end", true, 100000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken anew for each case because the two cases that drop after the endpoint leave their
    // change behind.
    const size_t before = Applied();
    Fault drop;
    drop.kind = Fault::Kind::kDrop;
    drop.path = kCreatePath;
    drop.after_handler = c.after_handler;
    drop.drop_after_bytes = c.drop_after_bytes;
    server().AddFault(drop);
    const auto answer = Post(Create(u"dropped"));
    EXPECT_NE(answer.code, u"OperationSuccess");
    EXPECT_EQ(Applied(), before + (c.after_handler ? 1 : 0));
  }
}

TEST_F(StandInAnswersTest, AFailureIsNotGivenAgainToARetry) {
  // The unknown folder makes the first attempt fail. The retry keeps the operation id but names no
  // folder, so it can succeed only if the endpoint really runs again.
  const auto refused = Post(Create(u"N", u"no-such-folder"), u"op-1");
  ASSERT_EQ(refused.code, u"OperationFailed") << nbase::WideToUtf8(refused.msg);
  const auto retried = Post(Create(u"N"), u"op-1");
  EXPECT_EQ(retried.code, u"OperationSuccess") << nbase::WideToUtf8(retried.msg);
  EXPECT_EQ(Applied(), 1u);
  // The success is what a further repeat gets, without applying it again.
  const auto repeated = Post(Create(u"N"), u"op-1");
  EXPECT_EQ(repeated.code, u"OperationSuccess");
  EXPECT_EQ(repeated.note.note_id, retried.note.note_id);
  EXPECT_EQ(Applied(), 1u);
  // The key is the user id, a newline and the operation id. Three requests carried op-1, yet only
  // the one that applied is counted.
  EXPECT_EQ(server().OperationApplications().at("u1\nop-1"), 1);
}

TEST_F(StandInAnswersTest, AStoredAnswerIsGivenAgainForADayOnly) {
  // Built once, so that all three sends carry identical bytes and differences between the answers
  // come from the service.
  const std::string body = nbase::WideToUtf8(Create(u"N").BuildJsonBody());
  const HttpsOutcome first = Send("POST", kCreatePath, body, "op-2");
  ASSERT_EQ(first.status, 200);
  const int64_t lifetime = standin::StandInServer::kOperationAnswerLifetimeSeconds;
  // A minute inside and outside the day, so seconds passing on a loaded
  // machine do not move the answer across the bound.
  server().SetClockOffset(lifetime - 60);
  EXPECT_EQ(Send("POST", kCreatePath, body, "op-2").body, first.body) << "a day old";
  EXPECT_EQ(Applied(), 1u);
  server().SetClockOffset(lifetime + 60);
  const HttpsOutcome later = Send("POST", kCreatePath, body, "op-2");
  EXPECT_EQ(later.status, 200);
  EXPECT_NE(later.body, first.body) << "past a day: applied anew";
  EXPECT_EQ(Applied(), 2u);
  server().SetClockOffset(0);
}

// The bound is on the value, not on the number of digits: 9223372036854775807 is the largest
// signed 64-bit integer and passes, one more is refused, and 24 digits that come to 9 pass.
TEST_F(StandInAnswersTest, ANumberTooLargeIsABadRequest) {
  const struct {
    const char* limit;
    int status;
  } cases[] = {
      {"20", 200},
      {"9223372036854775807", 200},
      {"000000000000000000000009", 200},
      {"9223372036854775808", 400},
      {"99999999999999999999999999999999", 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    EXPECT_EQ(Send("GET", std::string("/api/v1/user/common_notes?limit=") + c.limit, "").status,
              c.status);
  }
}

}  // namespace
}  // namespace zettrapad
