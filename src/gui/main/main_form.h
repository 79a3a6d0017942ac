// MainForm: the program's main window in main-window ("pro") mode. One at a
// time (class "zettrapad_window_class_name", id "zettrapad_main_window_id"),
// made at the primary monitor's scale by ShowMainFormOnMonitor. It holds the
// function modules on the left, the collection tree, the note list and the
// note panel, or instead the calendar or the quadrant view.
//
// State: the module key ("all", "normal", "todo", "remind", "timeaxis"),
// the current collection, the note list shown for them, the shown note
// reference and its theme, the to-do date range, and the calendar and
// quadrant filters. Nothing of the module choice is stored: every new window
// starts in "all" on the personal collection.
//
// The areas built elsewhere are reached through MainFormAreaHooks and the
// kind panels (main_form_areas.h); the window works without them.
//
// Thread: UI thread only. Made with new; the kit deletes it when it closes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/gui/base/business_bases.h"
#include "src/gui/base/main_form_update_base.h"
#include "src/gui/base/scale_form_base.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/main/main_form_areas.h"
#include "src/module/data/avatar_data/avatar_data.h"
#include "src/module/data/note_data/collection_content.h"
#include "src/module/data/remind_item_data/remind_item_calendar.h"
#include "src/module/data/user_data/main_form_panel_layout.h"

namespace ui {
class CheckBox;
class Label;
class ListBox;
class ListContainerElement;
}  // namespace ui

namespace zettrapad {

struct NormalNoteEditorState;
struct CalendarDayEntry;
struct CalendarViewData;

class MainForm : public PopupFormBase, public MainFormUpdateBase, public NoteFormBusinessBase {
 public:
  // |waiting_for_data|: shown at once with its loading state while an
  // account's data is made ready; FinishWaiting fills it.
  explicit MainForm(bool waiting_for_data = false);
  ~MainForm() override;

