/*
 * Gives desktop note windows their shared behaviour: showing, revealing, telling the edge state,
 * and asking to be closed when the super-combined switch no longer suits them. The window comes
 * from the virtual GetNoteWindow, and the show calls do nothing when it is null. Free helpers
 * beside them build window keys and compare tab entries, which HoldsNote uses to search the
 * window's tabs.
 */
#include "src/gui/base/note_form_base.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/richedit/rich_edit_defs.h"
#include "kit/ui/window/window.h"
#include "src/core/app_constants.h"
#include "src/gui/base/note_form_edge_base.h"
#include "src/gui/base/note_form_manager.h"
#include "src/module/data/note_data/combined_windows.h"

namespace zettrapad {

void NoteFormUpdateBase::CloseIfCombinedModeChanged() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const NoteFormIdInfoType key = GetWindowKey();
  const bool super_on = IsSuperCombinedOn();
  // A key with neither flag set fits both positions of the switch and is left alone.
  const bool unfit = (key.is_type_combined && super_on) || (key.is_super_combined && !super_on);
  if (!unfit) return;
  // Marked before the manager is asked, so whatever reads the flag from then on sees a window on
  // its way out. The cast is needed because the flag lives in NoteFormBase, not in this interface.
  if (auto* form = dynamic_cast<NoteFormBase*>(this)) form->closing = true;
  NoteFormManager::GetInstance().PostCloseNoteForm(key);
}

bool NoteFormBase::IsShown() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Window* window = const_cast<NoteFormBase*>(this)->GetNoteWindow();
  return window && window->IsWindowVisible();
}

void NoteFormBase::ShowAndActivate() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ui::Window* window = GetNoteWindow()) window->ShowWindow(true, true);
}

void NoteFormBase::Reveal() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Window* window = GetNoteWindow();
  if (!window) return;
  if (window->IsMinimized()) window->Restore();
  window->ShowWindow(true, true);
  if (NoteFormEdgeBase* edge = GetEdgeBase()) {
    edge->held_shown = false;
    edge->RestoreToScreen();
  }
}

bool NoteFormBase::IsShrunkAtEdge() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteFormEdgeBase* edge = GetEdgeBase();
  return edge && edge->state == u"decreased";
}

bool NoteFormBase::HoldsNote(const NoteIdInfoExType& note) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const NoteIdInfoExType& entry : GetNotes()) {
    if (IsSameNoteEntry(entry, note)) return true;
  }
  return false;
}

NoteFormIdInfoType SuperCombinedKey() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteFormIdInfoType key;
  MakeSuperCombinedWindowKey(&key);
  return key;
}

NoteFormIdInfoType TypeCombinedKey(const std::u16string& kind_key) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteFormIdInfoType key;
  MakeTypeCombinedWindowKey(kind_key, &key);
  return key;
}

std::u16string NoteEntryKind(const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return note.is_virtual ? note.virtual_note.note_type : note.note.note_type;
}

const std::vector<std::u16string>& NoteKindKeys() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Built on the first call, so gAppConstants must be set by then; later calls return the same
  // vector.
  static const std::vector<std::u16string> kinds = {
      gAppConstants->note_type_normal, gAppConstants->note_type_todo,
      gAppConstants->note_type_remind, gAppConstants->note_type_timeaxis};
  return kinds;
}

bool IsSameNoteEntry(const NoteIdInfoExType& a, const NoteIdInfoExType& b) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (a.is_virtual != b.is_virtual) return false;
  if (!a.is_virtual) return IsSameNoteId(a.note, b.note);
  // Lists of team A match each other here, but not those of team B or the personal ones.
  if (IsVirtualTodoListNote(a) && IsVirtualTodoListNote(b)) {
    return a.virtual_note.note_type == b.virtual_note.note_type &&
           a.virtual_note.is_team == b.virtual_note.is_team &&
           a.virtual_note.team_id == b.virtual_note.team_id;
  }
  return IsSameVirtualNoteId(a.virtual_note, b.virtual_note);
}

bool NoteFormBase::FindTextFrom(ui::RichEdit* edit, int start, const std::u16string& text,
                                int* begin, int* end) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!edit || !edit->HasTextServices()) return false;
  FINDTEXTW find;
  // A cpMax of -1 searches to the end of the text. FR_DOWN alone ignores case and accepts parts of
  // words.
  find.chrg = {start, -1};
  find.lpstrText = text.c_str();
  const LRESULT at = edit->SendMessage(EM_FINDTEXT, FR_DOWN, reinterpret_cast<LPARAM>(&find));
  // A miss leaves begin and end as they were. A three-unit text found at 10 gives 10 and 13.
  if (at < 0) return false;
  *begin = static_cast<int>(at);
  *end = static_cast<int>(at + text.size());
  return true;
}

}  // namespace zettrapad
