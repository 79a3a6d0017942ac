// The new-folder and rename-folder dialogs of the personal and team folder
// trees: the rename dialog's name box with the folder's name, the confirm
// button running the folder data's create or rename. A "\" typed into the
// name is dropped (a name, never a path); blanks around it stay.
//
// Thread: UI thread only.
#pragma once

#include <string>

#include "kit/backend/win_types.h"
#include "kit/base/thread_checker.h"
#include "src/core/id_info.h"
#include "src/gui/base/rename_form_base.h"

namespace zettrapad {

class FolderNameFormBase : public RenameFormBase {
 public:
  using RenameFormBase::RenameFormBase;
  // The parent folder (new) or the folder itself (rename).
  void SetTarget(const FolderIdInfoType& target) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    target_ = target;
  }
  const FolderIdInfoType& target() const { return target_; }

 protected:
  std::u16string CleanName(std::u16string typed) const override;

  FolderIdInfoType target_;
};

class FolderNewForm : public FolderNameFormBase {
 public:
  FolderNewForm();

 protected:
  void Rename(const std::u16string& name, Done done) override;
};

class FolderRenameForm : public FolderNameFormBase {
 public:
  FolderRenameForm();

 protected:
  void Rename(const std::u16string& name, Done done) override;
};

// Top-most on |monitor|; the new-folder box starts empty, the rename box with
// |name|. An open dialog takes the new target and text.
void OpenFolderNewForm(HMONITOR monitor, const FolderIdInfoType& parent);
void OpenFolderRenameForm(HMONITOR monitor, const FolderIdInfoType& folder,
                          const std::u16string& name);

}  // namespace zettrapad
