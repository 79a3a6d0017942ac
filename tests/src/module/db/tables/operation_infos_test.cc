// The entries of an operation-log row: which appender gives which kind, which
// entries are refused (logged, nothing appended), and the JSON text.
#include "src/module/db/records/operation_infos.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/base/log.h"
#include "src/module/db/bookkeeping_records.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace {

// Collects the lines written to the log during a test, so that a refused entry can be told from an
// accepted one by the number of lines as well as by the list.
class OperationInfosTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UseTestAppConstants(); }
  void SetUp() override {
    nbase::Log::SetObserverForTesting([this](const std::string& line) { lines.push_back(line); });
  }
  // The observer holds a pointer to this fixture, so it has to be taken off before the fixture is
  // destroyed; a later log line would otherwise write into a dead object.
  void TearDown() override { nbase::Log::SetObserverForTesting(nullptr); }
  std::vector<std::string> lines;
};

TEST_F(OperationInfosTest, EachAppenderGivesItsKindOrRefuses) {
  struct Case {
    const char* name;
    std::function<void(OperationInfoList*)> append;
    std::vector<OperationInfo> expected;  // empty: refused with one line
  };
  // The kind numbers pair up: to-do, remind and time-axis notes are 3, 5 and 7, and their items
  // are one higher, 4, 6 and 8. A normal note is 2 and has no items, so an item of one is refused.
  // A missing id is refused for a remind note but accepted for a to-do note. Kind names are
  // matched with their case.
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
         // The empty id in the middle costs its own entry and one log line; a and b still go in,
         // in their order.
         AppendItemOperations(l, u"remind_note", {u"a", u"", u"b"}, 2);
       },
       {{6, u"a", 2}, {6, u"b", 2}}},
  };
  for (const Case& c : cases) {
    lines.clear();
    // The list starts with an entry of its own, which shows that appenders add at the end and that
    // a refusal leaves what was there.
    OperationInfoList list = {{9, u"kept", 9}};
    c.append(&list);
    std::vector<OperationInfo> expected = {{9, u"kept", 9}};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(list, expected) << c.name;
    // An empty expectation means the entry was refused. The items case is named separately because
    // it expects entries and a refusal at once: of its three ids, one is dropped and logged.
    const bool refused_one = c.expected.empty() || std::string(c.name) == "items";
    EXPECT_EQ(lines.size(), refused_one ? 1u : 0u) << c.name;
    if (!lines.empty()) {
      EXPECT_NE(lines[0].find("内部错误"), std::string::npos) << c.name;
    }
  }
}

TEST_F(OperationInfosTest, JsonListsTheEntriesInOrder) {
  EXPECT_EQ(OperationInfosToJson({}), u"{\"opr_infos\":[]}");
  // The quote inside the id must be escaped, or the text would end early. The numbers -1 and 9 are
  // written as they are: the writer does not check them against the known kinds.
  EXPECT_EQ(OperationInfosToJson({{3, u"n\"1", 0}, {-1, u"中", 9}}),
            u"{\"opr_infos\":[{\"obj_type\":3,\"obj_id\":\"n\\\"1\",\"opr_type\":0},"
            u"{\"obj_type\":-1,\"obj_id\":\"中\",\"opr_type\":9}]}");
}

