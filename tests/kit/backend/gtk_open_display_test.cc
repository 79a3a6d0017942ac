// The display opened alone, ahead of GTK's start: the screens are read
// before it, GTK then starts on the same display, and the locale is the
// caller's. A process per test: GTK starts once.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "kit/backend/gtk/gtk_backend.h"
#include "tests/support/xvfb.h"

namespace ui {
namespace {

class GtkOpenDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::HaveTool("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(xvfb_.Start()) << "Xvfb did not start";
  }
  testsupport::XvfbDisplay xvfb_;
};

TEST_F(GtkOpenDisplayTest, TheScreensAreReadBeforeGtksStartWhichKeepsTheDisplayAndTheLocale) {
  // GTK's own start would take the environment's locale.
  setenv("LC_ALL", "C.UTF-8", 1);
  ASSERT_STREQ(std::setlocale(LC_ALL, "C"), "C");

  ASSERT_TRUE(GtkBackend::OpenDisplay());
  GdkDisplay* opened = gdk_display_get_default();
  ASSERT_NE(opened, nullptr);
  GtkBackend backend;
  const std::vector<MonitorInfo> monitors = backend.GetMonitors();
  ASSERT_EQ(monitors.size(), 1u);
  EXPECT_TRUE(monitors[0].primary);
  EXPECT_EQ(monitors[0].rect.right - monitors[0].rect.left, 1024);
  EXPECT_EQ(monitors[0].rect.bottom - monitors[0].rect.top, 768);

  ASSERT_TRUE(GtkBackend::InitGtk());
  EXPECT_EQ(gdk_display_get_default(), opened);
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  EXPECT_EQ(gtk_widget_get_display(window), opened);
  gtk_widget_destroy(window);
}

}  // namespace
}  // namespace ui
