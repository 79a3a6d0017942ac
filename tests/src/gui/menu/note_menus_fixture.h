// The window-layer fixture with what the menu tests share: the shown menu,
// the entries it shows, a click on one, and the choices that reached the
// opener.
#pragma once

#include <string>
#include <vector>

#include "kit/ui/controls/button.h"
#include "kit/ui/core/box.h"
#include "kit/ui/menu/menu_wnd.h"
#include "src/core/app_constants.h"
#include "src/gui/base/menu_pattern.h"
#include "src/module/data/limit_data/team_rights.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {

// Drives menus as windows and turns what they show into text. A test opens a menu, Shown() finds
// it by kAutoCloseMenuTitle, Entries() joins its visible items into one string, and Click()
// triggers an item and runs the loop, so a callback from Choice() has stored its value in
// choices_. The Take functions empty what they read, so the next case starts from nothing. The
// Store functions write a row and, for notes, return the id under which a menu loads it.
class NoteMenusTest : public GuiTest {
 protected:
  void TearDown() override {
    // Menus hold callbacks that capture this fixture, so they close before the base takes its
    // state down.
    CloseShown();
    GuiTest::TearDown();
  }

  static ui::CMenuWnd* Shown() { return ui::CMenuWnd::FindVisibleMenu(kAutoCloseMenuTitle); }
  // Close() has to hide a menu at once, since the loop below looks again without running the UI;
  // RunUi() then handles what the closing left queued.
  void CloseShown() {
    while (ui::CMenuWnd* menu = Shown()) menu->Close();
    RunUi();
  }

  // The entries and buttons of the shown menu that show, in layout order.
  static std::string Entries(ui::CMenuWnd* menu = Shown()) {
    // Kept apart from the empty string, which stands for a menu that is open but shows no entry.
    if (!menu) return "<no menu>";
    std::string out;
    Walk(menu->GetRoot(), &out);
    return out;
  }
  // The shown menu's entries, then it closes.
  std::string TakeEntries() {
    std::string entries = Entries();
    CloseShown();
    return entries;
  }

  // Clicks |name| of the shown menu as the pointer would, and runs the loop.
  void Click(const std::u16string& name) { ClickIn(Shown(), name); }
  // A failed ASSERT leaves this function and not the test that called it, so the caller's checks
  // after it still run.
  void ClickIn(ui::CMenuWnd* menu, const std::u16string& name) {
    ASSERT_NE(menu, nullptr);
    ui::Control* item = FindMenuItem(menu, name);
    ASSERT_NE(item, nullptr) << Text(name);
    // Menu elements are triggered through Activate(); other entries, such as the bb_ boxes, take a
    // click event.
    if (auto* element = dynamic_cast<ui::CMenuElementUI*>(item)) {
      element->Activate();
    } else {
      item->SendEvent(ui::kEventClick);
    }
    RunUi();
  }

  // A choice callback that records the value.
  std::function<void(int)> Choice() {
    return [this](int value) { choices_.push_back(value); };
  }
  std::vector<int> TakeChoices() { return std::exchange(choices_, {}); }

  static void StoreTeamWithRole(const std::u16string& team_id, const std::u16string& role) {
    TeamRecord team;
    team.team_id = team_id;
    team.team_name = u"团队" + team_id;
    team.default_folder_name = u"默认" + team_id;
    team.my_team_role = role;
    ASSERT_TRUE(Db().InsertTeam({team}));
  }
  static NoteIdInfoExType StoreUserNote(const std::u16string& id, int64_t top_at,
                                        const std::u16string& privacy,
                                        const std::u16string& visibility) {
    UserNormalNoteRecord row = UserRow(UserNormalNoteTable(), id);
    row.user_id = kAccount;
    row.remote_note_id = u"";
    row.top_at = top_at;
    row.privacy = privacy;
    row.visibility = visibility;
    EXPECT_TRUE(Db().InsertUserNormalNote(row));
    NoteIdInfoExType note;
    note.note = UserId(gAppConstants->note_type_normal, id);
    return note;
  }
  static NoteIdInfoExType StoreTeamNote(const std::u16string& team, const std::u16string& id,
                                        int64_t top_at, const std::u16string& visibility) {
    TeamNormalNoteRecord row = TeamRow(TeamNormalNoteTable(), team, id);
    row.top_at = top_at;
    row.visibility = visibility;
    EXPECT_TRUE(Db().InsertTeamNormalNote(row));
    NoteIdInfoExType note;
    note.note = TeamId(gAppConstants->note_type_normal, team, id);
    return note;
  }
  // The inbox is a virtual note, so nothing is stored for it: the flag and virtual_note identify
  // it.
  static NoteIdInfoExType Inbox() {
    NoteIdInfoExType note;
    note.is_virtual = true;
    MakeUserVirtualNoteIdInfo(gAppConstants->note_type_todo, gAppConstants->virtual_key_todo_box,
                              &note.virtual_note);
    return note;
  }

  std::vector<int> choices_;

 private:
  // Goes depth first; a hidden box ends its branch, so entries inside it are left out.
  static void Walk(ui::Control* control, std::string* out) {
    auto* box = dynamic_cast<ui::Box*>(control);
    if (!box || !control->IsVisible()) return;
    for (int i = 0; i < box->GetCount(); ++i) {
      ui::Control* child = box->GetItemAt(i);
      const std::string name = Text(child->GetName());
      if ((dynamic_cast<ui::CMenuElementUI*>(child) || dynamic_cast<ui::ButtonBox*>(child)) &&
          (name.rfind("me_", 0) == 0 || name.rfind("bb_", 0) == 0)) {
        if (child->IsVisible()) *out += (out->empty() ? "" : " ") + name;
        // An entry is not entered, whether it shows or not, so controls nested in a bb_ box never
        // add names of their own.
        continue;
      }
      Walk(child, out);
    }
  }
};

}  // namespace zettrapad::test
