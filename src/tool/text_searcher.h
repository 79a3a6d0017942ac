// Search of people's names by Chinese text or by pinyin: the query "zg", "zhongg"
// or "zhongguo" finds 中国. A picker fills one searcher with its entries and asks
// it for the matches whenever the search text changes.
//
// Converting a text to pinyin happens once per distinct text for the whole
// process (a cache keyed by the MD5 of the text); a search only walks the stored
// lists. UI thread only, like the process-wide cache; no locks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zettrapad {

struct TextSearchEntry {
  std::u16string key;    // identity, e.g. the user id
  std::u16string text;   // what is searched
  std::u16string extra;  // returned unchanged
};

// A trie of the prefixes of the pinyin syllables; nodes carry no end mark.
struct SyllableTrieNode {
  int32_t used = 1;
  char letter = 0;  // letter on the edge into this node; 0 for the root
  std::array<std::unique_ptr<SyllableTrieNode>, 26> children;
};

// The readings (tone digits cut) of each Chinese character of a text, in order.
using PinyinCharList = std::vector<std::vector<std::string>>;

class TextSearcher {
 public:
  using ResultMap = std::unordered_map<std::u16string, TextSearchEntry>;

  TextSearcher();
  virtual ~TextSearcher();
  TextSearcher(const TextSearcher&) = delete;
  TextSearcher& operator=(const TextSearcher&) = delete;

  // Stores the entry and its pinyin, replacing any entry of the same key. Always true.
  bool AddEntry(const std::u16string& key, const std::u16string& text, const std::u16string& extra);

  // Clears |out| and fills it with every entry whose pinyin matches the query's
  // syllable tokens, or whose text contains the query (case-sensitive).
  void Search(const std::u16string& query, ResultMap* out) const;

  // The syllable tokens of a query made only of Latin letters A-Z/a-z, lowered and
  // cut greedily along the syllable prefixes ("zhongguo": zhong, guo; "zg": z, g;
  // letters that start no syllable are dropped). Any other query has none.
  std::vector<std::string> SplitQuery(const std::u16string& query) const;

  // True when, from some character on, each token in turn begins a reading of
  // the next character and the rest of that reading is letters a-z only.
  static bool MatchesTokens(const PinyinCharList& chars, const std::vector<std::string>& tokens);

  // The syllables the trie is built from, in alphabetical order.
  static const std::vector<std::string>& Syllables();

 private:
  std::unordered_map<std::u16string, TextSearchEntry> entries_;
  std::unordered_map<std::u16string, PinyinCharList> tokens_;
  std::unique_ptr<SyllableTrieNode> trie_;
};

// Texts converted so far by any searcher of the process.
size_t PinyinTokenCacheSizeForTesting();

}  // namespace zettrapad
