// Clearing everything that belongs to notes, items and their synchronisation,
// so the data can be merged or downloaded again.
#include <string>

#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"

namespace zettrapad {

namespace {

struct ClearStep {
  const char* table;
  const char16_t* failure;
};

// In this order: the note data first, the sync times last.
constexpr ClearStep kNoteTables[] = {
    {"user_folders", u"个人文件夹：清空数据出现错误，错误码为{0}"},
    {"team_folders", u"团队文件夹：清空数据出现错误，错误码为{0}"},
    {"user_normal_notes", u"个人普通便签：清空数据出现错误，错误码为{0}"},
    {"team_normal_notes", u"团队普通便签：清空数据出现错误，错误码为{0}"},
    {"user_todo_notes", u"个人待办便签：清空数据出现错误，错误码为{0}"},
    {"user_todo_items", u"个人待办事项：清空数据出现错误，错误码为{0}"},
    {"team_todo_notes", u"团队待办便签：清空数据出现错误，错误码为{0}"},
    {"team_todo_items", u"团队待办事项：清空数据出现错误，错误码为{0}"},
    {"user_remind_notes", u"个人提醒便签：清空数据出现错误，错误码为{0}"},
    {"user_remind_items", u"个人提醒事项：清空数据出现错误，错误码为{0}"},
    {"team_remind_notes", u"团队提醒便签：清空数据出现错误，错误码为{0}"},
    {"team_remind_items", u"团队提醒事项：清空数据出现错误，错误码为{0}"},
    {"user_timeaxis_notes", u"个人时间轴便签：清空数据出现错误，错误码为{0}"},
    {"user_timeaxis_items", u"个人时间轴事项：清空数据出现错误，错误码为{0}"},
    {"team_timeaxis_notes", u"团队时间轴便签：清空数据出现错误，错误码为{0}"},
    {"team_timeaxis_items", u"团队时间轴事项：清空数据出现错误，错误码为{0}"},
    {"user_note_sync_ats", u"个人便签同步计数：清空数据出现错误，错误码为{0}"},
    {"user_item_sync_ats", u"个人事项同步计数：清空数据出现错误，错误码为{0}"},
    {"team_note_sync_ats", u"团队便签同步计数：清空数据出现错误，错误码为{0}"},
    {"team_item_sync_ats", u"团队事项同步计数：清空数据出现错误，错误码为{0}"},
};

}  // namespace

bool DataDB::ClearAllNoteData() {
  {
    // The tables the rebuild below fills; not the check, which would wait.
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (db_.IsOpen()) MakePendingSearchTables();
  }
  auto clear = [&](const ClearStep& step) {
    return RunWrite(std::string("DELETE FROM ") + step.table, {}, {step.failure});
  };
  return WriteAllOrNothing(*this, [&] {
    for (const ClearStep& step : kNoteTables) {
      if (!clear(step)) return false;
    }
    return ClearBackupRecords() && ClearRecycleRecords() &&
           clear({"operations_v1", u"操作记录：清空数据出现错误，错误码为{0}"}) &&
           RebuildSearchIndexes() &&
           clear({"notices_v1", u"通知中心：删除数据出现错误，错误码为{0}"});
  });
}

}  // namespace zettrapad
