#include "src/tool/text_searcher.h"

#include <unordered_set>

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "src/tool/md5_digest.h"
#include "src/tool/pinyin.h"

namespace zettrapad {

namespace {

// Pinyin syllables without tones; ü is written v.
const char* const kSyllables[] = {
    "a",     "ai",     "an",    "ang",   "ao",     "ba",    "bai",    "ban",   "bang",  "bao",
    "bei",   "ben",    "beng",  "bi",    "bian",   "biao",  "bie",    "bin",   "bing",  "bo",
    "bu",    "ca",     "cai",   "can",   "cang",   "cao",   "ce",     "cen",   "ceng",  "cha",
    "chai",  "chan",   "chang", "chao",  "che",    "chen",  "cheng",  "chi",   "chong", "chou",
    "chu",   "chua",   "chuai", "chuan", "chuang", "chui",  "chun",   "chuo",  "ci",    "cong",
    "cou",   "cu",     "cuan",  "cui",   "cun",    "cuo",   "da",     "dai",   "dan",   "dang",
    "dao",   "de",     "dei",   "den",   "deng",   "di",    "dia",    "dian",  "diao",  "die",
    "ding",  "diu",    "dong",  "dou",   "du",     "duan",  "dui",    "dun",   "duo",   "e",
    "ei",    "en",     "eng",   "er",    "fa",     "fan",   "fang",   "fei",   "fen",   "feng",
    "fiao",  "fo",     "fou",   "fu",    "ga",     "gai",   "gan",    "gang",  "gao",   "ge",
    "gei",   "gen",    "geng",  "gong",  "gou",    "gu",    "gua",    "guai",  "guan",  "guang",
    "gui",   "gun",    "guo",   "ha",    "hai",    "han",   "hang",   "hao",   "he",    "hei",
    "hen",   "heng",   "hong",  "hou",   "hu",     "hua",   "huai",   "huan",  "huang", "hui",
    "hun",   "huo",    "ji",    "jia",   "jian",   "jiang", "jiao",   "jie",   "jin",   "jing",
    "jiong", "jiu",    "ju",    "juan",  "jue",    "jun",   "ka",     "kai",   "kan",   "kang",
    "kao",   "ke",     "kei",   "ken",   "keng",   "kong",  "kou",    "ku",    "kua",   "kuai",
    "kuan",  "kuang",  "kui",   "kun",   "kuo",    "la",    "lai",    "lan",   "lang",  "lao",
    "le",    "lei",    "leng",  "li",    "lia",    "lian",  "liang",  "liao",  "lie",   "lin",
    "ling",  "liu",    "lo",    "long",  "lou",    "lu",    "luan",   "lun",   "luo",   "lv",
    "lve",   "ma",     "mai",   "man",   "mang",   "mao",   "me",     "mei",   "men",   "meng",
    "mi",    "mian",   "miao",  "mie",   "min",    "ming",  "miu",    "mo",    "mou",   "mu",
    "na",    "nai",    "nan",   "nang",  "nao",    "ne",    "nei",    "nen",   "neng",  "ni",
    "nian",  "niang",  "niao",  "nie",   "nin",    "ning",  "niu",    "nong",  "nou",   "nu",
    "nuan",  "nun",    "nuo",   "nv",    "nve",    "o",     "ou",     "pa",    "pai",   "pan",
    "pang",  "pao",    "pei",   "pen",   "peng",   "pi",    "pian",   "piao",  "pie",   "pin",
    "ping",  "po",     "pou",   "pu",    "qi",     "qia",   "qian",   "qiang", "qiao",  "qie",
    "qin",   "qing",   "qiong", "qiu",   "qu",     "quan",  "que",    "qun",   "ran",   "rang",
    "rao",   "re",     "ren",   "reng",  "ri",     "rong",  "rou",    "ru",    "rua",   "ruan",
    "rui",   "run",    "ruo",   "sa",    "sai",    "san",   "sang",   "sao",   "se",    "sen",
    "seng",  "sha",    "shai",  "shan",  "shang",  "shao",  "she",    "shei",  "shen",  "sheng",
    "shi",   "shou",   "shu",   "shua",  "shuai",  "shuan", "shuang", "shui",  "shun",  "shuo",
    "si",    "song",   "sou",   "su",    "suan",   "sui",   "sun",    "suo",   "ta",    "tai",
    "tan",   "tang",   "tao",   "te",    "tei",    "teng",  "ti",     "tian",  "tiao",  "tie",
    "ting",  "tong",   "tou",   "tu",    "tuan",   "tui",   "tun",    "tuo",   "wa",    "wai",
    "wan",   "wang",   "wei",   "wen",   "weng",   "wo",    "wu",     "xi",    "xia",   "xian",
    "xiang", "xiao",   "xie",   "xin",   "xing",   "xiong", "xiu",    "xu",    "xuan",  "xue",
    "xun",   "ya",     "yan",   "yang",  "yao",    "ye",    "yi",     "yin",   "ying",  "yo",
    "yong",  "you",    "yu",    "yuan",  "yue",    "yun",   "za",     "zai",   "zan",   "zang",
    "zao",   "ze",     "zei",   "zen",   "zeng",   "zha",   "zhai",   "zhan",  "zhang", "zhao",
    "zhe",   "zhei",   "zhen",  "zheng", "zhi",    "zhong", "zhou",   "zhu",   "zhua",  "zhuai",
    "zhuan", "zhuang", "zhui",  "zhun",  "zhuo",   "zi",    "zong",   "zou",   "zu",    "zuan",
    "zui",   "zun",    "zuo",
};

std::unordered_map<std::string, PinyinCharList>& TokenCache() {
  static std::unordered_map<std::string, PinyinCharList> cache;
  return cache;
}

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool ReadingMatches(const std::string& reading, const std::string& token) {
  if (!reading.starts_with(token)) return false;
  for (size_t i = token.size(); i < reading.size(); ++i) {
    if (reading[i] < 'a' || reading[i] > 'z') return false;
  }
  return true;
}

bool MatchesAt(const PinyinCharList& chars, size_t start, const std::vector<std::string>& tokens) {
  for (size_t j = 0; j < tokens.size(); ++j) {
    if (start + j >= chars.size()) return false;
    bool any = false;
    for (const std::string& reading : chars[start + j]) {
      if (ReadingMatches(reading, tokens[j])) {
        any = true;
        break;
      }
    }
    if (!any) return false;
  }
  return true;
}

}  // namespace

TextSearcher::TextSearcher() : trie_(std::make_unique<SyllableTrieNode>()) {
  for (const std::string& syllable : Syllables()) {
    SyllableTrieNode* node = trie_.get();
    for (char letter : syllable) {
      auto& child = node->children[letter - 'a'];
      if (!child) {
        child = std::make_unique<SyllableTrieNode>();
        child->letter = letter;
      }
      node = child.get();
    }
  }
}

TextSearcher::~TextSearcher() = default;

const std::vector<std::string>& TextSearcher::Syllables() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static const std::vector<std::string> syllables(std::begin(kSyllables), std::end(kSyllables));
  return syllables;
}

