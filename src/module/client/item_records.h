// The item ("chunk") records of remind, time-axis and to-do notes, personal and
// team. Each kind's request records are one chain of steps over its reminder
// (or repeat-and-notify) block, so a call sends exactly the part it changes;
// its answer record extends the kind's fullest request record with the ids and
// times the service adds, in the service's key order. The names the calls use
// are aliases (APIRequestTeamRemindItemAllInfo, APIResponseUserTodoItemInfo, ...).
//
// Requests write every key ("top" derived from top_at); answers read every key
// strictly, in order: a missing key, a text that is no string, or a number that
// is no integer fitting 64 bits fails the record.
//
// Thread: any; plain values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/module/client/item_record_steps.h"
#include "src/module/db/records/shared_fields.h"
#include "src/module/db/records/todo_assignment_define.h"

namespace zettrapad {

ZP_ITEM_RECORD_STEP(WithContent, std::u16string content, jf::Text<&D::content>(u"content"));
ZP_ITEM_RECORD_STEP(WithSortAndTop, int64_t sort = 0;
                    int64_t top_at = 0, jf::Int<&D::sort>(u"sort"),
                    jf::TopFromTopAt<&D::top_at>(u"top"), jf::Int<&D::top_at>(u"top_at"));
// "ui", "nui", "uni" or "nuni".
ZP_ITEM_RECORD_STEP(WithPriority, std::u16string priority, jf::Text<&D::priority>(u"priority"));

// The reminder block of a remind (16 keys) or time-axis item (8 keys); the
// team's ends with "remind_user_ids".
inline JsonField<RemindItemRemindData> ReminderRun(const RemindItemRemindData*) {
  return RemindItemRemindRun();
}
inline JsonField<TimeAxisItemRemindData> ReminderRun(const TimeAxisItemRemindData*) {
  return TimeAxisItemRemindRun();
}

template <class Side, class Reminder>
struct ItemReminderInfo : Reminder, Side::RemindUsers {
  static const JsonTable<ItemReminderInfo>& JsonFields() {
    using D = ItemReminderInfo;
    static const JsonTable<D> table = JsonTable<D>::Strict({
        jf::BaseFields<D, Reminder>(ReminderRun(static_cast<const Reminder*>(nullptr))),
        jf::BaseFields<D, typename Side::RemindUsers>(),
    });
    return table;
  }
  bool operator==(const ItemReminderInfo&) const = default;
};

// ---- Remind items ----

template <class Side>
using RemindItemRemindInfo = ItemReminderInfo<Side, RemindItemRemindData>;
template <class Side>
using RemindItemContentInfo = WithContent<RemindItemRemindInfo<Side>>;
template <class Side>
using RemindItemSortInfo = WithSortAndTop<RemindItemContentInfo<Side>>;
template <class Side>
using RemindItemCreateInfo = WithCreateAt<RemindItemSortInfo<Side>>;

template <class Side>
struct RemindItemInfo : RemindItemCreateInfo<Side>, Side::Owner {
  std::u16string note_id;
  std::u16string chunk_id;
  std::u16string top;
  int64_t update_at = 0;
  static const JsonTable<RemindItemInfo>& JsonFields() {
    using D = RemindItemInfo;
    using C = RemindItemContentInfo<Side>;
    using S = RemindItemSortInfo<Side>;
    using N = RemindItemCreateInfo<Side>;
    static const JsonTable<D> table = JsonTable<D>::Strict({
        jf::BaseFields<D, typename Side::Owner>(),
        jf::Text<&D::note_id>(u"note_id"),
        jf::Text<&D::chunk_id>(u"chunk_id"),
        jf::BaseFields<D, C>(jf::Splice<C>({jf::Text<&C::content>(u"content")})),
        jf::BaseFields<D, RemindItemRemindInfo<Side>>(),
        jf::BaseFields<D, S>(jf::Splice<S>({jf::Int<&S::sort>(u"sort")})),
        jf::Text<&D::top>(u"top"),
        jf::BaseFields<D, S>(jf::Splice<S>({jf::Int<&S::top_at>(u"top_at")})),
        jf::BaseFields<D, N>(jf::Splice<N>({jf::Int<&N::create_at>(u"create_at")})),
        jf::Int<&D::update_at>(u"update_at"),
    });
    return table;
  }
  bool operator==(const RemindItemInfo&) const = default;
};

// ---- Time-axis items ----

template <class Side>
using TimeAxisItemRemindInfo = ItemReminderInfo<Side, TimeAxisItemRemindData>;
template <class Side>
using TimeAxisItemContentInfo = WithContent<TimeAxisItemRemindInfo<Side>>;
template <class Side>
using TimeAxisItemPriorityInfo = WithPriority<TimeAxisItemContentInfo<Side>>;
template <class Side>
using TimeAxisItemCreateInfo = WithCreateAt<TimeAxisItemPriorityInfo<Side>>;

template <class Side>
struct TimeAxisItemInfo : TimeAxisItemCreateInfo<Side>, Side::Owner {
  std::u16string note_id;
  std::u16string chunk_id;
  int64_t update_at = 0;
  static const JsonTable<TimeAxisItemInfo>& JsonFields() {
    using D = TimeAxisItemInfo;
    using C = TimeAxisItemContentInfo<Side>;
    using P = TimeAxisItemPriorityInfo<Side>;
    using N = TimeAxisItemCreateInfo<Side>;
    static const JsonTable<D> table = JsonTable<D>::Strict({
        jf::BaseFields<D, typename Side::Owner>(),
        jf::Text<&D::note_id>(u"note_id"),
        jf::Text<&D::chunk_id>(u"chunk_id"),
        jf::BaseFields<D, C>(jf::Splice<C>({jf::Text<&C::content>(u"content")})),
        jf::BaseFields<D, P>(jf::Splice<P>({jf::Text<&P::priority>(u"priority")})),
        jf::BaseFields<D, TimeAxisItemRemindInfo<Side>>(),
        jf::BaseFields<D, N>(jf::Splice<N>({jf::Int<&N::create_at>(u"create_at")})),
        jf::Int<&D::update_at>(u"update_at"),
    });
    return table;
  }
  bool operator==(const TimeAxisItemInfo&) const = default;
};

// ---- To-do items ----

// A team item's per-assignee repeat state. As an answer member it is an object;
// the item keeps it as compact text ("default_constant_at", then "progress").
using APIResponseAssignmentExtraDataInfo = TodoItemData::AssignmentExtraDataInfo;

// The compact text of |extra| (the form the team item keeps and sends back).
std::u16string AssignmentExtraDataText(const APIResponseAssignmentExtraDataInfo& extra);

namespace jf {
// The assignment text read from an object member that must be a complete
// assignment record (keys other than its own are dropped); written as that object.
JsonField<TeamTodoAssignees> AssignmentObject();
}  // namespace jf

// The repeat-and-notify block: 25 keys; the team's three assignment keys stand
// after "notify_minute" ("assignment_extra_data" as a string).
template <class Side>
struct TodoItemConstantAndNotifyInfo : TodoItemNotifyData, Side::Assignees {
  using D = TodoItemConstantAndNotifyInfo;
  static JsonField<D> NotifyRun() {
    return jf::BaseFields<D, TodoItemScheduleData>(TodoItemScheduleRun());
  }
  static JsonField<D> ConstantRun() {
    return jf::BaseFields<D, TodoItemRepeatData>(TodoItemRepeatRun());
  }
  static const JsonTable<D>& JsonFields() {
    static const JsonTable<D> table = JsonTable<D>::Strict({
        NotifyRun(),
        jf::BaseFields<D, typename Side::Assignees>(),
        ConstantRun(),
    });
    return table;
  }
  bool operator==(const TodoItemConstantAndNotifyInfo&) const = default;
};

// The item block: 14 keys after the repeat-and-notify block; the team's carries
// "create_at" after "priority". The personal item sends "create_at" only in its
// create forms, last.
template <class Side>
struct TodoItemAllInfo : TodoItemConstantAndNotifyInfo<Side>,
                         TodoItemCreaterData,
                         TodoItemDoneData {
  std::u16string content;
  int64_t sort = 0;
  std::u16string priority;
  int64_t create_at = 0;
  int64_t top_at = 0;

  using D = TodoItemAllInfo;
  using Block = TodoItemConstantAndNotifyInfo<Side>;
  static JsonField<D> ContentRun() {
    return jf::Splice<D>({
        jf::Text<&D::content>(u"content"),
        jf::Int<&D::sort>(u"sort"),
        jf::Text<&D::priority>(u"priority"),
    });
  }
  static JsonField<D> CreateAtRun() {
    return jf::Splice<D>({jf::Int<&D::create_at>(u"create_at")});
  }
  static JsonField<D> TopAtRun() { return jf::Splice<D>({jf::Int<&D::top_at>(u"top_at")}); }
  // The wire orders the creator's and the doer's names unlike the rows.
  static JsonField<D> CreaterRun() {
    using C = TodoItemCreaterData;
    return jf::BaseFields<D, C>(jf::Splice<C>({
        jf::Text<&C::creater_id>(u"creater_id"),
        jf::Text<&C::creater_nickname>(u"creater_nickname"),
        jf::Text<&C::creater_username>(u"creater_username"),
    }));
  }
  static JsonField<D> DoneRun() {
    using F = TodoItemDoneData;
    return jf::BaseFields<D, F>(jf::Splice<F>({
        jf::Text<&F::done>(u"done"),
        jf::Text<&F::closed>(u"closed"),
        jf::Int<&F::done_at>(u"done_at"),
        jf::Text<&F::doer_id>(u"doer_id"),
        jf::Text<&F::doer_nickname>(u"doer_nickname"),
    }));
  }
  static JsonField<D> DoerUsernameRun() {
    using F = TodoItemDoneData;
    return jf::BaseFields<D, F>(jf::Splice<F>({jf::Text<&F::doer_username>(u"doer_username")}));
  }
  static const JsonTable<D>& JsonFields() {
    static const JsonTable<D> table = JsonTable<D>::Strict({
        jf::BaseFields<D, Block>(),
        ContentRun(),
        Side::kTeam ? CreateAtRun() : jf::Nothing<D>(),
        jf::TopFromTopAt<&D::top_at>(u"top"),
        TopAtRun(),
        CreaterRun(),
        DoneRun(),
        DoerUsernameRun(),
    });
    return table;
  }
  bool operator==(const TodoItemAllInfo&) const = default;
};

// The personal create forms: the item block, then "create_at".
struct TodoUserItemCreateInfo : TodoItemAllInfo<UserSide> {
  ZP_JSON_SHAPE(TodoUserItemCreateInfo);
};

// The item as the service answers it: 46 keys, 49 on the team side (the two id
// lists after "notify_minute", the assignment object last).
template <class Side>
struct TodoItemChunkInfo : TodoItemAllInfo<Side>, Side::Owner {
  std::u16string note_id;
  std::u16string chunk_id;
  int64_t update_at = 0;
  std::u16string top;
  std::u16string creater_fuzzy_username;
  std::u16string doer_fuzzy_username;

