/*
 * Drives the file and folder pickers against a headless backend that takes scripted answers and
 * records the requests it gets. A test queues an answer (or none), opens the picker and runs the
 * loop; only then does the callback's result arrive and get checked. The recorded request shows
 * whether the title, filters and flags got through.
 */
#include "kit/ui/dialog/file_dialog_ex.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/kit/ui/kit_test_env.h"

namespace nim_comp {
namespace {

using ui::testing::KitTest;

class FileDialogExTest : public KitTest {};

TEST_F(FileDialogExTest, TheChosenFilesArriveLaterOnTheLoopWithTheRequestAsAsked) {
  backend_->PushFilePickerAnswer(true, {"/home/u/图片/a.png", "/home/u/b.jpg"});
  CFileDialogEx dialog;
  dialog.SetParentWnd(reinterpret_cast<HWND>(0x40));
  dialog.SetTitle(u"插入图片");
  dialog.SetFilter({{u"图片文件", u"*.png;*.jpg"}, {u"PNG(*.png)", u"*.png"}});
  dialog.SetMultiSel(true);
  // Empty until the callback runs, which tells "not called yet" from "called with no files".
  std::optional<std::vector<std::u16string>> result;
  dialog.ShowOpenFileDlg([&](bool ok, const std::vector<std::u16string>& files) {
    EXPECT_TRUE(ok);
    result = files;
  });
  EXPECT_FALSE(result) << "never inside the call";
  loop_.RunUntilIdle();
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, (std::vector<std::u16string>{u"/home/u/图片/a.png", u"/home/u/b.jpg"}));
  ASSERT_EQ(backend_->GetFilePickerRequests().size(), 1u);
  const ui::FilePickerRequest& request = backend_->GetFilePickerRequests()[0];
  EXPECT_EQ(request.title, u"插入图片");
  EXPECT_EQ(request.filters.size(), 2u);
  EXPECT_TRUE(request.multiple);
  EXPECT_FALSE(request.pick_folder);
  EXPECT_EQ(request.owner, reinterpret_cast<HWND>(0x40));
}

TEST_F(FileDialogExTest, FolderResultsEndInASeparator) {
  struct Case {
    bool ok;
    std::vector<std::string> paths;
    bool expected_ok;
    std::u16string expected;
  };
  // A separator is added only where one is missing: "/home/u/导出" gains a slash, "/" is not
  // doubled, and an empty path stays empty even though ok is true.
  const Case cases[] = {
      {true, {"/home/u/导出"}, true, u"/home/u/导出/"},
      {true, {"/"}, true, u"/"},
      {true, {""}, true, u""},
      {false, {}, false, u""},
  };
  for (const Case& c : cases) {
    backend_->PushFilePickerAnswer(c.ok, c.paths);
    SelectFolderEx picker;
    picker.SetTitle(u"请选择导出文件的保存位置");
    std::optional<std::pair<bool, std::u16string>> result;
    picker.Show([&](bool ok, const std::u16string& folder) { result.emplace(ok, folder); });
    loop_.RunUntilIdle();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->first, c.expected_ok);
    EXPECT_EQ(result->second, c.expected);
    // One backend serves all the cases and its requests pile up, so back() is the one just made.
    EXPECT_TRUE(backend_->GetFilePickerRequests().back().pick_folder);
  }
}

TEST_F(FileDialogExTest, ACancelledOrUnscriptedPickerReportsACancel) {
  CFileDialogEx dialog;
  int calls = 0;
  // No answer was pushed, yet the callback must still come, exactly once, with false and no files.
  dialog.ShowOpenFileDlg([&](bool ok, const std::vector<std::u16string>& files) {
    ++calls;
    EXPECT_FALSE(ok);
    EXPECT_TRUE(files.empty());
  });
  loop_.RunUntilIdle();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace nim_comp
