// The image viewer's test fixture: pictures written for the test and the
// viewer opened over them.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/window_names.h"
#include "src/gui/image_view/image_view_form.h"
#include "src/runtime/runtime.h"
#include "tests/src/gui/gui_test_fixture.h"
#include "tests/src/gui/tool_windows/memory_clipboard_scope.h"

namespace zettrapad::test {

namespace fs = std::filesystem;

// Gives each test an empty directory of its own, with the session's image folder inside it, and a
// clipboard held in memory. Pictures are written below root_ and handed to the viewer by full
// path.
class ImageViewTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterProgramControls();
    // The process id keeps test processes that run side by side apart. Whatever an earlier process
    // with the same id left behind is removed first.
    root_ = fs::temp_directory_path() / ("zp_image_view_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "image");
    fs::create_directories(root_ / "saved.d");
    Runtime::GetInstance().UpdateSession(
        [&](RuntimeSession* s) { s->account_image_folder = (root_ / "image").string() + "/"; });
  }
  void TearDown() override {
    GuiTest::TearDown();
    // The files go last, after the base class has finished its own clean-up.
    fs::remove_all(root_);
  }
  // A |w| x |h| PNG, red on the left half.
  std::u16string Png(const std::string& name, int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(s);
    // A new surface is black, so white is painted over all of it before the red half.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 0, 0);
    // The half is not rounded: at a width of 5 the red ends at 2.5 and the middle column comes out
    // mixed.
    cairo_rectangle(cr, 0, 0, w / 2.0, h);
    cairo_fill(cr);
    cairo_destroy(cr);
    const fs::path path = root_ / name;
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    return nbase::Utf8ToWide(path.string());
  }
  std::u16string File(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(root_ / name, std::ios::binary) << bytes;
    return nbase::Utf8ToWide((root_ / name).string());
  }
  // A PNG whose header says |w| x |h|, with a right checksum, and no pixels.
  std::u16string HeaderOnlyPng(const std::string& name, uint32_t w, uint32_t h) {
    std::string ihdr = "IHDR";
    for (uint32_t v : {w, h}) {
      // PNG stores numbers with the highest byte first: a width of 300 becomes 00 00 01 2C.
      for (int shift : {24, 16, 8, 0}) ihdr += static_cast<char>((v >> shift) & 0xFF);
    }
    // The length is given because the literal contains zero bytes, at which a plain conversion
    // would stop. The signature below needs it for the same reason.
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);
    // The checksum covers the chunk's type and data but not its length field, which is why the
    // type is already in |ihdr|.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(ihdr.data()), ihdr.size());
    std::string bytes("\x89PNG\r\n\x1a\n\x00\x00\x00\x0d", 12);
    bytes += ihdr;
    for (int shift : {24, 16, 8, 0}) bytes += static_cast<char>((crc >> shift) & 0xFF);
    return File(name, bytes);
  }
  // |start| is the index in |paths| of the picture shown first. Returns null unless exactly one
  // viewer is open.
  ImageViewForm* Open(const std::vector<std::u16string>& paths, size_t start = 0,
                      ReplaceImageCallback replace = nullptr) {
    std::vector<ImageViewEntry> entries;
    for (const std::u16string& p : paths) entries.push_back({p, p, 0});
    OpenImageViewWindow(nullptr, entries, start, std::move(replace));
    RunUi();
    auto windows = WindowsWithId(u"zettrapad_image_view_window_id");
    return windows.size() == 1 ? dynamic_cast<ImageViewForm*>(windows[0]) : nullptr;
  }
  static std::string Label(ImageViewForm* form, const char16_t* name) {
    return Text(GetWindowControlText(form, name));
  }
  static bool Enabled(ImageViewForm* form, const char16_t* name) {
    return form->FindControl(name)->IsEnabled();
  }
  static void Click(ImageViewForm* form, const char16_t* name) {
    form->SendNotify(form->FindControl(name), ui::kEventClick);
  }
  // The zoom fitting |w| x |h| pixels into the open window along its longer
  // side.
  static int Fitted(ImageViewForm* form, int w, int h) {
    const ui::UiRect window = WindowRectWithoutShadow(form);
    const int title = form->FindControl(u"hbox_title")->GetPos().GetHeight();
    // A square picture counts as tall and is fitted to the height. The title bar is taken off the
    // height alone, the margin of 16 off either side.
    const float avail = w > h ? window.GetWidth() - 16 : window.GetHeight() - title - 16;
    // The percentage is cut, not rounded: a window 800 wide leaves 784, and a picture 1000 wide
    // and less high gets 78, not 78.4.
    return static_cast<int>(avail * 100 / (w > h ? w : h));
  }

  fs::path root_;
  // Must be declared before clipboard_, which is initialised from it and only borrows the
  // clipboard.
  MemoryClipboardScope clipboard_scope_;
  platform::MemoryClipboard* clipboard_ = clipboard_scope_.get();
};

}  // namespace zettrapad::test
