// Answers past the bound are refused as they arrive, whether their length is
// declared or not, with the reason in the log (the stand-in in the test
// process; service_program_test.cc reads the peak memory with it apart).
#include "src/module/client/answer_bound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/module/client/api_client.h"
#include "src/module/client/object_store_client.h"
#include "tests/src/module/client/client_test_support.h"

namespace zettrapad {
namespace {

using standin::Fault;

Fault Huge(int64_t bytes, bool declared, std::string path) {
  Fault fault;
  fault.kind = Fault::Kind::kHugeBody;
  fault.huge_bytes = bytes;
  fault.huge_declared = declared;
  fault.path = std::move(path);
  return fault;
}

class AnswerBoundTest : public testing::ClientTest {};

TEST_F(AnswerBoundTest, AnswersPastTheBoundAreRefusedWithTheirReason) {
  struct Case {
    const char* name;
    int64_t bytes;
    bool declared;  // with its Content-Length
    std::u16string code;
  };
  const Case cases[] = {
      {"1 MB", 1'000'000, true, u"OperationSuccess"},
      {"1 MB in chunks", 1'000'000, false, u"OperationSuccess"},
      {"80 MB", 80'000'000, true, u"ParseError"},
      {"80 MB in chunks", 80'000'000, false, u"ParseError"},
      {"1 GB", 1'000'000'000, true, u"ParseError"},
      {"1 GB in chunks", 1'000'000'000, false, u"ParseError"},
  };
  std::mutex lines_mutex;
  std::string said;
  nbase::Log::SetObserverForTesting([&](const std::string& line) {
    std::lock_guard<std::mutex> lock(lines_mutex);
    said += line + "\n";
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server().ClearFaults();
    server().AddFault(Huge(c.bytes, c.declared, "/api/v1/calendar"));
    {
      std::lock_guard<std::mutex> lock(lines_mutex);
      said.clear();
    }
    BaseRequest request;
    BaseResponse response;
    ApiClient::GetInstance().Get(u"/api/v1/calendar", request, response);
    EXPECT_EQ(response.code, c.code);
    std::lock_guard<std::mutex> lock(lines_mutex);
    if (c.code == u"ParseError") {
      EXPECT_NE(said.find("the answer is larger than 67108864 bytes"), std::string::npos) << said;
    }
  }
  nbase::Log::SetObserverForTesting(nullptr);
}

// A picture's body goes to a file: past the bound it is refused all the same,
// and nothing of it is left.
TEST_F(AnswerBoundTest, AnObjectPastTheBoundLeavesNoFile) {
  const std::string folder = standin_.folder() + "bound/";
  std::filesystem::create_directories(folder);
  ObjectStoreClient store(std::make_shared<const ApiClientConfig>(standin_.client_config()));
  for (const bool declared : {true, false}) {
    SCOPED_TRACE(declared ? "declared" : "in chunks");
    server().ClearFaults();
    server().AddFault(Huge(80'000'000, declared, "/big.png"));
    std::string error;
    EXPECT_FALSE(store.Get("big.png", folder + "big.png", &error));
    EXPECT_EQ(error, "the answer is larger than 67108864 bytes");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
  }
}

}  // namespace
}  // namespace zettrapad
