// The sweep of the program's smaller dialogs as a guest opens them, through
// the X server: each window of the table is opened by clicks as a user opens
// it and checked as ui_sweep_fixture.h tells (pictures, captions, clicks,
// Tab pairs).
#include <string>

#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace {

class UiSweepDialogsTest : public UiSweepGuestFixture {};

constexpr char kMainForm[] = "zettrapad_main_window_id";
constexpr char kLoginForm[] = "zettrapad_login_window_id";
constexpr char kAboutForm[] = "zettrapad_aboutme_window_id";
constexpr char kFolderNew[] = "zettrapad_folder_new_window_id";
constexpr char kFolderName[] = "Swept";

TEST_F(UiSweepDialogsTest, EveryDialogAGuestOpensLooksAndAnswersAsItShows) {
  ASSERT_NO_FATAL_FAILURE(StartAsGuest());
  const auto main_click = [&](const char* name) { return ClickNamed(kMainForm, name); };
  // An entry of the first note's right-click menu, after leaving |leaving|.
  const auto note_menu = [&](const char* leaving, const char* entry) {
    return [this, leaving, entry] {
      if (*leaving) Leave(leaving);
      return ClickNamed(kMainForm, "ob_note_type_normal") && RightClickFirstNote() &&
             ClickNamed(std::string("menu:") + entry, entry);
    };
  };
  // A button of the login window, opened from the user menu.
  const auto login_click = [&](const char* leaving, const char* button) {
    return [this, leaving, button] {
      Leave(leaving);
      if (!Find(Look(), kLoginForm) &&
          !(ClickNamed(kMainForm, "bb_user") && ClickNamed("menu:me_setting", "me_account"))) {
        return false;
      }
      return ClickNamed(kLoginForm, button);
    };
  };
  // The collection tree's node showing |text| right-clicked.
  const auto right_click_node = [&](const char* text) {
    const Shown main = WaitForWindow(kMainForm);
    for (const Item& item : main.items) {
      if (item.text == text) return ClickAt(item.x + item.w / 2, item.y + item.h / 2, 3);
    }
    ADD_FAILURE() << "no node shows " << text;
    return false;
  };
  // An entry of the first quadrant item's menu, after leaving |leaving|.
  const auto item_menu = [&](const char* leaving, const char* entry) {
    return [this, leaving, entry] {
      Leave(leaving);
      return ClickNamed(kMainForm, "lce_quadrant_item", 3) &&
             ClickNamed(std::string("menu:") + entry, entry);
    };
  };
  const Row rows[] = {
      {"note rename dialog", "zettrapad_note_rename_window_id", note_menu("", "me_rename"), "",
       {}},
      {"note export window", "zettrapad_export_window_id", nullptr,
       "export asks for a signed-in account: a guest's note menu shows it disabled", {}},
      {"note hide confirmation", "zettrapad_hide_note_reconfirm_window_id_*",
       note_menu("zettrapad_note_rename_window_id", "me_hide"), "", {}},
      {"note delete confirmation", "zettrapad_remove_note_reconfirm_window_id_*",
       note_menu("zettrapad_hide_note_reconfirm_window_id_*", "me_delete"), "", {}},
      // The personal node is the tree's first.
      {"folder create dialog", kFolderNew,
       [&] {
         Leave("zettrapad_remove_note_reconfirm_window_id_*");
         return ClickNth(kMainForm, "TreeNode", 0, 3) &&
                ClickNamed("menu:me_add_folder", "me_add_folder");
       },
       "", {}},
      {"collection export window", "zettrapad_export_window_id", nullptr,
       "export asks for a signed-in account: a guest's personal node menu shows it disabled", {}},
      // A folder made in the dialog, then its own menu's entries.
      {"folder rename dialog", "zettrapad_folder_rename_window_id",
       [&] {
         if (!(ClickNamed(kFolderNew, "re_name") && Xdo({"type", kFolderName}) &&
               Xdo({"key", "Return"}) && WaitFor([&] {
                 const std::vector<Shown> shown = Look();
                 const Shown* main = Find(shown, kMainForm);
                 if (Find(shown, kFolderNew) || !main) return false;
                 for (const Item& item : main->items) {
                   if (item.text == kFolderName) return true;
                 }
                 return false;
               }))) {
           return false;
         }
         return right_click_node(kFolderName) &&
                ClickNamed("menu:me_delete_folder", "me_rename");
       },
       "", {}},
      {"folder delete confirmation", "zettrapad_delete_folder_reconfirm_window_id", nullptr,
       "not swept yet: it asks only for a folder holding notes, and the sweep's folder is empty",
       {}},
      {"priority rename dialog", "zettrapad_priority_rename_window_id",
       [&] {
         Leave("zettrapad_folder_rename_window_id");
         return main_click("ob_note_type_quadrant") && main_click("btn_more") &&
                ClickNamed("menu:me_rename", "me_rename");
       },
       "", {}},
      // The first run's to-do items show in the quadrant's last box.
      {"quadrant item menu", "menu:me_constant",
       [&] {
         Leave("zettrapad_priority_rename_window_id");
         return ClickNamed(kMainForm, "lce_quadrant_item", 3);
       },
       "", {}},
      {"item detail window", "zettrapad_calendar_item_detail_window_id",
       item_menu("menu:me_constant", "me_edit"), "", {}},
      {"to-do repeat and reminder editor", "zettrapad_todo_item_constant_window_id",
       item_menu("zettrapad_calendar_item_detail_window_id", "me_constant"), "", {}, {}, "",
       {"root"},
       "the chosen dates' list, which scrolls, lies over the window's centre and keeps the "
       "pointer; the window's own click only keeps clicks on its blank parts"},
      {"calendar day detail window", "zettrapad_calendar_date_detail_window_id", nullptr,
       "not swept yet: a day cell's more button opens it, and shows only on a day holding more "
       "items than fit, which a guest's first run has not",
       {}},
      {"item sort window", "zettrapad_item_sort_window_id", nullptr,
       "not swept yet: it opens from the sort entry of a to-do item's or a reminder note's menu, "
       "rows not written", {}},
      {"note original-text window", "zettrapad_view_original_window_id", nullptr,
       "not swept yet: it needs a note whose draft keeps an original text", {}},
      {"content search window", "zettrapad_content_search_window_id", nullptr,
       "not swept yet: it opens from a hit of the main window's search, a row not written", {}},
      {"colour palette", "zettrapad_color_palette_window_id", nullptr,
       "not swept yet: it opens from the editor's text colour menu, a row not written", {}},
      {"register window", "zettrapad_register_window_id",
       login_click("zettrapad_todo_item_constant_window_id", "btn_signup1"), "", {}},
      {"password window", "zettrapad_password_window_id",
       login_click("zettrapad_register_window_id", "btn_retrieve_password"), "", {}},
      {"agreement window", "zettrapad_agreement_window_id",
       [&] {
         Leave("zettrapad_password_window_id");
         Leave(kLoginForm);
         return main_click("bb_user") && ClickNamed("menu:me_setting", "bb_more") &&
                ClickNamed("menu:me_about", "me_about") && ClickNamed(kAboutForm, "btn_user_agreement");
       },
       "", {}},
  };
  SweepAll(rows);
}

}  // namespace
}  // namespace zettrapad
