/*
 * Opens note windows and keeps a map from what each one shows to the window itself. The three
 * public create methods refuse a request that clashes with an open window, then hand over to
 * CreateForm, which creates the window, registers it, fills it, places it on screen and shows it,
 * in that order. The map's ordering decides both which keys count as the same window and which
 * window a search meets first. A window leaves the map when it is closed or when it reports its
 * own destruction, whichever comes first. Walks run over a copy of the map's windows, so they
 * tolerate changes to the map itself.
 */
#include "src/gui/base/note_form_manager.h"

#include "kit/backend/backend.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/window/window.h"
#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/note_form_edge_base.h"
#include "src/module/data/note_data/note_data.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// 0 super-combined, 1 type-combined, 2 single-note.
int KeyRank(const NoteFormIdInfoType& key) {
  // The super-combined flag is tested first, so a key with both flags set still ranks 0.
  if (key.is_super_combined) return 0;
  return key.is_type_combined ? 1 : 2;
}

// Leaves both combined flags at their defaults, which must be false for the key to rank as a
// single note.
NoteFormIdInfoType SingleKey(const NoteIdInfoType& note) {
  NoteFormIdInfoType key;
  key.note = note;
  return key;
}

}  // namespace

// Compares only the part of a key that matters for its rank. Two type-combined keys with the same
// note_type are the same key whatever their note holds, and all super-combined keys are equal, so
// the map can hold at most one such window.
bool NoteFormKeyLess::operator()(const NoteFormIdInfoType& a, const NoteFormIdInfoType& b) const {
  const int ra = KeyRank(a);
  const int rb = KeyRank(b);
  if (ra != rb) return ra < rb;
  if (ra == 0) return false;
  if (ra == 1) return a.note_type < b.note_type;
  return NoteIdInfoTypeLess(a.note, b.note);
}

NoteFormManager& NoteFormManager::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static NoteFormManager manager;
  return manager;
}

void NoteFormManager::CreateForm(const NoteFormIdInfoType& key,
                                 const CollectionIdInfoType& collection,
                                 const std::u16string& shown_kind,
                                 std::vector<NoteIdInfoExType> notes) {
  // Without a creator, or with the key already open, nothing happens and the caller is not told.
  if (!creator_ || forms_.count(key)) return;
  NoteFormBase* form = creator_();
  if (!form) return;
  // Stays false until the window is filled, placed and shown, so code that reads the flag can tell
  // set-up from normal use.
  form->initialised = false;
  ui::Window* window = form->GetNoteWindow();
  if (!window->Create(GetNewWindowScale(), nullptr, u"", 0x00CE0000, WS_EX_TOOLWINDOW, true)) {
    return;  // the kit deletes a window it could not create
  }
  // Registered only once the window exists, and before its notes are set, so a lookup made while
  // they load already finds it.
  forms_.emplace(key, form);
  if (key.is_super_combined) {
    form->SetSuperCombined();
  } else if (key.is_type_combined) {
    form->SetTypeCombined(key.note_type);
  } else {
    form->SetSingleNote(key.note);
  }
  form->SetNotes(collection, shown_kind, std::move(notes));
  // A place stored on a screen that is gone, a header off the screen, or a
  // size the screen cannot hold: the window opens on screen at once.
  // A window stored hidden or docked at an edge it docks at opens there and
  // docks again.
  NoteFormEdgeBase* edge = form->GetEdgeBase();
  ui::Backend* backend = ui::Backend::Get();
  int dx = 0;
  if (edge && edge->StoredAtItsEdge(&dx)) {
    // Only the horizontal position is corrected: with left at 100 and a dx of -20 the window moves
    // to 80, keeping its top and size. A dx of 0 means no move.
    const ui::UiRect rect = window->GetPos();
    if (dx != 0)
      window->MoveWindow(rect.left + dx, rect.top, rect.GetWidth(), rect.GetHeight(), false);
  } else if (backend) {
    const ui::UiRect rect = window->GetPos();
    const ui::UiRect placed =
        KeepHeaderInWorkArea(rect, form->GetHeaderRect(), backend->GetMonitors());
    if (placed != rect) {
      window->MoveWindow(placed.left, placed.top, placed.GetWidth(), placed.GetHeight(), false);
    }
  }
  FitFormIntoWorkArea(window, kHeaderMargin);
  // A note taken out of a combined window has no place of its own yet and
  // would open exactly over it.
  std::vector<ui::Window*> open;
  // The new form is already in the map, so it has to be skipped or it would be cascaded away from
  // itself.
  for (const auto& [other_key, other] : forms_) {
    if (other != form) open.push_back(other->GetNoteWindow());
  }
  CascadeOverWindows(window, open);
  // Shown only after every move above, so the window does not jump on screen.
  window->ShowWindow(true, true);
  form->initialised = true;
  // Switched on last, after the placement moves; CloseNoteForm switches it off again before
  // closing.
  if (edge) edge->edge_work_on = true;
}

void NoteFormManager::CreateCombinedNoteForm(const CollectionIdInfoType& collection,
                                             const std::u16string& shown_kind,
                                             std::vector<NoteIdInfoExType> notes) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Refused while any combined window is open, super or of any kind, since their notes would
  // overlap.
  if (FindCombinedForm()) return;
  for (const std::u16string& kind : NoteKindKeys()) {
    if (FindTypeCombinedForm(kind)) return;
  }
  CreateForm(SuperCombinedKey(), collection, shown_kind, std::move(notes));
}

