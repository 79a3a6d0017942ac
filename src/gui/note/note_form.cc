#include "src/gui/note/note_form.h"

#include "kit/base/thread_manager.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "src/app/runtime/thread_numbers.h"
#include "src/core/app_constants.h"
#include "src/gui/base/note_form_manager.h"
#include "src/module/data/note_data/collection_content.h"
#include "src/module/data/note_data/combined_windows.h"
#include "src/module/data/note_data/note_data.h"
#include "src/tool/random_ids.h"

namespace zettrapad {

std::u16string GetNoteEntryTitle(const NoteIdInfoExType& note) {
  std::u16string title;
  if (note.is_virtual) {
    if (!GetVirtualTodoListNameIfTodo(note.virtual_note, false, &title)) {
      GetVirtualListLabel(note.virtual_note, &title);
    }
    return title;
  }
  GetNoteTitle(note.note, &title);
  return title;
}

NoteForm::NoteForm() : window_id_(kNoteFormWindowIdPrefix + CreateUuidString()) {}

void NoteForm::InitWindow() {
  SetAppIcon();
  header_ = dynamic_cast<ui::Label*>(FindControl(u"label_name_for_header"));
  tip_ = dynamic_cast<ui::Label*>(FindControl(u"label_tip"));
  tabs_ = dynamic_cast<ui::Box*>(FindControl(u"vbox_tabs"));
  if (ui::Control* minimise = FindControl(u"btn_min")) {
    minimise->AttachClick([this](ui::EventArgs*) {
      ShowWindow(false, false);
      return true;
    });
  }
}

LRESULT NoteForm::OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
  NoteFormManager::GetInstance().ForgetNoteForm(key_, this);
  return ScaleFormBase::OnDestroy(uMsg, wParam, lParam, bHandled);
}

void NoteForm::SetSuperCombined() {
  if (key_.is_super_combined) return;
  MakeSuperCombinedWindowKey(&key_);
}

void NoteForm::SetTypeCombined(const std::u16string& kind_key) {
  if (key_.is_type_combined) return;
  MakeTypeCombinedWindowKey(kind_key, &key_);
}

void NoteForm::SetSingleNote(const NoteIdInfoType& note) {
  if (key_.is_super_combined || key_.is_type_combined) return;
  key_ = NoteFormIdInfoType();
  key_.note = note;
}

void NoteForm::SetNotes(const CollectionIdInfoType& collection, const std::u16string& shown_kind,
                        const std::vector<NoteIdInfoExType>& notes) {
  collection_ = collection;
  shown_kind_ = shown_kind;
  notes_ = notes;
  selected_ = notes_.empty() ? -1 : 0;
  FillTabs();
  ShowSelected();
  // Until the window keeps a place of its own it opens in the middle.
  if (!initialised) CenterWindow();
}

bool NoteForm::SelectNote(const NoteIdInfoExType& note) {
  for (size_t i = 0; i < notes_.size(); ++i) {
    if (!IsSameNoteEntry(notes_[i], note)) continue;
    // Another to-do list takes the place of the one shown in its tab.
    notes_[i] = note;
    selected_ = static_cast<int>(i);
    FillTabs();
    ShowSelected();
    return true;
  }
  return false;
}

void NoteForm::SwitchCollection(const CollectionIdInfoType& collection,
                                const std::u16string& shown_kind) {
  if (!key_.is_super_combined && !key_.is_type_combined) return;
  collection_ = collection;
  shown_kind_ = shown_kind;
  SetCombinedWindowSelectedCollection(key_, collection, shown_kind);
  ReloadNotes();
}

bool NoteForm::GetCurrentCollectionEntry(CollectionIdInfoType* out) {
  if (!key_.is_super_combined && !key_.is_type_combined) return false;
  *out = collection_;
  return true;
}

void NoteForm::OnNotesChanged(const std::vector<NoteIdInfoExType>& notes) {
  // The super-combined window may gain or lose tabs of any kind, a
  // type-combined one of its kind only; every window follows the notes it
  // shows. Each reload reads all the window's notes, so none for the others'.
  for (const NoteIdInfoExType& note : notes) {
    if (key_.is_super_combined || (key_.is_type_combined && NoteEntryKind(note) == key_.note_type) ||
        HoldsNote(note)) {
      return ReloadNotes();
    }
  }
}

void NoteForm::ReloadNotes() {
  NoteIdInfoExType selected;
  const bool had_selection = selected_ >= 0 && selected_ < static_cast<int>(notes_.size());
  if (had_selection) selected = notes_[selected_];
  std::vector<NoteIdInfoExType> notes;
  bool read = true;
  if (key_.is_super_combined) {
    read = CollectSuperCombinedTabIds(collection_, shown_kind_, true, false, &notes);
  } else if (key_.is_type_combined) {
    read = CollectTypeCombinedTabIds(key_.note_type, collection_, true, false, &notes);
  } else {
    NoteIdInfoExType entry;
    entry.note = key_.note;
    notes.push_back(entry);
  }
  if (!read) return;
  notes_ = std::move(notes);
  selected_ = notes_.empty() ? -1 : 0;
  if (had_selection) {
    for (size_t i = 0; i < notes_.size(); ++i) {
      if (IsSameNoteEntry(notes_[i], selected)) selected_ = static_cast<int>(i);
    }
  }
  FillTabs();
  ShowSelected();
}

void NoteForm::ShowCollection(const CollectionIdInfoType& collection) {
  if (!key_.is_super_combined && !key_.is_type_combined) return;
  CollectionIdInfoType checked = collection;
  if (!NormalizeCollectionId(&checked)) return;
  SwitchCollection(collection,
                   key_.is_super_combined ? u"all" : GetNoteKindTypeKey(key_.note_type));
}

void NoteForm::ShowTip(const std::u16string& text) {
  if (!tip_) return;
  tip_->SetText(text);
  tip_->SetVisible(!text.empty());
}

NoteRefInfoType NoteForm::GetCurrentNoteRef() {
  NoteRefInfoType ref;
  if (selected_ < 0 || selected_ >= static_cast<int>(notes_.size())) {
    ref.is_none = true;
    return ref;
  }
  ref.note_ex = notes_[selected_];
  return ref;
}

std::u16string NoteForm::GetHeaderText() const { return header_ ? header_->GetText() : u""; }

void NoteForm::ShowSelected() {
  if (!header_) return;
  header_->SetText(selected_ >= 0 ? GetNoteEntryTitle(notes_[selected_]) : u"");
}

void NoteForm::FillTabs() {
  if (!tabs_) return;
  tabs_->RemoveAll();
  for (size_t i = 0; i < notes_.size(); ++i) {
    auto* tab = new ui::Button;
    tab->SetClass(static_cast<int>(i) == selected_ ? u"note_tab_selected" : u"note_tab");
    // Titles are the user's text, shown as they are.
    tab->SetText(GetNoteEntryTitle(notes_[i]));
    // Selecting rebuilds the tabs, so not from inside this tab's click.
    tab->AttachClick([this, note = notes_[i]](ui::EventArgs*) {
      nbase::PostTaskToThread(kUiThreadNumber, ToWeakCallback([this, note] { SelectNote(note); }));
      return true;
    });
    tabs_->Add(tab);
  }
}

}  // namespace zettrapad