TEST_F(OperationInfosTest, ListsReadBackWholeOrNotAtAll) {
  const OperationInfoList entries = {{9, u"x", -1}, {-1, u"", 3}, {4, u"abc", 1}};
  OperationInfoList list = {{1, u"old", 1}};
  ASSERT_TRUE(ParseOperationInfos(OperationInfosToJson(entries), &list));
  // The old entry is gone: a successful parse replaces the list, where the appenders add to it.
  // The entries hold 9, -1 and an empty id, so parsing does not check the ranges of what it reads.
  EXPECT_EQ(list, entries);
  ASSERT_TRUE(ParseOperationInfos(OperationInfosToJson({}), &list));
  // An empty array is a valid result and empties the list, unlike the failures below, which leave
  // it alone.
  EXPECT_TRUE(list.empty());

  struct Case {
    const char* name;
    std::u16string text;
    bool ok;
  };
  // Two cases need care. 4294967297 is 2^32 + 1 and would pass as kind 1 if it were cut to 32
  // bits, and 1.0 is refused although its value is whole. In the second case the first element is
  // good, but it must not be handed out when a later one is broken.
  const std::vector<Case> cases = {
      {"other members ignored",
       uR"({"x":1,"opr_infos":[{"opr_type":2,"obj_id":"a","obj_type":1,"y":[]}]})", true},
      {"second element lacks opr_type",
       uR"({"opr_infos":[{"obj_type":1,"obj_id":"a","opr_type":2},{"obj_type":1,"obj_id":"b"}]})",
       false},
      {"numeric obj_id", uR"({"opr_infos":[{"obj_type":1,"obj_id":5,"opr_type":2}]})", false},
      {"fraction", uR"({"opr_infos":[{"obj_type":1.0,"obj_id":"a","opr_type":2}]})", false},
      {"wider than 32 bits",
       uR"({"opr_infos":[{"obj_type":4294967297,"obj_id":"a","opr_type":2}]})", false},
      {"element not an object", uR"({"opr_infos":[1]})", false},
      {"no array", uR"({"opr_infos":{}})", false},
      {"no member", uR"({})", false},
      {"root an array", uR"([])", false},
      {"trailing text", uR"({"opr_infos":[]} x)", false},
      {"empty text", u"", false},
  };
  for (const Case& c : cases) {
    lines.clear();
    // The old entry tells both outcomes apart: it is replaced by {1, a, 2} on success and must
    // still be there, alone, on failure.
    OperationInfoList kept = {{1, u"old", 1}};
    EXPECT_EQ(ParseOperationInfos(c.text, &kept), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(kept, (OperationInfoList{{1, u"a", 2}})) << c.name;
    } else {
      EXPECT_EQ(kept, (OperationInfoList{{1, u"old", 1}})) << c.name;
    }
    // The parser reports a bad text by its return value alone; logging it is left to the caller.
    EXPECT_TRUE(lines.empty()) << c.name;
  }
}

TEST_F(OperationInfosTest, DescriptionPutsWhatWasDoneFirst) {
  // The last number gives the verb and the first the object: 1 is 修改 and 4 is 待办事项, so {4, abc, 1}
  // reads 修改待办事项,ID:abc. A number outside the known ones gives the 未知 wording for its own part,
  // and an empty id leaves the text ending after "ID:".
  EXPECT_EQ(DescribeOperationInfo({4, u"abc", 1}), u"修改待办事项,ID:abc");
  EXPECT_EQ(DescribeOperationInfo({1, u"abc", 3}), u"解散文件夹,ID:abc");
  EXPECT_EQ(DescribeOperationInfo({0, u"u", 0}), u"新建个人信息,ID:u");
  EXPECT_EQ(DescribeOperationInfo({8, u"i", 2}), u"删除时间轴事项,ID:i");
  EXPECT_EQ(DescribeOperationInfo({9, u"x", 4}), u"未知操作未知对象类型,ID:x");
  EXPECT_EQ(DescribeOperationInfo({-1, u"", -1}), u"未知操作未知对象类型,ID:");
}

TEST_F(OperationInfosTest, NewRecordIsUnstoredOfTheCurrentFormat) {
  const OperationRecord record;
  EXPECT_EQ(record.id, 0);
  EXPECT_EQ(record.data_version, u"101");
  EXPECT_EQ(record.operation_at, 0);
  // The state is empty in a new record; a pending row in the table carries wait_sync, so it has to
  // be set on the way there.
  EXPECT_TRUE(record.operation_state.empty());
}

}  // namespace
}  // namespace zettrapad
