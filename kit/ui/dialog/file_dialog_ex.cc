/*
 * Hands a picker's stored request to the backend and converts the UTF-8 paths that come back to
 * UTF-16 for the caller's callback. Both pickers go through Dispatch, which without a backend
 * reports failure through the message loop.
 */
#include "kit/ui/dialog/file_dialog_ex.h"

#include "kit/base/log.h"
#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"

namespace nim_comp {
namespace {

void Dispatch(const ui::FilePickerRequest& request, ui::FilePickerCallback done) {
  ui::Backend* backend = ui::Backend::Get();
  if (!backend) {
    ZLOG_ERR("no window backend for the file picker");
    nbase::MessageLoop* loop = nbase::MessageLoop::current();
    // Posted, so the callback does not run inside the Show call; without a loop on this thread it
    // is dropped and never runs.
    if (loop) loop->PostTask([done = std::move(done)] { done(false, {}); });
    return;
  }
  backend->ShowFilePicker(request, std::move(done));
}

}  // namespace

void CFileDialogEx::ShowOpenFileDlg(FileDialogCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  request_.pick_folder = false;
  Dispatch(request_, [callback = std::move(callback)](bool ok, std::vector<std::string> paths) {
    std::vector<std::u16string> files;
    if (ok) {
      for (const std::string& p : paths) {
        // Empty paths are skipped, so ok can be true with no files.
        if (!p.empty()) files.push_back(nbase::Utf8ToWide(p));
      }
    }
    if (callback) callback(ok, files);
  });
}

void SelectFolderEx::SetInitialFolder(const std::u16string& folder) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  request_.initial_folder = nbase::WideToUtf8(folder);
}

void SelectFolderEx::Show(FolderCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  request_.pick_folder = true;
  request_.multiple = false;
  Dispatch(request_, [callback = std::move(callback)](bool ok, std::vector<std::string> paths) {
    std::u16string folder;
    if (ok && !paths.empty() && !paths.front().empty()) {
      folder = nbase::Utf8ToWide(paths.front());
      // Callers can append a name directly: "/home/a" becomes "/home/a/", while "/" stays as it
      // is.
      if (folder.back() != u'/') folder.push_back(u'/');
    }
    if (callback) callback(ok, ok ? folder : std::u16string());
  });
}

}  // namespace nim_comp
