/*
 * Turns the number of a chosen menu entry into one call on ItemMenuActions, and does the reads
 * that the remind and time-axis menus open with. The Run functions pair bare item ids with their
 * note kind and pass them on; BusinessItemMenuActions hands most calls straight to the window's
 * business base, and MoveItems checks the limits and starts the move itself. The menu reads share
 * MenuDataOf, which requires the item's record but tolerates missing move targets. The date menu
 * opener is the one piece of shared state, held in a function-local static.
 */
#include "src/gui/note/note_item_menus.h"

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/gui/base/business_bases.h"
#include "src/gui/base/window_limit_checks.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/remind_item_data/set_remind_item_data.h"
#include "src/module/data/timeaxis_item_data/set_timeaxis_item_data.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/module/data/timeaxis_note_data/timeaxis_note_data.h"

namespace zettrapad {
namespace {

constexpr char16_t kReadFailedTip[] = u"获取数据失败";

// Built on first use, so the order in which globals start up does not matter. It stays empty until
// SetDoneTodoDateMenuOpener fills it.
DoneTodoDateMenuOpener& DateMenuOpener() {
  static DoneTodoDateMenuOpener opener;
  return opener;
}

ItemIdInfoExType Ex(const std::u16string& kind, const ItemIdInfoType& item) {
  return ItemIdInfoExType{kind, item};
}

// Keeps the order of |items| and gives them one common kind, which MoveItems relies on when it
// reads the kind from the first item.
std::vector<ItemIdInfoExType> ExAll(const std::u16string& kind,
                                    const std::vector<ItemIdInfoType>& items) {
  std::vector<ItemIdInfoExType> out;
  out.reserve(items.size());
  for (const ItemIdInfoType& item : items) out.push_back(Ex(kind, item));
  return out;
}

void CopyRowText(const ItemMenuRow& row, const std::u16string& kind, ItemMenuActions* actions) {
  // A null editor means the row is gone. The tip is the whole outcome then, and the actions' copy
  // does not run.
  if (!row.content) return actions->ShowTip(kReadFailedTip);
  actions->CopyItemText(row.content, Ex(kind, row.item));
}

// The move targets of one kind; |note| is read by |read_note| first. The
// targets' read also fails when there is no other note to move to: the menu
// then opens without them rather than not at all.
template <class Read>
bool MenuDataOf(const std::u16string& kind, Read read_note, MoveTargetNotesInfo* targets) {
  // The record comes first: when it cannot be read, |targets| is left untouched and the menu gets
  // false.
  if (!read_note()) return false;
  MoveTargetNotesInfo read;
  // A failed read may have filled part of the result, so it is replaced by an empty one instead of
  // being passed on.
  if (!GetMoveTargetNotes(kind, &read)) read = MoveTargetNotesInfo();
  *targets = std::move(read);
  return true;
}

}  // namespace

void BusinessItemMenuActions::EditItem(const ItemIdInfoExType& item, const DateIdInfo& date) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  base_->EditItem(item, date);
}
void BusinessItemMenuActions::TopItem(const ItemIdInfoExType& item) { base_->TopItem(item); }
void BusinessItemMenuActions::ShowItemSortForm() { base_->ShowItemSortForm(); }
void BusinessItemMenuActions::CopyItemText(ui::RichEdit* edit, const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  base_->CopyItemText(edit, item);
}
void BusinessItemMenuActions::RemoveItem(const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  base_->RemoveItem(item, true);
}
void BusinessItemMenuActions::RemoveItems(const std::vector<ItemIdInfoExType>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  base_->RemoveItems(items, true);
}
void BusinessItemMenuActions::ShowItemCreateForm() { base_->ShowItemCreateForm(); }
void BusinessItemMenuActions::SetItemPriority(const ItemIdInfoExType& item,
                                              const std::u16string& priority) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  base_->SetItemPriority(item, priority);
}
void BusinessItemMenuActions::ShowItemRemindSettings(const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  base_->ShowItemRemindSettings(item);
}
void BusinessItemMenuActions::SetTimeAxisNoteReversed(const NoteIdInfoType& note, bool reversed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  base_->SetTimeAxisNoteReversed(note, reversed);
}
// Checks the move as one request for all the items, then starts the move that fits their kind. The
// result comes back through |done|, which shows a tip on failure and is silent on success.
void BusinessItemMenuActions::MoveItems(const std::vector<ItemIdInfoExType>& items,
                                        const NoteIdInfoType& target) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Needed before items.front() below, which is undefined for an empty vector.
  if (items.empty()) return;
  // The picker greys a target it refuses but still reports it.
  NoteIdInfoExType into;
  into.note = target;
  ItemOperationInfoType request;
  MakeItemOperationForItems(&request, items, into);
  // A refusal ends here with nothing moved. The message context comes from the base, so a prompt
  // belongs to its window.
  if (!GetWindowLimitChecks().CheckTodoItemOperation(request, base_->MakeMessageContext())) return;
  std::vector<ItemIdInfoType> ids;
  for (const ItemIdInfoExType& item : items) ids.push_back(item.item);
  // The callback captures this local pointer and not |this|, so it does not need the actions
  // object to live until the answer. The base's weak callback covers the base itself.
  AppFormAllBusinessBase* base = base_;
  auto done = base->ToWeakCallback([base](bool ok, const std::u16string& message) {
    if (!ok) base->ShowTip(message);
  });
  // The list is taken to be of one kind. A kind other than the two below starts no move and gives
  // no answer.
  const std::u16string& kind = items.front().note_type;
  if (kind == gAppConstants->note_type_remind) {
    MoveRemindItemsToNote(done, ids, target);
  } else if (kind == gAppConstants->note_type_timeaxis) {
    MoveTimeAxisItemsToNote(done, ids, target);
  }
}
void BusinessItemMenuActions::ShowTip(const std::u16string& text) { base_->ShowTip(text); }

