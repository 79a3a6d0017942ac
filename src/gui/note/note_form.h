// NoteForm: the desktop note window. It shows one note (a single-note
// window), the notes of one kind (a type-combined window) or of every kind
// (the super-combined window); a combined window lists its notes as tabs and
// shows the selected one in its body.
//
// A normal note reads like a sticky note until it is clicked: a transparent
// mask over the text takes presses (a press without a move enters editing)
// and lets the window be dragged. The content is saved when the editor loses
// the keyboard focus and at a pause of the typing, when keys came or it
// differs from the version it started from. While the user types, the
// content is also written to an edit journal half a second after the first
// key not yet journalled; a window that is lost before the editor lost the
// focus (the program killed) leaves the journal, and the next time the note
// is shown the journalled text is put back and saved.
//
// Only the note window registry makes NoteForms and closes them (it sets
// `closing` first). WM_CLOSE from anywhere else and Esc leave the window
// open. A window whose layout lacks a control it works with is not created
// (Create answers null).
//
// Thread: UI thread only. Made with new; the kit deletes it. Every closure the
// window posts or hands out is bound weakly to it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/virtual_column.h"
#include "src/gui/base/business_bases.h"
#include "src/gui/base/edit_session.h"
#include "src/gui/base/note_edit_journal.h"
#include "src/gui/base/note_form_base.h"
#include "src/gui/base/note_form_business_base.h"
#include "src/gui/base/note_form_edge_base.h"
#include "src/gui/base/note_form_refresh_base.h"
#include "src/gui/base/note_search_pages.h"
#include "src/gui/base/scale_form_base.h"
#include "src/gui/base/theme/item_row_elements.h"
#include "src/gui/base/theme/note_theme_elements.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/note/note_item_menus.h"

namespace ui {
class Box;
class Button;
class ButtonBox;
class CheckBox;
class Control;
class Label;
class ListBox;
class ListContainerElement;
class RichEdit;
class ScrollableBox;
}  // namespace ui

namespace zettrapad {

class ItemsTreeView;
class NoteMenuActions;
class ItemsVListBox;
class NoteTodoList;

inline constexpr char16_t kNoteFormWindowIdPrefix[] = u"zettrapad_note_window_id_";

// The user data of the content editor: the note it shows.
class NormalNoteRicheditBindData : public ui::UserDataBase {
 public:
  explicit NormalNoteRicheditBindData(const NoteIdInfoExType& note) : note(note) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  }
  NoteIdInfoExType note;
};

// What a rebuild of the body keeps: the scroll position of the shown note
// and its selected items (a to-do list's in list order, the others' in the
// order they were selected).
struct NoteViewState {
  std::u16string kind;
  int scroll_x = 0;
  int scroll_y = 0;
  std::vector<ItemIdInfoType> selected;
  // A to-do list's visible groups: the group's text and whether it is open.
  std::vector<std::pair<std::u16string, bool>> groups;
};

// The title shown for a note or a list.
std::u16string GetNoteEntryTitle(const NoteIdInfoExType& note);

