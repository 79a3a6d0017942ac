// A check box whose text padding keeps room for its picture: the picture
// must have a destination inside that room, or it is stretched under the
// whole text.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kit/base/string_util.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/render/image.h"

namespace zettrapad::testing_util {

inline void ExpectPictureBeforeText(ui::CheckBox* check) {
  ASSERT_NE(check, nullptr);
  const int room = check->GetTextPadding().left;
  for (const std::u16string& text : {check->GetStateImage(ui::kControlStateNormal),
                                     check->GetSelectedStateImage(ui::kControlStateNormal)}) {
    const ui::ImageAttribute picture = ui::ImageAttribute::Parse(text);
    EXPECT_FALSE(picture.file.empty()) << nbase::WideToUtf8(check->GetName());
    EXPECT_TRUE(picture.has_dest) << nbase::WideToUtf8(text);
    EXPECT_GE(picture.dest.left, 0) << nbase::WideToUtf8(text);
    EXPECT_LE(picture.dest.right, room) << nbase::WideToUtf8(text);
    EXPECT_LE(picture.dest.bottom, check->GetFixedHeight()) << nbase::WideToUtf8(text);
  }
}

}  // namespace zettrapad::testing_util
