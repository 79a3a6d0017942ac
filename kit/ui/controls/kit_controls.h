// The layout tags of the kit's option, check box, combo, list, tree,
// progress, slider and menu controls, for the builder.
#pragma once

#include <string>

namespace ui {

class Control;

// A new control for |tag|, or nullptr when the tag is not one of these.
Control* CreateKitControl(const std::u16string& tag);

}  // namespace ui
