#include "src/gui/note/note_todo_rows.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/builder/builder.h"

namespace zettrapad {
namespace {

ui::MultiSelectTreeNode* CreateRowFrom(const char16_t* layout, int scale_percent) {
  ui::Box* box = ui::CreateBoxFromLayout(layout, {}, scale_percent);
  auto* row = dynamic_cast<ui::MultiSelectTreeNode*>(box);
  if (!row) delete box;
  return row;
}

}  // namespace

ui::MultiSelectTreeNode* CreateNoteWindowTodoItemRow(int scale_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateRowFrom(u"note_form/note_todo/vqx_todo_item.xml", scale_percent);
}

ui::MultiSelectTreeNode* CreateStatisticTodoSettingRow(int scale_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateRowFrom(u"note_form/note_todo/vqx_todo_setting_item_for_statistic_note.xml",
                       scale_percent);
}

}  // namespace zettrapad
