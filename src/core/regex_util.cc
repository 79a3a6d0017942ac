#include "src/core/regex_util.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <string>

#include "kit/base/log.h"

namespace zettrapad {

namespace {

std::u16string ErrorText(int code) {
  PCRE2_UCHAR16 buffer[256];
  int length = pcre2_get_error_message(code, buffer, sizeof(buffer) / sizeof(buffer[0]));
  if (length < 0) return u"PCRE2 error";
  return std::u16string(reinterpret_cast<const char16_t*>(buffer), static_cast<size_t>(length));
}

}  // namespace

struct RegexPattern::Code {
  pcre2_code* code = nullptr;
  ~Code() { pcre2_code_free(code); }
};

RegexPattern::RegexPattern(std::u16string_view pattern) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  // Anchored at both ends: a match is always of the whole text.
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                   PCRE2_ANCHORED | PCRE2_ENDANCHORED | PCRE2_DOLLAR_ENDONLY,
                                   &error, &offset, nullptr);
  if (code == nullptr) {
    ZLOG_ERR(u"正则表达式编译失败：{0}，位置{1}") << ErrorText(error) << offset;
    return;
  }
  code_ = std::make_unique<Code>();
  code_->code = code;
}

RegexPattern::~RegexPattern() = default;
RegexPattern::RegexPattern(RegexPattern&&) noexcept = default;
RegexPattern& RegexPattern::operator=(RegexPattern&&) noexcept = default;

bool RegexFullMatch(const RegexPattern& pattern, std::u16string_view text) {
  if (!pattern.code_) return false;
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(pattern.code_->code, nullptr);
  if (data == nullptr) return false;
  // An empty view may carry a null pointer, which the library refuses.
  static const char16_t kEmpty = 0;
  const char16_t* subject = text.empty() ? &kEmpty : text.data();
  int rc = pcre2_match(pattern.code_->code, reinterpret_cast<PCRE2_SPTR>(subject), text.size(), 0,
                       0, data, nullptr);
  pcre2_match_data_free(data);
  if (rc >= 0) return true;
  if (rc != PCRE2_ERROR_NOMATCH) {
    ZLOG_ERR(u"正则表达式匹配失败：{0}，文本长度{1}") << ErrorText(rc) << text.size();
  }
  return false;
}

}  // namespace zettrapad
