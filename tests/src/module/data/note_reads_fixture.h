// The fixture of the note and list read tests: notes stored by kind and
// folder, and the contents of collections.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "src/config/global_config.h"
#include "src/module/data/note_data/collection_content.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {

// Fixture that sets the two global switches the lists depend on before each test, because they
// live in process-wide objects and tests change them. New notes go to the back and the to-do inbox
// is shown.
class NoteReadsTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    Runtime::GetInstance().app_config().new_note_in_front = u"off";
    GlobalConfig::GetInstance().todo_box_show_onoff = u"on";
  }
  // Stores a personal note of any kind. fold_at is also used as local_sort, so the automatic and
  // the manual order agree unless a test says otherwise, and create_at is the same for all. The
  // change runs last and can override each of these; the row type then selects the Insert
  // overload.
  template <class R>
  void StoreUser(const TableLayout<R>& layout, const std::u16string& id,
                 const std::u16string& folder, int64_t fold_at,
                 std::function<void(R&)> change = nullptr) {
    R row = UserRow(layout, id);
    row.local_folder_id = folder;
    row.fold_at = fold_at;
    row.create_at = 1;
    row.local_sort = fold_at;
    if (change) change(row);
    ASSERT_TRUE(Insert(row));
  }
  static bool Insert(const UserNormalNoteRecord& r) { return Db().InsertUserNormalNote(r); }
  static bool Insert(const UserRemindNoteRecord& r) { return Db().InsertUserRemindNote(r); }
  static bool Insert(const UserTimeAxisNoteRecord& r) { return Db().InsertUserTimeAxisNote(r); }

  std::vector<std::string> Titles(const std::vector<NoteListEntry>& entries) {
    std::vector<std::string> titles;
    for (const NoteListEntry& e : entries) titles.push_back(Text(e.note.local_note_id));
    return titles;
  }
  static NoteListRequest Request(const CollectionIdInfoType& collection, const std::u16string& type,
                                 bool by_local_sort = false, bool only_visible = false) {
    return MakeNoteListRequest(collection, type, only_visible, by_local_sort);
  }
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value; a failed read
  // returns empty content.
  CollectionContent Content(const CollectionIdInfoType& collection, const std::u16string& type,
                            bool by_local_sort = false) {
    CollectionContent content;
    EXPECT_TRUE(GetCollectionContent(Request(collection, type, by_local_sort), &content));
    return content;
  }
};

}  // namespace zettrapad::test
