/*
 * Ties each layout tag to a factory lambda that makes a fresh control, so layouts built afterwards
 * can use the tag. The lambdas capture nothing and keep no pointer to what they make. For the
 * multi-select classes the tag is the same string that GetType returns, so a rename touches both.
 */
#include "src/gui/base/controls/program_controls.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/builder/builder.h"
#include "src/gui/base/controls/auto_wrap_box.h"
#include "src/gui/base/controls/dclick_controls.h"
#include "src/gui/base/controls/multi_select_tree_view.h"

namespace ui {

void RegisterProgramControls() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  WindowBuilder::RegisterControl(u"AutoWrapBox", [] { return new AutoWrapBox; });
  WindowBuilder::RegisterControl(u"DClickLabel", [] { return new DClickLabel; });
  WindowBuilder::RegisterControl(u"DClickOptionBox", [] { return new DClickOptionBox; });
  WindowBuilder::RegisterControl(u"MultiSelectListBox", [] { return new MultiSelectListBox; });
  WindowBuilder::RegisterControl(u"MultiSelectTreeView", [] { return new MultiSelectTreeView; });
  WindowBuilder::RegisterControl(u"MultiSelectTreeNode", [] { return new MultiSelectTreeNode; });
  WindowBuilder::RegisterControl(u"MultiSelectListContainerElement",
                                 [] { return new MultiSelectListContainerElement; });
}

}  // namespace ui
