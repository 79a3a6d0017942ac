// Clearing everything that belongs to notes, items and their synchronisation,
// so the data can be merged or downloaded again.
#include <string>
#include <string_view>

#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"
#include "src/module/db/table_kinds.h"

namespace zettrapad {

namespace {

struct ClearStep {
  const char* table;
  const char16_t* failure;
};

// The folders' tables, then each kind's tables (table_kinds.h), then the sync
// times.
constexpr ClearStep kFolderTables[] = {
    {"user_folders", u"个人文件夹：清空数据出现错误，错误码为{0}"},
    {"team_folders", u"团队文件夹：清空数据出现错误，错误码为{0}"},
};
constexpr ClearStep kSyncAtTables[] = {
    {"user_note_sync_ats", u"个人便签同步计数：清空数据出现错误，错误码为{0}"},
    {"user_item_sync_ats", u"个人事项同步计数：清空数据出现错误，错误码为{0}"},
    {"team_note_sync_ats", u"团队便签同步计数：清空数据出现错误，错误码为{0}"},
    {"team_item_sync_ats", u"团队事项同步计数：清空数据出现错误，错误码为{0}"},
};
constexpr std::u16string_view kClearFailedTail = u"：清空数据出现错误，错误码为{0}";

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
  auto clear_kind_table = [&](const char* table, const char16_t* name) {
    if (table == nullptr) return true;
    const std::u16string failure = TableMessage(name, kClearFailedTail);
    return clear({table, failure.c_str()});
  };
  return WriteAllOrNothing(*this, [&] {
    for (const ClearStep& step : kFolderTables) {
      if (!clear(step)) return false;
    }
    for (const auto& kind : kNoteKindTable) {
      for (const NoteKindFacts& owner : kind) {
        if (!clear_kind_table(owner.table, owner.name) ||
            !clear_kind_table(owner.item_table, owner.item_name)) {
          return false;
        }
      }
    }
    for (const ClearStep& step : kSyncAtTables) {
      if (!clear(step)) return false;
    }
    return ClearBackupRecords() && ClearRecycleRecords() &&
           clear({"operations_v1", u"操作记录：清空数据出现错误，错误码为{0}"}) &&
           RebuildSearchIndexes() &&
           clear({"notices_v1", u"通知中心：删除数据出现错误，错误码为{0}"});
  });
}

}  // namespace zettrapad
