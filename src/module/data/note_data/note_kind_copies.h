// Copies of a note into a personal or team folder, over the kind's traits:
// the source note (and a list kind's items) read, the target checked, one
// bundle built and handed to the manager of the source's and target's spaces.
// Included by the kinds' sources only.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/note_data/data_messages.h"
#include "src/module/data/note_data/note_bundles.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/note_data/note_kind_reads.h"
#include "src/module/data/team_data/user_id_list.h"
#include "src/module/data/todo_item_data/todo_item_results.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/runtime.h"
#include "src/tool/random_ids.h"
#include "src/tool/time/item_remind.h"
#include "src/tool/time/local_time.h"

namespace zettrapad::note_kind {

inline const std::u16string& CopySuffix() {
  static const std::u16string suffix = u"（副本）";
  return suffix;
}

// Who a copied team item reminds: from a personal note the user, when one of
// its ways is on; inside the same team the same members; into another team
// everyone still ("all") or the user when named.
inline std::u16string CopiedRemindUsers(bool from_team, bool same_team, const std::u16string& list,
                                        bool any_way_on) {
  const std::u16string me = Runtime::GetInstance().GetAccountId();
  if (!from_team) return any_way_on ? me : std::u16string();
  if (same_team) return list;
  if (list == u"all") return list;
  return IsUserInIdList(list, me) ? me : std::u16string();
}

struct CopyContext {
  bool from_team = false;
  bool same_team = false;
};

inline int64_t NowSeconds() { return GetCurrentSeconds(); }

// The fields a copied item keeps, in either item form.
template <class Out>
void CopyItemFields(const TeamRemindItemRecord& src, Out* item) {
  static_cast<RemindItemRemindData&>(*item) = src;
  item->content = src.content;
  item->top_at = src.top_at;
  item->sort = src.sort;
  item->create_at = src.create_at;
  item->update_at = src.update_at;
  item->next_remind_at = RemindRecordNextRemindAt(*item, &NowSeconds);
}

template <class Out>
void CopyItemFields(const TeamTimeAxisItemRecord& src, Out* item) {
  static_cast<TimeAxisItemRemindData&>(*item) = src;
  item->content = src.content;
  item->priority = src.priority;
  item->create_at = src.create_at;
  item->update_at = src.update_at;
  TimeAxisRecordRemindTimes(*item, &NowSeconds, &item->next_remind_at, &item->complete_at);
}

// A to-do item keeps its state, doer, creator, reminder, repeat, order and
// times.
template <class Out>
void CopyItemFields(const TodoItemData::ItemCommonExData& src, Out* item) {
  static_cast<TodoItemDoneData&>(*item) = src;
  static_cast<TodoItemCreaterData&>(*item) = src;
  static_cast<TodoItemNotifyData&>(*item) = src;
  item->content = src.content;
  item->priority = src.priority;
  item->top_at = src.top_at;
  item->sort = src.sort;
  item->create_at = src.create_at;
  item->update_at = src.update_at;
  item->next_remind_at = TodoRecordNextRemindAt(src, &NowSeconds);
}

// One source item into a personal bundle: a new local id.
template <class Source, class Bundle>
void AddItem(const Source& src, const CopyContext&, Bundle* b) {
  typename decltype(Bundle::items)::value_type item;
  CopyItemFields(src, &item);
  item.local_item_id = CreateUuidString();
  b->items.push_back(std::move(item));
}

// Into a team bundle: no id (the service gives one), and who it reminds.
template <class Source, class Bundle>
requires std::is_base_of_v<TeamNoteBundleBase, Bundle>
void AddItem(const Source& src, const CopyContext& context, Bundle* b) {
  typename decltype(Bundle::items)::value_type item;
  CopyItemFields(src, &item);
  item.remind_user_ids = CopiedRemindUsers(
      context.from_team, context.same_team, src.remind_user_ids,
      AnyWayOn(src.remind_sms, src.remind_desktop_popup, src.remind_mobile_popup));
  b->items.push_back(std::move(item));
}

// A to-do item into a team: its assignment only inside its own team; a copy
// from a team is made by the user.
inline void AddItem(const TodoItemData::ItemCommonExData& src, const CopyContext& context,
                    TeamTodoNoteBundle* b) {
  TeamTodoItemRecord item;
  CopyItemFields(src, &item);
  if (context.same_team) {
    item.notify_user_ids = src.notify_user_ids;
    item.over_user_ids = src.over_user_ids;
    item.assignment_extra_data = src.assignment_extra_data;
  }
  if (context.from_team) {
    const CurrentUserIdentity me = GetCurrentUserIdentity();
    item.creater_id = me.user_id;
    item.creater_username = me.user_name;
    item.creater_nickname = me.nickname;
  }
  b->items.push_back(std::move(item));
}

// The note's own fields of the copy, made |now|.
template <class View, class Bundle>
void FillCopiedNote(const View& source, bool add_copy_suffix, int64_t now, Bundle* b) {
  static_cast<NoteLookData&>(*b) = source;
  static_cast<NoteWindowData&>(*b) = source;
  if (add_copy_suffix) b->title += CopySuffix();
  b->display = gAppConstants->display_solo;
  b->visibility = gAppConstants->setting_on;
  b->top_at = source.top_at;
  b->create_at = b->update_at = b->fold_at = now;
  b->single_show = gAppConstants->setting_off;
  b->local_sort = now;
  if constexpr (std::is_base_of_v<NormalNoteContentData, View>) {
    b->content = source.content;
    b->local_at = source.local_at;
    b->vscroll_pos = 0;
  }
  if constexpr (std::is_base_of_v<TimeAxisNoteReversedData, View>) b->reversed = source.reversed;
}

template <class K>
void CopyToFolder(const NoteIdInfoType& note, const FolderIdInfoType& target, bool add_copy_suffix,
                  const NoteResultCallback& callback) {
  const auto fail = [&](const std::u16string& message) {
    PostNoteResultToUi(false, message, NoteIdInfoType{}, callback);
  };
  typename K::View source;
  if (!GetView<K>(note, &source)) return fail(kMsgNoteReadFailed);
  std::vector<typename K::SourceItem> items;
  if (!K::ReadItems(source, &items)) return fail(kMsgItemsReadFailed);

  NoteExtraInfo folder;
  bool has_folder = false;
  if (target.is_team) {
    if (!TeamExists(target.team_id)) return fail(kMsgTeamGone);
    if (!target.remote_folder_id.empty()) {
      FolderDataInfo info;
      if (!GetTeamFolderData(target.remote_folder_id, &info)) return fail(kMsgFolderReadFailed);
      folder = {target.remote_folder_id, info.parent_id, info.folder_name, info.folder_icon,
                info.create_at,          info.fold_at,   info.expand_onoff};
      has_folder = true;
    }
  } else if (!target.local_folder_id.empty()) {
    FolderDataInfo info;
    if (!GetUserFolderData(target.local_folder_id, &info)) return fail(kMsgFolderReadFailed);
    folder = {target.local_folder_id, info.parent_id, info.folder_name, info.folder_icon,
              info.create_at,         info.fold_at,   info.expand_onoff};
    has_folder = true;
  }

  const int64_t now = GetCurrentTimeMicros();
  const CopyContext context{note.is_team,
                            note.is_team && target.is_team && note.team_id == target.team_id};
  if (target.is_team) {
    typename K::TeamBundle bundle;
    FillCopiedNote(source, add_copy_suffix, now, &bundle);
    bundle.team_id = target.team_id;
    bundle.has_folder = has_folder;
    if (has_folder) bundle.folder = folder;
    if constexpr (K::kHasItems) {
      for (const auto& item : items) AddItem(item, context, &bundle);
    }
    // The team managers post their answers to thread 0 themselves.
    if (note.is_team) {
      K::TeamManager().CopyNoteToTeam({callback}, bundle);
    } else {
      K::UserManager().CopyNoteToTeam({callback}, bundle);
    }
    return;
  }
  typename K::Bundle bundle;
  FillCopiedNote(source, add_copy_suffix, now, &bundle);
  bundle.local_note_id = CreateUuidString();
  bundle.privacy = source.privacy;  // "off" for a team note
  bundle.has_folder = has_folder;
  if (has_folder) bundle.folder = folder;
  if constexpr (K::kHasItems) {
    for (const auto& item : items) AddItem(item, context, &bundle);
  }
  K::UserManager().NoteNew({MakePostNoteResultToUiCallback(callback)}, bundle);
}

template <class K>
void CreateCopy(const NoteIdInfoType& note, const NoteResultCallback& callback) {
  FolderIdInfoType folder;
  if (!GetNoteFolderId(note, &folder)) {
    PostNoteResultToUi(false, kMsgNoteReadFailed, NoteIdInfoType{}, callback);
    return;
  }
  CopyToFolder<K>(note, folder, true, callback);
}

}  // namespace zettrapad::note_kind
