/*
 * Gives the to-do item change payloads their JSON tables. Payloads with an item id and matching
 * before and after groups go through ItemModifyTable, and the groups have their own lenient
 * tables. Marking an item done is described by a table written out in full, since its two groups
 * differ in type and a list of done items follows them. Throughout, the before and after groups
 * are gates, so a damaged group cuts off what comes later in the payload.
 */
#include "src/module/db/records/user_todo_item_define.h"

#include "src/module/db/records/modify_payload.h"
#include "src/module/db/records/shared_fields.h"

namespace zettrapad {
namespace {

// The groups of these payloads are gates both: without modify_info nothing
// after it is read.
template <class D>
const JsonTable<D>& ItemModifyTable() {
  // Remind and time-axis payloads call the same builder without naming a rule and take its
  // default. Dropping kGate here would move the to-do changes to that default too.
  return ModifyPayloadTable<D, &D::local_item_id, JsonRule::kGate>(u"local_item_id");
}

}  // namespace

const JsonTable<UserTodoItemModifyContentDetails::Info>&
UserTodoItemModifyContentDetails::Info::JsonFields() {
  static const JsonTable<Info> table = JsonTable<Info>::Lenient({
      jf::Text<&Info::content>(u"content"),
  });
  return table;
}

const JsonTable<UserTodoItemModifyContentDetails>& UserTodoItemModifyContentDetails::JsonFields() {
  return ItemModifyTable<UserTodoItemModifyContentDetails>();
}

const JsonTable<ItemSortInfo>& ItemSortInfo::JsonFields() {
  static const JsonTable<ItemSortInfo> table = JsonTable<ItemSortInfo>::Lenient({
      jf::Int<&ItemSortInfo::sort>(u"sort"),
  });
  return table;
}

const JsonTable<UserTodoItemConstantAndNotifyInfo>&
UserTodoItemConstantAndNotifyInfo::JsonFields() {
  using I = UserTodoItemConstantAndNotifyInfo;
  static const JsonTable<I> table = JsonTable<I>::Lenient({
      TodoItemNotifyFields<I>(),
      jf::Int<&I::next_remind_at>(u"next_remind_at"),
  });
  return table;
}

const JsonTable<UserTodoItemModifyConstantAndNotifyDetails>&
UserTodoItemModifyConstantAndNotifyDetails::JsonFields() {
  return ItemModifyTable<UserTodoItemModifyConstantAndNotifyDetails>();
}

const JsonTable<UserTodoItemUndoneInfo>& UserTodoItemUndoneInfo::JsonFields() {
  using I = UserTodoItemUndoneInfo;
  // Undoing a done item touches more than the done mark: the reminder, pin and order values are in
  // the same group, so one change carries the item's state and its place in the list together.
  static const JsonTable<I> table = JsonTable<I>::Lenient({
      TodoDoneFields<I>(),
      TodoItemNotifyFields<I>(),
      jf::Int<&I::next_remind_at>(u"next_remind_at"),
      jf::Int<&I::top_at>(u"top_at"),
      jf::Int<&I::sort>(u"sort"),
  });
  return table;
}

const JsonTable<UserTodoItemModifyUndoneDetails>& UserTodoItemModifyUndoneDetails::JsonFields() {
  return ItemModifyTable<UserTodoItemModifyUndoneDetails>();
}

const JsonTable<UserTodoItemDoDetails::PreInfo>& UserTodoItemDoDetails::PreInfo::JsonFields() {
  using Info = PreInfo;
  // Info is the local alias for PreInfo. Without the alias the name would find the sibling struct
  // UserTodoItemDoDetails::Info, and the table would have the wrong type.
  static const JsonTable<Info> table = JsonTable<Info>::Lenient({
      jf::Text<&Info::done>(u"done"),
      jf::Text<&Info::closed>(u"closed"),
      jf::Int<&Info::done_at>(u"done_at"),
      jf::Text<&Info::doer_id>(u"doer_id"),
      jf::Text<&Info::doer_nickname>(u"doer_nickname"),
      jf::Text<&Info::doer_username>(u"doer_username"),
      jf::Text<&Info::constant_at>(u"constant_at"),
      jf::Int<&Info::create_at>(u"create_at"),
      jf::Int<&Info::next_remind_at>(u"next_remind_at"),
  });
  return table;
}

const JsonTable<UserTodoItemDoDetails::Info>& UserTodoItemDoDetails::Info::JsonFields() {
  // The has_ flags are ordinary members here: no When ties the values to them, unlike folder under
  // has_folder in the new-note payload. A value can therefore be read while its flag is false, and
  // code applying the change must look at the flag first. next_remind_at has no flag.
  static const JsonTable<Info> table = JsonTable<Info>::Lenient({
      jf::Bool<&Info::has_do_info>(u"has_do_info"),
      jf::Text<&Info::done>(u"done"),
      jf::Text<&Info::closed>(u"closed"),
      jf::Int<&Info::done_at>(u"done_at"),
      jf::Text<&Info::doer_id>(u"doer_id"),
      jf::Text<&Info::doer_nickname>(u"doer_nickname"),
      jf::Text<&Info::doer_username>(u"doer_username"),
      jf::Bool<&Info::has_create_at>(u"has_create_at"),
      jf::Int<&Info::create_at>(u"create_at"),
      jf::Bool<&Info::has_constant_at>(u"has_constant_at"),
      jf::Text<&Info::constant_at>(u"constant_at"),
      jf::Int<&Info::next_remind_at>(u"next_remind_at"),
  });
  return table;
}

const JsonTable<UserTodoItemDoDetails>& UserTodoItemDoDetails::JsonFields() {
  using D = UserTodoItemDoDetails;
  // Entries are read in this order. If pre_modify_info is not an object, local_item_id and
  // update_at have already been read, but modify_info and done_item_infos are not reached. Putting
  // the list before the gates would let it be filled for a change whose groups are damaged.
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::local_item_id>(u"local_item_id"),
      jf::Int<&D::update_at>(u"update_at"),
      jf::Object<&D::pre_modify_info>(u"pre_modify_info").Gate(),
      jf::Object<&D::modify_info>(u"modify_info").Gate(),
      jf::Array<&D::done_item_infos>(u"done_item_infos", JsonElements::kSkipBad),
  });
  return table;
}

// Emits the members of these payload templates in this object file. ItemSortInfo carries sort
// alone, so this reorder payload leaves the pin out, unlike the one built on ItemTopSortInfo.
template struct ItemsReorderDetailsOf<ItemSortInfo>;
template struct ItemModifyAllDetailsOf<UserTodoItemRecord>;

}  // namespace zettrapad
