/*
 * Shows a list of pictures one at a time, with zoom, pan, quarter turns, copying, saving a copy
 * and storing a turn. Opening sets the entries and then shows one of them: its size is read, on
 * the picture thread where there is one, and the answer fits the zoom and hands the path to the
 * image control, which loads and draws it when painted. The form owns zoom and pan, the control
 * owns the rotation and the rectangle last drawn, and panning takes its limits from that
 * rectangle. Answers from other threads are checked against the current entries before they are
 * used.
 */
#include "src/gui/image_view/image_view_form.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "kit/base/file_util.h"
#include "kit/base/format.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/core/language_table.h"
#include "kit/ui/dialog/file_dialog_ex.h"
#include "kit/ui/render/image_decoder.h"
#include "kit/ui/render/picture_decode.h"
#include "kit/ui/render/render_context.h"
#include "kit/ui/window/window.h"
#include "platform/clipboard/clipboard.h"
#include "src/gui/base/business_bases.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/item_date_time_combos.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/media/freeimage_library.h"
#include "src/utils/rich/rich_content_writer.h"

namespace zettrapad {
namespace {

// Used both as the form's own id and for the lookup in OpenImageViewWindow; the two have to agree
// for an open window to be found.
constexpr char16_t kImageViewWindowId[] = u"zettrapad_image_view_window_id";
constexpr char16_t kPlaceholder[] = u"image_view/placeholder_gray_256_256.png";
// In percent, and the upper end for buttons and wheel alike.
constexpr int kMaxZoom = 200;
// In picture pixels, and tested on both sides, so in effect the shorter side decides.
constexpr int kMinShrunkSide = 32;
// Percent points for one click on a zoom button; the wheel goes one point a notch.
constexpr int kButtonZoomStep = 5;
// The limit is inclusive: 10000 x 10000 still opens. Above it a picture is treated as unreadable
// and is not copied either.
constexpr uint64_t kMaxPixels = 100ull * 1000 * 1000;
// Counted in UTF-16 units and applied to source and target when a copy is saved.
constexpr size_t kMaxPathLength = 259;
constexpr int64_t kSmoothFilterPixels = 4 * 1000 * 1000;

// The buttons that need a readable picture. Previous and next are left out, so the user can still
// move on from a picture that failed to open.
const char16_t* const kTools[] = {u"btn_enlarge", u"btn_origin",   u"btn_shrink",
                                  u"btn_rotate",  u"btn_download", u"btn_copy"};

std::u16string Tr(const char16_t* id) { return ui::LanguageTable::GetText(id); }

// Encodes in memory through cairo's stream writer. The callback is a plain function for a C
// interface and captures nothing, so the string reaches it as the closure pointer. The surface
// still belongs to the caller.
std::string PngBytes(cairo_surface_t* surface) {
  std::string out;
  cairo_surface_write_to_png_stream(
      surface,
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &out);
  return out;
}

// Accepts both separators: "/a/b.png" gives "b.png", a path without one comes back whole, and one
// ending in a separator gives an empty name.
std::u16string FileNameOf(const std::u16string& path) {
  const size_t slash = path.find_last_of(u"/\\");
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Runs on the picture thread as well as the UI thread, so it touches no window state. The outputs
// are written only after the file has passed the checks; on an earlier false they keep the
// caller's values.
bool ReadImageHeaderSize(const std::u16string& path, unsigned* width, unsigned* height) {
  const std::string file = nbase::WideToUtf8(path);
  std::error_code ec;
  // Folders, missing files and empty files are turned away before the library opens anything.
  if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) == 0) {
    return false;
  }
  const FREE_IMAGE_FORMAT format = freeimage::GetFileType(file.c_str(), 0);
  if (format == FIF_UNKNOWN || !freeimage::FIFSupportsReading(format)) return false;
  freeimage::LoadedPicture picture;
  // The format found by the check must be the one the file type test reported, otherwise the file
  // counts as unreadable.
  if (!freeimage::CheckPictureFile(file, &picture) || picture.format != format) return false;
  *width = picture.width;
  *height = picture.height;
  return *width > 0 && *height > 0;
}

// Expects a folder that ends in "/". With 1000 seconds, "a.b.png" becomes "zettrapad_1000.png",
// since the extension starts at the last dot; if that exists, "zettrapad_1000_1.png" is tried,
// then "_2". A name without a dot is kept, so "photo" is followed by "photo_1".
std::u16string ImageCopyTarget(const std::u16string& folder, const std::u16string& source,
                               int64_t seconds) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string name = FileNameOf(source);
  const size_t dot = name.rfind(u'.');
  std::u16string stem = name;
  std::u16string extension;
  if (dot != std::u16string::npos) {
    stem = u"zettrapad_" + nbase::Utf8ToWide(std::to_string(seconds));
    extension = name.substr(dot);
  }
  std::u16string target = folder + stem + extension;
  // An earlier copy of the same second, or a file of the same name, stays.
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(nbase::WideToUtf8(target), ec); ++n) {
    target = folder + stem + u"_" + nbase::Utf8ToWide(std::to_string(n)) + extension;
  }
  return target;
}

