/*
 * Starts the kit from the embedded skin archive instead of a test skin, then checks language
 * strings and runs the demo window at four scales. Each round opens a new window, checks its
 * scaled sizes, clicks its button, saves a picture of it and closes it by its own close button.
 * The window must have left the manager before the next round creates one with the same class and
 * id.
 */
#include <gtest/gtest.h>

#include "kit/ui/core/language_table.h"
#include "resources/skin_archive.h"
#include "tests/kit/ui/demo_window.h"
#include "tests/kit/ui/kit_test_env.h"

namespace ui::testing {
namespace {

class DemoSkinTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    std::string_view zip = zettrapad::GetSkinArchive();
    // The archive is opened first, because Startup gets just the paths of resources, theme and
    // language.
    ASSERT_TRUE(GlobalManager::OpenResZip(zip.data(), zip.size(), ""));
    ASSERT_TRUE(GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN", true));
  }
};

TEST_F(DemoSkinTest, TheEmbeddedDemoWindowOpensAndAnswersClicksAtEveryScale) {
  EXPECT_EQ(LanguageTable::GetText(u"STRING_DEMO_TITLE"), u"窗口示例");
  for (int i = 0; i < 11; ++i) {
    EXPECT_FALSE(LanguageTable::GetText(nbase::FormatWideString(u"STRING_TIP_%d_", i)).empty())
        << i;
  }
  EXPECT_EQ(nbase::FormatWideString(LanguageTable::GetText(u"STRID_REQUEST_REQUEST_FAILED"), 502),
            u"网络请求失败（502）");
  for (int scale : {100, 125, 150, 200}) {
    auto* w = new DemoWindow;
    ASSERT_NE(w->Create(scale, nullptr, u"demo", 0x00CE0000, 0, true), nullptr);
    w->CenterWindow();
    w->ShowWindow();
    loop_.RunUntilIdle();
    ASSERT_NE(w->confirm(), nullptr);
    ASSERT_NE(w->count(), nullptr);
    // The layout sizes grow with the scale: at 125 percent a width of 360 becomes 450 and a button
    // height of 36 becomes 45.
    EXPECT_EQ(w->GetPos().GetWidth(), MulDiv(360, scale, 100));
    UiRect b = w->confirm()->GetPos();
    EXPECT_EQ(b.GetHeight(), MulDiv(36, scale, 100));
    backend_->Click(w->GetHWND(), b.left + 5, b.top + 5);
    // The counter belongs to the window, so it starts from zero at each scale.
    EXPECT_EQ(w->clicks(), 1);
    EXPECT_EQ(w->count()->GetText(), u"已点击 1 次");
    // The close icon is found at every scale (the plain file or its "@" twin).
    loop_.RunUntilIdle();
    cairo_surface_t* picture = backend_->GetPresentedSurface(w->GetHWND());
    ASSERT_NE(picture, nullptr);
    std::string artifact =
        std::string(ZP_BUILD_DIR) + "/kit_demo_" + std::to_string(scale) + ".png";
    cairo_surface_write_to_png(picture, artifact.c_str());
    UiRect close = w->FindControl(u"btn_close")->GetPos();
    // The click only starts the closing; the loop has to run before the manager is asked. w is not
    // touched after this.
    backend_->Click(w->GetHWND(), close.left + 3, close.top + 3);
    loop_.RunUntilIdle();
    EXPECT_EQ(nim_comp::WindowsManager::GetInstance()->GetWindow(u"kit_demo_window_class",
                                                                 u"kit_demo_window_id"),
              nullptr);
  }
}

}  // namespace
}  // namespace ui::testing