  using D = TodoItemChunkInfo;
  using A = TodoItemAllInfo<Side>;
  using B = TodoItemConstantAndNotifyInfo<Side>;
  static JsonField<D> AssigneeIdsRun() {
    if constexpr (Side::kTeam) {
      return jf::BaseFields<D, TeamTodoAssignees>(jf::Splice<TeamTodoAssignees>({
          jf::Text<&TeamTodoAssignees::notify_user_ids>(u"notify_user_ids"),
          jf::Text<&TeamTodoAssignees::over_user_ids>(u"over_user_ids"),
      }));
    } else {
      return jf::Nothing<D>();
    }
  }
  static JsonField<D> AssignmentRun() {
    if constexpr (Side::kTeam) {
      return jf::BaseFields<D, TeamTodoAssignees>(jf::AssignmentObject());
    } else {
      return jf::Nothing<D>();
    }
  }
  static const JsonTable<D>& JsonFields() {
    static const JsonTable<D> table = JsonTable<D>::Strict({
        jf::BaseFields<D, typename Side::Owner>(),
        jf::Text<&D::note_id>(u"note_id"),
        jf::Text<&D::chunk_id>(u"chunk_id"),
        jf::BaseFields<D, A>(A::ContentRun()),
        jf::BaseFields<D, A>(A::CreateAtRun()),
        jf::Int<&D::update_at>(u"update_at"),
        jf::Text<&D::top>(u"top"),
        jf::BaseFields<D, A>(A::TopAtRun()),
        jf::BaseFields<D, B>(B::NotifyRun()),
        AssigneeIdsRun(),
        jf::BaseFields<D, B>(B::ConstantRun()),
        jf::BaseFields<D, A>(A::CreaterRun()),
        jf::Text<&D::creater_fuzzy_username>(u"creater_fuzzy_username"),
        jf::BaseFields<D, A>(A::DoneRun()),
        jf::Text<&D::doer_fuzzy_username>(u"doer_fuzzy_username"),
        jf::BaseFields<D, A>(A::DoerUsernameRun()),
        AssignmentRun(),
    });
    return table;
  }
  bool operator==(const TodoItemChunkInfo&) const = default;
};

// ---- The names the calls use ----

using APIRequestUserRemindItemRemindInfo = RemindItemRemindInfo<UserSide>;
using APIRequestUserRemindItemContentAndRemindInfo = RemindItemContentInfo<UserSide>;
using APIRequestUserRemindItemAllInfo = RemindItemSortInfo<UserSide>;
using APIRequestCreateUserRemindItemAllInfo = RemindItemCreateInfo<UserSide>;
using APIRequestModifyUserRemindItemForFullModify = WithChunkId<RemindItemSortInfo<UserSide>>;
using APIRequestTeamRemindItemRemindInfo = RemindItemRemindInfo<TeamSide>;
using APIRequestTeamRemindItemContentAndRemindInfo = RemindItemContentInfo<TeamSide>;
using APIRequestTeamRemindItemContentAndRemindAndSortAndTopInfo = RemindItemSortInfo<TeamSide>;
using APIRequestTeamRemindItemAllInfo = RemindItemCreateInfo<TeamSide>;
using APIResponseUserRemindItemInfo = RemindItemInfo<UserSide>;
using APIResponseTeamRemindItemInfo = RemindItemInfo<TeamSide>;
using APIRequestCreateUserRemindItemForBatch =
    WithLocalChunkAndNoteId<APIRequestCreateUserRemindItemAllInfo>;
using APIRequestCreateUserRemindItemWithLocalId =
    WithLocalChunkAndNotePair<APIRequestCreateUserRemindItemAllInfo>;
using APIRequestCreateUserRemindItemForFullModifyNote =
    WithLocalChunkId<APIRequestCreateUserRemindItemAllInfo>;
using APIRequestCreateTeamRemindItemWithLocalId =
    WithLocalChunkAndNoteId<APIRequestTeamRemindItemAllInfo>;
using APIResponseUserRemindItemExInfo = WithDeleteAt<APIResponseUserRemindItemInfo>;
using APIResponseUserRemindItemInfoWithLocalId = WithLocalChunkId<APIResponseUserRemindItemInfo>;
using APIResponseUserRemindItemForBatch = APIResponseUserRemindItemInfoWithLocalId;
using APIResponseTeamRemindItemExInfo = WithDeleteAt<APIResponseTeamRemindItemInfo>;
using APIResponseTeamRemindItemInfoWithLocalId = WithLocalChunkId<APIResponseTeamRemindItemInfo>;

using APIRequestUserTimeAxisItemRemindInfo = TimeAxisItemRemindInfo<UserSide>;
using APIRequestUserTimeAxisItemContentAndRemindInfo = TimeAxisItemContentInfo<UserSide>;
using APIRequestUserTimeAxisItemAllInfo = TimeAxisItemPriorityInfo<UserSide>;
using APIRequestCreateUserTimeAxisItemAllInfo = TimeAxisItemCreateInfo<UserSide>;
using APIRequestModifyUserTimeAxisItemForFullModify =
    WithChunkId<TimeAxisItemPriorityInfo<UserSide>>;
using APIRequestTeamTimeAxisItemRemindInfo = TimeAxisItemRemindInfo<TeamSide>;
using APIRequestTeamTimeAxisItemContentAndRemindInfo = TimeAxisItemContentInfo<TeamSide>;
using APIRequestTeamTimeAxisItemContentAndRemindAndPriorityInfo =
    TimeAxisItemPriorityInfo<TeamSide>;
using APIRequestTeamTimeAxisItemAllInfo = TimeAxisItemCreateInfo<TeamSide>;
using APIResponseUserTimeAxisItemInfo = TimeAxisItemInfo<UserSide>;
using APIResponseTeamTimeAxisItemInfo = TimeAxisItemInfo<TeamSide>;
using APIRequestCreateUserTimeAxisItemForBatch =
    WithLocalChunkAndNoteId<APIRequestCreateUserTimeAxisItemAllInfo>;
using APIRequestCreateUserTimeAxisItemWithLocalId =
    WithLocalChunkAndNotePair<APIRequestCreateUserTimeAxisItemAllInfo>;
using APIRequestCreateUserTimeAxisItemForFullModifyNote =
    WithLocalChunkId<APIRequestCreateUserTimeAxisItemAllInfo>;
using APIRequestCreateTeamTimeAxisItemWithLocalId =
    WithLocalChunkAndNoteId<APIRequestTeamTimeAxisItemAllInfo>;
using APIResponseUserTimeAxisItemExInfo = WithDeleteAt<APIResponseUserTimeAxisItemInfo>;
using APIResponseUserTimeAxisItemInfoWithLocalId =
    WithLocalChunkId<APIResponseUserTimeAxisItemInfo>;
using APIResponseUserTimeAxisItemForBatch = APIResponseUserTimeAxisItemInfoWithLocalId;
using APIResponseTeamTimeAxisItemExInfo = WithDeleteAt<APIResponseTeamTimeAxisItemInfo>;
using APIResponseTeamTimeAxisItemInfoWithLocalId =
    WithLocalChunkId<APIResponseTeamTimeAxisItemInfo>;

using APIRequestUserTodoItemConstantAndNotifyInfo = TodoItemConstantAndNotifyInfo<UserSide>;
using APIRequestUserTodoItemAllInfo = TodoItemAllInfo<UserSide>;
using APIRequestCreateUserTodoItemAllInfo = TodoUserItemCreateInfo;
using APIRequestModifyUserTodoItemForFullModify = WithChunkId<TodoItemAllInfo<UserSide>>;
using APIRequestTeamTodoItemConstantAndNotifyInfo = TodoItemConstantAndNotifyInfo<TeamSide>;
using APIRequestTeamTodoItemAllInfo = TodoItemAllInfo<TeamSide>;
using APIResponseUserTodoItemInfo = TodoItemChunkInfo<UserSide>;
using APIResponseTeamTodoItemInfo = TodoItemChunkInfo<TeamSide>;
using APIRequestCreateUserTodoItemForBatch =
    WithLocalChunkAndNoteId<APIRequestCreateUserTodoItemAllInfo>;
using APIRequestCreateUserTodoItemWithLocalId =
    WithLocalChunkAndNotePair<APIRequestCreateUserTodoItemAllInfo>;
using APIRequestCreateUserTodoItemForFullModifyNote =
    WithLocalChunkId<APIRequestCreateUserTodoItemAllInfo>;
using APIRequestCreateTeamTodoItemWithLocalId =
    WithLocalChunkAndNoteId<APIRequestTeamTodoItemAllInfo>;
using APIResponseUserTodoItemExInfo = WithDeleteAt<APIResponseUserTodoItemInfo>;
using APIResponseUserTodoItemInfoWithLocalId = WithLocalChunkId<APIResponseUserTodoItemInfo>;
using APIResponseUserTodoItemForBatch = APIResponseUserTodoItemInfoWithLocalId;
using APIResponseTeamTodoItemExInfo = WithDeleteAt<APIResponseTeamTodoItemInfo>;
using APIResponseTeamTodoItemInfoWithLocalId = WithLocalChunkId<APIResponseTeamTodoItemInfo>;

}  // namespace zettrapad
