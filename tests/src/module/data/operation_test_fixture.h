// Rows and log rows for the operation-log tests: objects stored straight into
// the account's tables with the ids, remote ids and deletion marks a case
// needs, log rows naming them, and a one-line summary of a built row.
#pragma once

#include <string>
#include <vector>

#include "src/module/db/records/operation_infos.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {

class OperationTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    Exec("DELETE FROM user_todo_items");
  }

  static void StoreFolder(const std::u16string& id, const std::u16string& remote,
                          const std::u16string& parent = u"", int64_t delete_at = 0) {
    UserFolderRecord folder;
    FillDistinct(UserFolderTable(), folder, id);
    folder.user_id = kAccount;
    folder.local_folder_id = id;
    folder.remote_folder_id = remote;
    folder.parent_local_folder_id = parent;
    folder.delete_at = delete_at;
    folder.fold_at = 1000 - ++stored_;  // listed in the order stored
    ASSERT_TRUE(Db().InsertUserFolder(folder));
  }

  // A note of the kind |kind| ("normal_note" …); remote "" for one never uploaded.
  static void StoreNote(const std::u16string& kind, const std::u16string& id,
                        const std::u16string& remote, const std::u16string& folder = u"",
                        int64_t delete_at = 0) {
    const auto fill = [&](auto row) {
      row.remote_note_id = remote;
      row.local_folder_id = folder;
      row.delete_at = delete_at;
      row.user_id = kAccount;
      return row;
    };
    const AppConstants& c = *gAppConstants;
    if (kind == c.note_type_normal) {
      ASSERT_TRUE(Db().InsertUserNormalNote(fill(UserRow(UserNormalNoteTable(), id))));
    } else if (kind == c.note_type_todo) {
      ASSERT_TRUE(Db().InsertUserTodoNote(fill(UserRow(UserTodoNoteTable(), id))));
    } else if (kind == c.note_type_remind) {
      ASSERT_TRUE(Db().InsertUserRemindNote(fill(UserRow(UserRemindNoteTable(), id))));
    } else {
      ASSERT_TRUE(Db().InsertUserTimeAxisNote(fill(UserRow(UserTimeAxisNoteTable(), id))));
    }
  }

  // An item of a note of |kind|; |note_remote| is the note's remote id as
  // the item names it.
  static void StoreItem(const std::u16string& kind, const std::u16string& id,
                        const std::u16string& note, const std::u16string& remote,
                        const std::u16string& note_remote = u"", int64_t delete_at = 0) {
    const auto fill = [&](const auto& layout, auto row) {
      FillDistinct(layout, row, id);
      row.local_item_id = id;
      row.remote_item_id = remote;
      row.local_note_id = note;
      row.remote_note_id = note_remote;
      row.user_id = kAccount;
      row.delete_at = delete_at;
      // Listed in the order stored.
      row.create_at = ++stored_;
      if constexpr (requires { row.sort; }) {
        row.top_at = 0;
        row.sort = stored_;
      }
      return row;
    };
    const AppConstants& c = *gAppConstants;
    if (kind == c.note_type_todo) {
      ASSERT_TRUE(Db().InsertUserTodoItem(fill(UserTodoItemTable(), UserTodoItemRecord{})));
    } else if (kind == c.note_type_remind) {
      ASSERT_TRUE(Db().InsertUserRemindItem(fill(UserRemindItemTable(), UserRemindItemRecord{})));
    } else {
      ASSERT_TRUE(
          Db().InsertUserTimeAxisItem(fill(UserTimeAxisItemTable(), UserTimeAxisItemRecord{})));
    }
  }

  // One pending log row of the account naming |infos|.
  static void Log(const OperationInfoList& infos, const std::u16string& state = u"wait_sync",
                  const std::u16string& operation = u"user_normal_note_modify_title",
                  const std::u16string& details = UserNoteModifyTitleDetails{}.ToJson()) {
    OperationRecord row;
    row.operation = operation;
    row.operation_details = details;
    row.operation_state = state;
    row.operation_id = u"op";
    row.operater = kAccount;
    row.related_object_opr_infos = OperationInfosToJson(infos);
    ASSERT_TRUE(Db().AddOperation(row));
  }

  static inline int64_t stored_ = 0;

  // "operation t:id:o t:id:o …".
  static std::string Summary(const OperationRecord& record) {
    std::string text = Text(record.operation);
    OperationInfoList infos;
    EXPECT_TRUE(ParseOperationInfos(record.related_object_opr_infos, &infos));
    for (const OperationInfo& info : infos) {
      text += " " + std::to_string(info.obj_type) + ":" + Text(info.obj_id) + ":" +
              std::to_string(info.opr_type);
    }
    return text;
  }
  static std::vector<std::string> Summaries(const std::vector<OperationRecord>& records) {
    std::vector<std::string> out;
    for (const OperationRecord& record : records) out.push_back(Summary(record));
    return out;
  }
};

}  // namespace zettrapad::test
