// MainFormUpdateBase: the main window's side of the change notifications.
// The main window implements the 24 hooks over its own controls; the methods
// here, written only against the hooks, judge what a change touches and
// reload only the view that is shown (the note modules, the calendar or the
// quadrant). In the note modules the reloads of the collection tree, the note
// list and the shown note are gathered in three pending flags and held back,
// 500 ms at a time, while the user edits the shown note.
//
// The free functions find the open main window anew on every call and do
// nothing when it is closed (the Show* ones open it first).
//
// Thread: UI thread only; the deferred retry is a weak callback of the window.
#pragma once

#include <string>
#include <vector>

#include "kit/base/callback.h"
#include "src/core/id_info.h"
#include "src/module/data/calendar_data/calendar_filter.h"
#include "src/module/data/calendar_data/quadrant_data.h"

namespace nim_comp {
class WindowEx;
}

namespace zettrapad {

inline constexpr char16_t kMainWindowClassName[] = u"zettrapad_window_class_name";
inline constexpr char16_t kMainWindowId[] = u"zettrapad_main_window_id";
inline constexpr char16_t kCalendarDateDetailWindowId[] =
    u"zettrapad_calendar_date_detail_window_id";

// Which parts of the note modules a change makes stale.
struct ReloadVerdict {
  bool tree = false;
  bool list = false;
  bool note = false;
};

class MainFormUpdateBase : public virtual nbase::SupportWeakCallback {
 public:
  ~MainFormUpdateBase() override = default;

  // A window shown before the account's data is there is not refreshed:
  // it reads everything once the data is ready.
  virtual bool IsWaitingForData() const { return false; }

  // Hooks, in this order.
  virtual bool IsNoteListShown() = 0;
  virtual bool IsCalendarViewShown() = 0;
  virtual bool IsQuadrantViewShown() = 0;
  virtual CollectionIdInfoType GetCurrentCollectionId() = 0;
  virtual std::u16string GetCurrentNoteType() = 0;
  virtual NoteRefInfoType GetCurrentNoteSelection() = 0;
  virtual void SetCurrentCollectionId(const CollectionIdInfoType& collection) = 0;
  virtual void RefreshUserHeader() = 0;
  virtual void ReloadCollectionTree() = 0;
  virtual void ReloadNoteList() = 0;
  virtual void ReloadCurrentNote() = 0;
  virtual void ReloadNoteListAndSelectDefault() = 0;
  // Verdict hooks: false when the note list could not be built (nothing is
  // then reloaded); |verdict| comes preset by the caller.
  virtual bool CheckCollectionChange(const CollectionIdInfoType& collection,
                                     ReloadVerdict* verdict) = 0;
  virtual bool CheckNotesChange(const std::vector<NoteIdInfoExType>& notes,
                                ReloadVerdict* verdict) = 0;
  virtual bool CheckItemsChange(const std::vector<ItemIdInfoExType>& items,
                                ReloadVerdict* verdict) = 0;
  // True while the user edits the shown note.
  virtual bool IsShownNoteBusy() = 0;
  // Takes the focus from a content editor, so it stores its content.
  virtual void FocusTitleLabel() = 0;
  // Closes the main window with the result code 1.
  virtual void CloseMainWindow() = 0;
  virtual CalendarFilterState& GetCalendarState() = 0;
  virtual void RefreshCalendarFilter() = 0;
  virtual void ReloadCalendarView() = 0;
  virtual QuadrantFilter& GetQuadrantState() = 0;
  virtual void RefreshQuadrantFilter() = 0;
  virtual void ReloadQuadrantView() = 0;
  // The content search: finds |text| in the shown normal note's editor from
  // |start| and selects it; |found| is where it begins, |next| where the next
  // match begins (-1: none). False when no normal note shows or nothing
  // matches.
  virtual bool FindInShownNote(const std::u16string& text, int start, int* found, int* next) = 0;
  // A window shown while the account's data was made ready reads it, drops
  // its loading state and shows the default view; nothing when not waiting.
  virtual void FinishWaiting() = 0;
  // Selects a module option ("ob_note_type_...") with its select event.
  virtual void SelectModuleOption(const std::u16string& name) = 0;
  virtual void SelectItemOfShownNote(const ItemIdInfoExType& item) = 0;
  virtual bool IsModuleOptionSelected(const std::u16string& name) = 0;
  // Selects |note| in the shown list and shows it in the note panel.
  virtual void LocateNote(const NoteIdInfoExType& note) = 0;
  // Only the text of |item| of |note| changed: true when the shown view
  // took it as it is (the item's row refilled, or nothing shown of it), so
  // neither the list nor the note is reloaded for it.
  virtual bool TakeItemContent(const NoteIdInfoExType& /*note*/, const ItemIdInfoExType& /*item*/) {
    return false;
  }

  // After a sync or a change of the display settings.
  void RefreshShownView();
  void RefreshCalendarForNotes(const std::vector<NoteIdInfoExType>& notes);
  void RefreshQuadrantForNotes(const std::vector<NoteIdInfoExType>& notes);
  void RefreshForItems(const std::vector<ItemIdInfoExType>& items);
  void RefreshQuadrantForItems(const std::vector<ItemIdInfoExType>& items);
  void RefreshForNotes(const std::vector<NoteIdInfoExType>& notes);
  // A change of |item|'s text alone; judged as a change of |note| unless the
  // note modules take it as it is.
  void RefreshForItemContent(const NoteIdInfoExType& note, const ItemIdInfoExType& item);
  // Runs the pending reloads, or defers them while the shown note is busy.
  void RunPendingReloads();
  void RetryPendingReloads();
  // A verdict joins the pending reloads (a reload already pending stays
  // pending until a run completes), then they run.
  void ApplyVerdict(const ReloadVerdict& verdict);
  // Whether a change went to the calendar or quadrant view instead of the
  // note modules since the last call; the call clears it.
  bool TakeReloadOnReturn();
  // After the tree, the list and the note were reloaded directly: nothing is
  // owed any more.
  void ClearPendingReloads();

 private:
  bool pending_tree_ = false;
  bool pending_list_ = false;
  bool pending_note_ = true;
  bool retry_scheduled_ = false;
  bool reload_on_return_ = false;
};

// Whatever window is registered as the main window.
nim_comp::WindowEx* FindMainFormWindow();
// Its refresh interface (any window registered as the main window), or
// nullptr while that window waits for the account's data.
MainFormUpdateBase* FindMainFormUpdate();
// The same for a window that still waits, or nullptr.
MainFormUpdateBase* FindWaitingMainFormUpdate();

void ShowNoteInMainForm(const NoteIdInfoExType& note);
void ShowItemInMainForm(const ItemIdInfoExType& item);
void ShowCollectionInMainForm(const CollectionIdInfoType& collection);
void NotifyMainFormNotesChanged(const std::vector<NoteIdInfoExType>& notes);
void NotifyMainFormItemsChanged(const std::vector<ItemIdInfoExType>& items);
void NotifyMainFormItemContentChanged(const NoteIdInfoExType& note, const ItemIdInfoExType& item);
void RefreshCalendarDateDetailForm();

}  // namespace zettrapad
