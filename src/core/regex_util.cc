#include "src/core/regex_util.h"

#include <mutex>
#include <string>

#include "kit/base/log.h"
#include "src/core/pcre2_library.h"

namespace zettrapad {

namespace {

std::u16string ErrorText(const libpcre2::Api& pcre2, int code) {
  PCRE2_UCHAR16 buffer[256];
  int length = pcre2.get_error_message(code, buffer, sizeof(buffer) / sizeof(buffer[0]));
  if (length < 0) return u"PCRE2 error";
  return std::u16string(reinterpret_cast<const char16_t*>(buffer), static_cast<size_t>(length));
}

}  // namespace

// Compiled at the first match: the program's patterns are made with its
// constants at start, most of them matched by no start.
struct RegexPattern::Code {
  std::u16string pattern;
  std::once_flag compiled;
  pcre2_code* code = nullptr;
  ~Code() {
    if (code) libpcre2::Get()->code_free(code);
  }
  pcre2_code* Get() {
    std::call_once(compiled, [this] { code = Compile(); });
    return code;
  }
  pcre2_code* Compile() const {
    const libpcre2::Api* pcre2 = libpcre2::Get();
    if (!pcre2) return nullptr;
    int error = 0;
    PCRE2_SIZE offset = 0;
    // Anchored at both ends: a match is always of the whole text.
    pcre2_code* made = pcre2->compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                      PCRE2_ANCHORED | PCRE2_ENDANCHORED | PCRE2_DOLLAR_ENDONLY,
                                      &error, &offset, nullptr);
    if (made == nullptr) {
      ZLOG_ERR(u"正则表达式编译失败：{0}，位置{1}") << ErrorText(*pcre2, error) << offset;
    }
    return made;
  }
};

RegexPattern::RegexPattern(std::u16string_view pattern) : code_(std::make_unique<Code>()) {
  code_->pattern = pattern;
}

RegexPattern::~RegexPattern() = default;
RegexPattern::RegexPattern(RegexPattern&&) noexcept = default;
RegexPattern& RegexPattern::operator=(RegexPattern&&) noexcept = default;

bool RegexPattern::IsValid() const { return code_ && code_->Get() != nullptr; }

bool RegexFullMatch(const RegexPattern& pattern, std::u16string_view text) {
  pcre2_code* code = pattern.code_ ? pattern.code_->Get() : nullptr;
  if (code == nullptr) return false;
  const libpcre2::Api& pcre2 = *libpcre2::Get();
  pcre2_match_data* data = pcre2.match_data_create_from_pattern(code, nullptr);
  if (data == nullptr) return false;
  // An empty view may carry a null pointer, which the library refuses.
  static const char16_t kEmpty = 0;
  const char16_t* subject = text.empty() ? &kEmpty : text.data();
  int rc =
      pcre2.match(code, reinterpret_cast<PCRE2_SPTR>(subject), text.size(), 0, 0, data, nullptr);
  pcre2.match_data_free(data);
  if (rc >= 0) return true;
  if (rc != PCRE2_ERROR_NOMATCH) {
    ZLOG_ERR(u"正则表达式匹配失败：{0}，文本长度{1}") << ErrorText(pcre2, rc) << text.size();
  }
  return false;
}

}  // namespace zettrapad
