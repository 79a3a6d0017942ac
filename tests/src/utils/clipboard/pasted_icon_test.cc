// A pasted icon whose bitmap declares a negative height crashed FreeImage's
// load in the program: it is refused, and the next paste is taken.
#include <gtest/gtest.h>

#include <string>

#include "src/utils/clipboard/pasted_image_intake.h"
#include "tests/src/utils/clipboard/clipboard_test_util.h"
#include "tests/src/utils/test_constants.h"
#include "tests/support/picture_bombs.h"

namespace zettrapad {
namespace {

TEST(PastedIconTest, AnIconOfANegativeHeightIsRefusedAndTheNextPasteTaken) {
  UseTestAppConstants();
  testing_util::TempImageFolder account;
  const PastedImageIntake intake(account.wide_path());
  for (const auto& [name, bytes] : ::testing_util::NegativeHeightIcons()) {
    SCOPED_TRACE(name);
    std::u16string shown;
    EXPECT_FALSE(intake.TakeBytes(bytes, &shown));
  }
  EXPECT_EQ(account.CountFiles(), 0);
  std::u16string shown;
  EXPECT_TRUE(intake.TakeBytes(::testing_util::IcoOfDibHeight(32, 32), &shown));
}

}  // namespace
}  // namespace zettrapad
