// CalendarDateDetailForm: the items the main window's calendar shows on one
// date, one row each: to-do items with their check box, remind and time-axis
// items. A row opens its item, its check box completes or reopens a to-do
// item, its menu is the calendar's item menu; the menu of the empty list
// makes a new to-do item on the date. Every item action runs through the
// business base, with its checks and questions.
//
// One window, owned by the main window, serves every date: opening another
// date refills it and replaces the opener's closures (the old ones never
// run). It learns of changes only through RefreshCalendarDateDetailForm.
// Rows are reused by position and hidden when surplus, never removed.
//
// Thread: UI thread. Handlers and results are weak callbacks of the window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/ui/controls/list_box.h"
#include "src/gui/base/business_bases.h"
#include "src/gui/base/scale_form_base.h"
#include "src/gui/base/window_openers.h"

namespace zettrapad {

inline constexpr char16_t kCalendarDateDetailFormId[] = u"zettrapad_calendar_date_detail_window_id";

// The items the calendar shows on |date| under |filter|, in the calendar's
// order. False for a date that does not exist or when the data layer fails.
bool GetItemsOfCalendarDate(const ItemSettingPartA& filter, const DateIdInfo& date,
                            std::vector<ItemIdInfoExType>* items);

class CalendarDateDetailForm : public PopupFormBase, public AppFormAllBusinessBase {
 public:
  CalendarDateDetailForm();

  void InitWindow() override;
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;
  std::u16string GetSkinFolder() override { return u"calendar_date_detail_form"; }
  std::u16string GetSkinFile() override { return u"vqx_calendar_date_detail_form.xml"; }
  std::u16string GetWindowId() const override { return kCalendarDateDetailFormId; }
  void ApplyTheme() override;

  // Business-base hooks.
  ScaleFormBase* GetOwnerWindow() override { return this; }
  void ShowTip(const std::u16string& text) override;
  void ShowLoading(bool) override {}
  void OnChildDialogOpened() override {}
  void OnChildDialogClosed() override {}
  CollectionIdInfoType GetCurrentCollectionId() override;
  NoteRefInfoType GetCurrentNoteRef() override { return note_ref_; }

  void ShowDateHeader(const DateIdInfo& date);
  void FillItemList(const std::vector<ItemIdInfoExType>& items, const DateIdInfo& date);
  // Reads the items of the stored filter and date again and refills the
  // list; "获取数据失败" in the tip, the rows kept, when that fails.
  void Refresh();

  // Set by the opener.
  ItemSettingPartA filter;
  DateIdInfo date = kNoDateChosen;
  std::function<void()> on_shown;
  std::function<void()> on_closed;

  // Row actions, as the row events run them.
  void OnItemRowClick(ui::Control* row);
  void OnCompleteSelected(ui::Control* row);
  void OnCompleteUnselected(ui::Control* row);
  bool OnItemListMenu(ui::EventArgs* args);
  void OnItemRowMenu(ui::Control* row);
  void OnItemMenuChosen(int choice, const ItemIdInfoExType& item, const DateIdInfo& date,
                        ui::UiPoint point);
  void OnDateMenuChosen(int choice);

 private:
  void AttachItemRowEvents(ui::Control* row);
  void UpdateItemRow(ui::Control* row, const ItemIdInfoExType& item, const DateIdInfo& date);
  void PostClosure(const std::function<void()>& closure);

  ui::ListBox* items_ = nullptr;
  ui::Control* tip_box_ = nullptr;
  ui::Label* tip_ = nullptr;
  NoteRefInfoType note_ref_{true, {}};
};

// Opens (or refills) the date window over the main window for |date|.
bool OpenCalendarDateDetailForm(const ItemSettingPartA& filter, const DateIdInfo& date,
                                std::function<void()> on_shown, std::function<void()> on_closed);
// The open date window reads its items again; nothing when none is open.
void RefreshOpenCalendarDateDetailForm();
void FillCalendarDateDetailOpeners(WindowOpeners* openers);

}  // namespace zettrapad
