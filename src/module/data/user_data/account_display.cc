#include "src/module/data/user_data/account_display.h"

namespace zettrapad {
namespace {

std::u16string MaskMiddle(std::u16string text) {
  if (text.size() < 8) return text;
  for (size_t i = 3; i < text.size() - 4; ++i) text[i] = u'*';
  return text;
}

}  // namespace

std::u16string MaskAccountForDisplay(const std::u16string& account) {
  const size_t at = account.find(u'@');
  if (at == std::u16string::npos) return MaskMiddle(account);
  const size_t kept = at < 3 ? 0 : at < 6 ? 1 : at < 8 ? 2 : 3;
  std::u16string masked = account;
  for (size_t i = kept; i + kept < at; ++i) masked[i] = u'*';
  return masked;
}

}  // namespace zettrapad
