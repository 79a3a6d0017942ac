// The window's index by name answers as the walk of its tree did.
#include <gtest/gtest.h>

#include "kit/ui/controls/button.h"
#include "kit/ui/core/box.h"
#include "kit/ui/window/window.h"

namespace ui::testing {
namespace {

Control* Named(Control* c, const std::u16string& name) {
  c->SetName(name);
  return c;
}

// Renamed, moved, removed and added controls, and the first in the tree
// where two share a name.
TEST(WindowNamesTest, FindControlFollowsTheTreeAsItChanges) {
  Window window;
  auto* root = new VBox;
  root->SetName(u"root");
  auto* bar = new HBox;
  Control* close = Named(new Button, u"btn_close");
  bar->Add(close);
  root->Add(bar);
  Control* confirm = Named(new Button, u"btn_confirm");
  root->Add(confirm);
  ASSERT_TRUE(window.AttachDialog(root));
  EXPECT_EQ(window.FindControl(u"root"), root);
  EXPECT_EQ(window.FindControl(u"btn_close"), close);
  EXPECT_EQ(window.FindControl(u"nowhere"), nullptr);

  close->SetName(u"btn_shut");
  EXPECT_EQ(window.FindControl(u"btn_close"), nullptr);
  EXPECT_EQ(window.FindControl(u"btn_shut"), close);

  auto* row = new HBox;
  Control* first = Named(new Button, u"btn_confirm");
  row->Add(first);
  EXPECT_EQ(window.FindControl(u"btn_confirm"), confirm) << "not in the window yet";
  root->AddAt(row, 0);
  EXPECT_EQ(window.FindControl(u"btn_confirm"), first) << "the first in the tree";
  bar->Add(Named(new Button, u"btn_confirm"));
  EXPECT_EQ(window.FindControl(u"btn_confirm"), first);
  root->Remove(row);  // deleted with its button
  EXPECT_EQ(window.FindControl(u"btn_confirm")->GetParent(), bar);

  root->SetAutoDestroyChild(false);
  root->Remove(bar);
  EXPECT_EQ(window.FindControl(u"btn_confirm"), confirm);
  EXPECT_EQ(window.FindControl(u"btn_shut"), nullptr) << "kept, but out of the window";
  root->Add(bar);
  EXPECT_EQ(window.FindControl(u"btn_shut"), close);
  root->SetAutoDestroyChild(true);
}

}  // namespace
}  // namespace ui::testing
