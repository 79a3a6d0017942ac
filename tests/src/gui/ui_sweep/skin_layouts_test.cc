// Every layout of the skin, read by the kit's builder with the program's
// controls: an attribute or tag the kit does not know, a picture the skin
// does not hold, or a padding on an edit (it insets child controls, which an
// edit has none of; its text's inset is textpadding) is a fault of the
// layout: the kit would go on without a word, showing nothing or the
// default.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/control.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/core/layout.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/controls/dclick_controls.h"
#include "src/gui/base/controls/program_controls.h"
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

std::vector<std::u16string>& Pictures() {
  static std::vector<std::u16string> pictures;
  return pictures;
}

void RecordPicture(const std::u16string& file) { Pictures().push_back(file); }

// The edits under |control| (itself included) with a padding and no child.
void FindPaddedEdits(ui::Control* control, std::vector<std::u16string>* found) {
  ui::Box* box = control ? control->AsBox() : nullptr;
  if (!box) return;
  if (dynamic_cast<ui::RichEdit*>(box) && box->GetCount() == 0 &&
      !box->GetLayout()->GetPadding().IsZero()) {
    found->push_back(box->GetName());
  }
  for (int i = 0; i < box->GetCount(); ++i) FindPaddedEdits(box->GetItemAt(i), found);
}

class SkinLayoutsTest : public GuiTest {};

TEST_F(SkinLayoutsTest, EveryLayoutUsesOnlyAttributesAndPicturesTheSkinHas) {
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
  ui::GetKitProbes().image = RecordPicture;
  for (const std::string& layout : layouts) {
    Unknown().clear();
    Pictures().clear();
    // The note window's tabs make their kinds as they read their layouts.
    ui::Box* box = ui::CreateBoxFromLayout(nbase::Utf8ToWide(layout),
                                           [](const std::u16string& tag) -> ui::Control* {
                                             if (tag == u"LeftSideDClickOptionBox")
                                               return new LeftSideDClickOptionBox;
                                             if (tag == u"RightSideDClickOptionBox")
                                               return new RightSideDClickOptionBox;
                                             return nullptr;
                                           });
    EXPECT_NE(box, nullptr) << layout;
    std::vector<std::u16string> padded;
    FindPaddedEdits(box, &padded);
    delete box;
    for (const std::string& what : Unknown()) ADD_FAILURE() << layout << ": unknown " << what;
    for (const std::u16string& name : padded) {
      ADD_FAILURE() << layout << ": the edit " << nbase::WideToUtf8(name)
                    << " has a padding, which moves no text (textpadding does)";
    }
    // Pictures are found from the layout's first folder: the skin folder
    // of the window or menu that reads it.
    const size_t slash = layout.find('/');
    const std::u16string folder = ui::GlobalManager::JoinPath(
        ui::GlobalManager::GetResourcePath(),
        nbase::Utf8ToWide(slash == std::string::npos ? std::string() : layout.substr(0, slash)));
    for (const std::u16string& file : Pictures()) {
      if (file.front() == u'/') continue;  // a file of the disk, named by code
      if (!ui::GlobalManager::ResourceExists(ui::GlobalManager::JoinPath(folder, file))) {
        ADD_FAILURE() << layout << ": the skin has no picture " << nbase::WideToUtf8(file);
      }
    }
  }
  ui::GetKitProbes().unknown = nullptr;
  ui::GetKitProbes().image = nullptr;
}

}  // namespace
}  // namespace zettrapad::test
