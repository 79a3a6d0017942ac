// Strict reading of the user records: every key required, the first missing or
// mistyped key stops the reading with false, fields before it are overwritten
// and fields from it on keep their values.
#include <gtest/gtest.h>

#include "src/module/db/records/user_folder_define.h"
#include "src/module/db/records/user_normal_note_define.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_note_define.h"
#include "tests/src/module/db/records/golden_texts.h"
#include "tests/src/module/db/records/records_test_util.h"

namespace zettrapad {
namespace {

// A record of |start| read from |text|; |result| receives FromJson's answer.
template <class T>
T ReadOver(const T& start, const std::u16string& text, bool* result) {
  T record = start;
  *result = ReadRecordText(text, record);
  return record;
}

TEST(UserFolderRecordTest, StopsAtAMissingKey) {
  const auto golden = FromGolden<UserFolderRecord>(golden::kUserFolderRecord);
  UserFolderRecord start;
  start.folder_icon = u"old-icon";
  start.create_at = 99;
  start.expand_onoff = u"off";
  bool result = true;
  UserFolderRecord read =
      ReadOver(start, Without(golden::kUserFolderRecord, u"folder_icon"), &result);
  EXPECT_FALSE(result);
  UserFolderRecord expected = start;
  expected.user_id = golden.user_id;
  expected.local_folder_id = golden.local_folder_id;
  expected.remote_folder_id = golden.remote_folder_id;
  expected.parent_local_folder_id = golden.parent_local_folder_id;
  expected.folder_name = golden.folder_name;
  EXPECT_EQ(read, expected);
}

TEST(UserFolderRecordTest, DefaultRecordWritesEveryKeyEmptyOrZero) {
  EXPECT_EQ(Narrow(RecordText(UserFolderRecord())),
            "{\"user_id\":\"\",\"local_folder_id\":\"\",\"remote_folder_id\":\"\","
            "\"parent_local_folder_id\":\"\",\"folder_name\":\"\",\"folder_icon\":\"\","
            "\"create_at\":0,\"fold_at\":0,\"delete_at\":0,\"expand_onoff\":\"\"}");
}

TEST(UserFolderRecordTest, ExtraKeysAndAnotherOrderAreRead) {
  const auto golden = FromGolden<UserFolderRecord>(golden::kUserFolderRecord);
  std::u16string text = Edited(golden::kUserFolderRecord, [](JsonDocument& d, JsonAllocator& a) {
    JsonValue user_id(d[u"user_id"], a);
    d.RemoveMember(u"user_id");
    d.AddMember(u"text", u"extra", a);
    d.AddMember(u"user_id", user_id, a);
  });
  bool result = false;
  EXPECT_EQ(ReadOver(UserFolderRecord(), text, &result), golden);
  EXPECT_TRUE(result);
}

TEST(UserFolderRecordTest, ValueThatIsNoObjectReadsNothing) {
  UserFolderRecord record;
  record.folder_name = u"kept";
  JsonValue array(rapidjson::kArrayType);
  EXPECT_FALSE(record.FromJson(array));
  EXPECT_EQ(record.folder_name, u"kept");
}

// Each damaged text against the record it belongs to: the result, and how many
// leading fields the reading took (compared field by field through the golden).
TEST(StrictRecordTest, MistypedKeysStopTheReading) {
  struct Case {
    const char* label;
    std::u16string text;
    bool (*read)(const std::u16string&);
  };
  auto set = [](const char16_t* golden, const char16_t* key, auto value) {
    return Edited(golden, [key, value](JsonDocument& d, JsonAllocator&) {
      JsonValue v(value);
      d[key] = v;
    });
  };
  auto set_text = [](const char16_t* golden, const char16_t* key, const char16_t* text) {
    return Edited(golden, [key, text](JsonDocument& d, JsonAllocator&) {
      d[key].SetString(rapidjson::StringRef(text));
    });
  };
  const Case cases[] = {
      {"folder create_at as a string", set_text(golden::kUserFolderRecord, u"create_at", u"0"),
       [](const std::u16string& t) {
         UserFolderRecord r;
         return ReadRecordText(t, r);
       }},
      {"remind note custom_bg_color as a string",
       set_text(golden::kUserRemindNoteRecord, u"custom_bg_color", u"1"),
       [](const std::u16string& t) {
         UserRemindNoteRecord r;
         return ReadRecordText(t, r);
       }},
      {"remind item remind_interval 1.5",
       set(golden::kUserRemindItemRecord, u"remind_interval", 1.5),
       [](const std::u16string& t) {
         UserRemindItemRecord r;
         return ReadRecordText(t, r);
       }},
      {"time-axis note custom_bg_color as a string",
       set_text(golden::kUserTimeAxisNoteRecord, u"custom_bg_color", u"1"),
       [](const std::u16string& t) {
         UserTimeAxisNoteRecord r;
         return ReadRecordText(t, r);
       }},
      {"to-do item constant_days_of_week as a string",
       set_text(golden::kUserTodoItemRecord, u"constant_days_of_week", u"31"),
       [](const std::u16string& t) {
         UserTodoItemRecord r;
         return ReadRecordText(t, r);
       }},
      {"to-do item done_at above int64",
       Edited(golden::kUserTodoItemRecord,
              [](JsonDocument& d, JsonAllocator&) { d[u"done_at"].SetUint64(1ull << 63); }),
       [](const std::u16string& t) {
         UserTodoItemRecord r;
         return ReadRecordText(t, r);
       }},
      {"normal note title as a number", set(golden::kUserNormalNoteRecord, u"title", 5),
       [](const std::u16string& t) {
         UserNormalNoteRecord r;
         return ReadRecordText(t, r);
       }},
  };
  for (const Case& c : cases) EXPECT_FALSE(c.read(c.text)) << c.label;
}

TEST(UserNormalNoteRecordTest, MissingScrollPositionReadsAsZero) {
  UserNormalNoteRecord record;
  record.vscroll_pos = 77;
  EXPECT_TRUE(ReadRecordText(Without(golden::kUserNormalNoteRecord, u"vscroll_pos"), record));
  EXPECT_EQ(record.vscroll_pos, 0);
  EXPECT_EQ(record.local_sort,
            FromGolden<UserNormalNoteRecord>(golden::kUserNormalNoteRecord).local_sort);
}

TEST(UserRemindNoteRecordTest, MissingTitleKeepsTitleAndLaterFields) {
  const auto golden = FromGolden<UserRemindNoteRecord>(golden::kUserRemindNoteRecord);
  UserRemindNoteRecord start;
  start.title = u"旧标题";
  start.local_sort = 5;
  bool result = true;
  UserRemindNoteRecord read =
      ReadOver(start, Without(golden::kUserRemindNoteRecord, u"title"), &result);
  EXPECT_FALSE(result);
  EXPECT_EQ(read.user_id, golden.user_id);
  EXPECT_EQ(read.title, u"旧标题");
  EXPECT_EQ(read.theme, u"");
  EXPECT_EQ(read.local_sort, 5);
}

TEST(UserTodoItemRecordTest, MissingPriorityKeepsPriorityAndLaterFields) {
  const auto golden = FromGolden<UserTodoItemRecord>(golden::kUserTodoItemRecord);
  bool result = true;
  UserTodoItemRecord read =
      ReadOver(UserTodoItemRecord(), Without(golden::kUserTodoItemRecord, u"priority"), &result);
  EXPECT_FALSE(result);
  EXPECT_EQ(read.original_content_save_at, golden.original_content_save_at);
  EXPECT_EQ(read.content, golden.content);
  EXPECT_EQ(read.priority, u"");
  EXPECT_EQ(read.next_remind_at, 0);
}

TEST(UserTimeAxisItemRecordTest, MissingPriorityKeepsPriorityAndLaterFields) {
  const auto golden = FromGolden<UserTimeAxisItemRecord>(golden::kUserTimeAxisItemRecord);
  bool result = true;
  UserTimeAxisItemRecord read = ReadOver(
      UserTimeAxisItemRecord(), Without(golden::kUserTimeAxisItemRecord, u"priority"), &result);
  EXPECT_FALSE(result);
  EXPECT_EQ(read.content, golden.content);
  EXPECT_EQ(read.priority, u"");
  EXPECT_EQ(read.complete_at, 0);
}

TEST(UserTodoNoteRecordTest, SharesTheRemindNoteForm) {
  const auto note = FromGolden<UserTodoNoteRecord>(golden::kUserRemindNoteRecord);
  UserRemindNoteRecord remind;
  EXPECT_TRUE(ReadRecordText(RecordText(note), remind));
  EXPECT_EQ(remind, note);
}

}  // namespace
}  // namespace zettrapad
