// The start benchmark's homes hold their notes as the program stores them: a
// normal note's stored text reads as content, its own text in it, and it was
// made at a time, so the windows a start shows draw it as a user's note.
#include "bench/src/app/start_home_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "kit/base/string_util.h"
#include "src/utils/content_text.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/src/utils/test_constants.h"

namespace zp_bench {
namespace {

using zettrapad::DataDB;

TEST(StartHomeNotesTest, NormalNotesHoldContentWithTheirOwnText) {
  zettrapad::UseTestAppConstants();
  DataDB::SetScreenSizeSource([] { return std::pair<int32_t, int32_t>{1920, 1080}; });
  ndb::test::ScratchDir dir;
  DataDB db(zettrapad::DefaultDataDBOptions());
  int32_t code = 0;
  std::u16string message;
  ASSERT_TRUE(db.Open(nbase::Utf8ToWide(dir.File("guest.db")), &code, &message))
      << nbase::WideToUtf8(message);
  constexpr size_t kUnits = 40;
  std::string failed;
  // The first note made as a user makes it, the others copies of its row.
  ASSERT_TRUE(FillKind(db, u"guest", "normal-", 3, 2, kUnits, &DataDB::UserNormalNoteNew,
                       &DataDB::GetUserNormalNote, &DataDB::SaveUserNormalNotesFromServer, &failed))
      << failed;
  std::u16string first_text;
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    zettrapad::UserNormalNoteRecord note;
    ASSERT_TRUE(db.GetUserNormalNote(Numbered("normal-", n), &note, false));
    std::u16string text;
    EXPECT_TRUE(zettrapad::GetContentText(note.content, &text))
        << nbase::WideToUtf8(note.content.substr(0, 60));
    EXPECT_EQ(text.size(), kUnits);
    // A made note's time, which the panel shows as its date.
    EXPECT_EQ(note.create_at, kMadeAt + n);
    if (n == 0) {
      first_text = text;
    } else {
      EXPECT_NE(text, first_text) << "a copy has the first note's text";
    }
  }
  db.db().Close();
}

}  // namespace
}  // namespace zp_bench
