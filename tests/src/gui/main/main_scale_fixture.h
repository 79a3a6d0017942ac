// The program in main-window mode over a home of 100,000 notes on a private
// X display: the home's notes and the window's start.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {

inline constexpr int kHomeNotes = 100000;

class MainScaleDesktopTest : public ProgramDesktopTest {
 protected:
  const std::vector<std::string> main_window_ = {"--name", "^ZettraPad$"};
  // Half the notes normal, half to-do, one after the other in time: the list
  // of every note takes turns between them, the normal list has those alone.
  // |text|, when given, is every normal note's text.
  void StoreNotes(const std::string& text = {}) {
    ndb::SQLiteDB db;
    ASSERT_TRUE(OpenDb(&db));
    ASSERT_EQ(ndb::test::Exec(db.handle(), "BEGIN"), 0);
    const std::string numbers =
        "(WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c "
        "WHERE n < " +
        std::to_string(kHomeNotes / 2) + ") SELECT n FROM c)";
    for (const auto& [table, name, shift] :
         {std::tuple{"user_normal_notes", "普通", 0}, std::tuple{"user_todo_notes", "待办", 1}}) {
      const std::string at = "(1800000000000000 + 2 * n + " + std::to_string(shift) + ")";
      std::map<std::string, std::string> row =
          NoteRow("'" + std::string(table) + "-' || n", "'" + std::string(name) + " ' || n",
                  "(SELECT user_id FROM user_normal_notes LIMIT 1)",
                  {{"theme", "'theme1'"},
                   {"custom_style", "'white'"},
                   {"create_at", at},
                   {"update_at", at},
                   {"fold_at", at},
                   {"pos_width", "320"},
                   {"pos_height", "360"}});
      if (!text.empty() && shift == 0) row["text"] = "'" + text + "'";
      ASSERT_TRUE(Insert(db, table, row, numbers));
    }
    ASSERT_EQ(ndb::test::Exec(db.handle(), "COMMIT"), 0);
  }
  // The first normal note of the list (the oldest: new notes go behind),
  // whose text holds what a label cannot draw (a control character's
  // escape, an object's mark, bytes that were no text) before its words.
  void StoreMarkedNote() {
    ndb::SQLiteDB db;
    ASSERT_TRUE(OpenDb(&db));
    const std::string words = "会议目标 zqxv";
    ASSERT_TRUE(Insert(
        db, "user_normal_notes",
        NoteRow("'marked'", "'带记号的便签'", "(SELECT user_id FROM user_normal_notes LIMIT 1)",
                {{"theme", "'theme1'"},
                 {"custom_style", "'white'"},
                 {"create_at", "1700000000000000"},
                 {"update_at", "1700000000000000"},
                 {"fold_at", "1"},
                 {"body",
                  "'{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"\\u0001' || "
                  "char(65532) || ' ' || char(65533) || ' " +
                      words + "\"}]}'"},
                 {"text", "'" + words + "'"}})));
  }
  std::string BodyOf(const std::string& id) {
    const auto rows = Rows("SELECT body FROM user_normal_notes WHERE local_note_id='" + id + "'");
    return rows.empty() ? std::string() : rows.front();
  }
  static constexpr Point kModuleNormal{60, 48 + 44 + 22};
  static constexpr Point kFirstNoteRow{390, 60};
  static constexpr Point kEditor{700, 200};
  static constexpr Point kSearchButton{850, 20};
  void StartMainWindow() {
    ASSERT_GT(StartOnDisplay(), 0);
    ASSERT_TRUE(WaitFor([&] { return Visible(main_window_); })) << Log();
    ASSERT_TRUE(testsupport::RunTool({"xdotool", "search", "--onlyvisible", "--name", "^ZettraPad$",
                                      "windowmove", "--sync", "0", "0"}));
  }
};

}  // namespace zettrapad