  // Window.
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void InitWindow() override;
  LRESULT OnNcHitTest(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
  LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
  LRESULT OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
  // Escape never closes the main window (a desktop without a notification
  // area would have only the hot key to bring it back): in the search field
  // it clears the text, then ends the search; in another field it leaves
  // the field.
  bool OnEscapeKey() override;
  std::u16string GetSkinFolder() override { return u"main"; }
  std::u16string GetSkinFile() override { return u"vqx_main.xml"; }
  std::u16string GetWindowId() const override { return kMainWindowId; }
  void ApplyTheme() override;

  bool IsWaitingForData() const override { return waiting_for_data_; }
  // The account's data is there: the window reads it, drops its loading
  // state and shows the default view. Nothing when it was not waiting.
  void FinishWaiting() override;

  // Back to "all" on the personal collection, then the note the combined
  // note window last showed, when it may be shown.
  void ResetToDefaultView();
  // Loads |ref| into the note panel; a reference that cannot be looked up
  // keeps the shown one ("获取数据失败").
  void ShowNoteInPanel(const NoteRefInfoType& ref);
  // Maximise buttons shown and restore buttons hidden when |restored|, in the
  // calendar's, the quadrant's and the note header's title bars.
  void SetMaximizedButtons(bool restored);
  // Selects a module option ("ob_note_type_...") with its select event.
  void SelectModuleOption(const std::u16string& name) override;
  bool IsModuleOptionSelected(const std::u16string& name) override;

  // The note modules.
  void LocateNote(const NoteIdInfoExType& note) override;
  // The collection tree, the note list and the shown note, at once.
  void ReloadAllNoteViews();
  void SelectItemOfShownNote(const ItemIdInfoExType& item) override;
  bool TakeItemContent(const NoteIdInfoExType& note, const ItemIdInfoExType& item) override;
  // The list of |collection| in the current module: the list shown itself
  // when a read would give it back unchanged, else |read| read again (from the
  // list shown when it is that collection's).
  bool ReadListAgain(const CollectionIdInfoType& collection, CollectionContent* read,
                     const CollectionContent** fresh);
  // A whole read of a note list of the current module into |out|, counted.
  bool GetContent(const CollectionIdInfoType& collection, const std::u16string& type_key,
                  CollectionContent* out);
  int note_list_reads() const { return note_list_reads_; }
  // The shown reference and whether it is in the note list shown now.
  void GetShownNoteState(NoteRefInfoType* ref, bool* still_listed);
  bool CaptureNoteViewState(NoteViewStateInfo* state);
  void RestoreNoteViewState(const NoteViewStateInfo& state);
  bool CollectQuadrantItemLists(std::vector<ui::ListBox*>* lists);

  // The note panel.
  bool LoadNoteIntoPanel(const NoteRefInfoType& ref, const NoteThemeInfo& theme);
  // The focus leaves an editor of the panel (a to-do row, the note's text).
  void LeavePanelField();
  // The focus leaves an editor within |area|.
  void LeaveFieldWithin(ui::Control* area);
  void LayOutNotePanel();
  void RethemeShownNote();
  NoteThemeInput GetShownNoteAppearance();

  // The function modules and the left columns.
  void InitFunctionModulesPanel();
  void ApplyStoredLeftModulesLayout();
  void SetFunctionColumnExpanded(bool expanded);
  void SetCollectionColumnShown(bool shown);
  void SetLeftModulesShown(bool shown);
  void ApplyLeftModulesLayout(const MainFormPanelLayout& params);

  // The window's whole list: read whole first when only its first page is.
  const CollectionContent& current_briefs() {
    CompleteNoteList();
    return briefs_;
  }
  bool IsOwnBriefs(const CollectionContent* content) const { return content == &briefs_; }
  // The same list for the rows, which read into it the briefs they show.
  CollectionContent* briefs_for_rows() { return &briefs_; }
  // Reads the whole list when the window holds its first page only (an open
  // shows that first); the entries read stay.
  void CompleteNoteList();
  // Reads the list of the collection and kind shown into the window's own.
  bool ReadShownNoteList();
  const NoteThemeInfo& shown_theme() const { return theme_; }
  bool is_initialised() const { return initialised_; }
  DateIdInfo todo_range_begin() const { return todo_begin_; }
  DateIdInfo todo_range_end() const { return todo_end_; }
  void SetTodoRange(const DateIdInfo& begin, const DateIdInfo& end) {
    todo_begin_ = begin;
    todo_end_ = end;
  }

  // Refresh hooks.
  bool IsNoteListShown() override;
  bool IsCalendarViewShown() override;
  bool IsQuadrantViewShown() override;
  CollectionIdInfoType GetCurrentCollectionId() override { return collection_; }
  std::u16string GetCurrentNoteType() override { return module_key_; }
  NoteRefInfoType GetCurrentNoteSelection() override { return current_; }
  void SetCurrentCollectionId(const CollectionIdInfoType& collection) override {
    collection_ = collection;
  }
  void RefreshUserHeader() override;
  void ReloadCollectionTree() override;
  void ReloadNoteList() override;
  void ReloadCurrentNote() override;
  void ReloadNoteListAndSelectDefault() override;
  bool CheckCollectionChange(const CollectionIdInfoType& collection,
                             ReloadVerdict* verdict) override;
  bool CheckNotesChange(const std::vector<NoteIdInfoExType>& notes,
                        ReloadVerdict* verdict) override;
  bool CheckItemsChange(const std::vector<ItemIdInfoExType>& items,
                        ReloadVerdict* verdict) override;
  bool IsShownNoteBusy() override;
  void FocusTitleLabel() override;
  void CloseMainWindow() override { Close(1); }
  CalendarFilterState& GetCalendarState() override { return calendar_filter_; }
  void RefreshCalendarFilter() override;
  void ReloadCalendarView() override;
  QuadrantFilter& GetQuadrantState() override { return quadrant_filter_; }
  void RefreshQuadrantFilter() override;
  void ReloadQuadrantView() override;
  // In normal_note_editor.cc, with the editor it searches.
  bool FindInShownNote(const std::u16string& text, int start, int* found, int* next) override;

  // Business hooks.
  ScaleFormBase* GetOwnerWindow() override { return this; }
  void ShowTip(const std::u16string& text) override;
  void ShowLoading(bool /*on*/) override {}
  void OnChildDialogOpened() override {}
  void OnChildDialogClosed() override {}
  NoteRefInfoType GetCurrentNoteRef() override { return current_; }
  ui::RichEdit* GetContentRichEdit() override;
  void CloseOpenContentMenu() override;
  void SetOpenContentMenuCloser(std::function<void()> closer) override;
  bool GetContentTextLimit(int* out) override;
  NoteThemeInput GetShownNoteTheme() override { return GetShownNoteAppearance(); }
  void ShowNoteTheme(const NoteThemeInput& theme) override;
  void RestoreNoteTheme() override;
  void ShowDefaultTextColor(const std::u16string& name) override;
  void ShowDefaultBackColor(const std::u16string& name) override;
  void UpdateEditToolbar() override;
  ui::Control* FindTodoItemRow(const ItemIdInfoType& item) override;
  void CloseOpenItemMenu() override;

  // The normal-note editor, the user header and the calendar toolbar
  // (normal_note_editor.cc, main_form_user.cc, main_form_calendar_bar.cc).
  std::shared_ptr<NormalNoteEditorState> normal_note_editor;
  void FillUserHeader();
  void OnUserAvatarLoaded(bool ok, const std::u16string& message,
                          const AvatarData::AvatarDataInfo& avatar);
  bool OnUserButtonClick(ui::EventArgs* args);
  void OnUserMenuItem(int choice);
  void BindCalendarToolbar();
  bool OnCalendarTeamListClick(ui::EventArgs* args);
  bool OnCalendarMembersClick(ui::EventArgs* args);
  bool OnCalendarViewTypeClick(ui::EventArgs* args);
  bool OnCalendarPrevClick(ui::EventArgs* args);
  bool OnCalendarNextClick(ui::EventArgs* args);
  bool OnCalendarTodayClick(ui::EventArgs* args);
  bool OnCalendarSettingClick(ui::EventArgs* args);
  bool OnQuadrantSettingClick(ui::EventArgs* args);
  bool OnCalendarOtherUsersChecked(ui::EventArgs* args);
  bool OnCalendarOtherUsersUnchecked(ui::EventArgs* args);
  bool OnCalendarPrivateChecked(ui::EventArgs* args);
  bool OnCalendarPrivateUnchecked(ui::EventArgs* args);
  void OnCalendarUserOrTeamSelected(const CalendarUserAndTeamSelectorEx& choice);
  void OnCalendarTeamMenuItem(const std::u16string& team_id, int choice);
  void OnCalendarCrewSelected(const CalendarCrewSelectorInfo& choice);
  void OnCalendarViewTypeSelected(const std::u16string& view_type);
  void RefreshCalendarToolbar();
  void UpdateCalendarCreateButtons(ui::UiPoint point);

  // The calendar and quadrant views (src/gui/main/calendar/).
  void OnCalendarSelected();
  void OnQuadrantSelected();
  void BindCalendarViews();
  void RefreshCalendarViewTypeLabel();
  void RefreshCalendarNavigation();
  void RefreshCalendarView();
  bool GetCalendarDayBoxes(const std::u16string& view_type, std::vector<ui::Box*>* boxes);
  bool GetAllCalendarDayBoxes(std::vector<ui::Box*>* boxes);
  bool GetCalendarItemLists(const std::u16string& view_type, std::vector<ui::ListBox*>* lists);
  void ScheduleCalendarRelayout(bool keep);
  void FillCalendarDayBoxes(const CalendarViewData& data);
  void FillCalendarDayBox(const CalendarViewData& data, const CalendarDayEntry& entry);
  void FillCalendarDayHeader(const CalendarDayEntry& entry);
  ui::ListContainerElement* CreateCalendarItemRow();
  void RelayoutCalendarMonth(bool keep);
  void FitCalendarItemContentWidths(const std::vector<ui::Box*>& boxes);
  void FillCalendarMonthDayBox(ui::Box* box, int rows);
  void OpenCalendarDateDetail(ui::Box* box);
  void OnCalendarDateMenu(ui::Box* box);
  void CreateItemOnCalendarDate(ui::Box* box);
  void BindItemRowEvents(ui::Control* row);
  bool OnItemRowClick(ui::EventArgs* args);
  bool OnItemRowMenu(ui::EventArgs* args);
  bool OnItemCheckBoxSelected(ui::EventArgs* args);
  bool OnItemCheckBoxUnselected(ui::EventArgs* args);
  void OnCalendarOrQuadrantItemMenu(int choice, const ItemIdInfoExType& item, bool has_date,
                                    const DateIdInfo& date, ui::UiPoint point);
  void RefreshCalendarFilterHeader();
  void RefreshQuadrantFilterHeader();
  void OnCalendarCrewAvatar(bool ok, const std::u16string& message,
                            const std::vector<AvatarData::AvatarDataInfo>& avatars);
  void OnQuadrantCrewAvatar(bool ok, const std::u16string& message,
                            const std::vector<AvatarData::AvatarDataInfo>& avatars);
  bool OnQuadrantTeamListClick(ui::EventArgs* args);
  void OnQuadrantUserOrTeamSelected(const CalendarUserAndTeamSelectorEx& choice);
  bool OnQuadrantMembersClick(ui::EventArgs* args);
  void OnQuadrantCrewSelected(const CalendarCrewSelectorInfo& choice);
  bool OnQuadrantPrivateChecked(ui::EventArgs* args);
  void LoadQuadrantLists();
  void FillQuadrant(ui::Box* quadrant, const std::u16string& priority,
                    const std::vector<ItemIdInfoExType>& items);
  ui::ListContainerElement* CreateQuadrantItemRow();
  void RefreshQuadrantHeader();
  bool OnQuadrantRangeClick(ui::EventArgs* args);
  void OnQuadrantRangeSelected(const DateRangeSelection& range);
  void OnQuadrantAddClick(const std::u16string& priority);
  void OnQuadrantMoreClick(const std::u16string& priority);
  void OnQuadrantPriorityMenu(int choice, const std::u16string& priority);
  void OnPasswordTextChange();
  void OnPasswordReturn();
  void OnClearPasswordClick();
  void OnShowHidePasswordClick();
  void RefreshPasswordButtons();
  void OnForgetPasswordClick();
  bool OnUnlockClick(ui::EventArgs* args);
  void OnUnlockResult(bool ok, const std::u16string& message, bool calendar);

 private:
  // What InitWindow does that reads the account's data.
  void FillWindow();
  void ShowWaitingState(bool on);
  void BindModuleOptions();
  void CreateItemLists();
  void BindTitleButtons(ui::Box* bar);
  void BindCalendarAndQuadrant();
  void BindCalendarCells();
  void OnNoteModuleSelected(const std::u16string& module_key);
  void OnMaximizeClick(bool maximize);
  void Tick(int count);
  bool HandleCtrlF();
  const MainNoteKindPanel* ShownKindPanel();
  // Remembers and gives back a scrolling list's position by name.
  int GetListScroll(const char16_t* parent, const char16_t* list);
  void SetListScroll(const char16_t* parent, const char16_t* list, int pos);
  void ReloadItemView(bool calendar);
  void ShowTrayBalloon(const std::u16string& text);
  int DpiScale(int value) const;
  // The widths of the left columns shown now.
  int ShownLeftColumnsWidth();

  bool initialised_ = false;
  bool waiting_for_data_ = false;
  std::u16string module_key_;
  CollectionIdInfoType collection_;
  CollectionContent briefs_;
  int note_list_reads_ = 0;
  NoteRefInfoType current_{true, {}};
  NoteThemeInfo theme_;
  DateIdInfo todo_begin_ = kNoDateChosen;
  DateIdInfo todo_end_ = kNoDateChosen;
  CalendarFilterState calendar_filter_;
  // The calendar's items of the last load, rebuilt in place by every refresh
  // (its lists keep their storage); the date boxes read their days from it.
  DateItemMap calendar_items_;
  QuadrantFilter quadrant_filter_;
  ui::Label* title_ = nullptr;
  ui::Control* tip_bar_ = nullptr;
  ui::Label* tip_ = nullptr;
  // A privacy password check of the calendar's mask is running or its
  // refusal is being held back.
  bool calendar_unlock_pending_ = false;
};

// Creates the main window on |monitor| at the primary monitor's scale, or
// activates the open one; either way it moves, centred, to |monitor|.
MainForm* ShowMainFormOnMonitor(HMONITOR monitor, const std::u16string& window_id);
// The same for a new window that waits for the account's data; an open
// window is only activated.
MainForm* ShowWaitingMainFormOnMonitor(HMONITOR monitor, const std::u16string& window_id);
// The open main window, or nullptr.
MainForm* FindMainForm();
// The program's main window maker (`MakeMainWindow`).
void FillMainFormOpeners(WindowOpeners* o);

}  // namespace zettrapad
