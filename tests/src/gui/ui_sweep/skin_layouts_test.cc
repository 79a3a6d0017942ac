// Every layout of the skin, read by the kit's builder with the program's
// controls: an attribute or tag the kit does not know is a fault of the
// layout (the kit would leave it at its default without a word).
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/core/control.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/controls/dclick_controls.h"
#include "src/gui/controls/program_controls.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {
namespace {

std::vector<std::string>& Unknown() {
  static std::vector<std::string> unknown;
  return unknown;
}

void Record(const std::u16string& what, const std::u16string& name) {
  Unknown().push_back(nbase::WideToUtf8(what) + " " + nbase::WideToUtf8(name));
}

class SkinLayoutsTest : public GuiTest {};

TEST_F(SkinLayoutsTest, EveryLayoutUsesOnlyAttributesTheKitKnows) {
  namespace fs = std::filesystem;
  const fs::path skin = fs::path(ZP_TEST_DATA_DIR) / "../../resources/themes/default";
  std::vector<std::string> layouts;
  for (const auto& entry : fs::recursive_directory_iterator(skin)) {
    const std::string rel = fs::relative(entry.path(), skin).generic_string();
    if (entry.path().extension() == ".xml" && rel != "global.xml") layouts.push_back(rel);
  }
  std::sort(layouts.begin(), layouts.end());
  ASSERT_GT(layouts.size(), 100u);
  // The controls the program registers at its start.
  ui::RegisterRichEditControls();
  ui::RegisterProgramControls();
  ui::GetKitProbes().unknown = Record;
  for (const std::string& layout : layouts) {
    Unknown().clear();
    // The note window's tabs make their kinds as they read their layouts.
    ui::Box* box = ui::CreateBoxFromLayout(
        nbase::Utf8ToWide(layout), [](const std::u16string& tag) -> ui::Control* {
          if (tag == u"LeftSideDClickOptionBox") return new LeftSideDClickOptionBox;
          if (tag == u"RightSideDClickOptionBox") return new RightSideDClickOptionBox;
          return nullptr;
        });
    EXPECT_NE(box, nullptr) << layout;
    delete box;
    for (const std::string& what : Unknown()) ADD_FAILURE() << layout << ": unknown " << what;
  }
  ui::GetKitProbes().unknown = nullptr;
}

}  // namespace
}  // namespace zettrapad::test