void RunRemindItemMenuChoice(int choice, const ItemMenuRow& row, ItemMenuActions* actions) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string& kind = gAppConstants->note_type_remind;
  // A menu row carries a bare item id; the kind is added here because the operations take the
  // pair.
  const ItemIdInfoExType item = Ex(kind, row.item);
  switch (choice) {
    case kRemindItemEdit:
      return actions->EditItem(item, row.today);
    case kRemindItemTop:
      return actions->TopItem(item);
    case kRemindItemSort:
      return actions->ShowItemSortForm();
    case kRemindItemCopy:
      return CopyRowText(row, kind, actions);
    case kRemindItemDelete:
      return actions->RemoveItem(item);
    case kRemindItemNew:
      return actions->ShowItemCreateForm();
    default:
      return;
  }
}

void RunTimeAxisItemMenuChoice(int choice, const ItemMenuRow& row, ItemMenuActions* actions) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string& kind = gAppConstants->note_type_timeaxis;
  const ItemIdInfoExType item = Ex(kind, row.item);
  static const char16_t* const kPriorities[] = {u"ui", u"nui", u"uni", u"nuni"};
  // |choice| indexes the table with nothing subtracted, so the four priority choices must keep the
  // values 0 to 3 in the table's order. Choice 2, for example, sets u"uni". Other choices fall
  // through to the switch.
  if (choice >= kTimeAxisItemPriorityUi && choice <= kTimeAxisItemPriorityNuni) {
    return actions->SetItemPriority(item, kPriorities[choice]);
  }
  switch (choice) {
    case kTimeAxisItemEdit:
      return actions->EditItem(item, row.today);
    case kTimeAxisItemCopy:
      return CopyRowText(row, kind, actions);
    case kTimeAxisItemDelete:
      return actions->RemoveItem(item);
    case kTimeAxisItemRemind:
      return actions->ShowItemRemindSettings(item);
    case kTimeAxisItemSequential:
      // The two order entries write a fixed direction and do not toggle, so choosing the current
      // order again changes nothing in the meaning of the setting.
      return actions->SetTimeAxisNoteReversed(row.note, false);
    case kTimeAxisItemReversed:
      return actions->SetTimeAxisNoteReversed(row.note, true);
    case kTimeAxisItemNew:
      return actions->ShowItemCreateForm();
    default:
      return;
  }
}