// Only records the path and asks for a repaint; the loading happens in PaintBkImage. ShowImageAt
// passes an empty path to blank the control while a size is being read.
void CustomImageControl::SetPicture(const std::u16string& path) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  picture_.Set(path);
  Invalidate();
}

// Loads the picture if needed, works out the rectangle it covers around the control's centre, and
// draws it there, scaled and turned.
void CustomImageControl::PaintBkImage(ui::RenderContext& render) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (picture_.empty() || picture_.load_failed) return;
  if (!picture_.data) {
    const std::u16string& file = picture_.attr.file;
    ui::Window* window = GetWindow();
    const std::u16string folder =
        window ? window->GetResourceFolder() : ui::GlobalManager::GetResourcePath();
    // A large picture comes from the picture thread and repaints this control.
    if (!LoadImageData(picture_,
                       file.front() == u'/' ? file : ui::GlobalManager::JoinPath(folder, file),
                       GetScalePercent())) {
      // Nothing to draw yet, and the rectangle drawn last keeps its old value.
      return;
    }
  }
  const int w = picture_.data->width();
  const int h = picture_.data->height();
  const ui::UiRect rc = GetPos();
  const int cx = static_cast<int>((rc.left + rc.right) * 0.5);
  const int cy = static_cast<int>((rc.top + rc.bottom) * 0.5);
  const int scale = GetScalePercent() > 0 ? GetScalePercent() : 100;
  // Half the shown size: dividing by 200 takes the percentage and the half in one step, then the
  // display scale is applied. A 400 x 200 picture at zoom 50 and scale 150 gives 100 and 50, then
  // 150 and 75, so it is shown at 300 x 150.
  int half_w =
      ui::MulDiv(static_cast<int>(std::floor(w * static_cast<float>(zoom) / 200)), scale, 100);
  int half_h =
      ui::MulDiv(static_cast<int>(std::floor(h * static_cast<float>(zoom) / 200)), scale, 100);
  // True for 90 and 270 degrees, where the picture's width runs down the screen and the two halves
  // change places.
  const bool turned = rotation % 180 != 0;
  if (turned) std::swap(half_w, half_h);
  // Kept for OnMouseMove, which takes its pan limits from it, and set before the early return so
  // that it also describes a picture too small to draw.
  drawn = {cx - half_w, cy - half_h, cx + half_w, cy + half_h};
  // A zero size would give cairo a scale of zero, which it rejects by putting the whole context
  // into an error state.
  if (half_w <= 0 || half_h <= 0) return;
  // One transform: the picture turned about its centre and scaled into the
  // drawn rectangle, on white.
  cairo_t* cr = render.cr();
  // Clip and transform hold only up to the matching restore, so later painting on the same context
  // is not affected.
  cairo_save(cr);
  cairo_rectangle(cr, drawn.left, drawn.top, drawn.GetWidth(), drawn.GetHeight());
  cairo_clip(cr);
  // White shows through the transparent parts of a picture.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // Cairo applies these to the picture in reverse order: its centre moves to the origin, then it
  // is scaled, turned clockwise, and moved to the control's centre. Turning before centring would
  // swing it about its corner.
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, rotation * M_PI / 180);
  // The scale works along the picture's own axes, before the turn, so a turned picture takes its
  // width from the rectangle's height. The 400 x 200 picture above, turned by 90, covers 150 x 300
  // and is scaled by 300 / 400 and 150 / 200, both 0.75.
  const double shown_w = turned ? drawn.GetHeight() : drawn.GetWidth();
  const double shown_h = turned ? drawn.GetWidth() : drawn.GetHeight();
  cairo_scale(cr, shown_w / w, shown_h / h);
  cairo_translate(cr, -w / 2.0, -h / 2.0);
  cairo_set_source_surface(cr, picture_.data->surface, 0, 0);
  // The smoother filter reads every source pixel: kept for pictures small
  // enough to repaint at once.
  const bool large = static_cast<int64_t>(w) * h > kSmoothFilterPixels;
  cairo_pattern_set_filter(cairo_get_source(cr), large ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

std::u16string ImageViewForm::GetWindowId() const { return kImageViewWindowId; }

// Binds the tool buttons to the form's methods and puts the image control into the container.
// Picture and entries come later, through SetEntries and ShowImageAt.
void ImageViewForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  OnWindowControlClick(this, u"btn_min", [this] { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); });
  OnWindowControlClick(this, u"btn_max", [this] {
    // Maximize and restore share one place: each click shows the other button and hides its own
    // before the window changes size.
    if (ui::Control* c = FindControl(u"btn_restore")) c->SetVisible(true);
    if (ui::Control* c = FindControl(u"btn_max")) c->SetVisible(false);
    SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  });
  OnWindowControlClick(this, u"btn_restore", [this] {
    if (ui::Control* c = FindControl(u"btn_restore")) c->SetVisible(false);
    if (ui::Control* c = FindControl(u"btn_max")) c->SetVisible(true);
    SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
  });
  OnWindowControlClick(this, u"btn_close", [this] { Close(1); });
  OnWindowControlClick(this, u"btn_save_image_modification", [this] { StoreRotation(); });
  OnWindowControlClick(this, u"btn_enlarge", [this] { ZoomIn(kButtonZoomStep); });
  OnWindowControlClick(this, u"btn_shrink", [this] { ZoomOut(kButtonZoomStep); });
  // Shows the current entry anew, which brings back the fitted zoom, the centred position and the
  // stored rotation, so a turn that was not saved is dropped.
  OnWindowControlClick(this, u"btn_origin", [this] { ShowImageAt(index_); });
  OnWindowControlClick(this, u"btn_rotate", [this] { Rotate(); });
  OnWindowControlClick(this, u"btn_download", [this] { SaveCopy(); });
  OnWindowControlClick(this, u"btn_copy", [this] { Copy(); });
  OnWindowControlClick(this, u"btn_prev", [this] {
    if (index_ > 0) ShowImageAt(index_ - 1);
  });
  OnWindowControlClick(this, u"btn_next", [this] {
    if (index_ + 1 < static_cast<int>(entries_.size())) ShowImageAt(index_ + 1);
  });
  HideItemEditorTip(this);
  image_ = new CustomImageControl;
  // The control fills the container, so the centre it draws around is also the centre the pan
  // limits assume.
  image_->SetAttribute(u"width", u"stretch");
  image_->SetAttribute(u"height", u"stretch");
  image_->SetBkColor(u"white");
  if (auto* container = dynamic_cast<ui::Box*>(FindControl(u"vbox_container"))) {
    container->Add(image_);
  }
  SetTopMost(true);
  NeedLayout();
  ApplyTheme();
}

void ImageViewForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  SetWindowButtonStateImages(this, u"btn_min", scale, common, u"btn_white_min_");
  SetWindowButtonStateImages(this, u"btn_max", scale, common, u"btn_white_max_");
  SetWindowButtonStateImages(this, u"btn_restore", scale, common, u"btn_white_restore_");
  SetWindowButtonStateImages(this, u"btn_close", scale, common, u"btn_white_close_");
  const std::u16string folder = GetThemeFreeFolder() + u"image_view/";
  SetWindowButtonStateImages(this, u"btn_save_image_modification", scale, folder,
                             u"btn_save_image_modification_", true);
  // Each of these images is named after its control with "_" added, so a renamed button needs
  // renamed images.
  for (const char16_t* name : {u"btn_enlarge", u"btn_origin", u"btn_shrink", u"btn_rotate",
                               u"btn_download", u"btn_copy", u"btn_prev", u"btn_next"}) {
    SetWindowButtonStateImages(this, name, scale, folder, std::u16string(name) + u"_");
  }
}

// Replaces the list but leaves the index and the picture on show as they are, so a ShowImageAt has
// to follow. Without a replace callback a turn could not be handed back to the note, and the save
// button is hidden.
void ImageViewForm::SetEntries(const std::vector<ImageViewEntry>& entries,
                               ReplaceImageCallback replace) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  entries_ = entries;
  replace_ = std::move(replace);
  if (ui::Control* save = FindControl(u"btn_save_image_modification")) {
    save->SetVisible(static_cast<bool>(replace_));
  }
}

