// The fixture of the personal item tests: the personal-note fixture's fresh
// database, items of the three kinds filled column by column, and the ids of
// read lists.
#pragma once

#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "tests/src/module/db/tables/user_notes_fixture.h"

namespace zettrapad {

class UserItemsTest : public UserNotesTest {
 protected:
  using Ids = std::vector<std::string>;

  static std::u16string U(const std::string& text) { return nbase::Utf8ToWide(text); }
  static std::u16string Content(const std::string& text) {
    return u"{\"content\":[{\"type\":0,\"text\":\"" + U(text) + u"\"}]}";
  }
  // Live items of note |note| with a value in every column.
  static UserTodoItemRecord Todo(const std::string& id, const std::string& note = "n1") {
    UserTodoItemRecord item = Item(UserTodoItemTable(), U(id), U(note));
    item.content = Content("text of " + id);
    item.original_content.clear();
    item.original_content_save_at = 0;
    item.done_at = 0;
    item.top_at = 0;
    item.constant_at.clear();
    return item;
  }
  static UserRemindItemRecord Remind(const std::string& id, const std::string& note = "n1") {
    UserRemindItemRecord item = Item(UserRemindItemTable(), U(id), U(note));
    item.content = Content("text of " + id);
    item.top_at = 0;
    return item;
  }
  static UserTimeAxisItemRecord TimeAxis(const std::string& id, const std::string& note = "n1") {
    UserTimeAxisItemRecord item = Item(UserTimeAxisItemTable(), U(id), U(note));
    item.content = Content("text of " + id);
    return item;
  }
  void Store(const std::vector<UserTodoItemRecord>& items) {
    ASSERT_TRUE(db.SaveUserTodoItemsFromServer(items, {}, {}));
  }
  void Store(const std::vector<UserRemindItemRecord>& items) {
    ASSERT_TRUE(db.SaveUserRemindItemsFromServer(items, {}, {}));
  }
  void Store(const std::vector<UserTimeAxisItemRecord>& items) {
    ASSERT_TRUE(db.SaveUserTimeAxisItemsFromServer(items, {}, {}));
  }
  template <class R>
  static Ids IdsOf(const std::vector<R>& items) {
    Ids ids;
    for (const R& item : items) ids.push_back(nbase::WideToUtf8(item.local_item_id));
    return ids;
  }
  // Columns of one item row.
  std::string ItemColumns(const std::string& table, const std::string& columns,
                          const std::string& id) {
    const Ids rows =
        Raw("SELECT " + columns + " FROM " + table + " WHERE local_item_id='" + id + "'");
    return rows.size() == 1 ? rows[0] : "rows: " + std::to_string(rows.size());
  }
  // The opr_infos JSON of |entries| (obj_type, id, opr_type).
  struct Entry {
    int obj_type;
    std::string id;
    int opr_type;
  };
  static std::string Infos(const std::vector<Entry>& entries) {
    std::string json = "{\"opr_infos\":[";
    for (size_t i = 0; i < entries.size(); ++i) {
      json += (i ? ",{" : "{") + std::string("\"obj_type\":") +
              std::to_string(entries[i].obj_type) + ",\"obj_id\":\"" + entries[i].id +
              "\",\"opr_type\":" + std::to_string(entries[i].opr_type) + "}";
    }
    return json + "]}";
  }
  // Every log row as "operation|opr_infos".
  Ids LogInfos() {
    return Raw("SELECT operation, related_object_opr_infos FROM operations_v1 ORDER BY id");
  }
};

}  // namespace zettrapad
