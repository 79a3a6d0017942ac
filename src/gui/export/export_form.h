// ExportForm: writes one note, or one node of the collection tree, out of the
// program as the protected archive, plain text or a workbook into a folder
// the user picks. A note offers archive and text (and the workbook for the
// list kinds), a collection archive and workbook. The writing runs on the
// import-export thread behind the loading overlay; a success closes the
// window a second later. While what is exported holds a locked personal
// private note, a mask covers the window until the privacy password passes.
//
// Each setup replaces the mode, the stored note or collection and the
// options; a setup for a note of an unknown kind changes only the title line.
//
// One window at most. Thread: UI thread; the picker's, the job's and the
// password check's answers come back as weak callbacks of the window, so a
// closed window hears nothing (a job already running still writes its file).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/gui/base/scale_form_base.h"
#include "src/gui/base/window_names.h"

namespace zettrapad {

struct CollectionExportPreset;
struct ExportDataSet;

// "普通便签", "待办便签", "提醒便签", "时间轴便签" or "未知便签类型".
std::u16string NoteKindDisplayName(const NoteIdInfoType& note);
// False while every private note is unlocked; otherwise whether a real
// personal note of |notes| is locked.
bool HasLockedPrivateNote(const std::vector<NoteIdInfoExType>& notes);
// The entries that are no to-do inbox.
uint64_t CountNotesExceptInbox(const std::vector<NoteIdInfoExType>& notes);

class ExportForm : public PopupFormBase {
 public:
  std::u16string GetSkinFolder() override { return u"export"; }
  std::u16string GetSkinFile() override { return u"vqx_export.xml"; }
  std::u16string GetWindowId() const override { return kExportWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;

  void SetupForNote(const NoteIdInfoType& note, const std::u16string& title);
  void SetupForCollection(const CollectionExportPreset& preset);

  // The export run once a folder was picked: |ok| false is a cancelled
  // picker; a path that is no existing folder gives a tip and no job.
  void OnSaveFolderChosen(bool ok, const std::u16string& path);
  void OnExportFinished(bool ok, const std::u16string& message);
  void ShowTip(const std::u16string& text);
  void ShowLoading(bool show);

 private:
  bool OnRootEvent(ui::EventArgs* args);
  void OnExportClicked();
  bool GatherData(ExportDataSet* data);
  void OnPasswordTextChanged();
  void OnUnlockClicked(ui::Control* sender);
  void OnUnlockResult(bool ok, const std::u16string& message);
  void SetFadeVisible(const std::u16string& name, bool visible);

  bool single_note_ = true;
  NoteIdInfoType note_;
  CollectionIdInfoType collection_;
};

// The window made or brought forward on |monitor|, set up and top-most.
ExportForm* OpenExportFormForNote(HMONITOR monitor, const NoteIdInfoType& note,
                                  const std::u16string& title);
ExportForm* OpenExportFormForCollection(HMONITOR monitor, const CollectionExportPreset& preset);

}  // namespace zettrapad