bool TextSearcher::AddEntry(const std::u16string& key, const std::u16string& text,
                            const std::u16string& extra) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  entries_[key] = TextSearchEntry{key, text, extra};
  std::string cache_key = Md5LowerHex(nbase::WideToUtf8(text));
  auto& cache = TokenCache();
  auto cached = cache.find(cache_key);
  if (cached == cache.end()) {
    cached = cache.emplace(cache_key, TextToPinyinCharList(text)).first;
  }
  tokens_[key] = cached->second;
  return true;
}

std::vector<std::string> TextSearcher::SplitQuery(const std::u16string& query) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (query.empty()) return {};
  for (char16_t c : query) {
    if (!IsAsciiLetter(c)) return {};
  }
  std::string letters = nbase::WideToUtf8(nbase::LowerAscii(query));
  std::vector<std::string> tokens;
  size_t p = 0;
  while (p < letters.size()) {
    const SyllableTrieNode* node = trie_.get();
    size_t e = p;
    while (e < letters.size() && node->children[letters[e] - 'a']) {
      node = node->children[letters[e] - 'a'].get();
      ++e;
    }
    if (e == p) {
      ++p;  // no syllable starts with this letter
      continue;
    }
    tokens.push_back(letters.substr(p, e - p));
    p = e;
  }
  return tokens;
}

bool TextSearcher::MatchesTokens(const PinyinCharList& chars,
                                 const std::vector<std::string>& tokens) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (size_t start = 0; start < chars.size(); ++start) {
    if (MatchesAt(chars, start, tokens)) return true;
  }
  return false;
}

void TextSearcher::Search(const std::u16string& query, ResultMap* out) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::unordered_set<std::u16string> keys;
  std::vector<std::string> query_tokens = SplitQuery(query);
  if (!query_tokens.empty()) {
    for (const auto& [key, chars] : tokens_) {
      if (MatchesTokens(chars, query_tokens)) keys.insert(key);
    }
  }
  for (const auto& [key, entry] : entries_) {
    if (entry.text.find(query) != std::u16string::npos) keys.insert(key);
  }
  out->clear();
  for (const std::u16string& key : keys) {
    auto it = entries_.find(key);
    if (it != entries_.end()) out->emplace(key, it->second);
  }
}

size_t PinyinTokenCacheSizeForTesting() { return TokenCache().size(); }

}  // namespace zettrapad
