// Stored payloads are refused, with one log line, unless they read completely.
#include "src/module/db/records/stored_payload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/base/log.h"
#include "src/module/db/records/user_note_define.h"

namespace zettrapad {
namespace {

class StoredPayloadTest : public testing::Test {
 protected:
  void SetUp() override {
    nbase::Log::SetObserverForTesting([this](const std::string& line) { lines_.push_back(line); });
  }
  void TearDown() override { nbase::Log::SetObserverForTesting({}); }
  std::vector<std::string> lines_;
};

TEST_F(StoredPayloadTest, CompletePayloadIsReadWithoutLog) {
  UserNoteDeleteDetails stored;
  stored.local_note_id = u"n1";
  stored.delete_at = 7;
  UserNoteDeleteDetails read;
  EXPECT_TRUE(ReadStoredPayload(u"user_todo_note_delete", stored.ToJson(), read));
  EXPECT_EQ(read, stored);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(StoredPayloadTest, DamagedPayloadIsRefusedAndLogged) {
  struct Case {
    const char16_t* details;
    const char* flaw;
  };
  const Case cases[] = {
      {u"", "not a JSON object"},
      {u"{\"local_note_id\":\"secret-id\"}", "delete_at: missing"},
      {u"{\"local_note_id\":\"n\",\"delete_at\":\"5\"}", "delete_at: not integer"},
  };
  for (const Case& c : cases) {
    lines_.clear();
    UserNoteDeleteDetails read;
    EXPECT_FALSE(ReadStoredPayload(u"user_normal_note_delete", c.details, read));
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find("user_normal_note_delete"), std::string::npos) << lines_[0];
    EXPECT_NE(lines_[0].find(c.flaw), std::string::npos) << lines_[0];
    EXPECT_EQ(lines_[0].find("secret-id"), std::string::npos) << lines_[0];
  }
}

}  // namespace
}  // namespace zettrapad
