// The fixture of the team to-do and time-axis table tests: the bookkeeping
// fixture's fresh database, and small live rows of the four tables to start from.
#pragma once

#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/db/data_db.h"
#include "tests/src/module/db/bookkeeping/bookkeeping_test.h"

namespace zettrapad {

// Builds short rows with fixed values, saves them through the database's own download path, and
// reduces read results to id lists that tests can compare. The builders only return records, so a
// test adjusts fields before handing the rows to an Insert overload, which writes them to the db
// member taken from the base fixture. To-do rows default to note n1 and time-axis rows to a1, both
// in team t1.
class TeamItemsTest : public BookkeepingTest {
 protected:
  // The text goes into the JSON unescaped, so it must hold no quotes or backslashes; otherwise the
  // body would no longer be valid JSON.
  static std::u16string Content(const std::string& text) {
    return u"{\"content\":[{\"type\":0,\"text\":\"" + nbase::Utf8ToWide(text) + u"\"}]}";
  }
  static std::u16string U(const std::string& text) { return nbase::Utf8ToWide(text); }

  static TeamTodoNoteRecord TodoNote(const std::string& id, const std::string& team = "t1") {
    TeamTodoNoteRecord note;
    note.remote_note_id = U(id);
    note.team_id = U(team);
    note.title = U("title of " + id);
    note.visibility = u"on";
    note.single_show = u"off";
    note.update_at = 1;
    return note;
  }
  static TeamTimeAxisNoteRecord TimeAxisNote(const std::string& id,
                                             const std::string& team = "t1") {
    TeamTimeAxisNoteRecord note;
    note.remote_note_id = U(id);
    note.team_id = U(team);
    note.title = U("title of " + id);
    note.visibility = u"on";
    note.single_show = u"off";
    note.reversed = u"off";
    note.update_at = 1;
    return note;
  }
  static TeamTodoItemRecord TodoItem(const std::string& id, const std::string& note = "n1",
                                     const std::string& team = "t1") {
    TeamTodoItemRecord item;
    item.remote_item_id = U(id);
    item.remote_note_id = U(note);
    item.team_id = U(team);
    item.content = Content("text of " + id);
    item.priority = u"ui";
    item.notify_desktop_popup = u"off";
    // A low starting value lets tests tell an untouched row (1) from one a setter has stamped, for
    // example with 999.
    item.update_at = 1;
    return item;
  }
  static TeamTimeAxisItemRecord TimeAxisItem(const std::string& id, const std::string& note = "a1",
                                             const std::string& team = "t1") {
    TeamTimeAxisItemRecord item;
    item.remote_item_id = U(id);
    item.remote_note_id = U(note);
    item.team_id = U(team);
    item.content = Content("text of " + id);
    item.priority = u"ui";
    item.remind_desktop_popup = u"off";
    item.update_at = 1;
    return item;
  }

  void Insert(const std::vector<TeamTodoItemRecord>& items) {
    // A failed ASSERT leaves only this helper, so the calling test still runs on.
    ASSERT_TRUE(db.SaveTeamTodoItemsFromServer(items, {}, {}));
  }
  void Insert(const std::vector<TeamTimeAxisItemRecord>& items) {
    ASSERT_TRUE(db.SaveTeamTimeAxisItemsFromServer(items, {}, {}));
  }

  template <class R>
  static std::vector<std::string> IdsOf(const std::vector<R>& items) {
    std::vector<std::string> ids;
    // The order of the rows is kept, so comparing ids also checks the sort order of a read.
    for (const R& item : items) ids.push_back(nbase::WideToUtf8(item.remote_item_id));
    return ids;
  }
};

}  // namespace zettrapad
