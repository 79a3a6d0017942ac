// The entries of an operation-log row: which appender gives which kind, which
// entries are refused (logged, nothing appended), and the JSON text.
#include "src/module/db/records/operation_infos.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/base/log.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace {

class OperationInfosTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UseTestAppConstants(); }
  void SetUp() override {
    nbase::Log::SetObserverForTesting([this](const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override { nbase::Log::SetObserverForTesting(nullptr); }
  std::vector<std::string> lines;
};

TEST_F(OperationInfosTest, EachAppenderGivesItsKindOrRefuses) {
  struct Case {
    const char* name;
    std::function<void(OperationInfoList*)> append;
    std::vector<OperationInfo> expected;  // empty: refused with one line
  };
  const std::vector<Case> cases = {
      {"settings", [](auto* l) { AppendPersonalSettingsOperation(l, u"u1"); }, {{0, u"u1", 1}}},
      {"settings without id", [](auto* l) { AppendPersonalSettingsOperation(l, u""); }, {}},
      {"folder", [](auto* l) { AppendFolderOperation(l, u"f1", 3); }, {{1, u"f1", 3}}},
      {"normal note",
       [](auto* l) { AppendNoteOperation(l, u"normal_note", u"n", 0); },
       {{2, u"n", 0}}},
      {"to-do note",
       [](auto* l) { AppendNoteOperation(l, u"todo_note", u"n", 1); },
       {{3, u"n", 1}}},
      {"to-do note without id",
       [](auto* l) { AppendNoteOperation(l, u"todo_note", u"", 2); },
       {{3, u"", 2}}},
      {"remind note",
       [](auto* l) { AppendNoteOperation(l, u"remind_note", u"n", 2); },
       {{5, u"n", 2}}},
      {"remind note without id",
       [](auto* l) { AppendNoteOperation(l, u"remind_note", u"", 2); },
       {}},
      {"time-axis note",
       [](auto* l) { AppendNoteOperation(l, u"timeline_note", u"n", 1); },
       {{7, u"n", 1}}},
      {"unknown note kind", [](auto* l) { AppendNoteOperation(l, u"Normal_note", u"n", 1); }, {}},
      {"to-do item",
       [](auto* l) { AppendItemOperation(l, u"todo_note", u"i", 0); },
       {{4, u"i", 0}}},
      {"remind item",
       [](auto* l) { AppendItemOperation(l, u"remind_note", u"i", 1); },
       {{6, u"i", 1}}},
      {"time-axis item",
       [](auto* l) { AppendItemOperation(l, u"timeline_note", u"i", 2); },
       {{8, u"i", 2}}},
      {"item of a normal note",
       [](auto* l) { AppendItemOperation(l, u"normal_note", u"i", 0); },
       {}},
      {"item without id", [](auto* l) { AppendItemOperation(l, u"todo_note", u"", 0); }, {}},
      {"items",
       [](auto* l) {
         AppendItemOperations(l, u"remind_note", {u"a", u"", u"b"}, 2);
       },
       {{6, u"a", 2}, {6, u"b", 2}}},
  };
  for (const Case& c : cases) {
    lines.clear();
    OperationInfoList list = {{9, u"kept", 9}};
    c.append(&list);
    std::vector<OperationInfo> expected = {{9, u"kept", 9}};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(list, expected) << c.name;
    const bool refused_one = c.expected.empty() || std::string(c.name) == "items";
    EXPECT_EQ(lines.size(), refused_one ? 1u : 0u) << c.name;
    if (!lines.empty()) {
      EXPECT_NE(lines[0].find("内部错误"), std::string::npos) << c.name;
    }
  }
}

TEST_F(OperationInfosTest, JsonListsTheEntriesInOrder) {
  EXPECT_EQ(OperationInfosToJson({}), u"{\"opr_infos\":[]}");
  EXPECT_EQ(OperationInfosToJson({{3, u"n\"1", 0}, {-1, u"中", 9}}),
            u"{\"opr_infos\":[{\"obj_type\":3,\"obj_id\":\"n\\\"1\",\"opr_type\":0},"
            u"{\"obj_type\":-1,\"obj_id\":\"中\",\"opr_type\":9}]}");
}

}  // namespace
}  // namespace zettrapad
