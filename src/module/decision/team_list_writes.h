// What the team time-axis and to-do managers add to the team note frame: their
// fixed texts and the recycle entry of team items, built before a delete is
// sent.
//
// Thread: the UI thread.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/base/log.h"
#include "src/core/id_info.h"
#include "src/module/decision/team_note_frame.h"

namespace zettrapad::team_list {

using team_frame::Db;

inline constexpr char16_t kNoteGone[] = u"便签已经不存在";
inline constexpr char16_t kItemGone[] = u"数据块已经不存在";
inline constexpr char16_t kSaveFailed[] = u"保存失败";
inline constexpr char16_t kSaveDataFailed[] = u"保存数据失败";
using team_ops::kModifyFailed;
inline constexpr char16_t kDeleteFailed[] = u"删除失败";
using team_ops::kReadFailed;
inline constexpr char16_t kCreateFailed[] = u"创建数据失败";

// Every write of |write| or none of them.
template <class Write>
bool WriteAll(const Write& write) {
  return team_frame::InOneTransaction(write);
}

// The item, team and clock reading a one-item change names.
template <class Content>
TeamItemChangeBase ChangeBase(const Content& content) {
  return {content.team_id, content.remote_item_id, content.update_at};
}

// The completion that writes |change| with |setter| once the service accepted.
template <class Change>
auto WriteOnAccept(bool (DataDB::*setter)(const Change&), Change change) {
  return [setter, change = std::move(change)](const auto&, const auto&) {
    return team_ops::Done((Db().*setter)(change), std::u16string(kModifyFailed));
  };
}

// The recycle entry of the items of |ids| stored here and live (|live|),
// built by |build| before the delete is sent, so no item leaves without a way
// back; none when not asked for or no such item is stored. False, and
// nothing is to be sent, when it cannot be built.
template <class Live, class Build>
bool ItemsRecycle(const std::u16string& team_id, const std::vector<std::u16string>& ids,
                  bool to_recycle, Live live, Build build,
                  std::optional<RecycleV1Record>* recycle) {
  if (!to_recycle) return true;
  std::vector<ItemIdInfoType> stored;
  for (const std::u16string& id : ids) {
    if (live(id)) stored.push_back({true, u"", team_id, id});
  }
  if (stored.empty()) return true;
  recycle->emplace();
  if (build(stored, &**recycle)) return true;
  ZLOG_ERR(u"加入回收站失败");
  return false;
}

}  // namespace zettrapad::team_list
