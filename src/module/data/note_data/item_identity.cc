#include "src/module/data/note_data/item_identity.h"

#include <optional>

#include "src/core/app_constants.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"

namespace zettrapad {
namespace {

// What each item kind answers.
struct ItemKindRow {
  const std::u16string& key;
  const char16_t* word;
  bool (*available)(const ItemIdInfoType&);
  bool (*note_of)(const ItemIdInfoType&, NoteIdInfoExType*);
};

template <bool (*kGetNote)(const ItemIdInfoType&, NoteIdInfoType*)>
bool RealNoteOf(const ItemIdInfoType& item, NoteIdInfoExType* out) {
  NoteIdInfoType note;
  if (!kGetNote(item, &note)) return false;
  out->is_virtual = false;
  out->note = std::move(note);
  return true;
}

// Found anew on each call: the constants object may be replaced.
std::optional<ItemKindRow> FindItemKind(const std::u16string& note_type) {
  const AppConstants& c = *gAppConstants;
  const ItemKindRow rows[] = {
      {c.note_type_todo, u"待办事项", &IsTodoItemAvailable, &GetTodoItemNoteIdEx},
      {c.note_type_remind, u"提醒事项", &IsRemindItemAvailable, &RealNoteOf<&GetRemindItemNoteId>},
      {c.note_type_timeaxis, u"时间轴事项", &IsTimeAxisItemAvailable,
       &RealNoteOf<&GetTimeAxisItemNoteId>},
  };
  for (const ItemKindRow& row : rows) {
    if (row.key == note_type) return row;
  }
  return std::nullopt;
}

}  // namespace

bool IsItemAvailable(const ItemIdInfoExType& item) {
  const std::optional<ItemKindRow> kind = FindItemKind(item.note_type);
  return kind && kind->available(item.item);
}

bool GetItemNoteIdInfoEx(const ItemIdInfoExType& item, NoteIdInfoExType* out) {
  const std::optional<ItemKindRow> kind = FindItemKind(item.note_type);
  return kind && kind->note_of(item.item, out);
}

void MakeUserItemIdList(const std::vector<std::u16string>& local_item_ids,
                        std::vector<ItemIdInfoType>* out) {
  std::vector<ItemIdInfoType> items;
  items.reserve(local_item_ids.size());
  for (const std::u16string& id : local_item_ids) items.push_back({false, id, {}, {}});
  *out = std::move(items);
}

void MakeTeamItemIdList(const std::u16string& team_id,
                        const std::vector<std::u16string>& remote_item_ids,
                        std::vector<ItemIdInfoType>* out) {
  std::vector<ItemIdInfoType> items;
  items.reserve(remote_item_ids.size());
  for (const std::u16string& id : remote_item_ids) items.push_back({true, {}, team_id, id});
  *out = std::move(items);
}

void MakeItemIdInfoExList(const std::u16string& note_type, const std::vector<ItemIdInfoType>& items,
                          std::vector<ItemIdInfoExType>* out) {
  out->clear();
  out->reserve(items.size());
  for (const ItemIdInfoType& item : items) out->push_back({note_type, item});
}

std::u16string DescribeItemIdForLog(const ItemIdInfoExType& item) {
  const std::optional<ItemKindRow> kind = FindItemKind(item.note_type);
  if (!kind) return {};
  return std::u16string(item.item.is_team ? u"团队" : u"个人") + kind->word + u"-" +
         (item.item.is_team ? item.item.remote_item_id : item.item.local_item_id);
}

}  // namespace zettrapad
