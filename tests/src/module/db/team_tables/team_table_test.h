// The fixture of the team and folder table tests: the bookkeeping fixture with
// records of the team note, item and folder tables that carry a value in every
// column, set up for the few fields a test is about.
#pragma once

#include <string>
#include <vector>

#include "src/module/db/table_layouts.h"
#include "tests/src/module/db/bookkeeping/bookkeeping_test.h"
#include "tests/src/module/db/tables/table_test_rows.h"

namespace zettrapad {

class TeamTableTest : public BookkeepingTest {
 protected:
  // A live note of |team| with every other column filled.
  template <class R>
  static R TeamNote(const TableLayout<R>& layout, const std::u16string& id,
                    const std::u16string& team, int64_t local_sort = 0) {
    R note;
    test::FillDistinct(layout, note, id);
    note.remote_note_id = id;
    note.team_id = team;
    note.local_sort = local_sort;
    note.delete_at = 0;
    return note;
  }
  static TeamNormalNoteRecord NormalNote(const std::u16string& id, const std::u16string& team,
                                         int64_t local_sort = 0) {
    return TeamNote(TeamNormalNoteTable(), id, team, local_sort);
  }
  static TeamTodoNoteRecord TodoNote(const std::u16string& id, const std::u16string& team,
                                     int64_t local_sort = 0) {
    return TeamNote(TeamTodoNoteTable(), id, team, local_sort);
  }
  static TeamRemindNoteRecord RemindNote(const std::u16string& id, const std::u16string& team,
                                         int64_t local_sort = 0) {
    return TeamNote(TeamRemindNoteTable(), id, team, local_sort);
  }
  static TeamTimeAxisNoteRecord TimeAxisNote(const std::u16string& id, const std::u16string& team,
                                             int64_t local_sort = 0) {
    return TeamNote(TeamTimeAxisNoteTable(), id, team, local_sort);
  }
  // A live item of |note| in |team|.
  template <class R>
  static R TeamItem(const TableLayout<R>& layout, const std::u16string& id,
                    const std::u16string& note, const std::u16string& team) {
    R item;
    test::FillDistinct(layout, item, id);
    item.remote_item_id = id;
    item.remote_note_id = note;
    item.team_id = team;
    item.delete_at = 0;
    return item;
  }
  static TeamRemindItemRecord RemindItem(const std::u16string& id, const std::u16string& note,
                                         const std::u16string& team) {
    return TeamItem(TeamRemindItemTable(), id, note, team);
  }
  static TeamFolderRecord TeamFolder(const std::u16string& id, const std::u16string& team,
                                     const std::u16string& parent = u"") {
    TeamFolderRecord folder;
    test::FillDistinct(TeamFolderTable(), folder, id);
    folder.remote_folder_id = id;
    folder.team_id = team;
    folder.parent_remote_folder_id = parent;
    folder.delete_at = 0;
    return folder;
  }

  // A rich content holding one run of |text|.
  static std::u16string TextContent(const std::u16string& text) {
    return u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"" + text + u"\"}]}";
  }
  // How many rows of the search index |index| match |word|.
  std::string Matches(const std::string& index, const std::string& word) {
    return Raw("SELECT count(*) FROM " + index + " WHERE text MATCH simple_query('" + word +
               "')")[0];
  }
};

}  // namespace zettrapad
