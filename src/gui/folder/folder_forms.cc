/*
 * Supplies what differs between the two folder dialogs on top of the shared rename form: skin,
 * window id, texts, length limit and the folder operation to run. An opener gets the form, then
 * gives it a target folder and a starting name; confirming later passes that target to the create
 * or the rename.
 */
#include "src/gui/folder/folder_forms.h"

#include <algorithm>

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/window_names.h"
#include "src/module/data/folder_data/folder_operations.h"

namespace zettrapad {
namespace {

// The values are positional and must keep the order of the fields of Names. The length limit is
// read from gAppConstants when a form is constructed, so the constants have to exist by then.
RenameFormBase::Names FolderNames(const char16_t* skin_file, const char16_t* window_id) {
  return {u"folder_ex",
          skin_file,
          window_id,
          u"re_name",
          u"btn_clear_name_text",
          u"文件夹名不能为空",
          u"文件夹名过长",
          static_cast<size_t>(gAppConstants->max_folder_name_length),
          u"CONTENT_MENU"};
}

}  // namespace

// Removes each backslash and joins the rest: "a\b" becomes "ab", and a name of backslashes alone
// becomes empty.
std::u16string FolderNameFormBase::CleanName(std::u16string typed) const {
  typed.erase(std::remove(typed.begin(), typed.end(), u'\\'), typed.end());
  return typed;
}

FolderNewForm::FolderNewForm()
    : FolderNameFormBase(FolderNames(u"vqx_folder_new.xml", kFolderNewWindowId)) {}

// Here target_ is the parent the folder is created in; in the rename form it is the folder itself.
void FolderNewForm::Rename(const std::u16string& name, Done done) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  FolderData::CreateFolder(target_, name, std::move(done));
}

FolderRenameForm::FolderRenameForm()
    : FolderNameFormBase(FolderNames(u"vqx_folder_rename.xml", kFolderRenameWindowId)) {}

void FolderRenameForm::Rename(const std::u16string& name, Done done) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  FolderData::RenameFolder(target_, name, std::move(done));
}

void OpenFolderNewForm(HMONITOR monitor, const FolderIdInfoType& parent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<FolderNewForm>(monitor, kFolderNewWindowId);
  if (!form) return;
  MakeFormTopMost(form);
  // Set on a reused dialog too, so that confirming does not act on the folder of the previous
  // opening.
  form->SetTarget(parent);
  form->SetName(u"");
}

void OpenFolderRenameForm(HMONITOR monitor, const FolderIdInfoType& folder,
                          const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<FolderRenameForm>(monitor, kFolderRenameWindowId);
  if (!form) return;
  MakeFormTopMost(form);
  form->SetTarget(folder);
  form->SetName(name);
}

}  // namespace zettrapad