class NoteForm : public ScaleFormBase,
                 public NoteFormBase,
                 public NoteFormBusinessBase,
                 public NoteFormEdgeBase,
                 public NoteFormRefreshBase {
 public:
  class ContentMaskBox;

  NoteForm();
  ~NoteForm() override;

  // Window.
  std::u16string GetSkinFolder() override { return u"note_form"; }
  std::u16string GetSkinFile() override { return u"vqx_note_form.xml"; }
  std::u16string GetWindowId() const override { return window_id_; }
  LRESULT OnCreate(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
  void InitWindow() override;
  void ApplyTheme() override;
  bool OnEscapeKey() override { return true; }
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
  LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
  LRESULT OnNcHitTest(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
  LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
  LRESULT OnLButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
  LRESULT OnLButtonUp(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
  LRESULT OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

  // NoteFormBase: the mode switches (once; a window never changes its kind),
  // loading its notes and selecting one of them.
  ui::Window* GetNoteWindow() override { return this; }
  void SetSuperCombined() override;
  void SetTypeCombined(const std::u16string& kind_key) override;
  void SetSingleNote(const NoteIdInfoType& note) override;
  void SetNotes(const CollectionIdInfoType& collection, const std::u16string& shown_kind,
                std::vector<NoteIdInfoExType> notes) override;
  const std::vector<NoteIdInfoExType>& GetNotes() const override { return notes_; }
  bool SelectNote(const NoteIdInfoExType& note) override;
  void SelectItem(const ItemIdInfoExType& item) override;
  void SwitchCollection(const CollectionIdInfoType& collection,
                        const std::u16string& shown_kind) override;

  // NoteFormUpdateBase: the dispatch reaches the refresh (note_form_refresh.cc).
  NoteFormIdInfoType GetWindowKey() override { return key_; }
  bool GetCurrentCollectionEntry(CollectionIdInfoType* out) override;
  void OnNotesChanged(const std::vector<NoteIdInfoExType>& notes) override {
    NoteFormRefreshBase::OnNotesChanged(notes);
  }
  void OnItemsChanged(const std::vector<ItemIdInfoExType>& items) override {
    NoteFormRefreshBase::OnItemsChanged(items);
  }
  void RefreshAll() override { Refresh(); }
  void ReloadNotes() override;
  void ShowCollection(const CollectionIdInfoType& collection) override {
    OnCollectionShown(collection);
  }

  // Refresh hooks (note_form_refresh.cc).
  CollectionIdInfoType GetCurrentCollection() override { return collection_; }
  void SetCurrentCollection(const CollectionIdInfoType& collection) override {
    collection_ = collection;
  }
  std::u16string GetNoteTypeText() override { return note_type_text_; }
  void LoadCollection(const CollectionIdInfoType& collection,
                      const std::u16string& note_type_text) override;
  void ShowCollectionName(const CollectionIdInfoType& collection) override;
  NoteRefInfoType GetCurrentNoteSelection() override { return GetCurrentNoteRef(); }
  void CollectNotes(std::vector<NoteIdInfoExType>* out, bool visible_only,
                    bool with_single) override;
  bool ContainsItem(const ItemIdInfoExType& item) override;
  void SetNotes(const std::vector<NoteIdInfoExType>& notes) override;
  void RebuildTabs() override { RebuildNoteTabs(); }
  void ReloadShownNote() override;
  void ReloadCurrentNoteData() override;
  bool IsUserEditing() override;
  void TakeDownloadWhileEditing() override;
  void FocusTitleLabel() override;
  void RequestClose() override;

  // Business hooks.
  ScaleFormBase* GetOwnerWindow() override { return this; }
  void ShowTip(const std::u16string& text) override { ShowNoteFormTip(text); }
  void ShowLoading(bool on) override { ShowNoteFormLoading(on); }
  void OnChildDialogOpened() override { child_dialog_open_ = true; }
  void OnChildDialogClosed() override { child_dialog_open_ = false; }
  CollectionIdInfoType GetCurrentCollectionId() override { return collection_; }
  NoteRefInfoType GetCurrentNoteRef() override;
  ui::RichEdit* GetContentRichEdit() override { return content_; }
  void TakeCaretInContent() override;
  // The pending content action: run once, or replaced by a newer one.
  void CloseOpenContentMenu() override { RunPendingContentCallback(); }
  void SetOpenContentMenuCloser(std::function<void()> closer) override {
    pending_content_callback_ = std::move(closer);
  }
  bool GetContentTextLimit(int* out) override;
  NoteThemeInput GetShownNoteTheme() override { return note_theme_; }
  // A look shown without storing it (a preview), and back to the stored one.
  void ShowNoteTheme(const NoteThemeInput& theme) override;
  void RestoreNoteTheme() override;
  void ShowDefaultTextColor(const std::u16string& name) override { ShowFontColor(name); }
  void ShowDefaultBackColor(const std::u16string& name) override { ShowFontBkColor(name); }
  void UpdateEditToolbar() override;

  // Screen edges, the tick and the tab strips (note_form_edges.cc).
  NoteFormEdgeBase* GetEdgeBase() override { return this; }
  bool IsShown() override { return IsWindowVisible(); }
  bool CanAutoHide() override;
  bool IsFixed() override;
  bool IsShowDelayOn() override;
  bool IsHideDelayOn() override;
  int GetShowDelayMs() override;
  int GetHideDelayMs() override;
  std::u16string GetEdgeHideSide() override;
  int GetLeftMarginWidth() override;
  int GetRightMarginWidth() override;
  ui::UiRect GetVisibleRect() override;
  ui::UiRect GetHeaderRect() override;
  std::vector<ui::UiRect> GetEmptyStripRects() override;
  std::vector<ui::UiRect> GetLeftTabGapRects() override;
  std::vector<ui::UiRect> GetRightTabGapRects() override;
  ui::UiRect GetFrameRect() override { return FrameRect(); }
  ui::UiPoint GetCursorPosition() override;
  int GetLeftHideInset() override;
  int GetLeftOverhang() override;
  int GetRightHideInset() override;
  int GetRightShowInset() override;
  void Repaint() override;
  void MoveTo(int x, int y, int width, int height) override;
  void BringToFront() override;
  void ReleaseFocusAfterDocking() override;
  void ClearResizeBorder() override;
  void UpdateResizeBorder() override;
  void ShowAndActivate() override;
  void OnEdgeModeEnded() override { ReleaseFocusAfterDocking(); }
  void PrepareShake() override;
  void OnTick(uint64_t tick) override;
  int GetScalePercent() override { return ui::Window::GetScalePercent(); }
  int GetScalePercent() const { return ui::Window::GetScalePercent(); }
  // Tab dragging (note_form_tabs.cc): a press and moves on a tab; the drop
  // actions take screen coordinates.
  void OnTabMouseEvent(const ui::EventArgs& args, const NoteIdInfoExType& note, bool left);
  void OnLeftStripDrop(int x, int y, const NoteIdInfoExType& note);
  void OnRightStripDrop(int x, int y, const NoteIdInfoExType& note);
  // Tab width of a combined window by "tab_char_nums", scaled; 0 otherwise.
  int GetTabStripWidth();

  // The tab columns of a combined window (note_form_tabs.cc). Both columns
  // stand for a tab per note in the notes' order, of which only those in
  // view are made; the left one is the master.
  ui::ScrollableBox* TabColumn(bool left);
  ui::VirtualColumnLayout* TabStrip(bool left) { return left ? left_strip_ : right_strip_; }
  // The made tab of |note| in a column, or null.
  ui::Control* FindNoteTab(bool left, const NoteIdInfoExType& note);
  // A tab's width by "tab_char_nums", scaled; 0 is the automatic width.
  int GetTabWidth(bool selected);
  void OnLeftTabSelected(ui::Control* tab);
  void OnRightTabSelected(ui::Control* tab);
  void OnTabUnselected(ui::Control* tab);
  void OnTabDoubleClick(ui::Control* tab);
  void OnTabMenu(ui::Control* tab);
  void OnStatisticSelectClick(ui::Control* button);
  void OnStatisticSelectChoice(int choice);
  void OnTodoBoxSelectClick(ui::Control* button);
  void OnTodoBoxSelectChoice(int choice);
  void OnNewCombinedContainerClick(ui::Control* button);
  void OnCombinedNewMenuChoice(int choice);
  void CreateNoteOfKind(const std::u16string& kind);
  // Scrolls both columns to |note|'s tab; a column not laid out yet is
  // tried again 200 ms later, at most |retries| times.
  void ScrollTabIntoView(const NoteIdInfoExType& note);
  void ScrollTabIntoViewOn(const NoteIdInfoExType& note, bool left, int retries);
  // Window buttons, pickers and menus (note_form_menus.cc).
  void OnAttachNoteClick();
  void OnFixClick(bool pin);
  void OnThemeClick(ui::Control* button);
  void OnHideClick();
  void OnNewContainerClick(ui::Control* button);
  void OnCreateItemClick();
  void OnMainMenuClick(ui::Control* button);
  void OnMainMenuChoice(int value, const NoteMainMenuTarget& target);
  void SetEdgeHideMode(const std::u16string& mode);
  // The note menu of a tab's note at the cursor.
  void ShowNoteMenuAt(const NoteIdInfoExType& note);
  void OnNoteMenuChoice(int choice, const NoteIdInfoExType& note);
  void OnCollectionClick(ui::Control* button);
  void OnCollectionChoice(const CollectionIdInfoType& collection, int kind);
  void OnNoteTypeClick(ui::Control* button);
  void OnNoteTypeChoice(int choice);
  // Collects and shows the notes of |collection| and |type|; "获取数据失败"
  // when they do not read.
  void ShowCollectionAndType(const CollectionIdInfoType& collection, const std::u16string& type);
  void SetNoteTypeLabel(const std::u16string& type);
  // The window's notes in |collection| and |type| (a single-note window:
  // its note); a statistic list keeps the filter it shows now.
  bool CollectNotesOf(const CollectionIdInfoType& collection, const std::u16string& type,
                      bool visible_only, bool with_single, std::vector<NoteIdInfoExType>* out);

  // The unlock panel (note_form_unlock.cc).
  void OnPasswordTextChanged();
  void OnClearPasswordClick();
  void OnTogglePasswordClick();
  void OnPasswordReturn();
  // Disabled for a second after each attempt; Enter goes through it too.
  void OnUnlockClick();
  void TryUnlock();
  void OnPrivacyPasswordChecked(bool ok, const std::u16string& message, bool all,
                                const NoteIdInfoType& note);
  // Locks every private note again.
  void OnRelockClick();
  // The password check of the unlock; empty restores the account's.
  using PasswordCheck = std::function<void(const std::u16string&, ResultCallback)>;
  static void SetPasswordCheckForTesting(PasswordCheck check);
  // The hooks that keep `menu_open_` while a menu of the window is open.
  NoteFormMenuHooks MenuHooks();
  void UpdateTabStripsForEdge();

  // Overlays and the day change (note_form_overlays.cc). An empty tip text
  // hides the tip; the tip hides when it loses the focus.
  void ShowNoteFormTip(const std::u16string& text);
  void ShowNoteFormLoading(bool show);
  void SetLockAgainGuideVisible(bool show);
  void LayoutLockAgainGuides();
  // False while the shown note is still loading: ask again later.
  bool RefreshTodoNoteIfShown();
  std::function<void()> MakeMenuOpenedCallback() override;
  std::function<void()> MakeMenuClosedCallback() override;
  ui::Control* FindTodoItemRow(const ItemIdInfoType& item) override;
  bool GetTodoItemOfRow(ui::Control* row, ItemIdInfoType* item, bool* is_new) override;
  bool IsChildDialogOpen() const { return child_dialog_open_; }

  // Pin state: topmost, or brought forward without staying on top.
  void ApplyPinState(bool pinned);
  // Two entries are one tab (virtual to-do lists of one owner are one).
  static bool IsSameListOrNote(const NoteIdInfoExType& a, const NoteIdInfoExType& b);

  // Find in the shown normal note: selects the match of |text| at or after
  // |start| (case ignored), makes the editor read-only until it loses the
  // focus, and gives where the next match starts (wrapping; -1 for none).
  bool FindInContent(const std::u16string& text, int start, int* found, int* next) override;
  NoteRefInfoType GetShownNoteRef() override { return GetCurrentNoteRef(); }

  // The shown note's view state; false without a note.
  bool CaptureViewState(bool reset, NoteViewState* state);
  void RestoreViewState(const NoteViewState& state);
  bool CaptureTodoViewState(bool reset, NoteViewState* state);

  // The header search: runs for new text only; the window's timer calls it
  // every 500 ms.
  void UpdateSearchResults();

  bool IsEditingContent() const;
  // Whatever closes the window or replaces its note first takes the focus
  // from the field typed in, whose loss of focus saves it.
  void LeaveEditedField();
  unsigned GetNormalNoteTextLimit() const { return normal_note_text_limit_; }

  // The rows under the cursor as it moves over the window; each kind's rows
  // answer it once they are built.
  void UpdateTodoRowsHover(ui::UiPoint p);
  void UpdateRemindRowsHover(ui::UiPoint p);
  void UpdateTimeAxisRowsHover(ui::UiPoint p);

  // Remind and time-axis rows, their menus, the lists' blank areas, the
  // done list's export range and scrolling to a row (note_form_items.cc).
  // The item operations the menus start; tests put a recorder in (nullptr
  // puts the business base back).
  void SetItemMenuActionsForTesting(ItemMenuActions* actions) { test_item_actions_ = actions; }
  void OnRemindListMenu(ui::EventArgs* args);
  void OnTimeAxisListMenu(ui::EventArgs* args);
  void OnRemindItemMenuChoice(int choice, const NoteIdInfoExType& note, const ItemIdInfoType& item);
  void OnTimeAxisItemMenuChoice(int choice, const NoteIdInfoExType& note,
                                const ItemIdInfoType& item);
  void OnItemsMenuChoice(int choice, const NoteIdInfoExType& note,
                         const std::vector<ItemIdInfoType>& items);
  void OnItemsMoveChoice(const NoteIdInfoExType& note, const std::vector<ItemIdInfoType>& items,
                         const NoteIdInfoType& target);
  void OnRemindNoteBlankMenuChoice(int choice, const NoteIdInfoExType& note);
  void OnTimeAxisNoteBlankMenuChoice(int choice, const NoteIdInfoExType& note);
  void ShowListItemMenuAt(ItemsVListBox* list, ui::Control* row, ui::UiPoint point,
                          bool from_button);
  // Scrolls |list| to |row| once it has a size, and selects it alone with
  // |select|; gives up after kListRowScrollRetries tries.
  void ScrollToListRow(ItemsVListBox* list, ui::Control* row, const NoteIdInfoExType& note,
                       bool select);
  void ScrollToTodoItem(const NoteIdInfoExType& note, const ItemIdInfoType& item, bool select);
  static constexpr int kListRowScrollRetries = 10;
  static constexpr int kListRowScrollRetryMs = 50;
  void OnStatisticRowClick(ui::EventArgs* args);
  void OnExportRangeChosen(int64_t begin, int64_t end);
  void OnExportClick();
  void OnExportFolderChosen(bool chosen, const std::u16string& folder);
  DateIdInfo GetExportBeginDate() const { return export_begin_date_; }
  DateIdInfo GetExportEndDate() const { return export_end_date_; }
  int GetContentWidth();
  // Each to-do item row's text takes |width| less its side boxes (a row
  // without them keeps the width its layout gives).
  void FitTodoRowWidths();
  static void FitTodoRowWidth(ui::Box* row, int width);
  void FitRemindRowWidths();
  void FitTimeAxisRowWidths();
  void FitTabColumnHeights();
  // The rows' text and the tab columns follow the window's size.
  void FitContentSizes();
  // The to-do list of the shown to-do note (note_todo_list.cc).
  NoteTodoList* GetTodoRows() { return todo_rows_.get(); }

  // The to-do list's blank area, its add row, its group rows and the row
  // hooks of the business base (note_form_todo.cc).
  void OnTodoListMenu(ui::EventArgs* args);
  void ShowTodoBlankMenu();
  // A double click on the list itself (rows take their own) adds an item.
  void OnTodoListDoubleClick(ui::EventArgs* args);
  void NewTodoItemFromBlank();
  void OnTodoEntryButtonDown(ui::EventArgs* args);
  // A click at most a pixel off its press adds an item
  // kTodoEntryClickDelayMs later, once for the two clicks of a double click.
  void OnTodoEntryClick(ui::EventArgs* args);
  static constexpr int kTodoEntryClickDelayMs = 200;
  // "请先解锁" while the note is locked.
  void CreateTodoItem();
  void EnterTodoItemEditAtEnd(ui::Box* row);
  // Stores whether the finished group is open.
  void OnTodoGroupClick(ui::EventArgs* args);
  // Closes the item menu opened last.
  void CloseOpenItemMenu() override;
  ui::EventCallback MakeNewItemFocusLostHandler(ui::Control* row, const NoteIdInfoExType& list,
                                                bool next) override;
  ui::EventCallback MakeItemFocusLostHandler(ui::Control* row) override;
  void ResumeItemEditing(ui::Control* row, const CHARRANGE& selection) override;
  // Looks of the list's header and group rows; their item rows take
  // theirs as they are filled.
  void ApplyThemeToTodoTitleRows(const NoteThemeInput& theme);
  void ApplyThemeToTodoHeaderRow(ui::Box* row, const TodoItemRowElementSet& t);
  void ApplyThemeToTodoGroupRow(ui::Box* row, const TodoItemRowElementSet& t);
  // The window's own pictures: the new-tab buttons, the empty note and the
  // lock-again guides (note_form_look.cc).
  void ApplyFreeThemeImages();

 private:
  friend class NoteTodoList;
  std::unique_ptr<NoteTodoList> todo_rows_;
  // The to-do list's blank area (note_form_todo.cc).
  void BindTodoListBlank();
  ui::UiPoint todo_entry_press_point_;
  bool todo_entry_pending_ = false;
  struct ControlRef;
  bool FindControls();
  void CreateContentMask();
  void CreateItemLists();
  void BindHandlers();
  void BindContentHandlers();
  void BindToolbar();

  // Modes and loading.
  void ShowModeControls();
  void RestorePlacement(bool move);
  void ReloadNoteTheme();
  // The selected note shown again with |note_theme_|, its scroll and caret kept.
  void ReshowSelectedNote();
  void SetCurrentNote(const NoteIdInfoExType& note);
  void RebuildNoteTabs();
  // Shows the current note through its left tab (directly without one).
  void SelectNoteTab();

  // Tabs (note_form_tabs.cc).
  struct TabFill;
  class TabColumnSource : public ui::VirtualColumnSource {
   public:
    TabColumnSource(NoteForm* form, bool left) : form_(form), left_(left) {
      ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    }
    ui::Control* CreateRow() override { return form_->CreateTabControl(left_); }
    void BindRow(ui::Control* row, int index) override { form_->BindTab(row, index); }
    void UnbindRow(ui::Control* row) override { form_->UnbindTab(row); }

   private:
    NoteForm* form_;
    bool left_;
  };
  void InstallTabStrips();
  ui::Box* CreateTabControl(bool left);
  // A made tab shows the note at |index|, or none.
  void BindTab(ui::Control* row, int index);
  void UnbindTab(ui::Control* row);
  // The name of the tab at |index|; titles are read for the tabs in view.
  void ReadTabName(size_t index, TabFill* fill);
  // Shows |note| as its left tab |tab| was selected (null: not made).
  void ShowTabNote(const NoteIdInfoExType& note, ui::Control* tab);
  void FillTab(ui::Box* tab, const TabFill& fill);
  // The tab's marks, name and colours (those of the shown note when |shown|).
  void FillTabContent(ui::Box* tab, const TabFill& fill, bool shown);
  void SetTabMarks(ui::Box* tab, const NoteIdInfoExType& note);
  void SetTabName(ui::Box* tab, const NoteIdInfoExType& note, const std::u16string& name);
  void ApplyThemeToTab(ui::Box* tab, const NoteThemeInput& theme);
  void ApplyThemeToTabsOf(const NoteIdInfoExType& note, const NoteThemeInput& theme);
  void RecolourShownTab(const NoteIdInfoExType& note);
  void UpdateRightTabWidths(const NoteIdInfoExType& note);
  void ClearItemListSelections();
  void BindTabHandlers();
  void BindMenuHandlers();
  void BindUnlockHandlers();
  class MenuActions;
  NoteMenuActions* Actions();
  ui::UiPoint MenuPointBelow(ui::Control* button);
  void ShowSelectedNote();

  // The display pass.
  void ShowNote(bool reset_unlock_panel);
  void ShowNoteInfo();
  std::u16string CurrentKind() const;
  bool IsNormalNoteShown() const;
  void ResetUnlockPanel();

  // Messages.
  bool CanDragWindowAt(ui::UiPoint p);
  bool CanDragOnPrivateMask(ui::UiPoint p);
  bool CanDragOnTodoList(ui::UiPoint p);
  bool CanDragOnRemindList(ui::UiPoint p);
  bool CanDragOnTimeAxisList(ui::UiPoint p);
  void HandMoveToRows(ui::UiPoint p);
  bool InControl(const std::u16string& name, ui::UiPoint p, bool visible_only = true);
  void OnDoubleClickAt(ui::UiPoint p);
  void OnTailDoubleClick(ui::UiPoint p);
  void PostRenameNote();
  void OpenLink(const std::u16string& link);
  void RelayoutContent();
  // The margin between a shown tab column and the body takes the column's
  // colour; beside no column it stays the window's clear edge.
  void PaintTabMargins();
  ui::UiRect FrameRect();

  // Normal-note content.
  void ShowNormalNoteContent(const NoteThemeInput& theme);
  void LoadNormalNoteContent(const std::u16string& content, const NoteThemeInput& theme);
  void FillNormalNoteRichEdit(const std::u16string& content, const NoteThemeInput& theme);
  // The editor's text, its colours read with the look it was filled with.
  std::u16string SerializeNormalNoteContent();
  void ApplyThemeToNormalNote(const NoteThemeInput& theme);
  // The colour sample "control_color" of a toolbar colour button.
  ui::Control* Swatch(const std::u16string& button);
  std::u16string SwatchColor(const std::u16string& button);
  void ShowFontColor(const std::u16string& color);
  void ShowFontBkColor(const std::u16string& color);
  void OnContentImageFailed();
  bool OnContentDoubleClick(const ui::EventArgs& args);
  void OnImageRotationStored(const NoteIdInfoExType& note, const std::u16string& old_file,
                             int occurrence, const std::u16string& new_file);
  void OnDraftClick(const ui::EventArgs& args);
  void OnTeamButtonClick();
  void ArmSave(bool force);
  bool OnContentSetFocus();
  bool OnNormalNoteKillFocus(bool force);
  // The text being edited and the note it is saved to; false when it may
  // not be saved (nothing bound, unreadable, the note gone).
  bool EditedContent(NoteIdInfoType* note, std::u16string* json, NoteThemeInput* theme,
                     std::u16string* stored);
  void SaveContent(const NoteIdInfoType& note, const std::u16string& json);
  // The typing paused with the caret still in the text: saved without
  // leaving the editor.
  void SaveAtPause();
  void SetNormalNoteEditMode(bool editing);
  void RunPendingContentCallback();
  bool OnContentEvent(ui::EventArgs* args);
  bool OnContentKeyDown(ui::EventArgs* args);
  bool OnContentChar(ui::EventArgs* args);
  bool CheckEditPermission();
  bool CheckTextLimit();
  void OnContentTextChanged();
  void SaveScrollPosition();
  void OnMaskButtonDown();
  void OnMaskButtonUp(const ui::EventArgs& args);
  void OnMaskMenu(const ui::EventArgs& args);
  bool ForwardMaskWheel(ui::EventArgs* args);
  ui::UiPoint MenuPointAbove(ui::Control* button);

  // The edit journal.
  void WriteJournal();
  void DropJournal(const NoteIdInfoType& note);
  // The journalled text of |note| when it differs from |stored|.
  bool TakeJournal(const NoteIdInfoType& note, const std::u16string& stored, std::u16string* out);

  // Find and header search.
  void EnterFindViewing();
  bool OnFindSetFocus();
  bool OnFindKillFocus();
  void OnSearchButtonClick();
  bool OnSearchKey(ui::EventArgs* args);
  void OnSearchKillFocus();
  void OnSearchTextChanged();
  void OnClearSearchClick();
  int ShownSearchRows();
  void OnSearchNoteResultClick(const SearchHitRecord& hit);
  void OnSearchItemResultClick(const SearchHitRecord& hit);
  void OnSearchNoteOpened(bool ok, const std::u16string& message, const NoteIdInfoExType& note,
                          const std::u16string& text);
  void ShowContentSearchFor(const NoteIdInfoExType& note, const std::u16string& text);
  void ScrollSearchResultIntoView(int index);
  // Fills the result rows from |first| on with |hits| and hides the rows
  // after them.
  void FillSearchRows(size_t first, const std::vector<SearchHitRecord>& hits);
  // The first page of the search of |text|, when the field still shows it.
  void ShowFirstSearchResults(const std::u16string& text, bool ok,
                              const std::vector<SearchHitRecord>& hits);
  // The next page of hits below the rows shown, read aside; the rows shown
  // stay usable meanwhile, and a page that failed says so below them.
  void ShowMoreSearchResults();

  // Theme of the header, the tail and the unlock panel (note_form_look.cc).
  void ApplyThemeToAreas(const NoteThemeInput& theme);
  // The colours of the empty mask and of the three item lists.
  void ApplyThemeToEmptyMask(const NoteThemeInput& theme);
  void ApplyThemeToTodoList(const NoteThemeInput& theme);
  void ApplyThemeToRemindList(const NoteThemeInput& theme);
  void ApplyThemeToTimeAxisList(const NoteThemeInput& theme);
  // The rows of the shown note's items; filled by the row builders.
  void LoadTodoItems();
  void LoadRemindItems();
  void LoadTimeAxisItems();
  // The item list that shows notes of |kind|; null for normal notes.
  ui::ScrollableBox* ItemListOfKind(const std::u16string& kind);

  std::u16string window_id_;
  bool initialised_ = false;
  bool setup_failed_ = false;

  // Controls (the kit owns them).
  ui::Box* box_header_ = nullptr;
  ui::Box* box_body_ = nullptr;
  ui::Box* box_content_ = nullptr;
  ui::RichEdit* content_ = nullptr;
  ContentMaskBox* content_mask_ = nullptr;
  ItemsTreeView* todo_list_ = nullptr;
  ItemsVListBox* remind_list_ = nullptr;
  ui::Box* timeaxis_box_ = nullptr;
  ItemsVListBox* timeaxis_list_ = nullptr;
  ui::RichEdit* re_search_ = nullptr;
  ui::ListBox* search_list_ = nullptr;
  ui::Label* tip_ = nullptr;
  ui::Box* tip_bar_ = nullptr;
  ui::ScrollableBox* left_tabs_ = nullptr;
  ui::ScrollableBox* right_tabs_ = nullptr;
  std::unique_ptr<TabColumnSource> left_source_;
  std::unique_ptr<TabColumnSource> right_source_;
  ui::VirtualColumnLayout* left_strip_ = nullptr;
  ui::VirtualColumnLayout* right_strip_ = nullptr;
  // The real notes' titles by tab, read in pieces: 0 not read, 1 read, -1
  // failed (the name is left).
  std::vector<std::u16string> tab_titles_;
  std::vector<signed char> tab_title_state_;
  // The tab looks built during one rebuild of the tabs.
  std::vector<std::pair<NoteThemeInput, NoteTabElementSet>> tab_themes_;
  unsigned normal_note_text_limit_ = 0;

  NoteFormIdInfoType key_;
  CollectionIdInfoType collection_;
  std::u16string note_type_text_;
  std::vector<NoteIdInfoExType> notes_;
  bool no_note_ = true;
  NoteIdInfoExType current_note_;
  NoteThemeInput note_theme_;
  // The look the normal note's text was last put into its editor with.
  NoteThemeInput filled_look_;
  bool menu_open_ = false;
  bool dragging_ = false;
  ui::UiPoint drag_start_;
  bool double_clicked_ = false;
  // The press may start the window's drag: the editor keeps the caret
  // unless it turns out to be a click.
  bool press_kept_caret_ = false;
  bool user_hidden_ = false;
  std::function<void()> pending_content_callback_;
  ui::UiPoint mask_press_point_;
  std::u16string last_search_text_;
  NoteSearchPages search_pages_;
  // Down on the last row waits for the next page: its first row is selected
  // when it comes.
  bool down_at_search_end_ = false;
  DateIdInfo export_begin_date_;
  DateIdInfo export_end_date_;
  // The edit of the normal note's text: |edit_timing_| holds its version and
  // decides when it is journalled and saved; |edit_saver_| saves it and keeps
  // the edit's one backup in the note's history.
  EditSession edit_timing_;
  NoteEditSaver edit_saver_;
  bool journal_pending_ = false;
  // Set while the loaded content is not the stored one and must be saved at
  // the next loss of focus even when unchanged since the load.
  bool force_save_ = false;
  // Stored content that did not read: the note is shown for viewing only.
  bool content_unreadable_ = false;
  // The stored content the editor shows: the note, its JSON, the editor's
  // revision then and the look it was read with. A reload that finds the
  // same row under an unchanged editor (the save just made), or a row of the
  // text the editor holds in the same look, leaves it be.
  struct ShownContent {
    NoteIdInfoType note;
    std::u16string json;
    uint64_t revision = 0;
    std::u16string look;
  };
  std::optional<ShownContent> shown_content_;
  void RememberShownContent(const NoteIdInfoType& note, const std::u16string& json,
                            const NoteThemeInput& theme);
  bool ShowsStoredContent(const std::u16string& json, const NoteThemeInput& theme);
  // Scale, text colours, font and picture folder the content is read with.
  std::u16string ContentLook(const NoteThemeInput& theme);

  // Set while a dialog or menu the business layer opened for the window shows.
  bool child_dialog_open_ = false;
  // Clear while the selected note's data is being shown; the periodic work
  // waits for it.
  bool tab_note_shown_ = false;
  // The edge state the tab strips were last looked at in.
  std::u16string strips_state_;
  // The body's screen rectangle: "vbox_note", or the frame less the margins
  // before the layout ran.
  ui::UiRect BodyRect();
  ui::UiRect ScreenRectOf(ui::Control* control);
  // Shows or hides a tab panel, widening or narrowing the window's |rc| on
  // its side so that the body stays.
  bool SetTabPanelShown(bool left, bool shown, ui::UiRect* rc);
  void CheckDueItems();
  ui::UiRect PlacementRect();
  void OnStripDrop(bool left, int x, int y, const NoteIdInfoExType& note);
  bool tab_dragging_ = false;
  ui::UiPoint tab_press_;
  bool tip_hides_on_focus_loss_ = false;

  // Remind and time-axis rows (note_form_items.cc).
  ItemMenuActions* ItemActions();
  void BindItemListMenus();
  ui::Control* CreateListRow(ItemsVListBox* list, bool remind);
  void FillRemindRow(ui::Box* row, const RemindItemData::ItemCommonData& item);
  void FillTimeAxisRow(ui::Box* row, const TimeAxisItemData::ItemCommonData& item, int64_t now);
  void ApplyRemindRowTheme(ui::Box* row, bool overdue);
  void ApplyTimeAxisRowTheme(ui::Box* row, bool past);
  void FillRowContent(ui::Box* row, const std::u16string& json);
  void FitListRowWidths(ItemsVListBox* list, bool remind);
  void UpdateListRowsMenuButtons(ItemsVListBox* list, ui::UiPoint p);
  bool ShowsNote(const NoteIdInfoExType& note) const;
  void OpenItemMenuOnce(const std::function<MenuCloser()>& open);
  // Runs |step| on the UI thread; while it answers false (its row has no
  // size yet) it runs again, kListRowScrollRetryMs apart, at most
  // kListRowScrollRetries more times.
  void PostRowScroll(std::function<bool()> step, int retries = 0);
  BusinessItemMenuActions item_actions_{this};
  ItemMenuActions* test_item_actions_ = nullptr;
  std::function<void()> item_menu_closer_;
  std::unique_ptr<NoteMenuActions> menu_actions_;
};

}  // namespace zettrapad
