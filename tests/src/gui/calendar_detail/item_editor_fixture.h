// The window-layer fixture with the item editor over the calendar item
// window's layout, and picture files made for the editor to take.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/notify_select_form_base.h"
#include "src/gui/base/rich_item_setting_form_base.h"
#include "tests/src/gui/gui_test_fixture.h"
#include "tests/src/tool/media/media_fixture.h"

namespace zettrapad::test {

// The shared editor over the base with the remind-way menus; it records its
// tips, the content it is handed and the clicks of its confirm button.
class TestItemEditor : public RichItemSettingFormBase<NotifySelectFormBase> {
 public:
  explicit TestItemEditor(std::u16string kind) : RichItemSettingFormBase(std::move(kind)) {}
  // The paste Ctrl+V and the content menu make.
  using RichItemSettingFormBase::Paste;
  std::u16string GetSkinFolder() override { return u"calendar_item_detail_form"; }
  std::u16string GetSkinFile() override { return u"vqx_calendar_item_detail_form.xml"; }
  std::u16string GetWindowId() const override { return u"zettrapad_test_item_editor_window_id"; }
  void InitWindow() override {
    RichItemSettingFormBase::InitWindow();
    FindControl(u"btn_confirm")->AttachClick([this](ui::EventArgs*) {
      ++confirms;
      return true;
    });
  }
  void ShowTip(const std::u16string& text) override { tips.push_back(text); }
  bool IsTeamItem() override { return false; }
  std::u16string GetTeamId() override { return u""; }
  bool IsContentEditable() override { return editable; }
  void SetContent(const std::u16string& content) override { contents.push_back(content); }

  using RichItemSettingFormBase::GetSelection;
  using RichItemSettingFormBase::OnImageEdited;

  bool editable = true;
  int confirms = 0;
  std::vector<std::u16string> tips;
  std::vector<std::u16string> contents;
};

class ItemEditorTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterProgramControls();
    ui::RegisterRichEditControls();
    image_folder_ =
        std::filesystem::path(Runtime::GetInstance().GetSession()->account_image_folder);
    std::filesystem::remove_all(image_folder_);
    std::filesystem::create_directories(image_folder_);
  }
  void TearDown() override {
    std::filesystem::remove_all(image_folder_);
    GuiTest::TearDown();
  }

  TestItemEditor* OpenEditor(const std::u16string& kind) {
    auto* editor = new TestItemEditor(kind);
    EXPECT_NE(editor->Create(100, nullptr, u"", 0x00CE0000, 0, true), nullptr);
    editor->ShowWindow(true, true);
    return editor;
  }
  static ui::RichEdit* Content(ui::Window* window) {
    return dynamic_cast<ui::RichEdit*>(window->FindControl(u"re_content"));
  }
  static std::u16string LabelText(ui::Window* window, const char16_t* name) {
    auto* label = dynamic_cast<ui::Label*>(window->FindControl(name));
    return label ? label->GetText() : u"?";
  }
  // Files in the account image folder that are not thumbnails.
  int StoredPictures() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(image_folder_)) {
      if (entry.path().filename().string().rfind("thumbnail_", 0) != 0) ++count;
    }
    return count;
  }

  std::filesystem::path image_folder_;
  testing_util::TempDir files_;
};

}  // namespace zettrapad::test
