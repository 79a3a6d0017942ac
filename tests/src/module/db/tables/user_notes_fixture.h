// The fixture of the personal-note tests: a fresh database (see
// BookkeepingTest) with helpers that store notes, items and folders and read
// back columns and the operation log.
#pragma once

#include <string>
#include <vector>

#include "src/module/db/table_layouts.h"
#include "tests/src/module/db/bookkeeping/bookkeeping_test.h"
#include "tests/src/module/db/tables/table_test_rows.h"

namespace zettrapad {

class UserNotesTest : public BookkeepingTest {
 protected:
  // A live note of the kind's table with |id|, in no folder, local_sort |sort|.
  template <class R>
  static R Note(const TableLayout<R>& layout, const std::u16string& id, int64_t sort = 0) {
    R note;
    test::FillDistinct(layout, note, id);
    note.local_note_id = id;
    note.remote_note_id = u"";
    note.local_folder_id = u"";
    note.delete_at = 0;
    note.update_at = 1000;
    note.local_sort = sort;
    note.single_show = u"off";
    note.visibility = u"on";
    note.privacy = u"off";
    return note;
  }
  void StoreNotes(const std::u16string& id, int64_t sort = 0) {
    ASSERT_TRUE(db.InsertUserNormalNote(Note(UserNormalNoteTable(), id, sort)));
    ASSERT_TRUE(db.InsertUserTodoNote(Note(UserTodoNoteTable(), id, sort)));
    ASSERT_TRUE(db.InsertUserRemindNote(Note(UserRemindNoteTable(), id, sort)));
    ASSERT_TRUE(db.InsertUserTimeAxisNote(Note(UserTimeAxisNoteTable(), id, sort)));
  }
  template <class R>
  static R Item(const TableLayout<R>& layout, const std::u16string& id,
                const std::u16string& note_id, int64_t delete_at = 0) {
    R item;
    test::FillDistinct(layout, item, id);
    item.local_item_id = id;
    item.local_note_id = note_id;
    item.delete_at = delete_at;
    return item;
  }
  void StoreFolder(const std::u16string& id, const std::u16string& remote_id, int64_t delete_at) {
    UserFolderRecord folder;
    folder.local_folder_id = id;
    folder.remote_folder_id = remote_id;
    folder.delete_at = delete_at;
    ASSERT_TRUE(db.InsertUserFolder(folder));
  }
  std::string Column(const std::string& table, const std::string& columns,
                     const std::string& id = "n1") {
    const std::vector<std::string> rows =
        Raw("SELECT " + columns + " FROM " + table + " WHERE local_note_id='" + id + "'");
    return rows.size() == 1 ? rows[0] : "rows: " + std::to_string(rows.size());
  }
  // Every operation-log row as "operation|opr_infos|details".
  std::vector<std::string> LogRows() {
    return Raw(
        "SELECT operation, related_object_opr_infos, operation_details FROM operations_v1 "
        "ORDER BY id");
  }
};

}  // namespace zettrapad
