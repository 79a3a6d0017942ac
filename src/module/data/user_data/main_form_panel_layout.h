// The main window's left panels: which are shown or expanded (stored in the
// main_form_params row) and the widths it sizes itself by.
//
// Thread: the UI thread.
#pragma once

#include <cstdint>

namespace zettrapad {

struct MainFormPanelLayout {
  bool left_modules_show = true;
  int32_t function_width_collapsed = 50;
  int32_t function_width_expanded = 120;
  // Carried for the window; no width here depends on them.
  int32_t third_width = 34;
  int32_t fourth_width = 104;
  bool module_function_expand = true;
  int32_t collection_width = 180;
  bool module_collection_expand = true;
  int32_t note_list_width = 180;
  int32_t content_min_width = 460;
  int32_t min_height = 600;
};

// False, |layout| as it was, when the row cannot be read; the window then
// keeps its default layout.
bool LoadMainFormPanelLayout(MainFormPanelLayout* layout);
// 0 while the left panels are hidden; the window's minimum width is this plus
// content_min_width.
int GetMainFormLeftWidth(const MainFormPanelLayout& layout);

}  // namespace zettrapad
