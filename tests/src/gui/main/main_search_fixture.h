// The main window's note search as the tests drive it: the field, the hits
// shown and the half-second steps of the search.
#pragma once

#include <string>

#include "kit/ui/controls/list_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "tests/src/gui/main/main_lists_fixture.h"

namespace zettrapad::test {

class MainSearchTest : public MainListsTest {
 protected:
  static void StoreTitledNote(const std::u16string& id, const std::u16string& title) {
    StoreNormalNote(id);
    Exec("UPDATE user_normal_notes SET theme='theme1', title='" + Text(title) +
         "' WHERE local_note_id='" + Text(id) + "'");
  }
  ui::RichEdit* Field(MainForm* form) {
    return dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_search"));
  }
  ui::ListBox* Hits(MainForm* form) {
    return dynamic_cast<ui::ListBox*>(form->FindControl(u"vlb_search_result"));
  }
  // The texts of the hit rows shown, or "no result".
  std::string Shown(MainForm* form) {
    if (!Visible(form, u"vbox_search_result")) return "closed";
    if (Visible(form, u"label_search_no_result")) return "no result";
    ui::ListBox* list = Hits(form);
    if (!list->IsVisible()) return "";
    std::string out;
    for (int i = 0; i < list->GetCount() && list->GetItemAt(i)->IsVisible(); ++i) {
      out += (out.empty() ? "" : "|") + LabelText(list->GetItemAt(i), u"label_content");
    }
    return out;
  }
  // The tick runs one step per call; the search every tenth.
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) Advance(50);
  }
  void Type(MainForm* form, const std::u16string& text) { Field(form)->SetText(text); }
  void Key(MainForm* form, WPARAM key) { form->SendNotify(Field(form), ui::kEventKeyDown, key); }
  // Advances the clock 50 ms at a time until the hits change; the number of
  // steps taken (0 when they never changed within |limit| steps).
  int StepsUntilChange(MainForm* form, int limit = 12) {
    const std::string before = Shown(form);
    for (int step = 1; step <= limit; ++step) {
      Advance(50);
      if (Shown(form) != before) return step;
    }
    return 0;
  }
  MainForm* OpenWithSearch() {
    RegisterRecordingNormalPanel();
    MainForm* form = OpenMainForm();
    if (!form) return nullptr;
    Click(form, u"bb_search");
    return form;
  }
};

}  // namespace zettrapad::test
