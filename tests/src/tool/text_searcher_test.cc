/*
 * Checks search by pinyin from its parts up to whole queries. A query is split into syllables and
 * initials, and those tokens are matched against the readings of adjacent Chinese characters; a
 * plain substring test on the entry text runs beside it, and either one is enough for a hit. The
 * fixture fills one searcher with six entries that the search tests share, while the other tests
 * call the splitting and matching steps directly.
 */
#include "src/tool/text_searcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "kit/base/string_util.h"

namespace zettrapad {
namespace {

using Tokens = std::vector<std::string>;

TEST(TextSearcherTest, SyllableList) {
  const auto& syllables = TextSearcher::Syllables();
  // The list must stay sorted because membership is tested with binary_search, which gives wrong
  // answers on unsorted data.
  EXPECT_TRUE(std::is_sorted(syllables.begin(), syllables.end()));
  EXPECT_EQ(syllables.front(), "a");
  EXPECT_EQ(syllables.back(), "zuo");
  for (const std::string& s : syllables) {
    EXPECT_TRUE(s.size() >= 1 && s.size() <= 6) << s;
    EXPECT_EQ(s.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << s;
    // No pinyin syllable begins with i, u or v, which is why the splitter can skip such letters:
    // "uip" leaves only "p".
    EXPECT_TRUE(s[0] != 'i' && s[0] != 'u' && s[0] != 'v') << s;
  }
  for (const char* s : {"lv", "lve", "nv", "nve", "zhuang", "xian"}) {
    EXPECT_TRUE(std::binary_search(syllables.begin(), syllables.end(), s)) << s;
  }
}

// The longest syllable wins, so "xian" stays whole instead of becoming "xi" and "an", and a letter
// that completes no syllable stands alone as an initial. Upper case is folded first. One character
// other than an ASCII letter, even a space or digit, makes the whole result empty.
TEST(TextSearcherTest, QuerySplitting) {
  const struct {
    std::u16string query;
    Tokens tokens;
  } cases[] = {
      {u"zhongguo", {"zhong", "guo"}},
      {u"zg", {"z", "g"}},
      {u"ZG", {"z", "g"}},
      {u"zhongg", {"zhong", "g"}},
      {u"xian", {"xian"}},
      {u"uip", {"p"}},
      {u"zhangsan", {"zhang", "san"}},
      {u"", {}},
      {u"z g", {}},
      {u"zg1", {}},
      {u"中g", {}},
      {u"ｚｇ", {}},  // full-width letters
  };
  TextSearcher searcher;
  for (const auto& c : cases) {
    EXPECT_EQ(searcher.SplitQuery(c.query), c.tokens) << nbase::WideToUtf8(c.query);
  }
}

class TextSearcherSearchTest : public testing::Test {
 protected:
  void SetUp() override {
    searcher_.AddEntry(u"1", u"中国", u"x1");
    searcher_.AddEntry(u"2", u"张三ZG", u"");
    searcher_.AddEntry(u"3", u"中a国", u"");
    searcher_.AddEntry(u"4", u"Tom", u"");
    searcher_.AddEntry(u"5", u"女王", u"");
    searcher_.AddEntry(u"6", u"李行", u"");
  }
  std::set<std::u16string> Keys(const std::u16string& query) {
    TextSearcher::ResultMap out;
    // A left-over entry from an earlier search must not survive: if Search only added to the map,
    // "stale" would appear in the returned keys.
    out[u"stale"] = TextSearchEntry{};
    searcher_.Search(query, &out);
    std::set<std::u16string> keys;
    for (const auto& [key, entry] : out) {
      EXPECT_EQ(key, entry.key);
      keys.insert(key);
    }
    return keys;
  }

  TextSearcher searcher_;
};

TEST_F(TextSearcherSearchTest, Matches) {
  const struct {
    std::u16string query;
    std::set<std::u16string> keys;
  } cases[] = {
      {u"zhongguo", {u"1", u"3"}},  // full syllables; Chinese runs are adjacent
      {u"zg", {u"1", u"3"}},        // initials
      {u"zhongg", {u"1", u"3"}},    // mixed
      {u"ZG", {u"1", u"2", u"3"}},  // pinyin ignores case, the substring test does not
      {u"guo", {u"1", u"3"}},       // from any character on
      {u"zs", {u"2"}},
      {u"gz", {}},           // order counts
      {u"zhongguoren", {}},  // more tokens than characters
      {u"中", {u"1", u"3"}},
      {u"a国", {u"3"}},
      {u"Tom", {u"4"}},
      {u"tom", {}},
      {u"nv", {}},  // "u:" readings never match
      {u"nu", {}},
      {u"wang", {u"5"}},
      {u"lh", {u"6"}},  // any reading of a character
      {u"lx", {u"6"}},
      {u"", {u"1", u"2", u"3", u"4", u"5", u"6"}},
  };
  // "ZG" finds entry 2 through its literal text, while "zg" does not, because 张三 reads zhang san.
  // "lh" and "lx" both find 李行, since 行 reads hang as well as xing.
  for (const auto& c : cases) {
    EXPECT_EQ(Keys(c.query), c.keys) << nbase::WideToUtf8(c.query);
  }
}

TEST_F(TextSearcherSearchTest, ResultsCarryTheEntries) {
  TextSearcher::ResultMap out;
  searcher_.Search(u"zg", &out);
  ASSERT_EQ(out.count(u"1"), 1u);
  EXPECT_EQ(out[u"1"].text, u"中国");
  EXPECT_EQ(out[u"1"].extra, u"x1");
}

TEST_F(TextSearcherSearchTest, AddingAnExistingKeyReplacesEntryAndPinyin) {
  // 王五 reads wang wu. Had the old readings of 中国 stayed behind, "zg" would still find key 1.
  searcher_.AddEntry(u"1", u"王五", u"new");
  EXPECT_EQ(Keys(u"zg"), (std::set<std::u16string>{u"3"}));
  EXPECT_EQ(Keys(u"ww"), (std::set<std::u16string>{u"1"}));
}

TEST(TextSearcherTest, ConvertedTextsAreSharedAcrossSearchers) {
  const std::u16string text = u"缓存测试专用名字";
  TextSearcher first;
  first.AddEntry(u"a", text, u"");
  // The size is taken after the first searcher has converted the text, so an unchanged size later
  // shows that the second one reused the result.
  size_t size = PinyinTokenCacheSizeForTesting();
  TextSearcher second;
  second.AddEntry(u"b", text, u"");
  EXPECT_EQ(PinyinTokenCacheSizeForTesting(), size);
  TextSearcher::ResultMap out;
  second.Search(u"hc", &out);
  EXPECT_EQ(out.count(u"b"), 1u);
}

TEST(TextSearcherTest, MatchingRules) {
  // Tokens must be prefixes of readings of neighbouring characters. The element with an empty
  // reading breaks the run, so "zhong", "g" fails although guo comes later, while "g" alone may
  // start at guo. "guo", "x" fails because the list ends after guo.
  const PinyinCharList chars = {{"zhong", "zhong"}, {""}, {"nu:"}, {"guo"}};
  const struct {
    Tokens tokens;
    bool match;
  } cases[] = {
      {{"zh"}, true}, {{"zhong", "g"}, false}, {{"g"}, true},
      {{"n"}, false}, {{"guo", "x"}, false},   {{"zhongx"}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextSearcher::MatchesTokens(chars, c.tokens), c.match) << c.tokens.front();
  }
  EXPECT_FALSE(TextSearcher::MatchesTokens({}, {"a"}));
}

}  // namespace
}  // namespace zettrapad