// Stores the offset as given; OnMouseMove does the limiting, and other callers pass zero.
void ImageViewForm::SetPan(ui::UiPoint pan) {
  pan_ = pan;
  // A positive offset moves the picture left and up.
  if (image_) image_->SetRenderOffset({-pan.x, -pan.y}, false);
}

// Switches to an entry in two steps: position, rotation and buttons at once, the picture itself
// when its size is known. An index outside the list changes nothing, which also covers an empty
// list.
void ImageViewForm::ShowImageAt(int index) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (index < 0 || index >= static_cast<int>(entries_.size()) || !image_) return;
  SetPan({0, 0});
  index_ = index;
  const ImageViewEntry& entry = entries_[index];
  // 270 stays 270, while 360 and above count as not turned.
  image_->rotation = entry.saved_rotation >= 360 ? 0 : entry.saved_rotation % 360;
  UpdateSaveButton();
  // Stands until ShowReadSize finds the picture too large for the window; a smaller picture stays
  // at 100 and is not enlarged.
  zoom_ = 100;
  image_->zoom = 100;
  const std::u16string path = entry.shown_path;
  // The size read waits for the picture check, which decodes the whole
  // picture: it runs on the picture thread where there is one, and the
  // picture shows once it is read, unless another one is shown by then.
  auto read = [path] {
    ViewableSize size;
    // The product is made in 64 bits; two 32-bit sides could wrap and slip under the limit.
    size.readable = ReadImageHeaderSize(path, &size.width, &size.height) &&
                    static_cast<uint64_t>(size.width) * size.height <= kMaxPixels;
    return size;
  };
  auto show = ToWeakCallback([this, index, path](const ViewableSize& size) {
    // The index alone is not enough: SetEntries may have put another picture at the same place in
    // the meantime.
    if (index_ == index && index < static_cast<int>(entries_.size()) &&
        entries_[index].shown_path == path) {
      ShowReadSize(size);
    }
  });
  // When the read was handed over, the previous picture is blanked and the tools are off until the
  // answer comes. Otherwise the read runs right here and the result is shown before this call
  // returns.
  if (ui::RunOnPictureThread<ViewableSize>(read, show)) {
    image_->SetPicture(u"");
    SetToolsEnabled(false);
  } else {
    ShowReadSize(read());
  }
  if (ui::Control* prev = FindControl(u"btn_prev")) prev->SetVisible(index != 0);
  if (ui::Control* next = FindControl(u"btn_next")) {
    next->SetVisible(index != static_cast<int>(entries_.size()) - 1);
  }
}

