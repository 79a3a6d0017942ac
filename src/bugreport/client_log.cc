#include "src/bugreport/client_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/module/client/api_client.h"

namespace zettrapad {
namespace {

constexpr std::string_view kMask = "***";
// Parts of a secret's name anywhere in it (ASCII case ignored) ...
constexpr std::array<std::string_view, 19> kSecretNameParts = {
    "password", "passwd",        "passphrase", "session",    "sessid",    "token",  "secret",
    "key",      "authorization", "oauth",      "credential", "signature", "cookie", "密码",
    "口令",     "会话",          "令牌",       "密钥",       "签名"};
// ... and short names only as a whole segment between '_' or '-'.
constexpr std::array<std::string_view, 5> kSecretNameSegments = {"pwd", "pass", "sid", "auth",
                                                                 "code"};
// A name whose value runs to the end of its line (a header's, a phrase's).
constexpr std::array<std::string_view, 3> kLineValueNames = {"authorization", "cookie", "phrase"};
// Names of passwords: a bare value may hold blanks, so it runs to the end of
// its line, unless it stands in a URL's query.
constexpr std::array<std::string_view, 4> kPasswordNameParts = {"password", "passwd", "密码",
                                                                "口令"};
constexpr std::array<std::string_view, 2> kPasswordNameSegments = {"pwd", "pass"};
// Names that are a password's alone: "password hunter2" (a blank or a tab
// between) gives its value; "password_login x" names something else.
constexpr std::array<std::string_view, 6> kPasswordNames = {"password", "passwd", "pwd",
                                                            "pass",     "密码",   "口令"};
// Full-width punctuation that ends a name or a bare value.
constexpr std::array<std::string_view, 10> kWidePunctuation = {"：", "＝", "，", "；", "（",
                                                               "）", "　", "、", "。", "”"};
// Words that may follow a secret's name before its separator ("Session ID:").
constexpr std::array<std::string_view, 5> kNameTails = {"id", "key", "token", "code", "value"};
// Full-width marks that end a value running to its line's end: prose goes on.
constexpr std::array<std::string_view, 3> kWideClauseEnds = {"，", "；", "。"};
// Longer ones first: the first that matches is taken.
constexpr std::array<std::string_view, 7> kSeparators = {"=>", "->", ":=", ":", "=", "：", "＝"};

char LowerAscii(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// |token| at |pos| of |text|, ASCII case ignored.
bool At(const std::string& text, size_t pos, std::string_view token) {
  if (pos > text.size() || text.size() - pos < token.size()) return false;
  for (size_t k = 0; k < token.size(); ++k) {
    if (LowerAscii(text[pos + k]) != LowerAscii(token[k])) return false;
  }
  return true;
}

// The length of the one of |tokens| at |pos|, or 0.
template <size_t N>
size_t AtAny(const std::string& text, size_t pos, const std::array<std::string_view, N>& tokens) {
  for (std::string_view token : tokens) {
    if (At(text, pos, token)) return token.size();
  }
  return 0;
}

// The length of the URL-encoded byte |hex| ("3d" for '=') at |pos|, encoded
// once or more ("%3D", "%253D", ...), or 0.
size_t EncodedAt(const std::string& text, size_t pos, std::string_view hex) {
  if (pos >= text.size() || text[pos] != '%') return 0;
  size_t at = pos + 1;
  while (At(text, at, "25") && !At(text, at, hex)) at += 2;
  return At(text, at, hex) ? at + hex.size() - pos : 0;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = LowerAscii(c);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool IsAsciiNameChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; }

// The length of the name character at |pos| (a JSON escape "\u0077" of an
// ASCII one counts whole), its ASCII form in |ascii| (0 for others); 0 when
// none is there.
size_t NameCharAt(const std::string& text, size_t pos, char* ascii) {
  const unsigned char c = static_cast<unsigned char>(text[pos]);
  *ascii = 0;
  if (c >= 0x80) return AtAny(text, pos, kWidePunctuation) == 0 ? 1 : 0;
  if (IsAsciiNameChar(c)) {
    *ascii = static_cast<char>(c);
    return 1;
  }
  if (c == '\\' && pos + 6 <= text.size() && LowerAscii(text[pos + 1]) == 'u') {
    int value = 0;
    for (size_t k = 2; k < 6; ++k) {
      const int digit = HexValue(text[pos + k]);
      if (digit < 0) return 0;
      value = value * 16 + digit;
    }
    if (value < 0x80 && IsAsciiNameChar(static_cast<unsigned char>(value))) {
      *ascii = static_cast<char>(value);
      return 6;
    }
  }
  return 0;
}

bool IsNameChar(const std::string& text, size_t pos) {
  char ascii = 0;
  return NameCharAt(text, pos, &ascii) != 0;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
size_t SkipBlanks(const std::string& text, size_t pos) {
  while (pos < text.size()) {
    if (IsBlank(text[pos])) {
      ++pos;
    } else if (At(text, pos, "　")) {
      pos += std::string_view("　").size();
    } else {
      break;
    }
  }
  return pos;
}

bool EndsBareValue(const std::string& text, size_t pos, bool encoded) {
  const char c = text[pos];
  if (std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == ';' || c == '&' || c == '}' ||
      c == ']' || c == ')' || c == '"' || c == '\'') {
    return true;
  }
  if (encoded && (EncodedAt(text, pos, "26") || EncodedAt(text, pos, "2c") ||
                  EncodedAt(text, pos, "3b") || EncodedAt(text, pos, "22"))) {
    return true;
  }
  return AtAny(text, pos, kWidePunctuation) != 0;
}

// Past the log's prefix of a line starting at |pos| ("[date time] file.cc:12
// LV_APP ", or a bracketed stamp alone), or |pos|.
size_t SkipLogPrefix(const std::string& text, size_t pos) {
  const size_t n = text.size();
  if (pos >= n || text[pos] != '[') return pos;
  // Looked for near |pos| only: a long line costs no pass over its rest.
  size_t close = pos;
  while (close < n && close - pos <= 64 && text[close] != ']' && text[close] != '\n') ++close;
  if (close >= n || text[close] != ']') return pos;
  const size_t after_stamp = SkipBlanks(text, close + 1);
  auto word_end = [&](size_t at) {
    const size_t from = at;
    while (at < n && at - from < 128 && !std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    return at;
  };
  const size_t place_end = word_end(after_stamp);
  const size_t place_colon =
      std::string_view(text).substr(after_stamp, place_end - after_stamp).rfind(':');
  const size_t colon = place_colon == std::string::npos ? place_colon : after_stamp + place_colon;
  const bool place = colon != std::string::npos && colon > after_stamp && colon + 1 < place_end &&
                     std::all_of(text.begin() + static_cast<std::ptrdiff_t>(colon + 1),
                                 text.begin() + static_cast<std::ptrdiff_t>(place_end),
                                 [](char c) { return c >= '0' && c <= '9'; });
  if (!place) return after_stamp;
  const size_t level = SkipBlanks(text, place_end);
  if (!At(text, level, "LV_")) return after_stamp;
  return SkipBlanks(text, word_end(level));
}

// Where a line break with the blanks around it and the next line's log
// prefix, at |pos|, ends; |pos| when there is none. A break URL-encoded
// ("%0A", also more than once) or JSON-escaped ("\n") counts as well: a
// secret is split by one in a query or a string as it is by a real one.
size_t SkipLineBreak(const std::string& text, size_t pos) {
  size_t at = pos;
  while (at < text.size() && IsBlank(text[at])) ++at;
  if (at < text.size() && text[at] == '\r') ++at;
  if (at < text.size() && text[at] == '\n') return SkipLogPrefix(text, SkipBlanks(text, at + 1));
  at = pos;
  if (size_t cr = EncodedAt(text, at, "0d")) at += cr;
  if (size_t lf = EncodedAt(text, at, "0a")) return at + lf;
  at = At(text, pos, "\\r") ? pos + 2 : pos;
  return At(text, at, "\\n") ? at + 2 : pos;
}

// The shortest secret whose characters are also found spread or encoded
// one by one.
constexpr size_t kMinLooseSecret = 8;

// A dump's text column: 16 bytes, perhaps between bars.
constexpr size_t kDumpColumn = 18;

// Past a byte's "0x" or "\x" at |pos| (a C array's, a string escape's), or
// |pos|.
size_t SkipBytePrefix(const std::string& text, size_t pos) {
  const bool prefix = pos + 2 < text.size() && (text[pos] == '0' || text[pos] == '\\') &&
                      LowerAscii(text[pos + 1]) == 'x' && HexValue(text[pos + 2]) >= 0;
  return prefix ? pos + 2 : pos;
}

size_t SkipHexGapBeforePrefix(const std::string& text, size_t pos);

// Past what may stand between two bytes of a hex dump at |pos|: blanks, ':',
// '-' or ',' and a byte's "0x", and at a line's end the dump's text column,
// the line break, the next line's log prefix and the dump's offset
// ("00000010:").
size_t SkipHexGap(const std::string& text, size_t pos) {
  return SkipBytePrefix(text, SkipHexGapBeforePrefix(text, pos));
}

size_t SkipHexGapBeforePrefix(const std::string& text, size_t pos) {
  const size_t n = text.size();
  size_t at = pos;
  while (at < n && (IsBlank(text[at]) || text[at] == ':' || text[at] == '-' || text[at] == ',')) {
    ++at;
  }
  size_t line_end = at;
  // A byte with its "0x" is the next byte, never a text column.
  if (at - pos >= 2 && SkipBytePrefix(text, at) == at) {
    size_t column = at;
    while (column < n && column - at <= kDumpColumn &&
           !std::isspace(static_cast<unsigned char>(text[column]))) {
      ++column;
    }
    if (column - at <= kDumpColumn) line_end = column;
  }
  size_t next = SkipLineBreak(text, line_end);
  if (next == line_end && line_end != at) next = SkipLineBreak(text, at);
  if (next == line_end || next == at) return at;
  size_t offset = next;
  while (offset < n && HexValue(text[offset]) >= 0) ++offset;
  if (offset - next >= 4 &&
      (At(text, offset, ":") || At(text, offset, "  ") || At(text, offset, "\t"))) {
    next = SkipBlanks(text, At(text, offset, ":") ? offset + 1 : offset);
  }
  return next;
}

// The length of |secret| matched at |pos|, ASCII case ignored and a line
// break allowed between two of its characters (for a hex form, a dump's gap
// between two bytes); 0 when it does not match.
size_t MatchSecret(const std::string& text, size_t pos, std::string_view secret, bool hex) {
  // A long secret's characters may also stand apart by a blank, and each
  // URL-encoded: a short one so spread would be found in ordinary text.
  const bool loose = secret.size() >= kMinLooseSecret;
  size_t at = pos;
  for (size_t k = 0; k < secret.size(); ++k) {
    if (k > 0) {
      const size_t gap = hex && k % 2 == 0 ? SkipHexGap(text, at) : SkipLineBreak(text, at);
      const bool spread =
          loose && gap == at && at < text.size() && IsBlank(text[at]) && !IsBlank(secret[k]);
      at = spread ? at + 1 : gap;
    }
    if (at >= text.size()) return 0;
    if (LowerAscii(text[at]) == LowerAscii(secret[k])) {
      ++at;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(secret[k]);
    const size_t encoded = loose ? EncodedAt(text, at, nbase::BinaryToHexString(&c, 1)) : size_t{0};
    if (encoded == 0) return 0;
    at += encoded;
  }
  return at - pos;
}

bool IsBase64Char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=' ||
         c == '-' || c == '_';
}

std::string Base64(std::string_view bytes, bool url_safe) {
  const char* alphabet = url_safe
                             ? "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"
                             : "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i + 2 < bytes.size(); i += 3) {
    const uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                           static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) out += alphabet[(group >> shift) & 63];
  }
  return out;  // whole groups only: the rest depends on what follows
}

struct SecretForm {
  std::string text;
  bool base64 = false;  // masked with the run of base64 characters around it
  bool hex = false;     // its bytes in hex, matched as a dump is laid out
};

// As a JSON string holds it (rapidjson's escapes).
std::string JsonEscaped(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == '"' || c == '\\' || c == '/') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      out += "\\u00" + nbase::BinaryToHexString(&c, 1);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// As a URL's query holds it.
std::string UrlEncoded(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%' + nbase::BinaryToHexString(&c, 1);
    }
  }
  return out;
}

// A secret as it stands and base64-encoded at each of the three offsets it
// can have inside a longer encoded text (the groups it fills alone).
std::vector<SecretForm> SecretForms(const std::vector<std::string>& secrets) {
  std::vector<SecretForm> forms;
  for (const std::string& secret : secrets) {
    if (secret.empty()) continue;
    forms.push_back({secret, false});
    for (std::string encoded : {JsonEscaped(secret), UrlEncoded(secret)}) {
      if (encoded != secret) forms.push_back({std::move(encoded), false});
    }
    // A short secret's hex would stand for too many other bytes.
    if (secret.size() >= 4) forms.push_back({nbase::BinaryToHexString(secret), false, true});
    // A key written in hex is also logged as the bytes it stands for:
    // grouped by ':' or blanks, or as a C array of "0x.." items.
    // Its bytes are also base64-encoded as they are.
    std::vector<std::string> encoded_as = {secret};
    if (secret.size() >= 8 && secret.size() % 2 == 0 &&
        std::all_of(secret.begin(), secret.end(), [](char c) { return HexValue(c) >= 0; })) {
      forms.push_back({secret, false, true});
      std::string bytes;
      for (size_t k = 0; k < secret.size(); k += 2) {
        bytes += static_cast<char>(HexValue(secret[k]) << 4 | HexValue(secret[k + 1]));
      }
      encoded_as.push_back(std::move(bytes));
    }
    for (const std::string& plain : encoded_as) {
      for (size_t offset = 0; offset < 3; ++offset) {
        for (bool url_safe : {false, true}) {
          std::string encoded = Base64(std::string(offset, '\0') + plain, url_safe);
          if (offset > 0) encoded.erase(0, std::min<size_t>(4, encoded.size()));
          if (encoded.size() >= 8) forms.push_back({std::move(encoded), true});
        }
      }
    }
  }
  // Longest first, so a secret that holds a shorter one is masked whole.
  std::stable_sort(forms.begin(), forms.end(), [](const SecretForm& a, const SecretForm& b) {
    return a.text.size() > b.text.size();
  });
  return forms;
}

// The end of a hex dump's line from |pos|, the end of a match: past the rest
// of its bytes and its text column, which shows the same bytes; |pos| when
// no such column follows.
size_t HexDumpLineEnd(const std::string& text, size_t pos) {
  const size_t n = text.size();
  size_t at = pos;
  size_t gap = 0;
  size_t widest_gap = 0;
  while (at < n && text[at] != '\n' && text[at] != '\r' &&
         (HexValue(text[at]) >= 0 || IsBlank(text[at]) || text[at] == ':')) {
    gap = IsBlank(text[at]) ? gap + 1 : 0;
    widest_gap = std::max(widest_gap, gap);
    ++at;
  }
  if (widest_gap < 2) return pos;
  size_t column = at;
  while (column < n && text[column] != '\n' && text[column] != '\r') ++column;
  // The column's last blank run marks where it starts.
  size_t start = column;
  while (start > pos && !IsBlank(text[start - 1])) --start;
  return column - start <= kDumpColumn ? column : pos;
}

// [begin, end) of |text| as masks: each stretch between line breaks becomes
// "***", so that the lines stay, each with its log prefix.
void AppendMasked(const std::string& text, size_t begin, size_t end, std::string* out) {
  bool masked = false;
  for (size_t i = begin; i < end; ++i) {
    if (text[i] == '\n' || text[i] == '\r') {
      out->push_back(text[i]);
      masked = false;
      if (text[i] == '\n') {
        const size_t prefix_end = std::min(end, SkipLogPrefix(text, i + 1));
        out->append(text, i + 1, prefix_end - i - 1);
        i = prefix_end - 1;
      }
    } else if (!masked) {
      out->append(kMask);
      masked = true;
    }
  }
}

// One pass over |text|: every match of every form, the union of them masked,
// so that a secret that overlaps another is masked whole as well.
void MaskLiterals(std::string* text, const std::vector<std::string>& secrets) {
  const std::vector<SecretForm> forms = SecretForms(secrets);
  if (forms.empty()) return;
  std::array<std::vector<const SecretForm*>, 256> by_first;
  for (const SecretForm& form : forms) {
    by_first[static_cast<unsigned char>(LowerAscii(form.text[0]))].push_back(&form);
  }
  // A loose form may also start with its first character URL-encoded.
  for (const SecretForm& form : forms) {
    if (form.text.size() >= kMinLooseSecret && form.text[0] != '%') by_first['%'].push_back(&form);
  }
  std::stable_sort(
      by_first['%'].begin(), by_first['%'].end(),
      [](const SecretForm* a, const SecretForm* b) { return a->text.size() > b->text.size(); });
  std::vector<std::pair<size_t, size_t>> spans;
  for (size_t at = 0; at < text->size(); ++at) {
    for (const SecretForm* form : by_first[static_cast<unsigned char>(LowerAscii((*text)[at]))]) {
      const size_t length = MatchSecret(*text, at, form->text, form->hex);
      if (length == 0) continue;
      size_t begin = at;
      size_t end = at + length;
      if (form->base64) {
        while (begin > 0 && IsBase64Char((*text)[begin - 1])) --begin;
        while (end < text->size() && IsBase64Char((*text)[end])) ++end;
      }
      if (form->hex) end = HexDumpLineEnd(*text, end);
      spans.emplace_back(begin, end);
      break;  // the longest form here; a shorter one lies inside it
    }
  }
  if (spans.empty()) return;
  std::sort(spans.begin(), spans.end());
  std::string out;
  size_t from = 0;
  for (size_t k = 0; k < spans.size();) {
    const size_t begin = spans[k].first;
    size_t end = spans[k].second;
    for (++k; k < spans.size() && spans[k].first < end; ++k) end = std::max(end, spans[k].second);
    out.append(*text, from, begin - from);
    AppendMasked(*text, begin, end, &out);
    from = end;
  }
  out.append(*text, from, std::string::npos);
  *text = std::move(out);
}

// The end of the object or array that opens at |pos| (past its closing
// bracket), or the end of |text| when it does not close.
size_t BlockEnd(const std::string& text, size_t pos) {
  int depth = 0;
  bool in_string = false;
  for (size_t i = pos; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      ++i;
    } else if (in_string) {
      in_string = c != '"';
    } else if (c == '"') {
      in_string = true;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if ((c == '}' || c == ']') && --depth == 0) {
      return i + 1;
    }
  }
  return text.size();
}

// How a value after a secret's name ends.
enum class ValueEnd {
  kBare,      // at a blank, a comma, a bracket, an '&' ...
  kLine,      // at the end of its line (a header's, a phrase's)
  kPassword,  // at the end of its line, or bare in a URL's query
};

// The value's [begin, end) after a secret's name ending at |pos|, or false.
// The name may close with a quote, plain, escaped ("\"") or URL-encoded
// ("%22"), and be followed by one more word ("Session ID:"); the separator
// may be ':', '=', "=>", ":=", a full-width one or URL-encoded (also more
// than once); the value may stand on the next line.
bool FindNamedValue(const std::string& text, size_t pos, ValueEnd value_end, bool in_query,
                    bool blank_separates, size_t* begin, size_t* end) {
  const size_t n = text.size();
  const size_t name_end = pos;
  size_t slashes = pos;
  while (slashes < n && text[slashes] == '\\') ++slashes;
  if (slashes < n && (text[slashes] == '"' || text[slashes] == '\'')) {
    pos = slashes + 1;
  } else if (size_t quote = EncodedAt(text, pos, "22")) {
    pos += quote;
  }
  pos = SkipBlanks(text, pos);
  bool encoded = false;
  auto separator_at = [&](size_t at) -> size_t {
    if (size_t length = AtAny(text, at, kSeparators)) return length;
    if (size_t code = EncodedAt(text, at, "3a")) return code;
    return EncodedAt(text, at, "3d");
  };
  bool blank_separated = false;
  if (separator_at(pos) == 0) {
    // One more word of the name: "Session ID: x".
    size_t word = pos;
    while (word < n && IsAsciiNameChar(static_cast<unsigned char>(text[word]))) ++word;
    const bool tail = std::any_of(kNameTails.begin(), kNameTails.end(), [&](std::string_view t) {
      return word - pos == t.size() && At(text, pos, t);
    });
    if (tail) {
      pos = SkipBlanks(text, word);
    } else if (blank_separates && pos > name_end && pos < n && text[pos] != '\r' &&
               text[pos] != '\n') {
      blank_separated = true;
    } else {
      return false;
    }
  }
  if (blank_separated) {
    value_end = ValueEnd::kLine;
  } else if (size_t length = AtAny(text, pos, kSeparators)) {
    in_query = in_query && text[pos] == '=';
    pos += length;
  } else if (size_t code = separator_at(pos)) {
    encoded = true;
    pos += code;
  } else {
    return false;
  }
  if (value_end == ValueEnd::kPassword) {
    value_end = in_query || encoded ? ValueEnd::kBare : ValueEnd::kLine;
  }
  pos = SkipBlanks(text, pos);
  if (pos < n && (text[pos] == '\r' || text[pos] == '\n')) {
    size_t next_line = SkipLineBreak(text, pos);
    if (next_line == pos) return false;
    // Empty lines (or a log prefix alone) may stand between name and value.
    while (next_line < n && (text[next_line] == '\r' || text[next_line] == '\n')) {
      const size_t after = SkipLineBreak(text, next_line);
      if (after == next_line) break;
      next_line = after;
    }
    pos = next_line;
    if (value_end == ValueEnd::kBare) value_end = ValueEnd::kLine;
  }
  if (pos >= n) return false;
  if (text[pos] == '{' || text[pos] == '[') {
    *begin = pos;
    *end = BlockEnd(text, pos);
    return true;
  }
  // A quoted value: by a quote, an escaped one (the same backslashes before
  // it) or an encoded one.
  std::string quote;
  size_t open = pos;
  while (open < n && text[open] == '\\') ++open;
  if (open < n && (text[open] == '"' || text[open] == '\'')) {
    quote = text.substr(pos, open + 1 - pos);
  } else if (size_t length = EncodedAt(text, pos, "22")) {
    quote = text.substr(pos, length);
  }
  if (!quote.empty()) {
    const size_t from = pos + quote.size();
    size_t stop = from;
    while (stop < n && text[stop] != '\n' && !At(text, stop, quote)) {
      stop += (quote.size() == 1 && text[stop] == '\\' && stop + 1 < n && text[stop + 1] != '\n')
                  ? 2
                  : 1;
    }
    *begin = from;
    *end = std::min(stop, n);
    return *end > *begin;
  }
  size_t stop = pos;
  if (value_end == ValueEnd::kLine) {
    while (stop < n && text[stop] != '\n' && text[stop] != '\r' &&
           AtAny(text, stop, kWideClauseEnds) == 0) {
      ++stop;
    }
    while (stop > pos && IsBlank(text[stop - 1])) --stop;
  } else {
    while (stop < n && !EndsBareValue(text, stop, encoded)) ++stop;
  }
  *begin = pos;
  *end = stop;
  return stop > pos;
}

// The text of an element named a secret, "<password>x</password>", from
// |pos| after its name: to the next '<'.
bool FindElementValue(const std::string& text, size_t pos, size_t* begin, size_t* end) {
  size_t close = pos;
  while (close < text.size() && close - pos < 256 && text[close] != '>' && text[close] != '<' &&
         text[close] != '\n') {
    ++close;
  }
  if (close >= text.size() || text[close] != '>' || text[close - 1] == '/') return false;
  size_t cdata = close + 1;
  while (cdata < text.size() && std::isspace(static_cast<unsigned char>(text[cdata]))) ++cdata;
  constexpr std::string_view kCdataOpen = "<![CDATA[";
  if (At(text, cdata, kCdataOpen)) {
    *begin = cdata + kCdataOpen.size();
    *end = std::min(text.find("]]>", *begin), text.size());
    return *end > *begin;
  }
  const size_t stop = std::min(text.find('<', close), text.size());
  *begin = close + 1;
  *end = stop;
  return stop > *begin;
}

// |lower_name| holds one of |parts| or has one of |segments| as a whole part
// between '_' or '-'.
template <size_t P, size_t S>
bool NameHolds(const std::string& lower_name, const std::array<std::string_view, P>& parts,
               const std::array<std::string_view, S>& segments) {
  for (std::string_view part : parts) {
    if (lower_name.find(part) != std::string::npos) return true;
  }
  size_t start = 0;
  while (start <= lower_name.size()) {
    size_t stop = lower_name.find_first_of("_-", start);
    if (stop == std::string::npos) stop = lower_name.size();
    const std::string_view segment = std::string_view(lower_name).substr(start, stop - start);
    for (std::string_view name : segments) {
      if (segment == name) return true;
    }
    start = stop + 1;
  }
  return false;
}

// The password of a URL's user part ("https://bob:hunter2@host/"), from
// |pos| after its "://".
bool FindUrlPassword(const std::string& text, size_t pos, size_t* begin, size_t* end) {
  size_t colon = std::string::npos;
  size_t at = pos;
  for (; at < text.size(); ++at) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (c == '@' || c == '/' || c == '?' || c == '#' || c == '"' || c == '\'' || c == '<' ||
        c == '>' || std::isspace(c)) {
      break;
    }
    if (c == ':' && colon == std::string::npos) colon = at;
  }
  if (at >= text.size() || text[at] != '@' || colon == std::string::npos) return false;
  *begin = colon + 1;
  *end = at;
  return *end > *begin;
}

