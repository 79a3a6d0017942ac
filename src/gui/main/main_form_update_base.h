// MainFormUpdateBase: what the rest of the program may ask of the main window.
// The main window implements it; FindMainForm finds the open one.
//
// Thread: UI thread only.
#pragma once

#include <vector>

#include "src/core/id_info.h"

namespace nim_comp {
class WindowEx;
}

namespace zettrapad {

inline constexpr char16_t kMainWindowClassName[] = u"zettrapad_window_class_name";
inline constexpr char16_t kMainWindowId[] = u"zettrapad_main_window_id";

class MainFormUpdateBase {
 public:
  virtual ~MainFormUpdateBase() = default;
  // True unless the calendar or the quadrant view is shown.
  virtual bool IsNoteListShown() = 0;
  virtual bool IsCalendarViewShown() { return false; }
  virtual bool IsQuadrantViewShown() { return false; }
  virtual void RefreshUserHeader() {}
  // Reads the selected collection's notes again, keeping the selection.
  virtual void ReloadNoteList() = 0;
  virtual void ReloadCurrentNote() = 0;
  virtual void ReloadCalendarView() {}
  virtual void ReloadQuadrantView() {}
  // Every view again.
  virtual void RefreshAll() {}
  // The view that is shown follows these notes or items.
  virtual void RefreshForNotes(const std::vector<NoteIdInfoExType>& /*notes*/) {}
  virtual void RefreshForItems(const std::vector<ItemIdInfoExType>& /*items*/) {}
  virtual void SelectNote(const NoteIdInfoExType& /*note*/) {}
  virtual void SelectItem(const ItemIdInfoExType& /*item*/) {}
  virtual void SelectCollection(const CollectionIdInfoType& /*collection*/) {}
  // Selects the option "ob_note_type_calendar" or "ob_note_type_quadrant".
  virtual void SelectViewOption(const std::u16string& /*option*/) {}
  // Takes the focus from a rich edit being edited, so it stores its content.
  virtual void FocusTitleLabel() = 0;
  // Closes the main window with the result code 1.
  virtual void CloseMainWindow() = 0;
};

// The open main window, or nullptr.
nim_comp::WindowEx* FindMainForm();
// Its update interface, or nullptr when no main window is open.
MainFormUpdateBase* FindMainFormUpdate();

}  // namespace zettrapad
