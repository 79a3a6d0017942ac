// What the member menu benchmarks share: one headless desktop for the
// program, and the nickname of a made-up member (eight surnames by eight
// given names, then the number).
#pragma once

#include <string>

#include "bench/src/gui/headless_desktop.h"
#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"

namespace zettrapad::bench {

struct MenuDesktop {
  MenuDesktop() { ok = StartHeadlessDesktop(&loop); }
  nbase::MessageLoop loop;
  bool ok = false;
};

inline MenuDesktop& SharedMenuDesktop() {
  static MenuDesktop desktop;
  return desktop;
}

inline std::u16string MemberNickname(int i) {
  static const char16_t* const kSurnames[] = {u"张", u"王", u"李", u"赵",
                                              u"陈", u"刘", u"杨", u"黄"};
  static const char16_t* const kGivenNames[] = {u"伟", u"芳", u"娜", u"敏",
                                                u"静", u"磊", u"洋", u"勇"};
  return std::u16string(kSurnames[i % 8]) + kGivenNames[(i / 8) % 8] +
         nbase::Utf8ToWide(std::to_string(i));
}

}  // namespace zettrapad::bench