void RunItemsMenuChoice(int choice, const std::u16string& kind,
                        const std::vector<ItemIdInfoType>& items, ItemMenuActions* actions) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // An empty list stops here, so the business base is not asked to remove nothing.
  if (choice == kItemsDelete && !items.empty()) {
    actions->RemoveItems(ExAll(kind, items));
  }
}

void RunItemsMoveChoice(const std::u16string& kind, const std::vector<ItemIdInfoType>& items,
                        const NoteIdInfoType& target, ItemMenuActions* actions) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!items.empty()) actions->MoveItems(ExAll(kind, items), target);
}

void RunRemindNoteBlankMenuChoice(int choice, ItemMenuActions* actions) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (choice == kRemindBlankNew) actions->ShowItemCreateForm();
  if (choice == kRemindBlankSort) actions->ShowItemSortForm();
}

void RunTimeAxisNoteBlankMenuChoice(int choice, const NoteIdInfoType& note,
                                    ItemMenuActions* actions) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  switch (choice) {
    case kTimeAxisBlankNew:
      return actions->ShowItemCreateForm();
    case kTimeAxisBlankSequential:
      return actions->SetTimeAxisNoteReversed(note, false);
    case kTimeAxisBlankReversed:
      return actions->SetTimeAxisNoteReversed(note, true);
    default:
      return;
  }
}

// The return value tells whether the read worked, and |can_sort| holds the answer. A note with one
// item returns true with |can_sort| false; a failed read leaves |can_sort| as it was.
bool CanSortRemindNote(const NoteIdInfoType& note, bool* can_sort) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<RemindItemData::ItemCommonData> items;
  if (!GetRemindItemsOfNote(note, &items)) return false;
  *can_sort = items.size() >= 2;
  return true;
}

// As above, success and answer are separate. A stored text other than the "on" value reads as not
// reversed.
bool IsTimeAxisNoteReversed(const NoteIdInfoType& note, bool* reversed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string text;
  if (!GetTimeAxisNoteReversed(note, &text)) return false;
  *reversed = text == gAppConstants->setting_on;
  return true;
}

bool GetRemindItemMenuData(const ItemIdInfoType& item, RemindItemData::ItemCommonData* record,
                           NoteIdInfoType* note, MoveTargetNotesInfo* targets) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The lambda fills |record| and |note| straight into the caller's objects, and runs before the
  // targets are read.
  return MenuDataOf(
      gAppConstants->note_type_remind, [&] { return GetRemindItemData(item, record, note); },
      targets);
}

bool GetTimeAxisItemMenuData(const ItemIdInfoType& item, TimeAxisItemData::ItemCommonData* record,
                             NoteIdInfoType* note, MoveTargetNotesInfo* targets) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return MenuDataOf(
      gAppConstants->note_type_timeaxis, [&] { return GetTimeAxisItemData(item, record, note); },
      targets);
}

bool GetRemindItemsMenuData(MoveTargetNotesInfo* targets) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // With several items there is no single record to read, so the first step just succeeds. The
  // result is true even when the targets come back empty.
  return MenuDataOf(
      gAppConstants->note_type_remind, [] { return true; }, targets);
}

bool GetTimeAxisItemsMenuData(MoveTargetNotesInfo* targets) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return MenuDataOf(
      gAppConstants->note_type_timeaxis, [] { return true; }, targets);
}

void SetDoneTodoDateMenuOpener(DoneTodoDateMenuOpener opener) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  DateMenuOpener() = std::move(opener);
}
// Returns a reference to the shared opener, so a later set shows through it. Test it before
// calling: an empty std::function throws when it is called.
const DoneTodoDateMenuOpener& GetDoneTodoDateMenuOpener() { return DateMenuOpener(); }

}  // namespace zettrapad
