// The image viewer: one window, always on top, showing a note's pictures one
// at a time. It zooms (fitted to the window at first), pans by dragging,
// turns in steps of 90 degrees, copies the picture as PNG, saves a copy of
// the file into a chosen folder and, when opened with a replacement
// callback, stores the turn as a new file the note then refers to.
//
// A file that does not decode, is empty, or whose header claims more than
// 100 megapixels shows the placeholder and is never decoded.
//
// Thread: UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/backend/win_types.h"
#include "kit/ui/core/control.h"
#include "kit/ui/render/image.h"
#include "src/gui/base/scale_form_base.h"
#include "src/module/decision/decision_window_hooks.h"

namespace zettrapad {

using ImageViewEntry = DecisionWindowHooks::ImageViewEntry;
using ReplaceImageCallback = DecisionWindowHooks::ReplaceImageCallback;

// Draws its picture turned and zoomed about the control's centre.
class CustomImageControl : public ui::Control {
 public:
  void PaintBkImage(ui::RenderContext& render) override;
  // A file of the disk or a skin picture path; empty shows nothing.
  void SetPicture(const std::u16string& path);

  int zoom = 100;    // percent of the picture's own size times the scale
  int rotation = 0;  // degrees clockwise
  ui::UiRect drawn;  // where the last paint put the picture, without the pan

 private:
  ui::Image picture_;
};

// The pixel size a picture file's header gives; false for an unknown or
// unreadable format. It waits for the picture check. Thread: any.
bool ReadImageHeaderSize(const std::u16string& path, unsigned* width, unsigned* height);
// "<folder>zettrapad_<seconds><extension>" for a name with a dot, else
// "<folder><name>"; when that file is there, "_1", "_2"... before the
// extension.
std::u16string ImageCopyTarget(const std::u16string& folder, const std::u16string& source,
                               int64_t seconds);

class ImageViewForm : public PopupFormBase {
 public:
  std::u16string GetSkinFolder() override { return u"image_view"; }
  std::u16string GetSkinFile() override { return u"image_view.xml"; }
  std::u16string GetWindowId() const override;
  void InitWindow() override;
  void ApplyTheme() override;
  LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;

  // The opener's list (replacing an earlier one) and callback.
  void SetEntries(const std::vector<ImageViewEntry>& entries, ReplaceImageCallback replace);
  void ShowImageAt(int index);
  void ZoomIn(int step);
  void ZoomOut(int step);
  void Rotate();
  void UpdateSaveButton();
  void Copy();
  void SaveCopy();
  void OnSaveFolderChosen(bool ok, const std::u16string& folder);
  void StoreRotation();
  void ShowTip(const std::u16string& text);

  int zoom() const { return zoom_; }
  int index() const { return index_; }
  const std::vector<ImageViewEntry>& entries() const { return entries_; }
  CustomImageControl* image() const { return image_; }
  ui::UiPoint pan() const { return pan_; }
  std::u16string GetTipText() const;
  // The percent label's text for |zoom|.
  static std::u16string PercentText(int zoom);

 private:
  void SetPan(ui::UiPoint pan);
  void UpdatePercent();
  void SetToolsEnabled(bool enabled);
  // What the size read found of the current picture.
  struct ViewableSize {
    bool readable = false;  // false: it could not be read, or is too large
    unsigned width = 0;
    unsigned height = 0;
  };
  // Fits and shows the current picture once its size is read.
  void ShowReadSize(const ViewableSize& size);
  // Puts the copied picture on the clipboard; nothing for an empty one.
  void WriteCopiedPng(const std::string& png);
  void OnMouseMove(ui::UiPoint pt);
  void OnRotatedImageSaved(int index, int occurrence, int rotation, bool ok,
                           const std::u16string& tip, const std::vector<std::u16string>& stored,
                           const std::vector<std::u16string>& shown);

  std::vector<ImageViewEntry> entries_;
  int index_ = 0;
  int zoom_ = 100;
  unsigned width_ = 0;
  unsigned height_ = 0;
  ui::UiPoint pan_;
  bool held_ = false;
  ui::UiPoint last_;
  ReplaceImageCallback replace_;
  CustomImageControl* image_ = nullptr;
};

// Opens (or fills the open) viewer on |monitor| at |start|.
void OpenImageViewWindow(HMONITOR monitor, const std::vector<ImageViewEntry>& entries, size_t start,
                         ReplaceImageCallback replace);

}  // namespace zettrapad
