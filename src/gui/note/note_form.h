// NoteForm: a desktop note window in note-window mode. It shows the notes of
// its kind (all kinds for the super-combined window, one kind for a
// type-combined one, one note for a single-note window) as tabs and names the
// selected one in its header; "btn_min" hides it until the program is
// brought forward again.
//
// Only the note window registry makes NoteForms. A NoteForm leaves the
// registry when its window is destroyed, whoever closed it.
//
// Thread: UI thread only. Made with new; the kit deletes it.
#pragma once

#include <string>
#include <vector>

#include "src/gui/base/business_bases.h"
#include "src/gui/base/note_form_base.h"
#include "src/gui/base/scale_form_base.h"

namespace ui {
class Box;
class Label;
}  // namespace ui

namespace zettrapad {

inline constexpr char16_t kNoteFormWindowIdPrefix[] = u"zettrapad_note_window_id_";

class NoteForm : public ScaleFormBase, public NoteFormBase, public NoteFormBusinessBase {
 public:
  NoteForm();

  // Window.
  std::u16string GetSkinFolder() override { return u"note_form"; }
  std::u16string GetSkinFile() override { return u"vqx_note_form.xml"; }
  std::u16string GetWindowId() const override { return window_id_; }
  void InitWindow() override;
  void ApplyTheme() override {}
  LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

  // NoteFormBase.
  ui::Window* GetNoteWindow() override { return this; }
  void SetSuperCombined() override;
  void SetTypeCombined(const std::u16string& kind_key) override;
  void SetSingleNote(const NoteIdInfoType& note) override;
  void SetNotes(const CollectionIdInfoType& collection, const std::u16string& shown_kind,
                const std::vector<NoteIdInfoExType>& notes) override;
  const std::vector<NoteIdInfoExType>& GetNotes() const override { return notes_; }
  bool SelectNote(const NoteIdInfoExType& note) override;
  void SelectItem(const ItemIdInfoExType& /*item*/) override {}
  void SwitchCollection(const CollectionIdInfoType& collection,
                        const std::u16string& shown_kind) override;

  // NoteFormUpdateBase.
  NoteFormIdInfoType GetWindowKey() override { return key_; }
  bool GetCurrentCollectionEntry(CollectionIdInfoType* out) override;
  void OnNotesChanged(const std::vector<NoteIdInfoExType>& notes) override;
  void OnItemsChanged(const std::vector<ItemIdInfoExType>& /*items*/) override {}
  void RefreshAll() override { ReloadNotes(); }
  void ReloadNotes() override;
  void ShowCollection(const CollectionIdInfoType& collection) override;

  // Business hooks.
  ScaleFormBase* GetOwnerWindow() override { return this; }
  void ShowTip(const std::u16string& text) override;
  void ShowLoading(bool /*on*/) override {}
  void OnChildDialogOpened() override {}
  void OnChildDialogClosed() override {}
  CollectionIdInfoType GetCurrentCollectionId() override { return collection_; }
  NoteRefInfoType GetCurrentNoteRef() override;

  // The header's text: the selected tab's title.
  std::u16string GetHeaderText() const;

 private:
  void ShowSelected();
  void FillTabs();

  std::u16string window_id_;
  NoteFormIdInfoType key_;
  CollectionIdInfoType collection_;
  std::u16string shown_kind_;
  std::vector<NoteIdInfoExType> notes_;
  int selected_ = -1;
  ui::Label* header_ = nullptr;
  ui::Label* tip_ = nullptr;
  ui::Box* tabs_ = nullptr;
};

// The title shown for a tab: a note's title, a list's name.
std::u16string GetNoteEntryTitle(const NoteIdInfoExType& note);

}  // namespace zettrapad
