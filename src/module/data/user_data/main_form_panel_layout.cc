#include "src/module/data/user_data/main_form_panel_layout.h"

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/runtime/runtime.h"

namespace zettrapad {

bool LoadMainFormPanelLayout(MainFormPanelLayout* layout) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainFormParamsRecord row;
  if (!Runtime::GetInstance().data_db().GetMainFormParams(&row)) return false;
  MainFormPanelLayout loaded;
  loaded.left_modules_show = row.left_modules_show == gAppConstants->setting_on;
  loaded.module_function_expand = row.module_function_expand == gAppConstants->setting_on;
  loaded.module_collection_expand = row.module_collection_expand == gAppConstants->setting_on;
  *layout = loaded;
  return true;
}

int GetMainFormLeftWidth(const MainFormPanelLayout& layout) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!layout.left_modules_show) return 0;
  return (layout.module_function_expand ? layout.function_width_expanded
                                        : layout.function_width_collapsed) +
         (layout.module_collection_expand ? layout.collection_width : 0) + layout.note_list_width;
}

}  // namespace zettrapad
