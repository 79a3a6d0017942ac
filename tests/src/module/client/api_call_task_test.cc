// The call template: ids, the Service thread, order, empty and dead callbacks,
// the steps around sending.
#include "src/module/client/api_call_task.h"

#include <future>
#include <mutex>
#include <vector>

#include "kit/base/callback.h"
#include "kit/base/string_util.h"
#include "tests/src/module/client/client_test_support.h"

namespace zettrapad {
namespace {

using testing::ClientTest;
using testing::DrainThread;

class PingRequest : public BaseAuthRequest {};

// Refuses to send a request whose session id is "refuse"; marks the answer after.
struct SampleSteps {
  static bool Before(const PingRequest& request, BaseResponse& response) {
    if (request.session_id != u"refuse") return true;
    response.code = std::u16string(kCodeUploadImageFailed);
    return false;
  }
  static void After(const PingRequest&, BaseResponse& response) {
    if (response.code == kCodeOperationSuccess) response.msg = u"after";
  }
};

#define ZP_SAMPLE_CALLS(X)                                           \
  X(Ping, PathPing, PingRequest, BaseResponse, NoCallSteps)          \
  X(PingWithSteps, PathPing, PingRequest, BaseResponse, SampleSteps) \
  X(Calendar, PathCalendar, BaseRequest, BaseResponse, NoCallSteps)

class SampleClient {
 public:
  ZP_SAMPLE_CALLS(ZP_DECLARE_API_CALL)
};

#define ZP_SAMPLE_CALL(...) ZP_DEFINE_API_CALL(SampleClient, __VA_ARGS__)
ZP_SAMPLE_CALLS(ZP_SAMPLE_CALL)

struct Answer {
  int64_t id;
  int thread;
  std::u16string code;
  std::u16string msg;
};

class ApiCallTaskTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    server().SeedUser("u1", "13800000000", "secret", "nick");
    session_ = nbase::Utf8ToWide(server().SeedSession("u1"));
  }

  ApiCallback<PingRequest, BaseResponse> Record() {
    return [this](int64_t id, PingRequest, BaseResponse response) {
      std::lock_guard<std::mutex> lock(mutex_);
      answers_.push_back({id, nbase::ThreadManager::QueryThreadId(), response.code, response.msg});
    };
  }
  PingRequest Ping(std::u16string session) {
    PingRequest request;
    request.session_id = std::move(session);
    return request;
  }
  std::vector<Answer> Answers() {
    std::lock_guard<std::mutex> lock(mutex_);
    return answers_;
  }
  size_t PingsLogged() {
    size_t pings = 0;
    for (const auto& logged : server().RequestLog()) pings += logged.path == "/api/v1/ping";
    return pings;
  }

  SampleClient client_;
  std::u16string session_;
  std::mutex mutex_;
  std::vector<Answer> answers_;
};

TEST_F(ApiCallTaskTest, IdsCountFromOnePerCounter) {
  std::atomic<int32_t> counter{0};
  auto post = [&] {
    return PostApiCall<&ApiPaths::PathPing, PingRequest, BaseResponse>(Ping(session_), Record(),
                                                                       counter);
  };
  EXPECT_EQ(post(), 1);
  EXPECT_EQ(post(), 2);
  EXPECT_EQ(post(), 3);
  const int32_t first = client_.Ping(Ping(session_), Record());
  EXPECT_EQ(client_.Ping(Ping(session_), Record()), first + 1);
  EXPECT_EQ(counter.load(), 3);
  ASSERT_TRUE(DrainThread(4));
  const std::vector<Answer> answers = Answers();
  ASSERT_EQ(answers.size(), 5u);
  EXPECT_EQ(answers[0].id, 1);
  EXPECT_EQ(answers[3].id, first);
}

TEST_F(ApiCallTaskTest, CallbacksRunOnTheServiceThreadInPostingOrder) {
  std::vector<int32_t> ids;
  for (int i = 0; i < 4; ++i) {
    ids.push_back(i % 2 ? client_.Ping(Ping(session_), Record())
                        : client_.Ping(Ping(u"expired"), Record()));
  }
  ASSERT_TRUE(DrainThread(4));
  const std::vector<Answer> answers = Answers();
  ASSERT_EQ(answers.size(), 4u);
  for (size_t i = 0; i < answers.size(); ++i) {
    EXPECT_EQ(answers[i].id, ids[i]);
    EXPECT_EQ(answers[i].thread, 4);
    EXPECT_EQ(answers[i].code, i % 2 ? kCodeOperationSuccess : kCodeSessionExpired);
  }
  ASSERT_TRUE(DrainThread(0));  // the session-expired reactions posted meanwhile
}

TEST_F(ApiCallTaskTest, EmptyCallbackStillSends) {
  client_.Ping(Ping(session_), nullptr);
  client_.Calendar(BaseRequest(), nullptr);
  ASSERT_TRUE(DrainThread(4));
  EXPECT_EQ(PingsLogged(), 1u);
  EXPECT_EQ(server().RequestLog().size(), 2u);
}

TEST_F(ApiCallTaskTest, DeadWeakOwnerIsSkipped) {
  struct Owner : nbase::SupportWeakCallback {
    bool called = false;
  };
  auto owner = std::make_unique<Owner>();
  bool* called = &owner->called;
  // Hold the Service thread so that the owner dies before the answer.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  nbase::PostTaskToThread(4, [released] { released.wait(); });
  client_.Ping(Ping(session_), owner->ToWeakCallback([called](int64_t, PingRequest, BaseResponse) {
    *called = true;
  }));
  owner.reset();
  release.set_value();
  ASSERT_TRUE(DrainThread(4));
  EXPECT_EQ(PingsLogged(), 1u);
}

TEST_F(ApiCallTaskTest, StepsRunAroundSending) {
  client_.PingWithSteps(Ping(u"refuse"), Record());
  client_.PingWithSteps(Ping(session_), Record());
  ASSERT_TRUE(DrainThread(4));
  const std::vector<Answer> answers = Answers();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].code, kCodeUploadImageFailed);
  EXPECT_EQ(answers[1].code, kCodeOperationSuccess);
  EXPECT_EQ(answers[1].msg, u"after");
  EXPECT_EQ(PingsLogged(), 1u);
}

}  // namespace
}  // namespace zettrapad
