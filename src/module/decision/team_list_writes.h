// What the team time-axis and to-do managers share once the service accepted
// a change: the fixed texts, the writes that must land whole, the deletes
// with their recycle entry, and the move of team items into a personal note.
//
// Thread: the UI thread.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/app/runtime/runtime.h"
#include "src/core/id_info.h"
#include "src/module/db/data_db.h"
#include "src/module/decision/service_calls.h"
#include "src/module/decision/team_operations.h"

namespace zettrapad::team_list {

inline constexpr char16_t kNoteGone[] = u"便签已经不存在";
inline constexpr char16_t kItemGone[] = u"数据块已经不存在";
inline constexpr char16_t kSaveFailed[] = u"保存失败";
inline constexpr char16_t kSaveDataFailed[] = u"保存数据失败";
inline constexpr char16_t kModifyFailed[] = u"修改数据失败";
inline constexpr char16_t kDeleteFailed[] = u"删除失败";
inline constexpr char16_t kOperateFailed[] = u"操作失败";
inline constexpr char16_t kReadFailed[] = u"获取数据失败";
inline constexpr char16_t kCreateFailed[] = u"创建数据失败";

inline DataDB& Db() { return Runtime::GetInstance().data_db(); }

inline std::u16string ImageFolder() {
  return nbase::Utf8ToWide(Runtime::GetInstance().GetSession()->account_image_folder);
}

// Every write of |write| or none of them.
template <class Write>
bool WriteAll(const Write& write) {
  DataDB& db = Db();
  DataDB::WholeWriteScope scope(db);
  if (write(db)) return scope.Commit();
  scope.Rollback();
  return false;
}

// The service holds a change the local rows could not take: the team's
// download brings them level.
inline bool Followed(bool written, const std::u16string& team_id) {
  if (!written) team_ops::CatchUpTeam(team_id);
  return written;
}

// The ids of |remote_item_ids| as team item ids of |team_id|.
inline std::vector<ItemIdInfoType> TeamItemIds(const std::u16string& team_id,
                                               const std::vector<std::u16string>& remote_item_ids) {
  std::vector<ItemIdInfoType> ids;
  for (const std::u16string& id : remote_item_ids) ids.push_back({true, u"", team_id, id});
  return ids;
}

// Deletes the team items the service deleted. With |to_recycle| their recycle
// entry, built from the rows stored here, lands in the same transaction, so
// no item leaves without a way back; items never stored here have no entry.
// |live| tells a stored live row; |build| makes the entry; |remove| deletes.
template <class Live, class Build, class Remove>
bool DeleteTeamItems(const std::u16string& team_id, const std::vector<std::u16string>& ids,
                     bool to_recycle, Live live, Build build, Remove remove) {
  std::vector<std::u16string> stored;
  for (const std::u16string& id : ids) {
    if (live(id)) stored.push_back(id);
  }
  RecycleV1Record recycle;
  const bool with_recycle = to_recycle && !stored.empty();
  if (with_recycle && !build(TeamItemIds(team_id, stored), &recycle)) {
    ZLOG_ERR(u"加入回收站失败");
    return false;
  }
  return WriteAll([&](DataDB& db) {
    return remove(db, ids) && (!with_recycle || db.AddRecycleRecord(recycle));
  });
}

// Team items into a personal note: |add| makes the personal items (with their
// operation-log row), then |remove_team| deletes the team items on the
// service. Should that fail, |undo| takes the personal items away again, so
// the items end in one note only. Every callback hears (true, "操作成功") or
// (false, "操作失败").
struct MoveToUserSteps {
  std::function<void(const ResultCallbackList&)> add;
  std::function<void(const ResultCallbackList&)> remove_team;
  std::function<void(const ResultCallbackList&)> undo;
};

inline void MoveToUser(const nbase::SupportWeakCallback& owner, const ResultCallbackList& callbacks,
                       MoveToUserSteps steps) {
  auto weak = owner.GetWeakFlag();
  auto tell = [callbacks](bool ok) {
    PostToEach(callbacks, ok, std::u16string(ok ? kOperationSuccessText : kOperateFailed));
  };
  steps.add({[weak, steps, tell](bool added, const std::u16string&) {
    if (weak.expired()) return;
    if (!added) return tell(false);
    steps.remove_team({[weak, steps, tell](bool removed, const std::u16string& message) {
      if (weak.expired()) return;
      if (removed) return tell(true);
      ZLOG_ERR(u"团队数据块移出失败：{0}") << message;
      steps.undo({[tell](bool, const std::u16string&) { tell(false); }});
    }});
  }});
}

}  // namespace zettrapad::team_list