// Expects a valid index_, which both ways here have checked. A readable picture gets its zoom,
// title and tools; any other gets the placeholder with the tools off.
void ImageViewForm::ShowReadSize(const ViewableSize& size) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ImageViewEntry& entry = entries_[index_];
  const unsigned w = size.width;
  const unsigned h = size.height;
  if (size.readable) {
    width_ = w;
    height_ = h;
    const ui::UiRect window = WindowRectWithoutShadow(this);
    ui::Control* title = FindControl(u"hbox_title");
    const int title_height = title ? title->GetPos().GetHeight() : 0;
    const int scale = GetScalePercent() > 0 ? GetScalePercent() : 100;
    // The room is converted to unscaled pixels, because painting multiplies by the display scale
    // again. A window 1016 wide leaves 1000 at scale 100 and 500 at scale 200.
    const int avail_w = ui::MulDiv(window.GetWidth() - 16, 100, scale);
    const int avail_h = ui::MulDiv(window.GetHeight() - title_height - 16, 100, scale);
    if (static_cast<int>(w) > avail_w || static_cast<int>(h) > avail_h) {
      // The axis is the picture's longer side, whichever overflows.
      const float side = static_cast<float>(w > h ? w : h);
      const float avail = static_cast<float>(w > h ? avail_w : avail_h);
      // With 1000 available across, a 2000 x 1000 picture gets 50. The division is cut off and not
      // rounded up, so the chosen side does not end up larger than the room.
      zoom_ = static_cast<int>(avail * 100 / side);
    }
    // Set before SetPicture, whose repaint then already uses the fitted zoom.
    image_->zoom = zoom_;
    image_->SetPicture(entry.shown_path);
    UpdatePercent();
    SetWindowControlText(this, u"label_title", Tr(u"STRID_IMAGE_VIEW_FORM_TITLE"));
    SetToolsEnabled(true);
  } else {
    // The size of the previous picture must not stay, since ZoomOut measures its lower limit by
    // it.
    width_ = 0;
    height_ = 0;
    SetWindowControlText(this, u"label_title", Tr(u"STRID_IMAGE_VIEW_FORM_TIP_FAILED_TO_OPEN"));
    SetWindowControlText(this, u"label_percent", u"100%");
    image_->SetPicture(GetThemeFreeFolder() + kPlaceholder);
    SetToolsEnabled(false);
  }
}

void ImageViewForm::SetToolsEnabled(bool enabled) {
  for (const char16_t* name : kTools) {
    if (ui::Control* c = FindControl(name)) c->SetEnabled(enabled);
  }
}

// Zero comes from fitting a very long picture: a side of 200000 in a room of 1000 is half a
// percent, cut off to 0.
std::u16string ImageViewForm::PercentText(int zoom) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (zoom <= 0) return u"<1%";
  if (zoom > kMaxZoom) return u">200%";
  return nbase::Utf8ToWide(std::to_string(zoom)) + u"%";
}

void ImageViewForm::UpdatePercent() {
  SetWindowControlText(this, u"label_percent", PercentText(zoom_));
}

// Stops at the limit instead of passing it: 198 and a step of 5 give 200. At the limit the call
// does nothing, so the pan is kept.
void ImageViewForm::ZoomIn(int step) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (zoom_ >= kMaxZoom || !image_) return;
  zoom_ = std::min(zoom_ + step, kMaxZoom);
  image_->zoom = zoom_;
  image_->Invalidate();
  // The pan limits depend on the drawn size, so an offset made for the old size is dropped and the
  // picture is centred again.
  if (pan_.x != 0 || pan_.y != 0) SetPan({0, 0});
  UpdatePercent();
}

// A step that would go too far is refused whole and not shortened: at zoom 5 the button does
// nothing, while the wheel can still try 4.
void ImageViewForm::ZoomOut(int step) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (zoom_ <= 0 || !image_) return;
  const int next = zoom_ - step;
  if (next <= 0) return;
  // The smallest side is tested only below 100. A 100 x 50 picture may go to 64, where its height
  // is 32, but not to 63. A 20 x 20 picture can come back from 200 to 100 and no further.
  if (next < 100 && (width_ * static_cast<float>(next) / 100 < kMinShrunkSide ||
                     height_ * static_cast<float>(next) / 100 < kMinShrunkSide)) {
    return;
  }
  zoom_ = next;
  image_->zoom = zoom_;
  image_->Invalidate();
  if (pan_.x != 0 || pan_.y != 0) SetPan({0, 0});
  UpdatePercent();
}

