// BackupForm: the stored backups of one note (or a to-do inbox), newest
// first, one row per backup showing its time, the selected backup's content
// in the detail page of the note's kind, and the restore of the note from it
// after a question.
//
// Every load replaces the rows; row 0 is then selected, so the restore button
// is bound to the newest backup at once. The window itself never reads the
// backups again: a restore leaves the list as it was.
//
// One window at most. Thread: UI thread only; the restore answers later
// through a weak callback, dropped once the window has closed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/gui/base/scale_form_base.h"
#include "src/gui/base/window_names.h"
#include "src/module/db/bookkeeping_records.h"

namespace ui {
class TabBox;
class TreeView;
class VBox;
}  // namespace ui

namespace zettrapad {

// The backups of |note|, newest first, and the title to show ("收集箱" for an
// inbox); false, both untouched, when the note cannot be read or is of no
// note kind.
bool GetNoteBackupsAndTitle(const NoteIdInfoType& note, std::vector<BackupV1Record>* records,
                            std::u16string* title);
// "便签%s备份记录" with "(title)", the title cut to whole characters within
// the display length in UTF-8 bytes and followed by "..." when longer; %s is
// empty for an empty title.
std::u16string MakeBackupWindowTitle(const std::u16string& title);

ui::VBox* CreateBackupTodoItemDetailBox(int scale);
ui::VBox* CreateBackupRemindItemDetailBox(int scale);
ui::VBox* CreateBackupTimeAxisItemDetailBox(int scale);

class BackupForm : public PopupFormBase {
 public:
  std::u16string GetSkinFolder() override { return u"backup"; }
  std::u16string GetSkinFile() override { return u"vqx_backup.xml"; }
  std::u16string GetWindowId() const override { return kBackupWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;

  void LoadRecords(const std::vector<BackupV1Record>& records);
  void ShowLoading(bool show);
  void ShowTip(const std::u16string& text);

 private:
  void FillRow(ui::Control* row, const BackupV1Record& record);
  bool OnBackupSelected(const std::u16string& backup_id);
  void OnRecoverClicked(const std::u16string& backup_id, const std::u16string& question);
  void OnRecoverConfirmed(const std::u16string& backup_id);
  void OnRecoverResult(bool ok, const std::u16string& message);

  ui::TreeView* tree_ = nullptr;
  ui::TabBox* pages_ = nullptr;
  std::vector<std::u16string> ids_;
  std::map<std::u16string, BackupV1Record> records_;
};

// The window for |note|, made or brought forward on |monitor|, filled and
// made top-most; false, no window touched, when the backups cannot be read.
bool OpenBackupForm(HMONITOR monitor, const NoteIdInfoType& note);

}  // namespace zettrapad
