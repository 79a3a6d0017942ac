// The theme tests' kit: a headless backend, the UI loop on the test's thread
// and the program's skin, so the colour table holds what global.xml defines.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/backend/headless/headless_backend.h"
#include "kit/base/message_loop.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/kit_controls.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/window.h"
#include "resources/skin_archive.h"

namespace zettrapad::test {

// A window whose tree comes from text.
class TextWindow : public ui::Window {
 public:
  std::u16string GetSkinFolder() override { return u"note_form"; }
  // Returns false if the window can't be created, if the text gives no root box, or if attaching
  // the tree fails. The same scale goes to the window and to the builder, so the controls are laid
  // out for the scale of the window that holds them.
  bool Open(const std::string& xml, int scale) {
    if (!Create(scale, nullptr, u"theme_test", WS_POPUP, 0, false, ui::UiRect(0, 0, 400, 300))) {
      return false;
    }
    ui::WindowBuilder builder;
    ui::Box* root = builder.CreateFromText(
        xml, [](const std::u16string& tag) { return ui::CreateKitControl(tag); }, this, scale);
    return root && AttachDialog(root);
  }
};

class ThemeKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Backend::Install(std::make_unique<ui::HeadlessBackend>());
    loop_.BindToCurrentThread();
    ASSERT_TRUE(ui::GlobalManager::OpenStaticResZip(GetSkinArchive(), ""));
    ASSERT_TRUE(
        ui::GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN", true));
    ui::RegisterRichEditControls();
  }
  // Undoes SetUp in reverse. The window goes first and the loop is drained while the global
  // manager still exists, since closing may leave tasks queued. The backend is removed last.
  // window_ is null when a test opened none.
  void TearDown() override {
    if (window_) {
      window_->DestroyWindow();
      window_.reset();
    }
    loop_.RunUntilIdle();
    ui::GlobalManager::Shutdown();
    ui::GlobalManager::CloseResZip();
    ui::Backend::Install(nullptr);
  }

  // The fixture keeps ownership. A failed Open is recorded but isn't fatal, so the returned
  // pointer is non-null either way.
  TextWindow* OpenWindow(const std::string& xml, int scale = 100) {
    window_ = std::make_unique<TextWindow>();
    EXPECT_TRUE(window_->Open(xml, scale));
    return window_.get();
  }

  nbase::MessageLoop loop_;
  std::unique_ptr<TextWindow> window_;
};

}  // namespace zettrapad::test
