// The desktop clipboard end to end under a private X server: another program
// (xclip) reads what this one copies and places what this one pastes.
#pragma once

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "platform/clipboard/gtk_clipboard_service.h"
#include "tests/src/utils/clipboard/clipboard_test_util.h"
#include "tests/support/xvfb.h"

namespace zettrapad::testing_util {

inline constexpr char kXclip[] = "/usr/bin/xclip";

// Runs xclip with |args| while this thread's loop keeps serving the clipboard;
// its standard output.
bool ReadWithXclip(const std::vector<std::string>& args, std::string* out);

// Another program that owns the clipboard with one target until stopped.
class XclipOwner {
 public:
  XclipOwner(const std::string& target, const std::string& file);
  ~XclipOwner();
  bool owns() const { return process_ != nullptr && owned_; }

 private:
  GSubprocess* process_ = nullptr;
  bool owned_ = false;
};

// A private display with GTK on it for the whole suite; tests skip without
// Xvfb or xclip.
class ClipboardXvfbTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  static testsupport::XvfbDisplay* server_;
  static bool display_ready_;
  TempImageFolder account_;
  TempImageFolder source_;
  platform::GtkClipboardService clipboard_;
};

}  // namespace zettrapad::testing_util
