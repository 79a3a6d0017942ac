// Two headless clients signed in to one account (two computers of one user)
// against the stand-in, with the queries the one-account cases share.
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/team_e2e_fixture.h"

namespace zettrapad::test {

// A personal note kind whose title the user types, with its table.
struct TitledKind {
  const char* kind;
  const char* table;
};

class OneAccountEndToEndTest : public TeamEndToEndTest {
 protected:
  int AccountOf(int) const override { return 0; }

  // A note of |kind| made on 0 as |title| and synced to both; its local ids.
  void SharedNoteOf(const TitledKind& kind, const std::string& title, std::string* on0,
                    std::string* on1) {
    *on0 = Made(0, std::string("create-note ") + kind.kind + " - " + title);
    ASSERT_EQ(Ask(0, "sync"), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    const std::vector<std::string> ids =
        Rows(1, std::string("SELECT local_note_id FROM ") + kind.table + " WHERE title='" + title +
                    "' AND delete_at=0");
    ASSERT_EQ(ids.size(), 1u) << Ask(1, "dump");
    *on1 = ids[0];
  }

  // A note of |kind| made on 0 with one item |text| in its |items| table,
  // synced to both; the note's and the item's local ids.
  void SharedItemOf(const TitledKind& kind, const char* items, const std::string& title,
                    const std::string& text, std::string* note0, std::string* note1,
                    std::string* item0, std::string* item1) {
    SharedNoteOf(kind, title, note0, note1);
    ASSERT_FALSE(HasFatalFailure());
    *item0 = Made(0, std::string("create-item ") + kind.kind + " " + *note0 + " " + text);
    ASSERT_EQ(Ask(0, "sync"), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    const std::vector<std::string> found =
        Rows(1, std::string("SELECT local_item_id FROM ") + items + " WHERE instr(body, '" + text +
                    "') > 0 AND delete_at=0");
    ASSERT_EQ(found.size(), 1u) << Ask(1, "dump");
    *item1 = found[0];
  }
  std::vector<std::string> Rows(int n, const std::string& sql) {
    return ParseRows(Ask(n, "rows " + sql));
  }
  // A normal note made on 0 with |text| and synced to both; its local ids.
  void SharedNote(const std::string& text, std::string* on0, std::string* on1) {
    *on0 = Made(0, "create-note normal - Shared");
    ASSERT_EQ(Ask(0, "edit-content " + *on0 + " " + text), "ok");
    ASSERT_EQ(Ask(0, "sync"), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    const std::vector<std::string> ids =
        Rows(1, "SELECT local_note_id FROM user_normal_notes WHERE title='Shared' AND delete_at=0");
    ASSERT_EQ(ids.size(), 1u) << Ask(1, "dump");
    *on1 = ids[0];
  }
  // A shared note 0 changes offline by |command| to |text| (its upload tried
  // meanwhile) while 1 deletes it, the deletion's push lost as to a computer
  // offline; then 0 is online again. The note's local ids.
  void EditOfflineWhileDeletedElsewhere(const std::string& text, std::string* on0, std::string* on1,
                                        const std::string& command = "edit-content") {
    SharedNote("Base text", on0, on1);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(Ask(0, "offline"), "ok");
    ASSERT_EQ(Ask(0, command + " " + *on0 + " " + text), "ok");
    ASSERT_EQ(Ask(0, "wait 1500"), "ok");
    standin_.server().push().SetNoticesLost(true);
    ASSERT_EQ(Ask(1, "delete-note normal " + *on1), "ok");
    const std::string synced = Ask(1, "sync");
    standin_.server().push().SetNoticesLost(false);
    ASSERT_EQ(synced, "ok");
    ASSERT_EQ(Ask(0, "online"), "ok");
  }
  // Every text client |n| keeps where its user finds it: live notes and
  // items, the recycle bin, the notes' histories.
  std::vector<std::string> Kept(int n) {
    std::vector<std::string> texts;
    for (const char* sql : kLiveTextQueries) {
      for (std::string& row : Rows(n, sql)) texts.push_back(std::move(row));
    }
    for (const char* sql : {
             "SELECT object_details FROM recycles_v1 WHERE state='wait_recover'",
             "SELECT object_details FROM backups_v1",
         }) {
      for (std::string& row : Rows(n, sql)) texts.push_back(std::move(row));
    }
    return texts;
  }
  bool KeptOnBoth(const std::vector<std::string>& texts) {
    for (int n = 0; n < 2; ++n) {
      const std::vector<std::string> kept = Kept(n);
      for (const std::string& text : texts) {
        if (!AnyHas(kept, text)) return false;
      }
    }
    return true;
  }
  // The note's body and the texts of its backups.
  std::vector<std::string> TextsOf(int n, const std::string& note) {
    std::vector<std::string> texts =
        Rows(n, "SELECT body FROM user_normal_notes WHERE local_note_id='" + note + "'");
    for (const std::string& backup :
         Rows(n, "SELECT object_details FROM backups_v1 WHERE belong_note_id='" + note + "'")) {
      texts.push_back(backup);
    }
    return texts;
  }

  // What both clients keep, and 0's log, for a failure's message.
  std::string Report() {
    return ::testing::PrintToString(Kept(0)) + "\n" + ::testing::PrintToString(Kept(1)) + "\n" +
           LogOf(0);
  }
  // The live personal notes of the account on the service whose stored form
  // holds |text|.
  int ServiceNotesWith(const std::string& text) {
    std::vector<standin::SqlRow> rows;
    auto lock = standin_.server().state().Lock();
    standin_.server().state().Select(
        "SELECT COUNT(*) FROM notes WHERE delete_at=0 AND team_id='' AND instr(header, ?) > 0",
        {text}, &rows);
    return rows.empty() ? -1 : std::stoi(rows[0][0]);
  }
  // The live items on the service whose stored form holds |text|.
  int ServiceItemsWith(const std::string& text) {
    std::vector<standin::SqlRow> rows;
    auto lock = standin_.server().state().Lock();
    standin_.server().state().Select(
        "SELECT COUNT(*) FROM items WHERE delete_at=0 AND instr(wire, ?) > 0", {text}, &rows);
    return rows.empty() ? -1 : std::stoi(rows[0][0]);
  }
  // The live items on the service whose id is |remote|.
  int ServiceLiveItems(const std::string& remote) {
    std::vector<standin::SqlRow> rows;
    auto lock = standin_.server().state().Lock();
    standin_.server().state().Select("SELECT COUNT(*) FROM items WHERE delete_at=0 AND chunk_id=?",
                                     {remote}, &rows);
    return rows.empty() ? -1 : std::stoi(rows[0][0]);
  }
  // Client |n|'s changes given up on.
  std::vector<std::string> FailedRows(int n) {
    return Rows(n,
                "SELECT operation || ' ' || why_failed FROM operations_v1 WHERE "
                "operation_state='failed'");
  }
  std::vector<std::string> Balloons(int n) { return ParseRows(Ask(n, "balloons")); }
  // What client |n| has logged so far (its standard error).
  std::string LogOf(int n) { return clients_[n].Output(); }
  // Client |n|'s live normal notes titled |title|.
  std::vector<std::string> LiveNotes(int n, const std::string& title) {
    return Rows(n, "SELECT local_note_id FROM user_normal_notes WHERE title='" + title +
                       "' AND delete_at=0");
  }
  // The texts client |n|'s recycle bin keeps of normal notes.
  std::vector<std::string> BinnedNormalNotes(int n) {
    return Rows(n,
                "SELECT object_details FROM recycles_v1 WHERE state='wait_recover' AND "
                "operation='recycle_user_normal_note'");
  }
};

}  // namespace zettrapad::test