// Quarter turns run 0, 90, 180, 270 and back to 0. The turn lives in the control alone until
// StoreRotation saves it.
void ImageViewForm::Rotate() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!image_) return;
  if (pan_.x != 0 || pan_.y != 0) SetPan({0, 0});
  image_->rotation += 90;
  if (image_->rotation > 359) image_->rotation = 0;
  image_->Invalidate();
  UpdateSaveButton();
}

// Saving is offered only while the shown turn differs from the stored one, so four quarter turns
// from a stored 0 disable the button again.
void ImageViewForm::UpdateSaveButton() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (index_ < 0 || index_ >= static_cast<int>(entries_.size()) || !image_) return;
  if (ui::Control* save = FindControl(u"btn_save_image_modification")) {
    save->SetEnabled(image_->rotation != entries_[index_].saved_rotation);
  }
}

// Copies the picture file's own pixels; the zoom and turn on screen are not part of it. A missing
// file gets a tip, while a failure in the later steps yields an empty string.
void ImageViewForm::Copy() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const bool valid = index_ >= 0 && index_ < static_cast<int>(entries_.size());
  std::error_code ec;
  if (!valid || !std::filesystem::exists(nbase::WideToUtf8(entries_[index_].shown_path), ec)) {
    return ShowTip(Tr(u"STRID_IMAGE_VIEW_FORM_TIP_FAILED_TO_COPY"));
  }
  // Read, decoded and written as a PNG on the picture thread where there is
  // one: a large picture takes a second of it.
  const std::u16string path = entries_[index_].shown_path;
  auto make = [path] {
    unsigned w = 0;
    unsigned h = 0;
    if (!ReadImageHeaderSize(path, &w, &h) || static_cast<uint64_t>(w) * h > kMaxPixels) {
      return std::string();
    }
    cairo_surface_t* surface = ui::DecodeImageFile(path);
    if (!surface) return std::string();
    // The bytes are made before the surface is destroyed, and both exits after the decode leave no
    // surface behind.
    std::string png = PngBytes(surface);
    cairo_surface_destroy(surface);
    return png;
  };
  auto write = ToWeakCallback([this](const std::string& png) { WriteCopiedPng(png); });
  if (!ui::RunOnPictureThread<std::string>(make, write)) WriteCopiedPng(make());
}

// Empty data means the picture could not be made, and the clipboard keeps what it had. The tip
// appears only after the write succeeded.
void ImageViewForm::WriteCopiedPng(const std::string& png) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (png.empty()) return;
  platform::ClipboardContent content;
  content.png = png;
  platform::Clipboard* clipboard = platform::Clipboard::Get();
  if (!clipboard || !clipboard->Write(content)) return;
  ShowTip(u"已复制图片");
}

void ImageViewForm::SaveCopy() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  nim_comp::SelectFolderEx picker;
  picker.SetParentWnd(GetHWND());
  picker.SetTitle(Tr(u"STRID_IMAGE_VIEW_FORM_SELECT_SAVE_DIR"));
  picker.Show(ToWeakCallback(
      [this](bool ok, const std::u16string& folder) { OnSaveFolderChosen(ok, folder); }));
}

void ImageViewForm::OnSaveFolderChosen(bool ok, const std::u16string& folder) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!ok) return;
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_directory(nbase::WideToUtf8(folder), ec)) {
    return ShowTip(Tr(u"STRID_IMAGE_VIEW_FORM_TIP_INVALID_DIR"));
  }
  // Checked when the answer comes, not when the picker opens, because the entries may change while
  // it is up.
  if (index_ < 0 || index_ >= static_cast<int>(entries_.size())) {
    return ShowTip(Tr(u"STRID_IMAGE_VIEW_FORM_TIP_FAILED_TO_SAVE"));
  }
  std::u16string dir = folder;
  if (dir.back() != u'/') dir += u'/';
  const std::u16string& source = entries_[index_].shown_path;
  const std::u16string target = ImageCopyTarget(dir, source, WindowWallSeconds());
  // The lengths are tested first, so an overlong path creates no file. copy_file without options
  // refuses an existing target, so a file that appears after the name was chosen is not
  // overwritten.
  const bool copied =
      source.size() <= kMaxPathLength && target.size() <= kMaxPathLength &&
      std::filesystem::copy_file(nbase::WideToUtf8(source), nbase::WideToUtf8(target), ec);
  // The copy is the user's file outside the data: made as the user's umask
  // makes files, not private as the stored picture is.
  if (copied) {
    // With a umask of 022 the copy gets 0644. The outcome of this call does not change the tip,
    // which tells whether the file was copied.
    std::filesystem::permissions(nbase::WideToUtf8(target),
                                 static_cast<std::filesystem::perms>(0666 & ~nbase::UserUmask()),
                                 ec);
  }
  ShowTip(Tr(copied ? u"STRID_IMAGE_VIEW_FORM_TIP_SUCCEEDED_TO_SAVE"
                    : u"STRID_IMAGE_VIEW_FORM_TIP_FAILED_TO_SAVE"));
}

