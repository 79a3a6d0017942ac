#include "src/module/db/upgrade_data/recycle/recycle_item_define.h"

#include "src/module/db/upgrade_data/legacy_payload.h"
#include "src/utils/json_accessors.h"

namespace zettrapad {

namespace {

template <class T>
JsonField<T> OwnerFields() {
  using O = LegacyRecycledItemOwner;
  return jf::BaseFields<T, O>(jf::Splice<O>({
      jf::Text<&O::owner_id>(u"owner_id"),
      jf::Text<&O::local_container_id>(u"local_container_id"),
  }));
}

template <class T, class Item>
const JsonTable<T>& OwnedItemTable() {
  static const JsonTable<T> table =
      JsonTable<T>::Lenient({jf::BaseFields<T, Item>(), OwnerFields<T>()});
  return table;
}

template <class T>
void ReadOwnedItem(const std::u16string& text, T& item) {
  JsonDocument document;
  ParseLegacyPayload(text, document);
  T read;
  ReadJsonFields(document, read);
  item = std::move(read);
}

}  // namespace

const JsonTable<LegacyRecycledTodoItem>& LegacyRecycledTodoItem::JsonFields() {
  return OwnedItemTable<LegacyRecycledTodoItem, LegacyBackupTodoItem>();
}
const JsonTable<LegacyRecycledTodoItemEx>& LegacyRecycledTodoItemEx::JsonFields() {
  return OwnedItemTable<LegacyRecycledTodoItemEx, LegacyBackupTodoItemEx>();
}
const JsonTable<LegacyRecycledRemindItem>& LegacyRecycledRemindItem::JsonFields() {
  return OwnedItemTable<LegacyRecycledRemindItem, LegacyBackupRemindItem>();
}
const JsonTable<LegacyRecycledTimeAxisItem>& LegacyRecycledTimeAxisItem::JsonFields() {
  return OwnedItemTable<LegacyRecycledTimeAxisItem, LegacyBackupTimeAxisItem>();
}

void LegacyRecycledTodoItem::FromJson(const std::u16string& text) { ReadOwnedItem(text, *this); }
void LegacyRecycledTodoItemEx::FromJson(const std::u16string& text) { ReadOwnedItem(text, *this); }
void LegacyRecycledRemindItem::FromJson(const std::u16string& text) { ReadOwnedItem(text, *this); }
void LegacyRecycledTimeAxisItem::FromJson(const std::u16string& text) {
  ReadOwnedItem(text, *this);
}

void LegacyRecycledTodoItemsEx::FromJson(const std::u16string& text) {
  JsonDocument document;
  ParseLegacyPayload(text, document);
  LegacyRecycledTodoItemsEx read;
  read.data_version = GetJsonStringOrDefault(document, u"data_version", read.data_version);
  read.owner_id = GetJsonStringOrDefault(document, u"owner_id", u"");
  read.local_container_id = GetJsonStringOrDefault(document, u"local_container_id", u"");
  const JsonValue* array = nullptr;
  if (GetJsonArray(document, u"item_infos", &array)) {
    for (const JsonValue& element : array->GetArray()) {
      LegacyBackupTodoItemEx item;
      if (element.IsObject()) ReadJsonFields(element, item);
      read.item_infos.push_back(std::move(item));
    }
  }
  *this = std::move(read);
}

}  // namespace zettrapad
