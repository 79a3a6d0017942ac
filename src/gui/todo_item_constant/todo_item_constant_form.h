// The repeat-pattern editor of a to-do item: one page per pattern (built the
// first time it shows, then kept), the reminder section below them, and
// confirm, delete and close. The choices live in a ConstantEditState; every
// handler changes it and redraws its page.
//
// With a result callback the editor hands (item, confirmed, record) back,
// posted after the close and at most once; a callback replaced by a later
// SetData is dropped. Without one it saves the record itself and closes on
// success, keeping the window and showing the message on failure.
//
// TodoItemConstantEditTimesForm asks for a repeat count (1 to 100) and
// TodoItemConstantSelectDateForm for an end date; both are fake-modal over
// the editor.
//
// Thread: UI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/core/view_records.h"
#include "src/gui/base/notify_select_form_base.h"
#include "src/gui/base/window_names.h"
#include "src/gui/todo_item_constant/constant_model.h"
#include "src/module/data/avatar_data/avatar_data.h"

namespace ui {
class Box;
class Control;
class EventArgs;
}  // namespace ui

namespace zettrapad {

using ConstantResultCallback =
    std::function<void(const ItemIdInfoType& item, bool confirmed, const ConstantData& result)>;

// What the editor needs of one item: its repeat record (a team item's with
// its recipients) and, for a team item, the team's members. False, outputs
// untouched, when a read fails.
bool ReadTodoItemConstantData(const ItemIdInfoType& item, ConstantData* out,
                              std::vector<TeamCrewData>* members);

class TodoItemConstantForm : public NotifyLimitFormBase {
 public:
  TodoItemConstantForm();
  ~TodoItemConstantForm() override;

  std::u16string GetSkinFolder() override { return u"todo_item_constant"; }
  std::u16string GetSkinFile() override { return u"vqx_todo_item_constant_form.xml"; }
  std::u16string GetWindowId() const override { return kTodoItemConstantWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;
  LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
  void ShowTip(const std::u16string& text) override;

  // Loads |data| (null: defaults) for |item|; |members| non-null marks a team
  // item; |reference_seconds| null means now.
  void SetData(const ItemIdInfoType& item, const std::vector<TeamCrewData>* members,
               const ConstantData* data, const int64_t* reference_seconds,
               ConstantResultCallback callback);
  // Turns the reminder on as the box's click does.
  void SelectRemindSwitch();

  const ConstantEditState& state() const { return state_; }
  // The pattern chosen in the pattern menu, as its report does.
  void ChoosePattern(const std::u16string& key);
  // The end chosen in a page's end menu.
  void ChooseOverPattern(const std::u16string& kind, const std::u16string& key);

 private:
  struct Page;
  static const std::vector<Page>& Pages();
  const Page* PageOf(const std::u16string& key) const;

  // Frame and actions.
  bool OnConfirm();
  bool OnDelete();
  void Finish(const ConstantData& record);
  void OnSaved(bool ok, const std::u16string& message);
  void OnRemindSwitch(bool on);
  ui::UiPoint MenuPointAbove(ui::Control* button, int width) const;
  void OpenPatternMenu(ui::Control* button);
  void OpenOverPatternMenu(const std::u16string& kind, ui::Control* button);
  void OpenMonthMenu(ui::Control* button);

  // Pages.
  void BuildPage(const Page& page);
  void ShowPage(const std::u16string& key);
  void ShowCurrentPage() { ShowPage(state_.pattern); }
  void ApplyPageTheme(const Page& page);
  void ApplyAllPageThemes();
  void BindCalendarPage(const Page& page);
  void BindWeekPage();
  void BindMonthPage();
  void DrawCalendarPage(const Page& page);
  void DrawWeekPage();
  void DrawMonthPage();
  void DrawYearPage(const Page& page);
  void DrawDateList(const std::u16string& list_name, const std::vector<std::u16string>& entries,
                    const std::vector<std::u16string>& texts, const std::u16string& kind);
  ui::Box* CreateDateItem(const std::u16string& kind);
  void ApplyDateItemTheme(ui::Box* row);
  void OnCalendarCell(const Page& page, ui::Control* cell, bool selected);
  void OnDateRemoved(const std::u16string& kind, const std::u16string& entry);
  void StepPageMonth(const Page& page, int delta);
  void SelectToday(const Page& page);

  // Reminder section.
  void InitRemindControls();
  void RefreshRemindSection();
  void RefreshRemindTime();
  void RefreshRemindAheadText();
  void RefreshRemindActionText();
  void RefreshRemindUsers();
  void OnTimeTyped(bool hour);
  void OnRemindUserAvatars(bool ok, const std::u16string& message,
                           const std::vector<AvatarData::AvatarDataInfo>& avatars);
  void ApplyRemindUserItemTheme(ui::Box* item);

  ItemIdInfoType item_;
  ConstantResultCallback callback_;
  ConstantData result_;
  bool confirmed_ = false;
  bool closing_ = false;
  ConstantEditState state_;
  bool writing_time_ = false;
};

class TodoItemConstantEditTimesForm : public PopupFormBase {
 public:
  using Done = std::function<void(const std::u16string& kind, int count)>;
  TodoItemConstantEditTimesForm(std::u16string kind, Done on_done);
  std::u16string GetSkinFolder() override { return u"todo_item_constant"; }
  std::u16string GetSkinFile() override { return u"vqx_todo_item_constant_edit_times_form.xml"; }
  std::u16string GetWindowId() const override {
    return u"zettrapad_todo_item_constant_edit_times_window_id";
  }
  void InitWindow() override;
  void ApplyTheme() override;
  void ShowTip(const std::u16string& text);

 private:
  bool OnConfirm();

  std::u16string kind_;
  Done on_done_;
};

class TodoItemConstantSelectDateForm : public PopupFormBase {
 public:
  using Done = std::function<void(const std::u16string& context, const std::u16string& date)>;
  TodoItemConstantSelectDateForm(std::u16string context, Done on_done);
  std::u16string GetSkinFolder() override { return u"todo_item_constant"; }
  std::u16string GetSkinFile() override { return u"vqx_todo_item_constant_select_date_form.xml"; }
  std::u16string GetWindowId() const override {
    return u"zettrapad_todo_item_constant_select_date_window_id";
  }
  void InitWindow() override;
  void ApplyTheme() override;
  const DateTime& shown_month() const { return shown_; }

 private:
  void FillGrid();

  std::u16string context_;
  Done on_done_;
  DateTime shown_;
  bool picked_ = false;
};

}  // namespace zettrapad
