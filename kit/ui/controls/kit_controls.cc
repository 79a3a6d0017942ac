/*
 * Looks a layout tag up in a fixed table of creator functions and returns a newly made control.
 */
#include "kit/ui/controls/kit_controls.h"

#include <functional>
#include <map>

#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/combo.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/controls/slider.h"
#include "kit/ui/controls/tree_view.h"
#include "kit/ui/controls/virtual_list_box.h"
#include "kit/ui/menu/menu_wnd.h"

namespace ui {

Control* CreateKitControl(const std::u16string& tag) {
  // Built on the first call and kept for later ones. The entries are functions, so a lookup
  // constructs just the control asked for. VListBox and HListBox are plain ListBox objects that
  // differ in the layout passed in.
  static const std::map<std::u16string, std::function<Control*()>> creators = {
      {u"Option", [] { return new Option; }},
      {u"OptionBox", [] { return new OptionBox; }},
      {u"CheckBox", [] { return new CheckBox; }},
      {u"CheckBoxBox", [] { return new CheckBoxBox; }},
      {u"Combo", [] { return new Combo; }},
      {u"ListBox", [] { return new ListBox; }},
      {u"VListBox", [] { return new ListBox(new VLayout); }},
      {u"HListBox", [] { return new ListBox(new HLayout); }},
      {u"ListContainerElement", [] { return new ListContainerElement; }},
      {u"TreeView", [] { return new TreeView; }},
      {u"TreeNode", [] { return new TreeNode; }},
      {u"VirtualListBox", [] { return new VirtualListBox; }},
      {u"Progress", [] { return new Progress; }},
      {u"Slider", [] { return new Slider; }},
      {u"MenuElement", [] { return new CMenuElementUI; }},
  };
  auto it = creators.find(tag);
  // An unknown tag is no error here: nullptr lets the builder try its next source of controls.
  return it == creators.end() ? nullptr : it->second();
}

}  // namespace ui
