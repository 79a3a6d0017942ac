#include "src/config/account_id.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/base/string_util.h"

namespace zettrapad {
namespace {

TEST(AccountIdTest, OnlyPlainIdsNameFiles) {
  struct Case {
    std::u16string id;
    bool valid;
  };
  const Case cases[] = {
      {std::u16string(32, u'0'), true},
      {u"0123456789abcdefABCDEF0123456789", true},
      {u"zZ" + std::u16string(30, u'9'), true},
      {u"", false},
      {std::u16string(31, u'0'), false},
      {std::u16string(33, u'0'), false},
      {u"../../../../etc/passwd" + std::u16string(10, u'a'), false},
      {u"0123456789abcdef0123456789abcde/", false},
      {u"0123456789abcdef0123456789abcde.", false},
      {u"0123456789abcdef0123456789abcde-", false},
      {u"0123456789abcdef0123456789abcde ", false},
      {u"0123456789abcdef0123456789abcde\u0661", false},  // Arabic-Indic one
      {u"0123456789abcdef0123456789abcde\uff41", false},  // full-width a
      {std::u16string(31, u'0') + u'\0', false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(nbase::WideToUtf8(c.id));
    EXPECT_EQ(IsValidAccountId(c.id), c.valid);
  }
}

}  // namespace
}  // namespace zettrapad
