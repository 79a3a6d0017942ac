// What the note window registry, the show helpers and the change dispatch
// ask of a desktop note window. NoteForm implements it; tests use windows
// of their own.
//
// Thread: UI thread only.
#pragma once

#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/gui/base/business_bases.h"

namespace ui {
class RichEdit;
class Window;
}  // namespace ui

namespace zettrapad {

class NoteFormEdgeBase;

// The refresh interface the notifications call.
class NoteFormUpdateBase {
 public:
  virtual ~NoteFormUpdateBase() = default;
  virtual NoteFormIdInfoType GetWindowKey() = 0;
  // The collection a combined window shows; false for a single-note window.
  virtual bool GetCurrentCollectionEntry(CollectionIdInfoType* out) = 0;
  // A type-combined window while the super-combined switch is on, or the
  // super-combined one while it is off, asks the registry to close it.
  virtual void CloseIfCombinedModeChanged();
  virtual void OnNotesChanged(const std::vector<NoteIdInfoExType>& notes) = 0;
  virtual void OnItemsChanged(const std::vector<ItemIdInfoExType>& items) = 0;
  virtual void RefreshAll() = 0;
  virtual void ReloadNotes() = 0;
  // A combined window whose collection still exists switches to it.
  virtual void ShowCollection(const CollectionIdInfoType& collection) = 0;
};

class NoteFormBase : public NoteFormUpdateBase {
 public:
  virtual ui::Window* GetNoteWindow() = 0;

  virtual void SetSuperCombined() = 0;
  virtual void SetTypeCombined(const std::u16string& kind_key) = 0;
  virtual void SetSingleNote(const NoteIdInfoType& note) = 0;
  virtual void SetNotes(const CollectionIdInfoType& collection, const std::u16string& shown_kind,
                        std::vector<NoteIdInfoExType> notes) = 0;
  virtual const std::vector<NoteIdInfoExType>& GetNotes() const = 0;
  // False when the window does not hold |note|.
  virtual bool SelectNote(const NoteIdInfoExType& note) = 0;
  virtual void SelectItem(const ItemIdInfoExType& item) = 0;
  virtual void SwitchCollection(const CollectionIdInfoType& collection,
                                const std::u16string& shown_kind) = 0;

  bool IsShown() const;
  void ShowAndActivate();
  // Shown, out of its edge state and back on screen.
  virtual void Reveal();
  // Whether the window's tabs hold an entry equal to |note|.
  bool HoldsNote(const NoteIdInfoExType& note) const;

  // Set while the hot-key toggle hid the window.
  bool hidden_by_toggle = false;
  // Set once the registry closes the window.
  bool closing = false;
  bool initialised = false;
  // The window's screen-edge behaviour; null for a window without one.
  virtual NoteFormEdgeBase* GetEdgeBase() { return nullptr; }
  // Shrunk against a screen edge ("decreased").
  virtual bool IsShrunkAtEdge();
  // The note the window shows now.
  virtual NoteRefInfoType GetShownNoteRef() { return {true, {}}; }
  // The header it is dragged by, on the screen; empty without one.
  virtual ui::UiRect GetHeaderRect() { return {}; }
  // Selects the first hit of |text| at or after |start| in the shown normal
  // note's content; |next| is the hit after it, wrapping, or -1. False when
  // nothing was found or nothing can be searched.
  virtual bool FindInContent(const std::u16string& /*text*/, int /*start*/, int* /*found*/,
                             int* /*next*/) {
    return false;
  }
  // The first match of |text| at or after |start| in |edit|, [*begin, *end);
  // false for none. The main window's normal-note editor finds with it too.
  static bool FindTextFrom(ui::RichEdit* edit, int start, const std::u16string& text, int* begin,
                           int* end);
};

// The keys of the super-combined window and of a kind's window.
NoteFormIdInfoType SuperCombinedKey();
NoteFormIdInfoType TypeCombinedKey(const std::u16string& kind_key);
// The kind of an entry: the list's for a virtual one, else the note's.
std::u16string NoteEntryKind(const NoteIdInfoExType& note);

// "normal_note", "todo_note", "remind_note", "timeline_note", in that order.
const std::vector<std::u16string>& NoteKindKeys();

// Two tab entries are one: virtual to-do lists of one scope whatever list
// they name; other virtual entries in full; real notes by their id.
bool IsSameNoteEntry(const NoteIdInfoExType& a, const NoteIdInfoExType& b);

}  // namespace zettrapad
