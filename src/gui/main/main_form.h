// MainForm: the main window of main-window ("pro") mode: caption with
// minimise, maximise and close, and the views (notes, calendar, quadrant)
// chosen on the left.
//
// Thread: UI thread only. Made by CreateMainFormOnMonitor; the kit deletes it.
#pragma once

#include <string>
#include <vector>

#include "src/gui/base/business_bases.h"
#include "src/gui/base/scale_form_base.h"
#include "src/gui/main/main_form_update_base.h"

namespace ui {
class Label;
}

namespace zettrapad {

class MainForm : public PopupFormBase, public MainFormUpdateBase, public NoteFormBusinessBase {
 public:
  std::u16string GetSkinFolder() override { return u"main"; }
  std::u16string GetSkinFile() override { return u"vqx_main.xml"; }
  std::u16string GetWindowId() const override { return kMainWindowId; }
  void InitWindow() override;
  void ApplyTheme() override {}

  // MainFormUpdateBase.
  bool IsNoteListShown() override;
  bool IsCalendarViewShown() override;
  bool IsQuadrantViewShown() override;
  void ReloadNoteList() override {}
  void ReloadCurrentNote() override {}
  void SelectNote(const NoteIdInfoExType& note) override;
  void SelectCollection(const CollectionIdInfoType& collection) override;
  void SelectViewOption(const std::u16string& option) override;
  void FocusTitleLabel() override {}
  void CloseMainWindow() override { Close(1); }

  // Business hooks.
  ScaleFormBase* GetOwnerWindow() override { return this; }
  void ShowTip(const std::u16string& text) override;
  void ShowLoading(bool /*on*/) override {}
  void OnChildDialogOpened() override {}
  void OnChildDialogClosed() override {}
  CollectionIdInfoType GetCurrentCollectionId() override { return collection_; }
  NoteRefInfoType GetCurrentNoteRef() override { return current_; }

 private:
  bool IsOptionSelected(const std::u16string& name);
  void OnViewSelected(const std::u16string& text_id);

  CollectionIdInfoType collection_;
  NoteRefInfoType current_{true, {}};
  ui::Label* tip_ = nullptr;
};

// Creates the main window on |monitor| (or activates the open one).
void CreateMainFormOnMonitor(HMONITOR monitor);

}  // namespace zettrapad
