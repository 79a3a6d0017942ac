// The main window on the headless desktop over a real account database: the
// window-layer fixture, plus helpers that store notes, open the window as the
// program does and follow what the kind panels and areas are asked.
#pragma once

#include <string>
#include <vector>

#include "kit/ui/controls/option.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/monitor.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/show_windows.h"
#include "src/gui/main/main_form.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {

// Makes a 1920 by 1080 monitor that starts at x |left| and keeps its bottom 40 pixels out of the
// work area. Only |left| 0 gives a primary monitor, so a set built with this helper needs one at 0
// to have a primary.
inline ui::MonitorInfo MainMonitor(int left, int dpi) {
  ui::MonitorInfo info;
  info.rect = {left, 0, left + 1920, 1080};
  info.work = {left, 0, left + 1920, 1040};
  info.dpi = dpi;
  info.primary = left == 0;
  return info;
}

// The kind panels and area hooks belong to the process, not to a window, so they are emptied
// before and after each test. A test registers its own before it opens the window, because the
// window already asks them while it opens.
class MainFrameTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterRichEditControls();
    ui::RegisterProgramControls();
    GlobalConfig::GetInstance().note_form_mode = u"pro";
    // One monitor at 96 dpi gives a scale of 100, so widths in the tests can be compared as plain
    // pixels.
    backend_->SetMonitors({MainMonitor(0, 96)});
    Exec(
        "UPDATE main_form_params SET left_modules_show='on', module_function_expand='on', "
        "module_collection_expand='on'");
    ClearMainNoteKindPanelsForTesting();
    SetMainFormAreaHooks(MainFormAreaHooks());
  }
  void TearDown() override {
    // The registered lambdas hold this fixture or locals of a test body that has already returned.
    // They are dropped before the base tear-down, so nothing it does can call them.
    ClearMainNoteKindPanelsForTesting();
    SetMainFormAreaHooks(MainFormAreaHooks());
    GuiTest::TearDown();
  }

  static void StoreNormalNote(const std::u16string& id, int64_t fold_at = 0) {
    UserNormalNoteRecord row = UserRow(UserNormalNoteTable(), id);
    row.user_id = kAccount;
    row.remote_note_id = u"";
    // Zero leaves the fold_at that UserRow gave the row.
    if (fold_at) row.fold_at = fold_at;
    // A failed assertion leaves only this helper, and the test that called it runs on.
    ASSERT_TRUE(Db().InsertUserNormalNote(row));
  }
  static NoteIdInfoExType NormalNote(const std::u16string& id) {
    NoteIdInfoExType note;
    MakeUserNoteIdInfo(gAppConstants->note_type_normal, id, &note.note);
    return note;
  }

  // A normal-note panel that records what it is asked; busy while |busy|.
  void RegisterRecordingNormalPanel() {
    MainNoteKindPanel panel;
    panel.show = [this](MainForm* form, const NoteIdInfoExType& note) {
      if (ui::Control* box = form->FindControl(u"vbox_normal_note")) box->SetVisible(true);
      events_.push_back("show " + Text(note.note.local_note_id));
    };
    panel.capture_view = [this](MainForm*, NoteViewStateInfo* state) {
      // A mark to know the state by: handed back unchanged, it is recorded as "restore 42".
      state->scroll_y = 42;
      events_.push_back("capture");
      return true;
    };
    panel.restore_view = [this](MainForm*, const NoteViewStateInfo& state) {
      events_.push_back("restore " + std::to_string(state.scroll_y));
    };
    // Reads the field at each call, so a test can change |busy| after the panel is registered.
    panel.is_busy = [this](MainForm*) { return busy; };
    RegisterMainNoteKindPanel(gAppConstants->note_type_normal, std::move(panel));
  }

  // The area hooks that record the reloads of the tree and the list.
  void RecordAreaReloads() {
    MainFormAreaHooks hooks;
    hooks.rebuild_collection_tree = [this](MainForm*, const CollectionsData&,
                                           const CollectionIdInfoType&) {
      events_.push_back("tree");
      return true;
    };
    hooks.show_note_briefs = [this](MainForm*, const CollectionContent& content,
                                    const CollectionIdInfoType&, const std::u16string& type,
                                    const NoteRefInfoType& selected) {
      // Two entries of the type "all" with n1 selected give "list all 2 n1"; an empty list gives
      // "list all 0 none".
      events_.push_back(
          "list " + Text(type) + " " + std::to_string(content.entries.size()) +
          (selected.is_none ? " none" : " " + Text(selected.note_ex.note.local_note_id)));
    };
    SetMainFormAreaHooks(std::move(hooks));
  }

  MainForm* OpenMainForm() {
    ShowMainForm();
    RunUi();
    return FindMainForm();
  }
  // The window with the recording normal panel and areas, what they were
  // asked while it opened forgotten.
  MainForm* OpenRecordingMainForm() {
    RegisterRecordingNormalPanel();
    RecordAreaReloads();
    MainForm* form = OpenMainForm();
    events_.clear();
    return form;
  }
  // One letter for each part to reload, a dash for one left alone: tree and note without the list
  // give "T-N".
  static std::string Verdict(const ReloadVerdict& v) {
    return std::string(v.tree ? "T" : "-") + (v.list ? "L" : "-") + (v.note ? "N" : "-");
  }

  // A name the window does not have also answers false, the same as a hidden control.
  static bool Visible(ui::Window* window, const char16_t* name) {
    ui::Control* control = window->FindControl(name);
    return control && control->IsVisible();
  }
  static void Select(ui::Window* window, const char16_t* option) {
    auto* member = dynamic_cast<ui::OptionGroupMember*>(window->FindControl(option));
    ASSERT_NE(member, nullptr) << Text(option);
    member->Selected(true, true);
  }

  bool busy = false;
};

}  // namespace zettrapad::test