void NoteFormManager::CreateTypeCombinedNoteForm(const std::u16string& kind_key,
                                                 const CollectionIdInfoType& collection,
                                                 std::vector<NoteIdInfoExType> notes) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (FindCombinedForm() || FindTypeCombinedForm(kind_key)) return;
  // One note of another kind refuses the whole request; an empty list passes.
  for (const NoteIdInfoExType& entry : notes) {
    if (NoteEntryKind(entry) != kind_key) return;
  }
  CreateForm(TypeCombinedKey(kind_key), collection, GetNoteKindTypeKey(kind_key), std::move(notes));
}

void NoteFormManager::CreateSingleNoteForm(const CollectionIdInfoType& collection,
                                           const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Looks only for a single window of the same note; open combined windows do not stand in the
  // way.
  if (HasSingleNoteForm(note)) return;
  NoteIdInfoExType entry;
  entry.note = note;
  CreateForm(SingleKey(note), collection, GetNoteKindTypeKey(note.note_type), {entry});
}

NoteFormBase* NoteFormManager::FindForm(const NoteFormIdInfoType& key) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto it = forms_.find(key);
  return it == forms_.end() ? nullptr : it->second;
}

NoteFormBase* NoteFormManager::FindCombinedForm() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto it = forms_.find(SuperCombinedKey());
  return it == forms_.end() ? nullptr : it->second;
}

NoteFormBase* NoteFormManager::FindTypeCombinedForm(const std::u16string& kind_key) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto it = forms_.find(TypeCombinedKey(kind_key));
  return it == forms_.end() ? nullptr : it->second;
}

bool NoteFormManager::HasSingleNoteForm(const NoteIdInfoType& note) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return forms_.count(SingleKey(note)) != 0;
}

NoteFormBase* NoteFormManager::FindFormOfNote(const NoteIdInfoExType& note) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Combined windows come before single ones in the map, so a note held by both is reported in the
  // combined window.
  for (const auto& [key, form] : forms_) {
    if (form->HoldsNote(note)) return form;
  }
  return nullptr;
}

bool NoteFormManager::FindTodoVirtualListNote(NoteIdInfoExType* out) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const auto& [key, form] : forms_) {
    // Only combined windows count, and only their first tab. |out| is left untouched when the
    // result is false.
    if (!key.is_super_combined && !key.is_type_combined) continue;
    const std::vector<NoteIdInfoExType>& notes = form->GetNotes();
    if (!notes.empty() && IsVirtualTodoListNote(notes.front())) {
      *out = notes.front();
      return true;
    }
  }
  return false;
}

bool NoteFormManager::SelectNoteInForm(const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteFormBase* form = FindFormOfNote(note);
  // False both when no window holds the note and when the window itself does not select it.
  return form && form->SelectNote(note);
}

void NoteFormManager::CloseNoteForm(const NoteFormIdInfoType& key) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto it = forms_.find(key);
  if (it == forms_.end()) return;
  NoteFormBase* form = it->second;
  // Erased before the window closes, so a lookup made during the close no longer finds it and a
  // second call for the same key does nothing.
  forms_.erase(it);
  if (NoteFormEdgeBase* edge = form->GetEdgeBase()) edge->edge_work_on = false;
  form->closing = true;
  form->GetNoteWindow()->Close(1);
}

void NoteFormManager::PostCloseNoteForm(const NoteFormIdInfoType& key) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The close runs as a later task, so a window can ask for its own closing without being closed
  // in the middle of its handler. The key is copied and looked up when the task runs.
  nbase::PostTaskToThread(kUiThreadNumber, ToWeakCallback([this, key] { CloseNoteForm(key); }));
}

void NoteFormManager::ForgetNoteForm(const NoteFormIdInfoType& key, const NoteFormBase* form) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto it = forms_.find(key);
  // The pointer is compared as well as the key: after a close and a reopen, the old window's late
  // destruction must not remove the new window filed under the same key.
  if (it != forms_.end() && it->second == form) forms_.erase(it);
}

std::vector<NoteFormBase*> NoteFormManager::GetForms() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<NoteFormBase*> forms;
  forms.reserve(forms_.size());
  for (const auto& entry : forms_) forms.push_back(entry.second);
  return forms;
}

void NoteFormManager::ForEachNoteForm(const std::function<void(NoteFormBase*)>& visit) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A snapshot: a visit may open or close windows.
  for (NoteFormBase* form : GetForms()) visit(form);
}

void NoteFormManager::CloseUnfitCombinedForms() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Forms may close themselves during this walk and so change the map, which is why it relies on
  // ForEachNoteForm's copy.
  ForEachNoteForm([](NoteFormBase* form) { form->CloseIfCombinedModeChanged(); });
}

void NoteFormManager::ForEachNoteFormRefresh() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ForEachNoteForm([](NoteFormBase* form) { form->ReloadNotes(); });
}

void NoteFormManager::ForEachNoteFormNotesChanged(const std::vector<NoteIdInfoExType>& notes) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Capturing |notes| by reference works because the walk finishes before this call returns.
  ForEachNoteForm([&notes](NoteFormBase* form) { form->OnNotesChanged(notes); });
}

}  // namespace zettrapad
