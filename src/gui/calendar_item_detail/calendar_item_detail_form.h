// CalendarItemDetailForm: reads, edits and saves one to-do item outside its
// note: the content, the repeat, the reminder, the assignees (team items)
// and the priority, with the read-only panes below. It serves a new item
// (made on a calendar date or with a quadrant's priority) and a stored one.
//
// Every change stays in the window's copy of the item until "btn_confirm"
// saves it through the to-do data layer (personal items locally, team items
// through the service); success closes the window, a failure keeps it open
// with the message in its tip and the copy unchanged. The menus of
// "btn_more" abandon, reopen or delete the stored item at once.
//
// A new item's typing is journalled under the inbox it goes to
// (item_editor_journal.h), a stored item's is not.
//
// One window serves every opener (`ShowCalendarItemDetailFormOnMonitor`):
// no owner, the primary monitor's scale, centred on the opener's monitor,
// topmost. Opening another item replaces what it shows.
//
// Thread: UI thread. Results of the data layer, menus and the repeat editor
// are weak callbacks of the window.
#pragma once

#include <string>
#include <vector>

#include "kit/ui/controls/button.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "src/gui/base/calendar_item_detail_data.h"
#include "src/gui/base/item_editor_journal.h"
#include "src/gui/base/rich_notify_limit_form_business_base.h"
#include "src/gui/base/todo_item_detail_form_base.h"
#include "src/gui/base/window_limit_checks.h"
#include "src/gui/base/window_names.h"

namespace zettrapad {

class CalendarItemDetailFormBase
    : public TodoItemDetailFormBase<RichNotifyLimitFormBusinessBase, const std::u16string> {
 public:
  using TodoItemDetailFormBase::TodoItemDetailFormBase;
};

class CalendarItemDetailForm : public CalendarItemDetailFormBase {
 public:
  CalendarItemDetailForm();

  void InitWindow() override;
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;
  std::u16string GetSkinFolder() override { return u"calendar_item_detail_form"; }
  std::u16string GetSkinFile() override { return u"vqx_calendar_item_detail_form.xml"; }
  std::u16string GetWindowId() const override { return kCalendarItemDetailWindowId; }
  void ApplyTheme() override;

  // Hooks of the bases.
  void ShowTip(const std::u16string& text) override;
  bool IsContentEditable() override { return CanEditItem(); }
  void SetContent(const std::u16string& content) override { item_.content = content; }

  void ShowNewItem(const NoteIdInfoExType& target, const CalendarItemDetailData& data);
  void ShowExistingItem(const CalendarItemDetailData& data);

  const TodoItemData::ItemCommonExData& GetItem() const { return item_; }

  // The repeat editor's answer.
  void OnConstantFormClosed(const ItemIdInfoType& item, bool confirmed, const ConstantData& data);
  // The assign menu's answer: the chosen ids as one text.
  void OnAssignUsersChosen(const std::u16string& ids);
  void OnPriorityChosen(const std::u16string& priority);
  void OnSaveDone(bool ok, const std::u16string& message);
  void OnItemActionDone(bool ok, const std::u16string& message);

  // The menus of "btn_more".
  void ShowUndoneItemMenu(ui::UiPoint point, const CHARRANGE& selection);
  void ShowDoneItemMenu(ui::UiPoint point, const CHARRANGE& selection);
  void ShowAssignMenu(ui::UiPoint point);
  // Their actions.
  void CopyAllContent();
  void AbandonItem();
  void ReopenItem();
  void DeleteItem();

 private:
  void LoadItem();
  // Loads the item, then the text a crash or a quit left under |key|.
  void LoadItemJournalledUnder(const std::u16string& key);
  void UpdateSettingButtons();
  bool CanEditItem();
  bool IsTeamItem() const;
  MessageContext MakeMessageContext();
  ItemIdInfoExType ItemEx() const;
  bool CheckItemOperation(int32_t kind);

  bool OnConfirmClick(ui::EventArgs* args);
  void SaveNewItem(int64_t next_remind_at);
  void SaveStoredItem(int64_t next_remind_at);
  void ShowConstantForm(bool remind_page);
  ui::UiPoint MenuAnchor(ui::Control* button);
  void BindClick(const char16_t* name, void (CalendarItemDetailForm::*action)(ui::Control*));
  void OnConstantClick(ui::Control* button);
  void OnRemindClick(ui::Control* button);
  void OnAssignClick(ui::Control* button);
  void OnPriorityClick(ui::Control* button);
  void OnMoreClick(ui::Control* button);
  void OnCloseClick(ui::Control* button);
  void DoDeleteItem();
  std::function<void(bool, const std::u16string&)> WeakResult(
      void (CalendarItemDetailForm::*handler)(bool, const std::u16string&));

  ui::Control* tip_box_ = nullptr;
  ui::Label* tip_ = nullptr;

  std::u16string team_name_;
  std::vector<TeamCrewData> team_members_;
  bool create_ = true;
  NoteIdInfoExType target_;
  int64_t create_time_ = 0;
  DateIdInfo date_ = kNoDateChosen;
  TodoItemData::ItemCommonExData item_;
  ItemEditorJournal journal_;
};

// Finds the open item window and brings it forward, or makes a new one
// (without owner, at the primary monitor's scale, centred) and moves it to
// |monitor|; topmost. nullptr when a new window cannot be made.
CalendarItemDetailForm* ShowCalendarItemDetailFormOnMonitor(HMONITOR monitor);

// The openers this window answers: the stored to-do item's detail and the
// new items on a date and with a priority (other kinds go to |openers|'
// former detail opener).
void FillCalendarItemDetailOpeners(WindowOpeners* openers);

}  // namespace zettrapad
