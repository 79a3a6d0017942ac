// NoteManageForm: the window that lists the notes hidden from the desktop,
// one collection and one note kind at a time. On its left the collection
// tree (all notes, the personal collection with its private node and
// folders, each team with its folders), above the list five kind filters,
// and the list of hidden notes with its empty state. Over it lie a tip bar,
// a loading overlay and the private-note mask, which asks for the privacy
// password before any operation on a locked private personal note; the
// refused operation does not resume after the unlock.
//
// The window is also a note business base: the note, folder and team
// operations run against it and report through its tip and loading hooks.
// At most one is open (found by its window id); every opening resets the
// filter and the selection and reloads.
//
// The tree and the list are free functions that find the open window anew
// on every event, so what arrives after the window closed does nothing.
//
// Thread: UI thread only. Reads are synchronous; the password check and the
// unlock guard's release come back as weak callbacks of the window.
#pragma once

#include <string>
#include <vector>

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/tree_view.h"
#include "kit/ui/core/user_data.h"
#include "src/core/id_info.h"
#include "src/gui/base/note_form_business_base.h"
#include "src/gui/base/scale_form_base.h"
#include "src/gui/base/window_names.h"
#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/note_data/collection_content.h"

namespace ui {
class RichEdit;
class CheckBox;
class Label;
class VirtualListBox;
}  // namespace ui

namespace zettrapad {

struct WindowOpeners;

// The collection whose notes are listed; |collection_id| is not looked at
// while |is_all| (every note of the account, personal and of every team).
struct NoteManageSelection {
  bool is_all = true;
  CollectionIdInfoType collection_id;
};

// The row data of a tree node.
class NoteManageFormCollectionNodeBindData : public ui::UserDataBase {
 public:
  NoteManageFormCollectionNodeBindData(bool all, const CollectionIdInfoType& id)
      : is_all(all), collection_id(id) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  }
  ~NoteManageFormCollectionNodeBindData() override = default;
  bool is_all = false;
  CollectionIdInfoType collection_id;
};

// The row data of a note row.
class NoteManageFormNoteNodeBindData : public ui::UserDataBase {
 public:
  explicit NoteManageFormNoteNodeBindData(const NoteIdInfoType& id) : note(id) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  }
  ~NoteManageFormNoteNodeBindData() override = default;
  NoteIdInfoType note;
};

// The input of the note list.
struct BriefListData {
  std::vector<NoteListEntry> notes;
  NoteRefInfoType current_note;
};

class NoteManageForm : public PopupFormBase, public NoteFormBusinessBase {
 public:
  NoteManageForm();

  std::u16string GetSkinFolder() override { return u"note_manage"; }
  std::u16string GetSkinFile() override { return u"vqx_note_manage.xml"; }
  std::u16string GetWindowId() const override { return kNoteManageWindowId; }
  void InitWindow() override;
  // Esc hides a shown mask and keeps the window.
  bool OnEscapeKey() override;
  // Images, then ResetAndReload.
  void ApplyTheme() override;

  // Business hooks.
  ScaleFormBase* GetOwnerWindow() override { return this; }
  void ShowTip(const std::u16string& text) override;
  void ShowLoading(bool on) override;
  void OnChildDialogOpened() override {}
  void OnChildDialogClosed() override {}
  // The selected collection; all personal notes for the all node.
  CollectionIdInfoType GetCurrentCollectionId() override;
  NoteRefInfoType GetCurrentNoteRef() override { return current_note_; }

  // Filter "all", selection all notes, "ob_note_type_all" selected without
  // a second list load, then Reload.
  void ResetAndReload();
  // Tree and list; the selection, the current note and both scroll
  // positions stay where they still apply. A failed read shows
  // "获取数据失败" and changes nothing.
  void Reload();
  // Only the list, shown from its top.
  void ReloadNotes();
  // Whether an operation may run on |note| now; a locked private note shows
  // the mask and answers false.
  bool CheckNoteAccess(const NoteIdInfoType& note);

  const NoteManageSelection& GetSelection() const { return selection_; }
  void SetSelection(const NoteManageSelection& selection) { selection_ = selection; }
  const std::u16string& GetNoteTypeFilter() const { return note_type_filter_; }
  void SetNoteTypeFilter(const std::u16string& key);
  const NoteRefInfoType& GetCurrentNote() const { return current_note_; }
  // The row selection: the note and, when it reads, its look.
  void SetCurrentNote(const NoteIdInfoType& note);

  void ShowPrivateMask(const NoteIdInfoType& note);
  void HidePrivateMask();
  bool IsPrivateMaskShown() const;

 private:
  void ResetSelectionAndFilter();
  void BindFilterOptions();
  void BindMask();
  bool OnWindowEvent(ui::EventArgs* args);
  void OnUnlockClick(ui::EventArgs* args, const NoteIdInfoType& note);
  void OnUnlockResult(bool ok, const std::u16string& message, bool unlock_all,
                      const NoteIdInfoType& note);
  void OnPasswordTextChanged();
  void ApplyFilterImages();
  void ApplyMaskImages();
  // False (after the tip) when the notes cannot be read.
  bool ReadNotes(std::vector<NoteListEntry>* notes);

  std::u16string note_type_filter_;
  NoteManageSelection selection_;
  NoteRefInfoType current_note_;
  NoteAppearanceInfo current_note_theme_;
  // A kind switch or a reload reads again only what changed since.
  HiddenNoteListReads hidden_reads_;

  ui::TreeView* collections_ = nullptr;
  ui::VirtualListBox* briefs_ = nullptr;
  ui::Box* mask_ = nullptr;
  ui::RichEdit* password_ = nullptr;
  ui::Control* clear_password_ = nullptr;
  ui::CheckBox* unlock_others_ = nullptr;
  ui::Control* unlock_ = nullptr;
  ui::Label* error_ = nullptr;
};

// The open note manager, or nullptr.
NoteManageForm* FindNoteManageForm();
// The tip bar of the open window; nothing without one.
void ShowNoteManageFormTip(const std::u16string& text);
// Reload of the open window; nothing without one.
void RefreshNoteManageForm();
// Creates the window or brings it forward, top-most, then ResetAndReload.
NoteManageForm* OpenNoteManageForm(HMONITOR monitor);

// The tree brought in line with |data|, the node of |selection| marked.
void RebuildCollectionTree(const CollectionsData& data, const NoteManageSelection& selection);
// The node's collection becomes the selection and the list reloads; false
// without an open window.
bool SelectNoteManageCollection(const NoteManageFormCollectionNodeBindData& node);
// The list in the open window, from its top.
void ShowBriefList(BriefListData list);
// The note list's menu choice on |note| (a BriefNoteMenuItemOpr).
void OnBriefMenuChoice(int choice, const NoteIdInfoType& note);

// ShowNoteManageForm and RefreshNoteManageForm.
void FillNoteManageOpeners(WindowOpeners* openers);

}  // namespace zettrapad
