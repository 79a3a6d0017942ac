// The note window of a personal to-do note "t1" shown alone, on the
// headless desktop, and what its to-do list shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/richedit/translucent_rich_edit.h"
#include "src/config/global_config.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/item_list_helpers.h"
#include "src/gui/base/item_lists.h"
#include "src/gui/base/note_edit_journal.h"
#include "src/gui/base/theme/item_row_elements.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/note/note_form.h"
#include "src/gui/note/note_item_menus.h"
#include "src/gui/note/note_todo_list.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/runtime/runtime.h"
#include "src/runtime/shared_settings.h"
#include "src/tool/time/local_time.h"
#include "tests/src/gui/gui_test_fixture.h"
#include "tests/src/module/data/table_backed_managers.h"

namespace zettrapad::test {

// The text goes into the JSON unescaped, so it must not contain quotes or backslashes.
inline std::u16string TodoTextContent(const std::u16string& text) {
  return u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"" + text + u"\"}]}";
}

// Creation straight into the personal item table.
class TableTodoManager : public TableBackedUserTodoManager {
 public:
  // Writes the row at once, runs the hook, and reports to the callbacks last. The hook runs
  // whether or not the insert succeeded; only the reported result tells the two apart.
  void CreateItem(const ResultCallbackList& list, const UserTodoItemCreateParams& p) override {
    UserTodoItemRecord item;
    item.local_item_id = p.local_item_id;
    item.local_note_id = p.local_note_id;
    item.user_id = Runtime::GetInstance().GetAccountId();
    item.content = p.content;
    item.top_at = p.top_at;
    item.sort = p.sort;
    item.priority = u"nuni";
    item.done = item.closed = u"off";
    item.notify_sms = item.notify_desktop_popup = item.notify_mobile_popup = u"off";
    const bool ok = Runtime::GetInstance().data_db().InsertUserTodoItem(item);
    // The program's managers tell the windows of the change first.
    if (after_create) after_create();
    PostResultToList(list, ok, ok ? u"操作成功" : u"修改数据失败");
  }
  // Optional. It lets a test act between the stored row and the callbacks, when the item is in the
  // table but its creator has not been told.
  std::function<void()> after_create;
};

// Holds the window, the replaced manager and the settings for one test. Store the items, call
// Open, then use the helpers that read or type, since these go through form_.
class NoteTodoListTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterProgramControls();
    ui::RegisterRichEditControls();
    NoteFormManager::GetInstance().SetFormCreator([]() -> NoteFormBase* { return new NoteForm; });
    RegisterDecisionManagerPort(&manager_);
    // A copy of the whole configuration, taken before SetSettings changes it, so that TearDown can
    // put it back.
    saved_ = Runtime::GetInstance().app_config();
    SetSettings(true, true);
    StoreTodoNote(u"t1");
    // Shown in a window of its own, as the windows of these tests are.
    Exec("UPDATE user_todo_notes SET single_show='on'");
  }
  void TearDown() override {
    Runtime::GetInstance().app_config() = saved_;
    GuiTest::TearDown();
    // The registered manager is a member of this fixture and must not stay registered after it is
    // gone. The cast gives the null pointer the port type that a bare nullptr lacks.
    RegisterDecisionManagerPort(static_cast<DecisionManagerForUserTodoNotePort*>(nullptr));
  }
  static void SetSettings(bool arrange, bool numbers) {
    AppConfig& config = Runtime::GetInstance().app_config();
    config.auto_arrange_todo_item = arrange ? u"on" : u"off";
    config.show_todo_item_line_num = numbers ? u"on" : u"off";
  }
  // The text follows from the id: item "a" reads "text a". Done items share one fixed done time.
  void StoreItem(const std::u16string& id, int64_t sort, bool done = false) {
    UserTodoItemRecord item = UserItem(id, u"t1", sort);
    item.content = TodoTextContent(u"text " + id);
    if (done) {
      item.done = u"on";
      item.done_at = 2000;
    }
    Store(item);
  }
  NoteForm* Open() {
    CollectionIdInfoType all;
    all.is_personal_node = true;
    NoteFormManager::GetInstance().CreateSingleNoteForm(all, UserId(u"todo_note", u"t1"));
    RunUi();
    auto forms = NoteFormManager::GetInstance().GetForms();
    // Takes the last form in the manager's list. The result is null when there is none or it is
    // not a NoteForm, so tests should check it before using the helpers.
    form_ = forms.empty() ? nullptr : dynamic_cast<NoteForm*>(forms.back());
    if (form_) form_->PaintNow();
    return form_;
  }
  // Finds the list by its place, the third child of box_body, so a change in the order of that
  // box's children breaks this lookup.
  ItemsTreeView* Tree() {
    return dynamic_cast<ItemsTreeView*>(
        dynamic_cast<ui::Box*>(form_->FindControl(u"box_body"))->GetItemAt(2));
  }
  ui::MultiSelectTreeNode* Group(int g) { return Tree()->GetRootNode()->GetChildNode(g); }
  // The index counts hidden rows too, while Rows leaves them out, so the two can disagree once a
  // row is hidden.
  ui::MultiSelectTreeNode* Row(int g, int r) { return Group(g)->GetChildNode(r); }
  // Visible rows of group |g| as "number:text".
  std::vector<std::string> Rows(int g) {
    std::vector<std::string> out;
    ui::MultiSelectTreeNode* group = Group(g);
    for (int r = 0; r < group->GetChildNodeCount(); ++r) {
      ui::MultiSelectTreeNode* row = group->GetChildNode(r);
      if (!row->IsVisibleFlag()) continue;
      auto* number = dynamic_cast<ui::Label*>(row->FindSubControl(u"label_line_num"));
      auto* edit = dynamic_cast<ui::RichEdit*>(row->FindSubControl(u"re_content"));
      const bool shown = row->FindSubControl(u"vbox_line_num")->IsVisibleFlag();
      // Nothing is put between the parts: a number label "1" and the text "text a" give "1text a",
      // and a hidden number box gives "-text a".
      out.push_back((shown ? Text(number->GetText()) : std::string("-")) + Text(edit->GetText()));
    }
    return out;
  }
  ui::RichEdit* Editor(ui::Box* row) {
    return dynamic_cast<ui::RichEdit*>(row->FindSubControl(u"re_content"));
  }
  void Type(const std::u16string& text) {
    // Each UTF-16 unit is sent to the window as its own WM_CHAR, and pending UI work runs once
    // after the last.
    for (char16_t c : text) backend_->SendMessageTo(form_->GetHWND(), WM_CHAR, c, 0);
    RunUi();
  }
  void Key(int vk) {
    backend_->KeyPress(form_->GetHWND(), vk);
    RunUi();
  }
  // Reads what was saved, not what the window shows, in the order of the sort column. An item
  // whose data cannot be read is left out, so the result can be shorter than the table.
  std::vector<std::string> StoredTexts() {
    std::vector<std::string> out;
    for (const std::string& id :
         Raw("SELECT local_item_id FROM user_todo_items WHERE local_note_id='t1' ORDER BY sort")) {
      TodoItemData::ItemCommonExData item;
      if (GetTodoItemData(User(nbase::Utf8ToWide(id)), &item)) out.push_back(Text(item.content));
    }
    return out;
  }

  NoteForm* form_ = nullptr;
  AppConfig saved_;
  TableTodoManager manager_;
};

}  // namespace zettrapad::test
