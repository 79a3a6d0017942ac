// The program in main-window mode over 100,000 notes on a private X display:
// a click on a kind's list and on the list of every note shows the first rows
// of that list, in its order, and the rows the list holds are those of its
// view, whatever the number of notes; a search hit draws its words, and
// letters typed into a note are drawn and kept.
#include <filesystem>
#include <string>
#include <tuple>

#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {
namespace {

constexpr int kHomeNotes = 100000;

class MainScaleDesktopTest : public ProgramDesktopTest {
 protected:
  const std::vector<std::string> main_window_ = {"--name", "^ZettraPad$"};
  // Half the notes normal, half to-do, one after the other in time: the list
  // of every note takes turns between them, the normal list has those alone.
  void StoreNotes() {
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
      ASSERT_TRUE(
          Insert(db, table,
                 NoteRow("'" + std::string(table) + "-' || n", "'" + std::string(name) + " ' || n",
                         "(SELECT user_id FROM user_normal_notes LIMIT 1)",
                         {{"theme", "'theme1'"},
                          {"custom_style", "'white'"},
                          {"create_at", at},
                          {"update_at", at},
                          {"fold_at", at},
                          {"pos_width", "320"},
                          {"pos_height", "360"}}),
                 numbers));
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

TEST_F(MainScaleDesktopTest, AClickOnAListShowsItsFirstRowsOverAHundredThousandNotes) {
  std::filesystem::create_directories(data_root_ + "data");
  ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                         "[base config]\nnote_form_mode = pro\n"));
  ASSERT_NO_FATAL_FAILURE(StartOnceForDatabase());
  ASSERT_NO_FATAL_FAILURE(StoreNotes());
  ASSERT_NO_FATAL_FAILURE(StartMainWindow());
  Screenshot("main_scale_start");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The module options in the left column: the normal notes, then every note.
    ASSERT_TRUE(ClickAt(60, 48 + 44 + 22));
    EXPECT_TRUE(WaitToMatch("main_scale_list_normal", 300, 48));
    Screenshot("main_scale_normal");
    ASSERT_TRUE(ClickAt(60, 48 + 22));
    EXPECT_TRUE(WaitToMatch("main_scale_list_all", 300, 48));
    Screenshot("main_scale_all");
  }
}

// Over 100,000 notes a search hit draws its words without marks for what
// its text holds before them, and the letters typed into a note are drawn
// and kept.
TEST_F(MainScaleDesktopTest, AHitDrawsItsWordsAndTypedLettersAreDrawnOverAHundredThousandNotes) {
  std::filesystem::create_directories(data_root_ + "data");
  ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                         "[base config]\nnote_form_mode = pro\n"));
  ASSERT_NO_FATAL_FAILURE(StartOnceForDatabase());
  ASSERT_NO_FATAL_FAILURE(StoreNotes());
  ASSERT_NO_FATAL_FAILURE(StoreMarkedNote());
  ASSERT_NO_FATAL_FAILURE(StartMainWindow());
  ASSERT_TRUE(ClickAt(kSearchButton));
  ASSERT_TRUE(Xdo({"type", "--delay", "40", "zqxv"}));
  EXPECT_TRUE(WaitToMatch("main_scale_hit_words", 488, 46));
  Screenshot("main_scale_hit");
  ASSERT_TRUE(Xdo({"key", "Escape"}));

  const std::string before = Pixel(kModuleNormal.x, kModuleNormal.y);
  ASSERT_TRUE(ClickAt(kModuleNormal));
  ASSERT_TRUE(WaitFor([&] { return Pixel(kModuleNormal.x, kModuleNormal.y) != before; }));
  ASSERT_TRUE(ClickAt(kFirstNoteRow));
  ASSERT_TRUE(WaitToMatch("main_scale_marked_title", 494, 46));
  ASSERT_TRUE(ClickAt(kEditor));
  ASSERT_TRUE(Xdo({"key", "ctrl+End"}));
  ASSERT_TRUE(Xdo({"type", "--delay", "40", " typed"}));
  EXPECT_TRUE(WaitToMatch("main_scale_typed", 590, 107));
  Screenshot("main_scale_typed");
  ASSERT_TRUE(Xdo({"key", "Escape"}));
  EXPECT_TRUE(WaitFor([&] { return BodyOf("marked").find("zqxv typed") != std::string::npos; }))
      << BodyOf("marked");
}

}  // namespace
}  // namespace zettrapad
