#include "src/gui/todo_item_constant/todo_item_constant_openers.h"

#include "src/gui/base/form_factory.h"
#include "src/gui/todo_item_constant/todo_item_constant_form.h"

namespace zettrapad {

TodoItemConstantForm* ShowTodoItemConstantFormOnMonitor(HMONITOR monitor,
                                                        const std::u16string& window_id) {
  return ShowFormOnMonitor<TodoItemConstantForm>(monitor, window_id);
}

void FillTodoItemConstantOpeners(WindowOpeners* openers) {
  openers->ShowTodoItemConstantForm = [](HMONITOR monitor, const ItemIdInfoType& item,
                                         bool remind_page) -> ui::Window* {
    ConstantData data;
    std::vector<TeamCrewData> members;
    if (!ReadTodoItemConstantData(item, &data, &members)) return nullptr;
    TodoItemConstantForm* form =
        ShowTodoItemConstantFormOnMonitor(monitor, kTodoItemConstantWindowId);
    if (!form) return nullptr;
    MakeFormTopMost(form);
    form->SetData(item, item.is_team ? &members : nullptr, &data, nullptr, nullptr);
    if (remind_page) form->SelectRemindSwitch();
    return form;
  };
  openers->ShowTodoConstantEditor = [](HMONITOR monitor, const TodoConstantEditorRequest& request) {
    TodoItemConstantForm* form =
        ShowTodoItemConstantFormOnMonitor(monitor, kTodoItemConstantWindowId);
    if (!form) return;
    MakeFormTopMost(form);
    auto on_closed = request.on_closed;
    ConstantResultCallback callback;
    if (on_closed) {
      callback = [on_closed](const ItemIdInfoType&, bool confirmed, const ConstantData& data) {
        on_closed(confirmed, data);
      };
    }
    const bool team = !request.members.empty();
    form->SetData(ItemIdInfoType{}, team ? &request.members : nullptr, &request.data,
                  request.has_create_time ? &request.create_time : nullptr, std::move(callback));
    if (request.remind_page) form->SelectRemindSwitch();
  };
}

}  // namespace zettrapad
