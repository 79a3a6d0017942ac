// NoteFormManager: the one registry of the open desktop note windows. It
// creates every note window, files it under the key of what it shows (the
// super-combined window, a type-combined window per kind, a window per
// single-shown note), finds windows by key or by the note they hold, walks
// them in key order, and closes and forgets them.
//
// The registry does not own the windows (the kit does). A window that is
// destroyed is forgotten at once (`ForgetNoteForm`), so the registry never
// holds a dead window.
//
// Thread: UI thread only; the posted operations are weak callbacks of the
// registry.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kit/base/callback.h"
#include "src/gui/base/note_form_base.h"

namespace zettrapad {

struct NoteFormKeyLess {
  bool operator()(const NoteFormIdInfoType& a, const NoteFormIdInfoType& b) const;
};

class NoteFormManager : public nbase::SupportWeakCallback {
 public:
  // Makes a new, not yet created, note window.
  using FormCreator = std::function<NoteFormBase*()>;

  static NoteFormManager& GetInstance();

  void SetFormCreator(FormCreator creator) { creator_ = std::move(creator); }

  // |notes| pass on to the window: a combined one may hold thousands.
  void CreateCombinedNoteForm(const CollectionIdInfoType& collection,
                              const std::u16string& shown_kind,
                              std::vector<NoteIdInfoExType> notes);
  void CreateTypeCombinedNoteForm(const std::u16string& kind_key,
                                  const CollectionIdInfoType& collection,
                                  std::vector<NoteIdInfoExType> notes);
  void CreateSingleNoteForm(const CollectionIdInfoType& collection, const NoteIdInfoType& note);

  NoteFormBase* FindForm(const NoteFormIdInfoType& key) const;
  NoteFormBase* FindCombinedForm() const;
  NoteFormBase* FindTypeCombinedForm(const std::u16string& kind_key) const;
  bool HasSingleNoteForm(const NoteIdInfoType& note) const;
  // The first window in key order whose tabs hold |note|.
  NoteFormBase* FindFormOfNote(const NoteIdInfoExType& note) const;
  // The first tab of the first combined window whose first tab is a virtual
  // to-do list.
  bool FindTodoVirtualListNote(NoteIdInfoExType* out) const;
  bool SelectNoteInForm(const NoteIdInfoExType& note);
  // Closes the window of |key| once; a key not registered does nothing.
  void CloseNoteForm(const NoteFormIdInfoType& key);
  // Posts CloseNoteForm(|key|) to the UI thread, weakly.
  void PostCloseNoteForm(const NoteFormIdInfoType& key);
  // A window being destroyed leaves the registry.
  void ForgetNoteForm(const NoteFormIdInfoType& key, const NoteFormBase* form);

  void CloseUnfitCombinedForms();
  void ForEachNoteFormRefresh();
  void ForEachNoteFormNotesChanged(const std::vector<NoteIdInfoExType>& notes);
  void ForEachNoteForm(const std::function<void(NoteFormBase*)>& visit);

  bool IsEmpty() const { return forms_.empty(); }
  std::vector<NoteFormBase*> GetForms() const;

 private:
  NoteFormManager() = default;
  void CreateForm(const NoteFormIdInfoType& key, const CollectionIdInfoType& collection,
                  const std::u16string& shown_kind, std::vector<NoteIdInfoExType> notes);

  std::map<NoteFormIdInfoType, NoteFormBase*, NoteFormKeyLess> forms_;
  FormCreator creator_;
};

}  // namespace zettrapad
