/*
 * Checks when options and check boxes change their selection and which events that raises, on
 * trees built from layout XML without a window. Watch hooks a control into one shared log, so the
 * order of events across several controls can be compared. Clicks are simulated by Activate, while
 * Selected and SetCheck change the state from code.
 */
#include "kit/ui/controls/option.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/controls/check_box.h"
#include "tests/kit/ui/kit_test_env.h"

namespace ui::testing {
namespace {

class OptionTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
  }
  // Records select (+name) and unselect (-name) events of |control|.
  void Watch(Control* control) {
    // The name is read once here and copied into both handlers, so the control must have its name
    // before it is watched.
    std::string name = nbase::WideToUtf8(control->GetName());
    control->AttachSelect([this, name](EventArgs*) {
      events_.push_back("+" + name);
      return true;
    });
    control->AttachUnSelect([this, name](EventArgs*) {
      events_.push_back("-" + name);
      return true;
    });
  }
  std::vector<std::string> events_;
};

TEST_F(OptionTest, SelectingOneOptionOfAGroupUnselectsTheOneBefore) {
  // The three members of group g sit at different depths and are of two types, which shows that a
  // group does not depend on sharing a parent or a class.
  auto root = Build(
      "<VBox>"
      "  <Option name=\"a\" group=\"g\" selected=\"true\"/>"
      "  <HBox><Option name=\"b\" group=\"g\"/></HBox>"
      "  <OptionBox name=\"c\" group=\"g\"/>"
      "  <Option name=\"other\" group=\"h\" selected=\"true\"/>"
      "</VBox>");
  ASSERT_TRUE(root);
  auto* a = dynamic_cast<Option*>(root->FindSubControl(u"a"));
  auto* b = dynamic_cast<Option*>(root->FindSubControl(u"b"));
  auto* c = dynamic_cast<OptionBox*>(root->FindSubControl(u"c"));
  auto* other = dynamic_cast<Option*>(root->FindSubControl(u"other"));
  ASSERT_TRUE(a && b && c && other);
  // Watched only after the build, so the selections set by the layout are not in the log.
  for (Control* x : std::vector<Control*>{a, b, c, other}) Watch(x);

  b->Selected(true, true);
  // The new option reports first and the old one after it, the reverse of the order in a list box.
  EXPECT_EQ(events_, (std::vector<std::string>{"+b", "-a"}));
  EXPECT_FALSE(a->IsSelected());
  EXPECT_TRUE(other->IsSelected()) << "another group is left alone";

  events_.clear();
  // Without events, the silence covers both the option selected and the one it displaces.
  c->Selected(true, false);
  EXPECT_TRUE(events_.empty()) << "selecting without events stays silent";
  EXPECT_FALSE(b->IsSelected());
  EXPECT_TRUE(c->IsSelected());
}

TEST_F(OptionTest, AClickSelectsAnOptionAndNeverClearsIt) {
  auto root = Build("<HBox><Option name=\"a\" group=\"g\"/><Option name=\"solo\"/></HBox>");
  auto* a = dynamic_cast<Option*>(root->FindSubControl(u"a"));
  auto* solo = dynamic_cast<Option*>(root->FindSubControl(u"solo"));
  Watch(a);
  Watch(solo);
  int clicks = 0;
  a->AttachClick([&](EventArgs*) {
    ++clicks;
    return true;
  });
  EXPECT_TRUE(a->Activate());
  EXPECT_TRUE(a->Activate());
  EXPECT_TRUE(solo->Activate());
  EXPECT_TRUE(solo->Activate());
  // Both activations of a count as clicks, but only the first changed anything, so the log holds
  // one select for each option. One without a group stays selected in the same way.
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(a->IsSelected());
  EXPECT_TRUE(solo->IsSelected());
  EXPECT_EQ(events_, (std::vector<std::string>{"+a", "+solo"}));
}

TEST_F(OptionTest, ACheckBoxTogglesOnClicksAndChangesSilentlyFromCode) {
  auto root = Build("<HBox><CheckBox name=\"cb\"/></HBox>");
  auto* cb = dynamic_cast<CheckBox*>(root->FindSubControl(u"cb"));
  ASSERT_TRUE(cb);
  Watch(cb);
  cb->Activate();
  cb->Activate();
  EXPECT_EQ(events_, (std::vector<std::string>{"+cb", "-cb"}));
  events_.clear();
  cb->SetCheck(true);
  EXPECT_TRUE(cb->IsChecked());
  cb->Selected(false, true);
  // The log was emptied before SetCheck, so this single entry shows that checking from code was
  // silent and that only the Selected call with events raised one.
  EXPECT_EQ(events_, (std::vector<std::string>{"-cb"}));
  cb->SetEnabled(false);
  // A disabled box refuses the click and keeps its state.
  EXPECT_FALSE(cb->Activate());
  EXPECT_FALSE(cb->IsChecked());
}

TEST_F(OptionTest, SelectedImagesAreKeptPerState) {
  auto root = Build(
      "<HBox><Option name=\"a\" selectednormalimage=\"sel.png\" "
      "selectedhotimage=\"file='selhot.png' corner='2,2,2,2'\"/></HBox>");
  auto* a = dynamic_cast<Option*>(root->FindSubControl(u"a"));
  EXPECT_EQ(a->GetSelectedStateImage(kControlStateNormal), u"sel.png");
  // The whole attribute comes back as written, with its file and corner parts; a state that was
  // given no image answers with an empty string.
  EXPECT_EQ(a->GetSelectedStateImage(kControlStateHot), u"file='selhot.png' corner='2,2,2,2'");
  EXPECT_EQ(a->GetSelectedStateImage(kControlStatePushed), u"");
}

}  // namespace
}  // namespace ui::testing