// Has the turned picture made off the UI thread and stored in the account's image folder. The
// button goes off first so that a second click cannot start the same work again;
// OnRotatedImageSaved decides its state afterwards.
void ImageViewForm::StoreRotation() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* save = FindControl(u"btn_save_image_modification");
  if (save) save->SetEnabled(false);
  if (index_ < 0 || index_ >= static_cast<int>(entries_.size()) || !image_) {
    return ShowTip(u"内部错误");
  }
  // A note can hold the same picture several times, so the path alone does not say which one to
  // replace. For the paths a, b, a and index 2 the count runs 0, 0, 1: the second a. It starts at
  // -1 because the entry itself is counted.
  int occurrence = -1;
  for (int i = 0; i <= index_; ++i) {
    if (entries_[i].note_path == entries_[index_].note_path) ++occurrence;
  }
  // Index and rotation are copied now, since the user may move on or turn further before the
  // answer comes.
  const int index = index_;
  const int rotation = image_->rotation;
  const std::u16string source = entries_[index_].shown_path;
  const std::u16string folder =
      nbase::Utf8ToWide(Runtime::GetInstance().GetSession()->account_image_folder);
  PrepareImagesCallback done =
      ToWeakCallback([this, index, occurrence, rotation](bool ok, const std::u16string& tip,
                                                         const std::vector<std::u16string>& stored,
                                                         const std::vector<std::u16string>& shown) {
        OnRotatedImageSaved(index, occurrence, rotation, ok, tip, stored, shown);
      });
  const auto prepare = [rotation, source, folder, done] {
    // The rotation is counted from the shown file, which is not replaced after a save, so a later
    // save turns the same source by the whole angle and not by the difference.
    PrepareImagesForNote(rotation, {source}, folder, done);
  };
  // The picture work runs off the UI thread where that thread runs.
  if (!nbase::PostTaskToThread(kThumbnailWorkerThreadNumber, prepare)) prepare();
}

void ImageViewForm::OnRotatedImageSaved(int index, int occurrence, int rotation, bool ok,
                                        const std::u16string& tip,
                                        const std::vector<std::u16string>& stored,
                                        const std::vector<std::u16string>& shown) {
  ui::Control* save = FindControl(u"btn_save_image_modification");
  if (!ok) {
    if (save) save->SetEnabled(true);
    return ShowTip(tip);
  }
  // One source went in, so exactly one stored and one shown path must come back. The index is
  // tested again because the list may have become shorter.
  if (stored.size() != 1 || shown.size() != stored.size() || index < 0 ||
      index >= static_cast<int>(entries_.size())) {
    if (save) save->SetEnabled(true);
    return ShowTip(u"内部错误");
  }
  ImageViewEntry& entry = entries_[index];
  if (replace_) {
    // Posted with copies of its own, so the note changes after this method has returned and even
    // if the window closes. The old path has to be captured before the entry takes the new one
    // below.
    nbase::PostTaskToThread(kUiThreadNumber,
                            [replace = replace_, old = entry.note_path, occurrence,
                             now = stored.front()] { replace(old, occurrence, now); });
  }
  entry.note_path = stored.front();
  entry.saved_rotation = rotation;
  // Compares whatever is on show now: if the user turned the picture further while it was being
  // saved, the button comes on again.
  UpdateSaveButton();
}