std::string MaskNamedValues(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    size_t begin = 0;
    size_t end = 0;
    if (At(text, i, "://") && FindUrlPassword(text, i + 3, &begin, &end)) {
      out.append(text, i, begin - i);
      AppendMasked(text, begin, end, &out);
      i = end;
      continue;
    }
    if (!IsNameChar(text, i)) {
      // A full-width mark is copied whole, never split between its bytes.
      const size_t wide =
          static_cast<unsigned char>(text[i]) >= 0x80 ? AtAny(text, i, kWidePunctuation) : 0;
      const size_t length = wide ? wide : 1;
      out.append(text, i, length);
      i += length;
      continue;
    }
    // The name as it reads, JSON escapes undone.
    const size_t name_start = i;
    std::string name;
    for (char ascii = 0; i < n;) {
      const size_t length = NameCharAt(text, i, &ascii);
      if (length == 0) break;
      name += LowerAscii(length == 1 ? text[i] : ascii);
      i += length;
    }
    out.append(text, name_start, i - name_start);
    if (!NameHolds(name, kSecretNameParts, kSecretNameSegments)) continue;
    const bool in_query =
        name_start > 0 && (text[name_start - 1] == '?' || text[name_start - 1] == '&');
    const ValueEnd value_end =
        NameHolds(name, kLineValueNames, std::array<std::string_view, 0>{}) ? ValueEnd::kLine
        : NameHolds(name, kPasswordNameParts, kPasswordNameSegments)        ? ValueEnd::kPassword
                                                                            : ValueEnd::kBare;
    const bool element = name_start > 0 && text[name_start - 1] == '<';
    if (!(element ? FindElementValue(text, i, &begin, &end)
                  : FindNamedValue(text, i, value_end, in_query,
                                   std::find(kPasswordNames.begin(), kPasswordNames.end(), name) !=
                                       kPasswordNames.end(),
                                   &begin, &end))) {
      continue;
    }
    out.append(text, i, begin - i);
    AppendMasked(text, begin, end, &out);
    i = end;
  }
  return out;
}

