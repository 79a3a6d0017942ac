/*
 * Flattens a note's to-do groups or remind items into one list of sort entries, each with its id,
 * sort value, plain text and an image flag. The note kind picks the reader, and other kinds are
 * turned down.
 */
#include "src/gui/base/sortable_items.h"

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/todo_item_data/todo_item_lists.h"
#include "src/utils/content_text.h"
#include "src/utils/note_content.h"

namespace zettrapad {
namespace {

SortItemInfo EntryOf(const ItemIdInfoType& id, int64_t sort, const std::u16string& content) {
  SortItemInfo entry;
  entry.item_id = id;
  entry.sort = sort;
  std::vector<std::u16string> images;
  // Content whose image paths cannot be read counts as having no images.
  entry.has_images = GetContentImagePaths(content, &images) && !images.empty();
  GetContentText(content, &entry.text);
  return entry;
}

}  // namespace

bool CollectSortableItems(const NoteIdInfoExType& note, std::vector<SortItemInfo>* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Cleared before any check, and entries are added only once the read has succeeded, so a false
  // result comes with an empty list.
  out->clear();
  const std::u16string& kind = note.is_virtual ? note.virtual_note.note_type : note.note.note_type;
  if (kind == gAppConstants->note_type_todo) {
    if (note.is_virtual && !IsTodoInboxNote(note)) return false;
    TodoItemGroups groups;
    if (!GroupTodoItemsByDate(note, &groups)) return false;
    // Group order first, then item order within the group, gives the flat order. Closed items are
    // dropped along with done ones.
    for (const TodoItemGroup& group : groups) {
      for (const auto& item : group.items) {
        if (IsSettingOn(item.done) || IsSettingOn(item.closed)) continue;
        out->push_back(EntryOf(item.item, item.sort, item.content));
      }
    }
    return true;
  }
  if (kind == gAppConstants->note_type_remind) {
    if (note.is_virtual) return false;
    std::vector<RemindItemData::ItemCommonData> items;
    if (!GetRemindItemsOfNote(note.note, &items)) return false;
    for (const auto& item : items) out->push_back(EntryOf(item.item, item.sort, item.body));
    return true;
  }
  return false;
}

}  // namespace zettrapad