void ImageViewForm::ShowTip(const std::u16string& text) { ShowItemEditorTip(this, text); }

// Empty while the tip is hidden, so the text of an earlier tip is not reported.
std::u16string ImageViewForm::GetTipText() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* tip = FindControl(u"hbox_tip");
  return tip && tip->IsVisible() ? GetWindowControlText(this, u"label_tip") : std::u16string();
}

// Pans each axis on its own, and only where the picture reaches beyond the container.
void ImageViewForm::OnMouseMove(ui::UiPoint pt) {
  ui::Control* container = FindControl(u"vbox_container");
  if (!container || !image_) return;
  const ui::UiRect c = container->GetPos();
  const ui::UiRect i = image_->drawn;
  ui::UiPoint pan = pan_;
  if (i.left < c.left || i.right > c.right) {
    int o = pan.x + (last_.x - pt.x);
    // Moves on even when the pan is held at its limit, so turning the pointer back pans at once.
    last_.x = pt.x;
    // The pan stops where the picture's edge meets the container's. With a container from 0 to 800
    // and a picture from -100 to 900 the offset stays between -100 and 100.
    if (o > 0) o = std::min(o, i.right - c.right);
    if (o < 0) o = std::max(o, -(c.left - i.left));
    pan.x = o;
  }
  if (i.top < c.top || i.bottom > c.bottom) {
    int o = pan.y + (last_.y - pt.y);
    last_.y = pt.y;
    if (o > 0) o = std::min(o, i.bottom - c.bottom);
    if (o < 0) o = std::max(o, -(c.top - i.top));
    pan.y = o;
  }
  if (pan.x != pan_.x || pan.y != pan_.y) SetPan(pan);
}

// Tracks the held button for panning and turns keys and wheel into the form's own actions. Each
// message then goes on to the base class, handled here or not.
LRESULT ImageViewForm::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ui::UiPoint pt{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  switch (msg) {
    case WM_LBUTTONDOWN:
      held_ = true;
      last_ = pt;
      break;
    case WM_LBUTTONUP:
      held_ = false;
      last_ = pt;
      break;
    case WM_MOUSEMOVE:
      if (held_) OnMouseMove(pt);
      break;
    case WM_KEYDOWN:
      if (wparam == VK_LEFT || wparam == VK_RIGHT) {
        if (ui::Control* b = FindControl(wparam == VK_LEFT ? u"btn_prev" : u"btn_next")) {
          // The arrow keys press the buttons, so the ends of the list are respected in one place.
          SendNotify(b, ui::kEventClick);
        }
      }
      break;
    case WM_MOUSEWHEEL: {
      const ui::UiRect window = GetPos();
      // Wheel messages carry screen coordinates, unlike the button and move messages, so the
      // window's origin is subtracted before looking for a control.
      ui::Control* under = FindControl(ui::UiPoint{pt.x - window.left, pt.y - window.top});
      if (under) {
        const int delta = GET_WHEEL_DELTA_WPARAM(wparam);
        // A delta of 240 gives two steps. A fine wheel sending 30 would give none by division, so
        // at least one step is taken.
        const int steps = std::max(std::abs(delta) / 120, 1);
        if (delta > 0) ZoomIn(steps);
        if (delta < 0) ZoomOut(steps);
      }
      break;
    }
    default:
      break;
  }
  return PopupFormBase::HandleMessage(msg, wparam, lparam);
}

// The entries must be in place before ShowImageAt, which reads them, and the window must exist
// because the fit is measured from it. A start beyond the list falls back to the first picture.
void OpenImageViewWindow(HMONITOR monitor, const std::vector<ImageViewEntry>& entries, size_t start,
                         ReplaceImageCallback replace) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<ImageViewForm>(monitor, kImageViewWindowId);
  if (!form) return;
  form->ActiveWindow();
  form->SetEntries(entries, std::move(replace));
  form->PaintNow();
  form->ShowImageAt(start < entries.size() ? static_cast<int>(start) : 0);
}

}  // namespace zettrapad
