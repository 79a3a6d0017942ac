// The kit's file and folder pickers over the desktop's chooser.
//
// nim_comp::CFileDialogEx picks files to open (title, filters, one or many);
// nim_comp::SelectFolderEx picks a folder. Both are asynchronous: the window
// keeps running while the chooser is open, modal to its owner, and the
// result arrives once on the UI thread. Bind the callback weakly to the
// window that asked, so a result for a closed window is dropped.
//
// Thread: UI thread. The objects only hold the request; they may be
// destroyed once Show... has been called.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kit/backend/backend.h"

namespace nim_comp {

class CFileDialogEx {
 public:
  // |ok| false: cancelled (|files| empty).
  using FileDialogCallback = std::function<void(bool ok, const std::vector<std::u16string>& files)>;

  void SetParentWnd(HWND parent) { request_.owner = parent; }
  void SetTitle(const std::u16string& title) { request_.title = title; }
  // (description, patterns) pairs in the order shown, e.g. {u"PNG(*.png)", u"*.png"}.
  void SetFilter(std::vector<std::pair<std::u16string, std::u16string>> filters) {
    request_.filters = std::move(filters);
  }
  void SetMultiSel(bool multiple) { request_.multiple = multiple; }

  void ShowOpenFileDlg(FileDialogCallback callback);

 private:
  ui::FilePickerRequest request_;
};

class SelectFolderEx {
 public:
  // |ok| false: cancelled. Otherwise |folder| ends in "/", or is empty for a
  // place without a file-system path.
  using FolderCallback = std::function<void(bool ok, const std::u16string& folder)>;

  void SetParentWnd(HWND parent) { request_.owner = parent; }
  void SetTitle(const std::u16string& title) { request_.title = title; }
  void SetInitialFolder(const std::u16string& folder);

  void Show(FolderCallback callback);

 private:
  ui::FilePickerRequest request_;
};

}  // namespace nim_comp