// Whether this user may change the folder |st| describes (make or replace a
// link in it).
bool WritableByUs(const struct stat& st) {
  const uid_t uid = ::geteuid();
  if (uid == 0) return true;
  if (st.st_uid == uid) return (st.st_mode & S_IWUSR) != 0;
  bool in_group = st.st_gid == ::getegid();
  gid_t groups[256];
  const int count = ::getgroups(256, groups);
  for (int k = 0; k < count && !in_group; ++k) in_group = groups[k] == st.st_gid;
  return (st.st_mode & (in_group ? S_IWGRP : S_IWOTH)) != 0;
}

// |folder| opened (O_PATH) without following a link that this user, or
// anything running as this user, could have made: a link is followed only
// when root owns it and its folder is not ours to change (a system layout's,
// as /home to /var/home). -1 otherwise.
int OpenFolderWithoutLinks(const std::string& folder) {
  std::deque<std::string> parts;
  auto push_front = [&parts](const std::string& path) {
    std::vector<std::string> split;
    size_t start = 0;
    while (start <= path.size()) {
      size_t stop = path.find('/', start);
      if (stop == std::string::npos) stop = path.size();
      if (stop > start) split.push_back(path.substr(start, stop - start));
      start = stop + 1;
    }
    parts.insert(parts.begin(), split.begin(), split.end());
  };
  push_front(folder);
  int fd =
      ::open(!folder.empty() && folder[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (int links = 0; fd >= 0 && !parts.empty();) {
    const std::string part = parts.front();
    parts.pop_front();
    if (part == ".") continue;
    struct stat st {};
    struct stat holder {};
    if (::fstatat(fd, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      ::close(fd);
      return -1;
    }
    if (!S_ISLNK(st.st_mode)) {
      const int next = ::openat(fd, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      ::close(fd);
      fd = next;
      continue;
    }
    char target[4096];
    const ssize_t length =
        ++links > 40 || st.st_uid != 0 || ::fstat(fd, &holder) != 0 || WritableByUs(holder)
            ? -1
            : ::readlinkat(fd, part.c_str(), target, sizeof(target));
    if (length <= 0 || static_cast<size_t>(length) >= sizeof(target)) {
      ::close(fd);
      return -1;
    }
    const std::string to(target, static_cast<size_t>(length));
    push_front(to);
    if (to[0] == '/') {
      ::close(fd);
      fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
  }
  return fd;
}

class ClientLogResponse : public BaseResponse {};

}  // namespace

const JsonTable<PostClientLogRequest>& PostClientLogRequest::JsonFields() {
  using D = PostClientLogRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::name>(u"name"),
      jf::Text<&D::log>(u"log"),
  });
  return table;
}

bool ReadLogTail(const std::string& path, size_t max_bytes, std::string* out) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return false;
  const int dir = OpenFolderWithoutLinks(folder);
  if (dir < 0) return false;
  const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  ::close(dir);
  if (fd < 0) return false;
  struct stat st {};
  // A second name could be a hard link to a file the log never was.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
    ::close(fd);
    return false;
  }
  const off_t size = st.st_size;
  const off_t start =
      size > static_cast<off_t>(max_bytes) ? size - static_cast<off_t>(max_bytes) : 0;
  std::string text(static_cast<size_t>(size - start), '\0');
  size_t got = 0;
  while (got < text.size()) {
    const ssize_t n =
        ::pread(fd, text.data() + got, text.size() - got, start + static_cast<off_t>(got));
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;  // the file shrank meanwhile
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  text.resize(got);
  size_t skip = 0;
  if (start > 0) {
    while (skip < text.size() && (static_cast<unsigned char>(text[skip]) & 0xC0) == 0x80) ++skip;
  }
  *out = text.substr(skip);
  return true;
}

std::string MaskLogSecrets(std::string_view log, const std::vector<std::string>& secrets) {
  std::string text(log);
  MaskLiterals(&text, secrets);
  return MaskNamedValues(text);
}

std::vector<std::string> CollectKnownSecrets(const std::string& ini_path) {
  std::vector<std::string> secrets;
  std::string text;
  struct stat st {};
  if (!ini_path.empty() && ::lstat(ini_path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      nbase::ReadFileToString(ini_path, &text)) {
    CSimpleIniA ini;
    ini.SetUnicode(true);
    ini.SetMultiKey(true);
    if (ini.LoadData(text) >= 0) {
      CSimpleIniA::TNamesDepend keys;
      ini.GetAllKeys(ProtectedConfigFile::kSecretsSection, keys);
      for (const auto& key : keys) {
        CSimpleIniA::TNamesDepend values;
        ini.GetAllValues(ProtectedConfigFile::kSecretsSection, key.pItem, values);
        for (const auto& value : values) secrets.emplace_back(value.pItem);
      }
    }
  }
  const ProtectedSecrets& own = *gAppConstants;
  for (const std::string* value :
       {&own.db_cipher_key, &own.digest_key, &own.digest_iv, &own.login_key, &own.login_iv,
        &own.reserved_secret, &own.skin_archive_password, &own.export_archive_password,
        &own.oss_access_key_id, &own.oss_access_key_secret}) {
    secrets.push_back(*value);
  }
  std::erase_if(secrets, [](const std::string& s) { return s.empty(); });
  return secrets;
}

bool UploadClientLog(const std::string& log_path, const std::string& name,
                     const std::vector<std::string>& secrets) {
  if (!IsValidClientLogName(name)) return false;
  std::string log;
  if (!ReadLogTail(log_path, kClientLogTailBytes, &log)) return false;
  PostClientLogRequest request;
  request.name = nbase::Utf8ToWide(name);
  request.log = nbase::Utf8ToWide(MaskLogSecrets(log, secrets));
  request.timeout = 120;
  ClientLogResponse response;
  ApiClient::GetInstance().Post(gAppConstants->PathClientLog, request, response);
  return response.code == kCodeOperationSuccess;
}

int RunBugReport(const std::vector<std::string>& args) {
  if (args.size() != 3 || args[0] != "-c" || !IsValidClientLogName(args[2])) return 1;
  const std::vector<std::string> secrets = CollectKnownSecrets(ProtectedConfigFile::DefaultPath());
  return UploadClientLog(args[1], args[2], secrets) ? 0 : 1;
}

}  // namespace zettrapad
