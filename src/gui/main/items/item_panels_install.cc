// The item panels in the main window's kind table.
#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/gui/main/items/item_note_panels.h"
#include "src/gui/main/items/todo_note_panel.h"
#include "src/gui/main/main_form.h"

namespace zettrapad {
namespace {

// Builds a table entry whose callbacks forward to the static methods of Panel. The lambdas capture
// nothing, so an entry keeps no pointer to a window or a panel.
template <class Panel>
MainNoteKindPanel MakeKindPanel() {
  MainNoteKindPanel panel;
  panel.show = [](MainForm*, const NoteIdInfoExType& note) { Panel::Show(note); };
  panel.apply_theme = [](MainForm*, const NoteIdInfoExType& note, const NoteThemeInfo& theme) {
    Panel::ApplyTheme(note, theme);
  };
  panel.fit_name_button = [](MainForm*) { return Panel::Layout(); };
  panel.capture_view = [](MainForm*, NoteViewStateInfo* view) {
    ItemListState state;
    // The state is captured into a local, so a failed capture leaves |view| as it was.
    if (!Panel::CaptureListState(&state)) return false;
    view->scroll_x = state.scroll_x;
    view->scroll_y = state.scroll_y;
    view->list_state = std::move(state);
    return true;
  };
  panel.restore_view = [](MainForm*, const NoteViewStateInfo& view) {
    // The pointer form of any_cast gives null for an empty any or one of another type, so such a
    // view restores nothing.
    if (const auto* state = std::any_cast<ItemListState>(&view.list_state)) {
      Panel::RestoreListState(*state);
    }
  };
  // Compiled only for a Panel that has HasRowStateChanged; the others keep the field as
  // MainNoteKindPanel starts it.
  if constexpr (requires { Panel::HasRowStateChanged(); }) {
    panel.time_state_changed = [](MainForm*) { return Panel::HasRowStateChanged(); };
  }
  panel.mouse_move = [](MainForm*, ui::UiPoint point) { Panel::UpdateRowMenuButtons(point); };
  panel.has_item_row = [](MainForm*, const ItemIdInfoType& item) {
    return Panel::FindItemRow(Panel::FindItemsTree(), item) != nullptr;
  };
  panel.find_item_row = [](MainForm*, const ItemIdInfoType& item) -> ui::Control* {
    return Panel::FindItemRow(Panel::FindItemsTree(), item);
  };
  panel.select_item = [](MainForm*, const NoteIdInfoExType& note, const ItemIdInfoExType& item) {
    Panel::RevealItem(true, note, item.item);
  };
  return panel;
}

}  // namespace

void InstallMainItemPanels() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RegisterMainNoteKindPanel(gAppConstants->note_type_remind, MakeKindPanel<RemindNotePanel>());
  RegisterMainNoteKindPanel(gAppConstants->note_type_timeaxis, MakeKindPanel<TimeAxisNotePanel>());
  MainNoteKindPanel todo = MakeKindPanel<TodoNotePanel>();
  // The to-do entry goes without this callback, whatever the template found on its panel.
  todo.time_state_changed = nullptr;
  todo.is_busy = [](MainForm*) { return TodoNotePanel::IsEditing(); };
  todo.take_item_content = [](MainForm*, const NoteIdInfoExType& note, const ItemIdInfoType& item) {
    return TodoNotePanel::TakeItemContent(note, item);
  };
  RegisterMainNoteKindPanel(gAppConstants->note_type_todo, std::move(todo));
  // The current hooks are read, two of them replaced and the set written back, so hooks installed
  // earlier for other areas stay in place.
  MainFormAreaHooks hooks = GetMainFormAreaHooks();
  hooks.init_item_lists = [](MainForm*) {
    RemindNotePanel::BindEvents();
    TimeAxisNotePanel::BindEvents();
    TodoNotePanel::BindEvents();
  };
  hooks.start_new_todo_item = [](MainForm*) { TodoNotePanel::StartNewItem(); };
  SetMainFormAreaHooks(std::move(hooks));
}

}  // namespace zettrapad
