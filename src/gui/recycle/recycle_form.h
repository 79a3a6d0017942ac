// RecycleForm: the recycle bin. It lists what the user deleted and has not
// restored (whole notes of the four kinds and blocks of items, personal and
// team), newest deletion first, shows the selected entry's kind, deletion
// time and content as it was, and restores it (as a new note, signed in
// only), deletes it for good or empties the bin, each after a question.
//
// Every load replaces the list and refills the rows, which are kept and
// reused by position; row 0 is then selected, so the header, the page and
// the delete and restore buttons follow it at once. A record whose
// operation key is unknown gets a row without text or handler. The list
// holds no snapshot: the selected entry is read then (records handed to
// LoadRecords are kept whole). Detail pages keep their item boxes between
// selections. A private note's entry (or items of a locked private note)
// shows the privacy password mask instead of its text until the password is
// given here or all private notes are unlocked.
//
// One window at most. Thread: UI thread only; the restore answers later
// through a weak callback, dropped once the window has closed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "src/gui/base/scale_form_base.h"
#include "src/gui/base/window_names.h"
#include "src/module/db/bookkeeping_records.h"

namespace ui {
class Box;
class Label;
class TabBox;
class TreeView;
class VBox;
}  // namespace ui

namespace zettrapad {

struct WindowOpeners;

// Item boxes of the bin's detail pages, at |scale|; nullptr when the layout's
// root is no vertical box.
ui::VBox* CreateRecycleTodoItemDetailBox(int scale);
ui::VBox* CreateRecycleRemindItemDetailBox(int scale);
ui::VBox* CreateRecycleTimeAxisItemDetailBox(int scale);

class RecycleForm : public PopupFormBase {
 public:
  std::u16string GetSkinFolder() override { return u"recycle"; }
  std::u16string GetSkinFile() override { return u"vqx_recycle.xml"; }
  std::u16string GetWindowId() const override { return kRecycleWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;

  void LoadRecords(const std::vector<RecycleV1Record>& records);
  void LoadRows(const std::vector<RecycleListRow>& rows);
  void ShowLoading(bool show);
  void ShowTip(const std::u16string& text);

 private:
  void ResetView();
  void Fill(const std::vector<RecycleListRow>& rows,
            std::map<std::u16string, RecycleV1Record> records);
  void FillRow(ui::Control* row, const RecycleListRow& entry);
  bool OnEntrySelected(const std::u16string& recycle_id);
  void ShowNoEntry();
  void ShowDetail(const RecycleV1Record& record, ui::Box* page);
  void Ask(const std::u16string& question, const std::u16string& confirm,
           std::function<void()> on_confirmed);
  void OnUnlocked();
  void OnRecoverClicked(const std::u16string& recycle_id, const std::u16string& question);
  void OnRecoverConfirmed(const std::u16string& recycle_id);
  void OnRecoverResult(bool ok, const std::u16string& message);
  void OnDeleteClicked(const std::u16string& recycle_id);
  void OnDeleteConfirmed(const std::u16string& recycle_id);
  void OnClearClicked();
  void OnClearConfirmed();
  void ReloadRecords();

  ui::TreeView* tree_ = nullptr;
  ui::TabBox* pages_ = nullptr;
  std::map<std::u16string, RecycleV1Record> records_;
  std::u16string shown_id_;        // the entry on the right
  bool privacy_unlocked_ = false;  // private entries shown, for this window's life
};

// Reads the waiting entries, newest first, into the window, made or brought
// forward on |monitor| and made top-most.
RecycleForm* OpenRecycleForm(HMONITOR monitor);

}  // namespace zettrapad
