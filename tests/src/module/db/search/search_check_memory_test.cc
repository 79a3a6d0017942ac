// The memory of the indexes' check after an unclean end: it copies an index
// at a time into a keyed scratch file, so what it holds is its page caches,
// whatever the size of the index.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/src/module/db/search/search_test_fixture.h"

namespace zettrapad::search_test {
namespace {

constexpr int64_t kMiB = 1024 * 1024;

class SearchCheckMemoryTest : public SearchDBTest {
 protected:
  void SetUp() override {
    SearchDBTest::SetUp();
    options_.cipher_key = std::string(64, 'a');
    options_.cipher.raw_key = true;
  }

  // A file at |path| of |notes| personal notes of |chars| characters each,
  // most of them different Chinese characters and digits, so that the index
  // grows with the notes; the bytes of its largest index's blocks.
  int64_t MakeFile(const std::string& path, int notes, int chars) {
    path_ = path;
    auto db = Open();
    sqlite3* h = db->db().handle();
    uint32_t state = 7;
    const auto next = [&state](uint32_t bound) {
      state = state * 1664525u + 1013904223u;
      return (state >> 8) % bound;
    };
    EXPECT_EQ(ndb::test::Exec(h, "BEGIN"), SQLITE_OK);
    for (int i = 0; i < notes; ++i) {
      std::string text;
      for (int k = 0; k < chars; ++k) {
        if (next(8) == 0) {
          text += " w" + std::to_string(next(100000)) + " ";
          continue;
        }
        const uint32_t c = 0x4E00 + next(6000);
        text.push_back(static_cast<char>(0xE0 | (c >> 12)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      }
      EXPECT_EQ(
          InsertRow(h, "user_normal_notes",
                    {{"local_note_id", std::to_string(i)}, {"title", "周报"}, {"text", text}}),
          SQLITE_OK);
    }
    EXPECT_EQ(ndb::test::Exec(h, "COMMIT"), SQLITE_OK);
    int64_t largest = 0;
    for (const std::string& row :
         Rows(h, "SELECT name FROM sqlite_master WHERE name LIKE 'search%fts_data'")) {
      largest = std::max<int64_t>(largest, std::stoll(Single(h,
                                                             "SELECT total(length(block)) "
                                                             "FROM \"" +
                                                                 row + "\"")));
    }
    return largest;
  }

  // The most memory SQLite held above what it held before, while a session
  // after an unclean end ran its search upkeep, the check included.
  int64_t CheckMemory() {
    int32_t code = -1;
    std::u16string message;
    DataDBOptions later = options_;
    later.search_upkeep_later = true;
    DataDB db(later);
    EXPECT_TRUE(db.Open(nbase::Utf8ToWide(path_), &code, &message)) << nbase::WideToUtf8(message);
    EXPECT_TRUE(db.BringSearchUpToDate());
    EXPECT_TRUE(db.IsSearchUpkeepPending()) << "the check is due";
    const int64_t before = sqlite3_memory_used();
    EXPECT_GT(before, 0) << "SQLite counts no memory";
    sqlite3_memory_highwater(1);
    EXPECT_TRUE(db.RunSearchUpkeep());
    const int64_t held = sqlite3_memory_highwater(0) - before;
    EXPECT_FALSE(db.IsSearchUpkeepPending());
    EXPECT_FALSE(std::filesystem::exists(path_ + "-check")) << "the scratch file stays";
    return held;
  }
};

// The check of an index of many megabytes holds about what the check of a
// small one holds: its page caches, never the index.
TEST_F(SearchCheckMemoryTest, TheCheckHoldsNoWholeCopyOfAnIndex) {
  const int64_t small_index = MakeFile(dir_.File("small.db"), 20, 200);
  const int64_t small = CheckMemory();
  const int64_t large_index = MakeFile(dir_.File("large.db"), 600, 2000);
  const int64_t large = CheckMemory();
  ASSERT_GT(large_index, 8 * kMiB) << "the large index is not large";
  EXPECT_LT(small_index, kMiB);
  EXPECT_LT(large - small, 4 * kMiB)
      << "the check held " << large / kMiB << " MiB for an index of " << large_index / kMiB
      << " MiB, " << small / kMiB << " MiB for a small one";
  // What a start after an unclean end holds beyond a clean one's peak.
  EXPECT_LT(large, kMiB * 3 / 2) << "the check held " << large / 1024 << " KiB for an index of "
                                 << large_index / kMiB << " MiB";
}

}  // namespace
}  // namespace zettrapad::search_test
