// The import window: an export archive chosen by the user, read on the import
// and export thread and written into the collection the window was opened
// for. One window at most (its id is fixed). Thread: UI thread.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "src/core/id_info.h"
#include "src/gui/base/scale_form_base.h"
#include "src/gui/base/window_names.h"
#include "src/module/data/export_data/export_data.h"

namespace zettrapad {

struct WindowOpeners;

// The import job of the import and export thread: reads |path| into |data|
// (the archive's pictures into the account's image folder); false with the
// message when it cannot (also when it throws). |cancel| set stops it.
bool RunImportJob(const std::u16string& path, ExportDataSet* data, std::u16string* message,
                  const std::atomic<bool>* cancel = nullptr);

class ImportForm : public PopupFormBase {
 public:
  // A window closed during its import stops the job.
  ~ImportForm() override { cancel_->store(true); }

  std::u16string GetSkinFolder() override { return u"import"; }
  std::u16string GetSkinFile() override { return u"vqx_import.xml"; }
  std::u16string GetWindowId() const override { return kImportWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;

  void SetTarget(const CollectionIdInfoType& target) { target_ = target; }
  const CollectionIdInfoType& target() const { return target_; }

  void OnSelectClicked();
  void OnFileChosen(bool ok, const std::vector<std::u16string>& paths);
  void OnImportClicked();
  void OnImportRead(bool ok, const ExportDataSet& data, const std::u16string& message);
  void OnImportStored(bool ok, const std::u16string& message);

  std::u16string GetPath() const;
  std::u16string GetTipText() const;
  bool IsLoading() const;

 private:
  void ShowTip(const std::u16string& text);
  void ShowLoading(bool show);

  CollectionIdInfoType target_;
  std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
};

// WindowOpeners::ShowImportForm.
void FillImportOpeners(WindowOpeners* openers);

}  // namespace zettrapad
