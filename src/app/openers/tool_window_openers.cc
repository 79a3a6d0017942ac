#include "src/app/openers/tool_window_openers.h"

#include "src/gui/base/window_openers.h"
#include "src/gui/color_palette/color_palette_form.h"
#include "src/gui/content_search/content_search_form.h"
#include "src/gui/folder/folder_forms.h"
#include "src/gui/image_view/image_view_form.h"
#include "src/gui/view_original/view_original_form.h"

namespace zettrapad {

void FillToolWindowOpeners(WindowOpeners* o) {
  o->ShowColorPalette = OpenColorPalette;
  o->ShowContentSearchForm = OpenContentSearchForm;
  o->SetContentSearchTarget = SetContentSearchNote;
  o->ShowFolderNewForm = OpenFolderNewForm;
  o->ShowFolderRenameForm = OpenFolderRenameForm;
  o->ShowImageViewWindow = OpenImageViewWindow;
  o->ShowNoteOriginalForm = OpenNoteOriginalForm;
  o->ShowTodoItemOriginalForm = OpenTodoItemOriginalForm;
}

}  // namespace zettrapad
