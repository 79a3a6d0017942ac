// The item windows' test fixture: typing into the editor as a user would,
// clicks, combo choices, and the calls that reached the fake managers of
// the items' kind.
#pragma once

#include <string>
#include <vector>

#include "kit/ui/controls/combo.h"
#include "tests/src/gui/calendar_detail/item_editor_fixture.h"

namespace zettrapad::test {

class ItemWindowTest : public ItemEditorTest {
 protected:
  // Replaces the editor's text, with the focus left in it.
  static void Type(ui::Window* w, const std::u16string& text) {
    ui::RichEdit* edit = Content(w);
    w->SetFocus(edit);
    edit->SetSel(0, -1);
    edit->ReplaceSel(text);
  }
  void Click(ui::Window* w, const char16_t* name) {
    w->SendNotify(w->FindControl(name), ui::kEventClick);
    RunUi();
  }
  void Confirm(ui::Window* w) { Click(w, u"btn_confirm"); }
  static ui::Combo* Combo(ui::Window* w, const char16_t* name) {
    return dynamic_cast<ui::Combo*>(w->FindControl(name));
  }
  static void Choose(ui::Window* w, const char16_t* combo, int row) {
    ASSERT_TRUE(Combo(w, combo)->SelectItem(row, true)) << Text(combo);
  }
  static bool Shown(ui::Window* w, const std::u16string& name) {
    ui::Control* c = w->FindControl(name);
    return c && c->IsVisible();
  }
  static std::u16string Tip(ui::Window* w) { return LabelText(w, u"label_tip"); }
  // The calls since the last look whose names start with one of |kinds|
  // ("user remind", "team timeaxis"...).
  std::vector<std::string> CallsOf(const std::vector<std::string>& kinds) {
    RunUi();
    std::vector<std::string> out;
    for (const std::string& e : events_) {
      for (const std::string& kind : kinds) {
        if (e.rfind(kind, 0) == 0) {
          out.push_back(e);
          break;
        }
      }
    }
    events_.clear();
    return out;
  }
};

}  // namespace zettrapad::test
