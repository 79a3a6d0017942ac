// The sweep of the program's smaller dialogs as a guest opens them, through
// the X server: each window of the table is opened by clicks as a user opens
// it and checked as ui_sweep_fixture.h tells (pictures, captions, clicks,
// Tab pairs).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "src/app/program_registration.h"
#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"
#include "tests/src/module/db/legacy_upgrade/legacy_db_builder.h"

namespace zettrapad {
namespace {

class UiSweepDialogsTest : public UiSweepGuestFixture {
 protected:
  // The program started with the probe, wherever its window shows, and the
  // pointer's arrival that starts the probe.
  void StartWithProbe() {
    ASSERT_GT(StartOnDisplay({"ZP_UI_PROBE=" + probe_}), 0);
    ASSERT_NO_FATAL_FAILURE(PointerArrives());
  }
  void PointerArrives() {
    ASSERT_TRUE(Xdo({"mousemove", "--sync", "700", "400"}));
    ASSERT_TRUE(Xdo({"mousemove", "--sync", "710", "410"}));
  }
};

constexpr char kMainForm[] = "zettrapad_main_window_id";
constexpr char kLoginForm[] = "zettrapad_login_window_id";
constexpr char kAboutForm[] = "zettrapad_aboutme_window_id";
constexpr char kFolderNew[] = "zettrapad_folder_new_window_id";
constexpr char kFolderName[] = "Swept";
constexpr char kOffline[] = "zettrapad_device_verify_window_id";
constexpr char kGuide[] = "zettrapad_use_guide_window_id";
constexpr char kSetting[] = "zettrapad_setting_window_id";
constexpr char kItemDetail[] = "zettrapad_calendar_item_detail_window_id";
constexpr char kDateDetail[] = "zettrapad_calendar_date_detail_window_id";

// The more button of day box |day| in |main|, when it shows.
const ui_sweep::Item* MoreOfDay(const ui_sweep::Shown& main, const std::string& day) {
  const ui_sweep::Item* box = main.Named(day);
  if (!box) return nullptr;
  for (const ui_sweep::Item& item : main.items) {
    if (item.name == "bb_more_calendar_date_more" && item.w > 0 &&
        box->Holds(item.x + item.w / 2, item.y + item.h / 2)) {
      return &item;
    }
  }
  return nullptr;
}

TEST_F(UiSweepDialogsTest, EveryDialogAGuestOpensLooksAndAnswersAsItShows) {
  // The offline choice window is swept, not answered.
  answer_offline_prompt_ = false;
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
  // The main window's first control whose text starts with |text| clicked
  // with |button|: the rows of lists and trees have no names.
  const auto click_text = [&](const char* text, int button) {
    const Shown main = WaitForWindow(kMainForm);
    for (const Item& item : main.items) {
      if (item.text.rfind(text, 0) == 0) {
        return ClickAt(item.x + item.w / 2, item.y + item.h / 2, button);
      }
    }
    std::string texts;
    for (const Item& item : main.items) texts += item.text.empty() ? "" : " [" + item.text + "]";
    ADD_FAILURE() << "nothing shows " << text << "; the main window shows" << texts;
    return false;
  };
  const auto right_click_node = [&](const char* text) { return click_text(text, 3); };
  // A right click just after a menu closed can reach the closing menu: a
  // menu that did not show is asked for again.
  const auto until_shown = [&](const std::string& key, const std::function<bool()>& click) {
    for (int tries = 0; tries < 3; ++tries) {
      if (!click()) return false;
      if (WaitBriefly([&] { return Find(Look(), key) != nullptr; })) return true;
    }
    return false;
  };
  // An entry of the menu of the first-run to-do note's first row.
  const auto todo_row_menu = [&](const char* leaving, const char* entry) {
    return [=, this] {
      Leave(leaving);
      return ClickNamed(kMainForm, "ob_note_type_todo") && click_text("待办windows", 1) &&
             until_shown("menu:me_sort",
                         [&] { return ClickFirstOfKind(kMainForm, "MultiSelectTreeNode", 3); }) &&
             ClickNamed("menu:me_sort", entry);
    };
  };
  // An entry of the user menu, after leaving |leaving|.
  const auto user_menu = [&](const char* leaving, const char* entry) {
    return [=, this] {
      Leave(leaving);
      return ClickNamed(kMainForm, "bb_user") && ClickNamed("menu:me_setting", entry);
    };
  };
  // The first control of any drawn window that shows |text|, clicked until
  // that window closes: a combo's list is a window of its own, listed by the
  // kit before the X server maps it.
  const auto click_shown = [&](const std::string& text) {
    const auto shown_at = [&](Item* at) {
      const std::vector<Shown> shown = Look();
      std::istringstream dump(ReadText(probe_ + "/windows.txt"));
      size_t index = 0;
      for (std::string line; std::getline(dump, line);) {
        const std::vector<std::string> f = ui_sweep::Fields(line);
        if (f.size() < 5 || f[0] != "W") continue;
        const bool drawn = f.size() > 6 && std::atoi(f[6].c_str()) > 0;
        for (const Item& item : index < shown.size() ? shown[index].items : std::vector<Item>{}) {
          if (drawn && item.text == text && item.w > 0) *at = item;
        }
        ++index;
      }
      return at->w > 0;
    };
    for (int tries = 0; tries < 3; ++tries) {
      Item at;
      if (!WaitBriefly([&] { return shown_at(&at); }, 10)) break;
      if (!ClickAt(at.x + at.w / 2, at.y + at.h / 2)) return false;
      if (WaitBriefly([&] {
            Item again;
            return !shown_at(&again);
          }))
        return true;
    }
    ADD_FAILURE() << "no drawn window shows " << text;
    return false;
  };
  // An entry of the sweep's folder's menu.
  const auto folder_menu = [&](const char* entry) {
    return until_shown("menu:me_delete_folder", [&] { return right_click_node(kFolderName); }) &&
           ClickNamed("menu:me_delete_folder", entry);
  };
  // An entry of the menu of the first-run time-axis note's first item, whose
  // row shows its date.
  const auto timeaxis_item_menu = [&](const char* leaving, const char* entry) {
    return [=, this] {
      if (*leaving) Leave(leaving);
      return ClickNamed(kMainForm, "ob_note_type_timeaxis") &&
             until_shown("menu:me_sequential_order", [&] { return click_text("2099-12-31", 3); }) &&
             ClickNamed("menu:me_sequential_order", entry);
    };
  };
  // An entry of the first quadrant item's menu, after leaving |leaving|.
  const auto item_menu = [&](const char* leaving, const char* entry) {
    return [this, leaving, entry] {
      Leave(leaving);
      return ClickNamed(kMainForm, "lce_quadrant_item", 3) &&
             ClickNamed(std::string("menu:") + entry, entry);
    };
  };
  // The add button of a month view's day, shown while the pointer is over
  // the day: a day free of items when first hovered (today holds the first
  // start's tutorial items), kept for the items made on it after.
  std::string swept_day;
  const auto hover_day_create = [&] {
    if (swept_day.empty()) swept_day = WaitForFreeMonthDay(kMainForm);
    if (swept_day.empty()) {
      ADD_FAILURE() << "the month view shows no day free of items";
      return false;
    }
    const Shown main = WaitForWindow(kMainForm, swept_day);
    const Item* day = main.Named(swept_day);
    if (!day || !Xdo({"mousemove", "--sync", std::to_string(day->x + day->w / 2),
                      std::to_string(day->y + day->h / 2)})) {
      return false;
    }
    // The add button of that day, not another's.
    const Item box = *day;
    Item create;
    WaitFor([&] {
      const Shown now = WaitForWindow(kMainForm, swept_day);
      for (const Item& item : now.items) {
        if (item.name == "btn_create" && item.w > 0 &&
            box.Holds(item.x + item.w / 2, item.y + item.h / 2)) {
          create = item;
        }
      }
      return create.w > 0;
    });
    if (create.w == 0) {
      ADD_FAILURE() << swept_day << " shows no add button under the pointer";
      return false;
    }
    return HoverClick(create.x + create.w / 2, create.y + create.h / 2);
  };
  const Row rows[] = {
      // Shown as the guest's program starts; left by going on offline.
      {"offline choice window",
       kOffline,
       [&] { return !WaitForWindow(kOffline).items.empty(); },
       "",
       {}},
      {"note rename dialog",
       "zettrapad_note_rename_window_id",
       [&] {
         Leave(kOffline, "btn_offline");
         return note_menu("", "me_rename")();
       },
       "",
       {}},
      {"note export window",
       "zettrapad_export_window_id",
       nullptr,
       "export asks for a signed-in account: a guest's note menu shows it disabled",
       {}},
      {"note hide confirmation",
       "zettrapad_hide_note_reconfirm_window_id_*",
       note_menu("zettrapad_note_rename_window_id", "me_hide"),
       "",
       {}},
      {"note delete confirmation",
       "zettrapad_remove_note_reconfirm_window_id_*",
       note_menu("zettrapad_hide_note_reconfirm_window_id_*", "me_delete"),
       "",
       {}},
      // The personal node is the tree's first.
      {"folder create dialog",
       kFolderNew,
       [&] {
         Leave("zettrapad_remove_note_reconfirm_window_id_*");
         return ClickNth(kMainForm, "TreeNode", 0, 3) &&
                ClickNamed("menu:me_add_folder", "me_add_folder");
       },
       "",
       {}},
      {"collection export window",
       "zettrapad_export_window_id",
       nullptr,
       "export asks for a signed-in account: a guest's personal node menu shows it disabled",
       {}},
      // A folder made in the dialog, then its own menu's entries.
      {"folder rename dialog",
       "zettrapad_folder_rename_window_id",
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
         return right_click_node(kFolderName) && ClickNamed("menu:me_delete_folder", "me_rename");
       },
       "",
       {}},
      // A note made in the folder, chosen in the tree: the folder's delete
      // and disband ask only for a folder holding notes.
      {"folder delete confirmation",
       "zettrapad_delete_folder_reconfirm_window_id",
       [&] {
         Leave("zettrapad_folder_rename_window_id");
         return click_text(kFolderName, 1) && main_click("bb_create_note") && WaitFor([&] {
                  return Find(Look(), kMainForm, "label_content_select") != nullptr;
                }) &&
                folder_menu("me_delete_folder");
       },
       "",
       {}},
      {"folder disband confirmation",
       "zettrapad_disband_folder_reconfirm_window_id",
       [&] {
         Leave("zettrapad_delete_folder_reconfirm_window_id");
         return folder_menu("me_disband_folder");
       },
       "",
       {}},
      {"priority rename dialog",
       "zettrapad_priority_rename_window_id",
       [&] {
         Leave("zettrapad_disband_folder_reconfirm_window_id");
         return main_click("ob_note_type_quadrant") && main_click("btn_more") &&
                ClickNamed("menu:me_rename", "me_rename");
       },
       "",
       {}},
      // The first run's to-do items show in the quadrant's last box.
      {"quadrant item menu",
       "menu:me_constant",
       [&] {
         Leave("zettrapad_priority_rename_window_id");
         return ClickNamed(kMainForm, "lce_quadrant_item", 3);
       },
       "",
       {}},
      {"item detail window",
       "zettrapad_calendar_item_detail_window_id",
       item_menu("menu:me_constant", "me_edit"),
       "",
       {}},
      {"to-do repeat and reminder editor",
       "zettrapad_todo_item_constant_window_id",
       item_menu("zettrapad_calendar_item_detail_window_id", "me_constant"),
       "",
       {},
       {},
       "",
       {"root"},
       "the chosen dates' list, which scrolls, lies over the window's centre and keeps the "
       "pointer; the window's own click only keeps clicks on its blank parts"},
      {"note original-text window",
       "zettrapad_view_original_window_id",
       nullptr,
       "swept by the test of its own below, whose notes keep an original text",
       {}},
      {"colour palette",
       "zettrapad_color_palette_window_id",
       [&] {
         Leave("zettrapad_todo_item_constant_window_id");
         return main_click("ob_note_type_normal") && main_click("bb_theme") &&
                ClickNamed("menu:awb_themes", "bb_theme_custom");
       },
       "",
       {}},
      // A red picture pasted at the end of the plain note, as a user pastes
      // one, then double-clicked where it shows.
      {"image viewer",
       "zettrapad_image_view_window_id",
       [&] {
         Leave("zettrapad_color_palette_window_id");
         const std::string picture = root_ + "/swept.png";
         const std::string xclip = "DISPLAY=" + server_.display() + " xclip -selection clipboard ";
         if (!(testsupport::RunTool({"convert", "-size", "60x60", "xc:#FF0000", picture}) &&
               testsupport::RunTool({"sh", "-c", xclip + "-t image/png -i " + picture}) &&
               // xclip may own the clipboard some time after it starts.
               WaitFor([&] {
                 return testsupport::RunTool(
                     {"timeout", "5", "sh", "-c",
                      xclip + "-t image/png -o 2>/dev/null | cmp -s - " + picture});
               }) &&
               main_click("ob_note_type_normal") && main_click("re_content") &&
               Xdo({"key", "ctrl+End"}) && Xdo({"key", "ctrl+v"}))) {
           return false;
         }
         const Shown main = WaitForWindow(kMainForm, "re_content");
         if (!main.Named("re_content")) return false;
         const Item editor = *main.Named("re_content");
         int red_x = -1, red_y = -1;
         WaitFor([&] {
           const std::vector<Rgb> pixels = Area(editor.x, editor.y, editor.w, editor.h);
           for (size_t i = 0; i < pixels.size(); ++i) {
             if (pixels[i].Near({255, 0, 0}, 16)) {
               red_x = editor.x + static_cast<int>(i) % editor.w;
               red_y = editor.y + static_cast<int>(i) / editor.w;
               return true;
             }
           }
           return false;
         });
         if (!(red_x >= 0 && Xdo({"mousemove", "--sync", std::to_string(red_x + 20),
                                  std::to_string(red_y + 20), "click", "--repeat", "2", "1"}))) {
           return false;
         }
         // "100%" sits in the middle of its bar: its white strokes' rows
         // centred on the label's (the window's light border left out).
         const Shown viewer = WaitForWindow("zettrapad_image_view_window_id", "label_percent");
         if (const Item* percent = viewer.Named("label_percent")) {
           int top = -1, bottom = -1;
           WaitFor([&] {
             const std::vector<Rgb> pixels = Area(percent->x, percent->y, percent->w, percent->h);
             for (size_t i = 0; i < pixels.size(); ++i) {
               if (!pixels[i].Near({255, 255, 255}, 60)) continue;
               const int row = static_cast<int>(i) / percent->w;
               if (row < 2 || row > percent->h - 3) continue;
               if (top < 0) top = row;
               bottom = row;
             }
             return top >= 0;
           });
           EXPECT_NEAR((top + bottom) / 2.0, (percent->h - 1) / 2.0, 3)
               << "the text's rows " << top << " to " << bottom << " of " << percent->h;
         }
         return true;
       },
       "",
       {}},
      // A hit of the main window's search on a plain note's title.
      {"content search window",
       "zettrapad_content_search_window_id",
       [&] {
         Leave("zettrapad_image_view_window_id");
         if (!(main_click("bb_search") && main_click("re_search") && Xdo({"type", "windows"}))) {
           return false;
         }
         // The field's focus mark, shown while typing, leaves its first letter whole.
         const Shown typed = WaitForWindow(kMainForm, "re_search");
         if (const Item* field = typed.Named("re_search")) {
           EXPECT_TRUE(TextClearOfFocusMark(*field, typed)) << "the header search field";
         }
         Item hit;
         WaitBriefly(
             [&] {
               const Shown main = WaitForWindow(kMainForm, "vlb_search_result");
               const Item* list = main.Named("vlb_search_result");
               for (const Item& item : main.items) {
                 if (list && list->Holds(item.x, item.y) && item.text.rfind("普通", 0) == 0)
                   hit = item;
               }
               return hit.w > 0;
             },
             10);
         EXPECT_GT(hit.w, 0) << "no hit on a plain note";
         const char* find = "zettrapad_content_search_window_id";
         if (!(hit.w > 0 && ClickAt(hit.x + hit.w / 2, hit.y + hit.h / 2) &&
               ClickNamed(find, "re_content") && Xdo({"type", "windows"}))) {
           return false;
         }
         EXPECT_TRUE(ClearButtonInField(find, "re_content", "btn_clear_content_text"));
         return true;
       },
       "",
       {}},
      {"register window",
       "zettrapad_register_window_id",
       login_click("zettrapad_content_search_window_id", "btn_signup1"),
       "",
       {}},
      {"password window",
       "zettrapad_password_window_id",
       login_click("zettrapad_register_window_id", "btn_retrieve_password"),
       "",
       {}},
      {"agreement window",
       "zettrapad_agreement_window_id",
       [&] {
         Leave("zettrapad_password_window_id");
         Leave(kLoginForm);
         return main_click("bb_user") && ClickNamed("menu:me_setting", "bb_more") &&
                ClickNamed("menu:me_about", "me_about") &&
                ClickNamed(kAboutForm, "btn_user_agreement");
       },
       "",
       {}},
      {"use guide window",
       kGuide,
       [&] {
         Leave("zettrapad_agreement_window_id");
         return user_menu(kAboutForm, "me_use_guide")();
       },
       "",
       {}},
      // Without the service it shows its failed check.
      {"update window",
       "zettrapad_update_window_id",
       [&] {
         return user_menu(kGuide, "me_setting")() && ClickNamed(kSetting, "opt_about") &&
                ClickNamed(kSetting, "bb_update");
       },
       "",
       {}},
      // Reloading from the cloud asks a guest to sign in.
      {"login prompt",
       "zettrapad_login_prompt_window_id",
       [&] {
         Leave("zettrapad_update_window_id");
         return ClickNamed(kSetting, "opt_base") &&
                ClickNamed(kSetting, "bb_clear_and_reload_all_note_data");
       },
       "",
       {}},
      {"to-do box hiding question",
       "zettrapad_common_reconfirm_window_id",
       [&] {
         Leave("zettrapad_login_prompt_window_id");
         Leave(kSetting);
         // The personal node's notes, not only the sweep's folder's.
         return main_click("ob_note_type_todo") && click_text("个人", 1) &&
                until_shown("menu:me_hide_todo_box", [&] { return click_text("收集箱", 3); }) &&
                ClickNamed("menu:me_hide_todo_box", "me_hide_todo_box");
       },
       "",
       {}},
      {"item sort window",
       "zettrapad_item_sort_window_id",
       todo_row_menu("zettrapad_common_reconfirm_window_id", "me_sort"),
       "",
       {}},
      {"to-do item delete confirmation",
       "zettrapad_remove_item_reconfirm_window_id_*",
       todo_row_menu("zettrapad_item_sort_window_id", "me_delete"),
       "",
       {}},
      {"new to-do item window, a quadrant's add button",
       "zettrapad_calendar_item_detail_window_id",
       [&] {
         Leave("zettrapad_remove_item_reconfirm_window_id_*");
         return main_click("ob_note_type_quadrant") && main_click("btn_add");
       },
       "",
       {}},
      {"new to-do item window, a calendar day's add button",
       "zettrapad_calendar_item_detail_window_id",
       [&] {
         Leave("zettrapad_calendar_item_detail_window_id");
         // A day's add button shows while the pointer is over the day.
         if (!(main_click("ob_note_type_calendar") && main_click("bb_calendar_view_type") &&
               ClickNamed("menu:view_week", "view_month"))) {
           return false;
         }
         return hover_day_create();
       },
       "",
       {}},
      // Items made on that day until its cell shows its more button.
      {"calendar day detail window",
       kDateDetail,
       [&] {
         for (int made = 0; made < 12; ++made) {
           const Shown main = WaitForWindow(kMainForm, swept_day);
           if (const Item* more = MoreOfDay(main, swept_day)) {
             return ClickAt(more->x + more->w / 2, more->y + more->h / 2);
           }
           if (!Find(Look(), kItemDetail) && !hover_day_create()) return false;
           if (!(ClickNamed(kItemDetail, "re_content") &&
                 Xdo({"type", "Swept day item " + std::to_string(made)}) &&
                 ClickNamed(kItemDetail, "btn_confirm") &&
                 WaitBriefly([&] { return !Find(Look(), kItemDetail); }, 10))) {
             return false;
           }
         }
         ADD_FAILURE() << swept_day << " shows no more button";
         return false;
       },
       "",
       {}},
      {"time-axis item modify window",
       "zettrapad_timeaxis_item_modify_window_id",
       [&] {
         Leave(kDateDetail, "btn_collapse");
         return timeaxis_item_menu("", "me_edit")();
       },
       "",
       {}},
      {"time-axis item remind window",
       "zettrapad_timeaxis_item_modify_remind_window_id",
       timeaxis_item_menu("zettrapad_timeaxis_item_modify_window_id", "me_remind"),
       "",
       {}},
      // A guest starts with no remind item: one made in the create window
      // a year ahead, its row showing that date.
      {"remind item modify window",
       "zettrapad_remind_item_modify_window_id",
       [&] {
         constexpr char kEditor[] = "zettrapad_remind_item_create_window_id";
         const std::time_t now = std::time(nullptr);
         std::tm local{};
         localtime_r(&now, &local);
         const std::string next_year = std::to_string(local.tm_year + 1901);
         Leave("zettrapad_timeaxis_item_modify_remind_window_id");
         if (!main_click("ob_note_type_remind")) return false;
         if (!WaitBriefly([&] {
               const std::vector<Shown> shown = Look();
               const Shown* main = Find(shown, kMainForm);
               return main &&
                      std::any_of(main->items.begin(), main->items.end(),
                                  [&](const Item& i) { return i.text.rfind(next_year, 0) == 0; });
             }) &&
             !(main_click("bb_create_item") && ClickNamed(kEditor, "re_content") &&
               Xdo({"type", "Swept remind"}) &&
               ClickNamed(kEditor, "combo_year_for_pattern_once") && click_shown(next_year) &&
               ClickNamed(kEditor, "btn_confirm") &&
               WaitBriefly([&] { return !Find(Look(), kEditor); }, 10))) {
           return false;
         }
         return until_shown("menu:me_top", [&] { return click_text(next_year.c_str(), 3); }) &&
                ClickNamed("menu:me_top", "me_edit");
       },
       "",
       {}},
      {"reminder pop-up",
       "zettrapad_remind_ex_window_id_*",
       nullptr,
       "swept by the test of its own below, whose clock is pinned",
       {}},
      {"dragged tab",
       "zettrapad_drag_tab_window_id",
       nullptr,
       "swept by the test of its own below, whose note window shows its tabs",
       {}},
      {"open progress window",
       "zettrapad_open_progress_window_id",
       nullptr,
       "swept by the test of its own below, whose guest file holds an older version's data",
       {}},
      {"power notify window",
       "zettrapad_power_notify_window_id",
       nullptr,
       "a window never shown: it takes the system's power messages",
       {}},
      {"abort window",
       "zettrapad_abort_reconfirm_window_id",
       nullptr,
       "swept by the test of its own below, whose data folder is a full disk",
       {}},
      {"start failed window",
       "zettrapad_app_start_failed_reconfirm_window_id",
       nullptr,
       "swept by the test of its own below, whose program misses its tokenizer",
       {}},
      {"background window",
       "zettrapad_background_window_id",
       nullptr,
       "a window kept hidden: it holds the hot keys and takes the focus for them",
       {}},
      {"tray balloon",
       "",
       nullptr,
       "the tray icon's balloon, drawn by the desktop's notification area, is no window of the "
       "program's",
       {}},
      {"to-do item original-text window",
       "zettrapad_view_original_window_id",
       nullptr,
       "swept by the test of its own below, whose notes keep an original text",
       {}},
  };
  SweepAll(rows);
}

// The sweep's clock pinned: the pop-up of a remind item made for the minute
// after the next shows when the program's own clock reaches that minute.
TEST_F(UiSweepDialogsTest, TheReminderPopUpAtItsMinuteLooksAndAnswersAsItShows) {
  if (!PinClock("2026-03-10 09:00:00", "Asia/Shanghai")) GTEST_SKIP() << "no libfaketime";
  // The program's clock starts after this and runs as this one does.
  const auto pinned = std::chrono::steady_clock::now();
  ASSERT_NO_FATAL_FAILURE(StartAsGuest());
  constexpr char kEditor[] = "zettrapad_remind_item_create_window_id";
  constexpr char kPopUp[] = "zettrapad_remind_ex_window_id_*";
  // The row of the drawn drop list that shows |text|, clicked.
  const auto pick = [&](const std::string& text) {
    bool picked = false;
    WaitBriefly(
        [&] {
          for (const Shown& w : Look()) {
            for (const Item& item : w.items) {
              if (item.kind == "ListContainerElement" && item.text == text && OnScreen(w, item)) {
                picked = ClickAt(item.x + item.w / 2, item.y + item.h / 2);
                return true;
              }
            }
          }
          return false;
        },
        10);
    return picked;
  };
  // A remind item made once for the minute after the next, then the wait
  // for that minute.
  bool made = false;
  const Row rows[] = {
      {"reminder pop-up",
       kPopUp,
       [&] {
         if (!made) {
           const auto ran = std::chrono::steady_clock::now() - pinned;
           const std::string minute =
               std::to_string(std::chrono::duration_cast<std::chrono::minutes>(ran).count() + 2) +
               "分";
           made = ClickNamed(kMainForm, "ob_note_type_remind") &&
                  ClickNamed(kMainForm, "bb_create_item") && ClickNamed(kEditor, "re_content") &&
                  Xdo({"type", "Swept reminder"}) &&
                  ClickNamed(kEditor, "combo_minute_for_pattern_once") && pick(minute) &&
                  ClickNamed(kEditor, "btn_confirm") &&
                  WaitBriefly([&] { return !Find(Look(), kEditor); }, 10);
           if (!made) return false;
         }
         return WaitFor([&] { return Find(Look(), kPopUp) != nullptr; });
       },
       "",
       {}},
  };
  SweepAll(rows);
}

// The first run's notes and to-do items given a draft that keeps their
// original text, as a sync that found the note changed elsewhere leaves
// them: the draft buttons open the draft menus, whose first entry opens the
// original text.
TEST_F(UiSweepDialogsTest, TheOriginalTextWindowsOfDraftsLookAndAnswerAsTheyShow) {
  ASSERT_NO_FATAL_FAILURE(StartOnceForDatabase());
  ASSERT_TRUE(
      Exec("UPDATE user_normal_notes SET original_content=body, "
           "original_content_save_at=1800000000000000"));
  ASSERT_TRUE(
      Exec("UPDATE user_todo_items SET original_content=body, "
           "original_content_save_at=1800000000000000"));
  ASSERT_NO_FATAL_FAILURE(StartAsGuest());
  constexpr char kOriginal[] = "zettrapad_view_original_window_id";
  // The draft button of the module's note (or its first item), then the
  // draft menu's first entry. The to-do module first shows its inbox, whose
  // new-item row keeps no draft: the first-run note follows it.
  const auto original_of = [&](const char* module, bool second_note) {
    return [this, module, second_note, kOriginal] {
      Leave(kOriginal);
      return ClickNamed(kMainForm, module) &&
             (!second_note || ClickNamed(kMainForm, "label_content_default")) &&
             WaitFor([&] { return WaitForWindow(kMainForm).Named("bb_draft") != nullptr; }) &&
             ClickNamed(kMainForm, "bb_draft") &&
             ClickNamed("menu:me_view_original", "me_view_original");
    };
  };
  const Row rows[] = {
      {"note original-text window", kOriginal, original_of("ob_note_type_normal", false), "", {}},
      {"to-do item original-text window",
       kOriginal,
       original_of("ob_note_type_todo", true),
       "",
       {}},
  };
  SweepAll(rows);
}

// The first run's to-do note given more done items than a copy keeps: its
// copy from the note menu's picker asks first. An item of it reminds on a
// day to come: a click on its row's description shows its details; another
// repeats daily from days gone by: ticking it, in the note or on a day of the
// calendar, asks whether to skip them.
TEST_F(UiSweepDialogsTest, TheToDoNoteQuestionsAndItemDetailsLookAndAnswerAsTheyShow) {
  ASSERT_NO_FATAL_FAILURE(StartOnceForDatabase());
  {
    ndb::SQLiteDB db;
    ASSERT_TRUE(OpenDb(&db));
    // Copies of the note's first item, each done: every column as the item's
    // but the id, the state and the times.
    std::string columns, values;
    sqlite3_stmt* info = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db.handle(), "PRAGMA table_info(user_todo_items)", -1, &info, nullptr),
        SQLITE_OK);
    while (sqlite3_step(info) == SQLITE_ROW) {
      const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
      std::string value = "i." + name;
      if (name == "local_item_id") value = "i.local_item_id || '-done-' || n";
      if (name == "remote_item_id") value = "''";
      if (name == "done") value = "'on'";
      if (name == "done_at" || name == "update_at") value = "1700000000000000 + n";
      columns += (columns.empty() ? "" : ", ") + name;
      values += (values.empty() ? "" : ", ") + value;
    }
    sqlite3_finalize(info);
    ASSERT_EQ(
        ndb::test::Exec(db.handle(),
                        "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq "
                        "WHERE n < 501) INSERT INTO user_todo_items (" +
                            columns + ") SELECT " + values +
                            " FROM seq, user_todo_items i WHERE i.rowid = (SELECT min(rowid) FROM "
                            "user_todo_items WHERE local_note_id = (SELECT local_note_id FROM "
                            "user_todo_notes WHERE title LIKE '待办%' LIMIT 1))"),
        SQLITE_OK);
    // Its first open item is for a day years ahead and reminds on it: its row
    // describes that, and a click on the description shows the item's details.
    ASSERT_TRUE(RemindFirstOpenToDoItemIn2030(db));
    // Its second open item repeats every day from three days ago, none of
    // them done: ticking it asks whether to skip the days gone by.
    std::time_t past = std::time(nullptr) - 3 * 24 * 3600;
    std::tm day{};
    localtime_r(&past, &day);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &day);
    ASSERT_EQ(
        ndb::test::Exec(
            db.handle(),
            "UPDATE user_todo_items SET constant_pattern='every_day', "
            "constant_over_pattern='never', constant_at='" +
                std::string(date) + "', constant_year_from=" + std::to_string(day.tm_year + 1900) +
                ", constant_month_from=" + std::to_string(day.tm_mon + 1) +
                ", constant_day_from=" + std::to_string(day.tm_mday) +
                " WHERE rowid = (SELECT rowid FROM user_todo_items WHERE done <> 'on' AND "
                "local_note_id = (SELECT local_note_id FROM user_todo_notes WHERE title "
                "LIKE '待办%' LIMIT 1) ORDER BY rowid LIMIT 1 OFFSET 1)"),
        SQLITE_OK);
    db.Close();
  }
  ASSERT_NO_FATAL_FAILURE(StartAsGuest());
  constexpr char kQuestion[] = "zettrapad_todo_note_opr_reconfirm_window_id";
  constexpr char kDoQuestion[] = "zettrapad_todo_item_do_reconfirm_window_id";
  // The first-run to-do note chosen in the main window's to-do module.
  const auto todo_note = [&](int button) {
    if (!ClickNamed(kMainForm, "ob_note_type_todo")) return false;
    Item note;
    WaitFor([&] {
      const Shown main = WaitForWindow(kMainForm);
      for (const Item& item : main.items) {
        if (item.kind == "Label" && item.text.rfind("待办windows", 0) == 0) note = item;
      }
      return note.w > 0;
    });
    return note.w > 0 && ClickAt(note.x + note.w / 2, note.y + note.h / 2, button);
  };
  const Row rows[] = {
      {"to-do note copy question",
       kQuestion,
       [&] {
         // Copied to the guest's own space from the copy picker.
         if (!(todo_note(3) && ClickNamed("menu:me_theme", "bb_copy") &&
               ClickFirstOfKind("menu:tv_collections", "TreeNode"))) {
           return false;
         }
         const Shown folders = WaitForWindow("menu:tv_folders");
         WaitForDrawn(folders);
         for (const Item& item : folders.items) {
           if (item.text == "未分类") return ClickAt(item.x + item.w / 2, item.y + item.h / 2);
         }
         ADD_FAILURE() << "the copy picker shows no \"未分类\" folder";
         return false;
       },
       "",
       {}},
      {"to-do item detail pop-up",
       "menu:hbox_remind_brief_info",
       [&] {
         Leave(kQuestion);
         if (!(todo_note(1) && ClickNamed(kMainForm, "hbox_description_info"))) return false;
         // The reminder years ahead says its date, not its time alone.
         std::string said;
         EXPECT_TRUE(WaitFor([&] {
           const Shown pop_up = WaitForWindow("menu:hbox_remind_brief_info", "label_remind_time");
           const Item* time = pop_up.Named("label_remind_time");
           said = time ? time->text : "";
           return said == "2030-01-05 09:00";
         })) << "the reminder's time reads \""
             << said << "\"";
         return true;
       },
       "",
       {}},
      {"to-do repeat completion question",
       "zettrapad_reconfirm_window_id_*",
       [&] {
         Leave("menu:hbox_remind_brief_info");
         if (!todo_note(1)) return false;
         // The box of the repeating item's row, beside its text.
         Item box;
         WaitFor([&] {
           const Shown main = WaitForWindow(kMainForm);
           const Item* text = nullptr;
           for (const Item& item : main.items) {
             if (item.name == "re_content" && item.typed.rfind("新增", 0) == 0) text = &item;
           }
           for (const Item& item : main.items) {
             if (text && item.name == "cb_complete" && item.y + item.h > text->y - 4 &&
                 item.y < text->y + text->h + 4) {
               box = item;
             }
           }
           return box.w > 0;
         });
         return box.w > 0 && ClickAt(box.x + box.w / 2, box.y + box.h / 2);
       },
       "",
       {}},
      // The same item ticked on today's box of the calendar: the question
      // counts the three days gone by and offers to skip them.
      {"to-do completion question from a date",
       kDoQuestion,
       [&] {
         Leave("zettrapad_reconfirm_window_id_*");
         if (!ClickNamed(kMainForm, "ob_note_type_calendar")) return false;
         Item box;
         WaitFor([&] {
           const Shown main = WaitForWindow(kMainForm);
           const Item* today = main.Named("hbox_today");
           if (!today) return false;
           // The repeating item's row in the month's day box holding today's
           // mark, or in the day view (the calendar's first view) anywhere.
           Item day;
           std::tie(day.x, day.y, day.w, day.h) = std::tie(main.x, main.y, main.w, main.h);
           for (const Item& item : main.items) {
             if (item.name.rfind("box_month_day", 0) == 0 &&
                 item.Holds(today->x + today->w / 2, today->y + today->h / 2)) {
               day = item;
             }
           }
           const Item* text = nullptr;
           for (const Item& item : main.items) {
             if (day.Holds(item.x + item.w / 2, item.y + item.h / 2) &&
                 (item.text.rfind("新增", 0) == 0 || item.typed.rfind("新增", 0) == 0)) {
               text = &item;
             }
           }
           for (const Item& item : main.items) {
             if (text && item.name == "cb_complete" && day.Holds(item.x, item.y) &&
                 item.y + item.h > text->y - 4 && item.y < text->y + text->h + 4) {
               box = item;
             }
           }
           return box.w > 0;
         });
         if (box.w == 0) {
           ADD_FAILURE() << "today's calendar shows no box to tick for the item\n"
                         << ReadText(probe_ + "/windows.txt");
           return false;
         }
         if (!ClickAt(box.x + box.w / 2, box.y + box.h / 2)) return false;
         // The question's words, as they show: the count, done (not
         // abandoned), the skip chosen.
         std::vector<std::string> said;
         const bool worded = WaitFor([&] {
           said.clear();
           const Shown question = WaitForWindow(kDoQuestion, "label_count2");
           for (const Item& item : question.items) {
             if (!item.text.empty()) said.push_back(item.text);
           }
           return said == std::vector<std::string>{"提示",
                                                   "该事项之前还有",
                                                   "3",
                                                   "次重复未处理，请选择处理方式：",
                                                   "跳过之前的",
                                                   "3",
                                                   "次，只完成本次",
                                                   "之前的也一并完成",
                                                   "取消",
                                                   "确定"};
         });
         std::string shown;
         for (const std::string& text : said) shown += " [" + text + "]";
         EXPECT_TRUE(worded) << "the question says" << shown;
         // Each option's words side by side after its mark, none over
         // another.
         const Shown question = WaitForWindow(kDoQuestion, "label_count2");
         for (const char* name : {"ob_skip", "ob_do_all"}) {
           const Item* option = question.Named(name);
           if (!option) {
             ADD_FAILURE() << name << " is not shown";
             continue;
           }
           std::vector<const Item*> words;
           for (const Item& item : question.items) {
             if (item.kind == "Label" && !item.text.empty() &&
                 option->Holds(item.x + item.w / 2, item.y + item.h / 2)) {
               words.push_back(&item);
             }
           }
           EXPECT_FALSE(words.empty()) << name;
           for (size_t i = 0; i < words.size(); ++i) {
             EXPECT_GE(words[i]->x, option->x + 22)
                 << name << ": \"" << words[i]->text << "\" lies under the mark";
             for (size_t j = i + 1; j < words.size(); ++j) {
               EXPECT_GE(words[j]->x, words[i]->x + words[i]->w)
                   << name << ": \"" << words[j]->text << "\" lies over \"" << words[i]->text
                   << "\"";
             }
           }
         }
         return true;
       },
       "",
       {}},
  };
  SweepAll(rows);
}

// A tab of the combined note window pressed and dragged in steps, the button
// held while the sweep looks: its copy follows the pointer until the release.
TEST_F(UiSweepDialogsTest, TheDraggedTabLooksAsItShowsWhileTheButtonIsHeld) {
  // The combined form, whose columns hold the tabs.
  std::filesystem::remove(data_root_ + "data/global.ini");
  ASSERT_NO_FATAL_FAILURE(StartWithProbe());
  constexpr char kDragTab[] = "zettrapad_drag_tab_window_id";
  const auto move_to = [&](int x, int y) {
    return Xdo({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
  };
  const Row rows[] = {
      {"dragged tab",
       kDragTab,
       [&] {
         Item tab;
         WaitFor([&] {
           for (const Shown& w : Look()) {
             for (const Item& item : w.items) {
               if (item.name == "label_name" && item.w > 0 && OnScreen(w, item)) tab = item;
             }
             if (tab.w > 0) return true;
           }
           return false;
         });
         if (tab.w == 0) {
           ADD_FAILURE() << "no note tab shows\n" << ReadText(probe_ + "/windows.txt");
           return false;
         }
         const int x = tab.x + tab.w / 2, y = tab.y + tab.h / 2;
         if (!(move_to(x, y) && Xdo({"mousedown", "1"}))) return false;
         // Past the drag's threshold in steps, as a hand moves.
         for (int step = 1; step <= 4; ++step) {
           if (!move_to(x + step, y + 4 * step)) return false;
           if (WaitBriefly([&] { return Find(Look(), kDragTab) != nullptr; }, 1)) return true;
         }
         return WaitFor([&] { return Find(Look(), kDragTab) != nullptr; });
       },
       "",
       {}},
  };
  SweepAll(rows);
  ASSERT_TRUE(Xdo({"mouseup", "1"}));
  EXPECT_TRUE(WaitFor([&] { return !Find(Look(), kDragTab); })) << "the copy stays";
}

// An older version's data in the guest file: the start converts it and
// shows how far it has come until the open is over.
TEST_F(UiSweepDialogsTest, TheOpenProgressWindowLooksAndAnswersWhileTheOpenRuns) {
  ASSERT_NO_FATAL_FAILURE(StartOnceForDatabase());
  {
    ndb::SQLiteDB db;
    ASSERT_TRUE(OpenDb(&db));
    // Enough that the conversion outlasts the sweep of its window.
    test::LegacyDbBuilder(db.handle()).WriteBulk(8000, 32000, 4000);
    db.Close();
  }
  // The start's wait for its guest comes only after the open.
  answer_offline_prompt_ = false;
  ASSERT_NO_FATAL_FAILURE(StartWithProbe());
  constexpr char kProgress[] = "zettrapad_open_progress_window_id";
  const Row rows[] = {
      {"open progress window",
       kProgress,
       [&] { return WaitFor([&] { return Find(Look(), kProgress) != nullptr; }); },
       "",
       {}},
  };
  SweepAll(rows);
  EXPECT_TRUE(WaitFor([&] { return !Find(Look(), kProgress); })) << "the progress stays";
}

// Starts whose files are not what the program needs, each in a mount
// namespace of its own: the window says why, and its buttons answer.
class UiSweepFailedStartTest : public UiSweepDialogsTest {
 protected:
  void SetUp() override {
    UiSweepDialogsTest::SetUp();
    if (IsSkipped()) return;
    if (std::system("unshare -m --propagation private true >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "no mount namespace here";
    }
  }
  // The program started after |script| (sh, given the program and |folder|)
  // mounted over |folder|, the probe on and the pointer over the screen.
  void StartMounted(const std::string& script, const std::string& folder) {
    const std::vector<std::string> env = {
        "DISPLAY=" + server_.display(), "GDK_BACKEND=x11", "XDG_CONFIG_HOME=" + root_ + "/config",
        "XDG_DATA_HOME=" + root_ + "/data", "ZP_UI_PROBE=" + probe_};
    const pid_t pid = StartProgram(
        "/usr/bin/unshare", env, stderr_path_,
        {"-m", "--propagation", "private", "/bin/sh", "-c", script, ZP_APP_PROGRAM, folder});
    ASSERT_GT(pid, 0);
    started_.push_back(pid);
    ASSERT_NO_FATAL_FAILURE(PointerArrives());
  }
  // Button |button| of window |key| clicked: the program ends with |status|.
  void EndsWith(const char* key, const char* button, int status) {
    ASSERT_TRUE(ClickNamed(key, button));
    const pid_t program = started_.back();
    EXPECT_EQ(WaitForExit(program), status) << ProgramLog();
    std::erase(started_, program);
  }
  // The abort window shows both its texts whole: the row that holds them
  // ends where the buttons' row begins, 12 px above it, and the window holds
  // the buttons.
  void ExpectWhole(const Shown& abort) {
    const Item* details = abort.Named("label_details");
    const Item* confirm = abort.Named("btn_confirm");
    ASSERT_TRUE(details && confirm);
    EXPECT_LE(details->y + details->h, confirm->y - 12)
        << "the reason, " << details->y << " to " << details->y + details->h
        << ", runs under the buttons at " << confirm->y;
    EXPECT_LE(confirm->y + confirm->h, abort.y + abort.h) << "the window cuts its buttons";
  }
  // The row of window |key|, shown by the start itself.
  Row ShownAtStart(const char* name, const char* key) {
    return {name, key, [this, key] { return !WaitForWindow(key).items.empty(); }, "", {}};
  }
};

// The data folder a small file system that the start's write check just
// passes: the guest file made there does not fit.
TEST_F(UiSweepFailedStartTest, TheAbortWindowOfAFullDiskLooksAndAnswersAsItShows) {
  std::filesystem::create_directories(data_root_ + "data");
  ASSERT_NO_FATAL_FAILURE(StartMounted(
      R"(mount -t tmpfs -o size=1m tmpfs "$1" &&
         dd if=/dev/zero of="$1/spare" bs=16k count=1 >/dev/null 2>&1 &&
         { dd if=/dev/zero of="$1/filler" bs=4k >/dev/null 2>&1; rm -f "$1/spare"; exec "$0"; })",
      data_root_ + "data"));
  constexpr char kAbort[] = "zettrapad_abort_reconfirm_window_id";
  const Row rows[] = {ShownAtStart("abort window", kAbort)};
  SweepAll(rows);
  ASSERT_FALSE(HasFailure());
  // The open of the guest file found no room, and says so.
  const Shown abort = WaitForWindow(kAbort);
  const Item* briefs = abort.Named("label_briefs");
  ASSERT_TRUE(briefs);
  EXPECT_EQ(briefs->text, "磁盘已满，无法写入数据，请联系我们为您进行处理");
  // With the file and the system's reason, as every start that cannot write.
  const Item* details = abort.Named("label_details");
  ASSERT_TRUE(details);
  EXPECT_EQ(details->text,
            data_root_ + "data/00000000000000000000000000000000.db: " + std::strerror(ENOSPC));
  ASSERT_NO_FATAL_FAILURE(ExpectWhole(abort));
  Screenshot("abort_full_disk_fresh");
  // Confirmed, the program ends with its failure status.
  ASSERT_NO_FATAL_FAILURE(EndsWith(kAbort, "btn_confirm", kFailureExitStatus));
}

// The same small file system holding the guest file of an earlier start:
// the start that finds no room to check it says the disk is full, with the
// file and the system's reason, in a window that shows them whole.
TEST_F(UiSweepFailedStartTest, AUsedHomeOnAFullDiskSaysTheDiskIsFull) {
  ASSERT_NO_FATAL_FAILURE(StartOnceForDatabase());
  ASSERT_NO_FATAL_FAILURE(StartMounted(
      R"(kept=$(mktemp -d) && cp -a "$1/." "$kept/" &&
         mount -t tmpfs -o size=64m tmpfs "$1" && cp -a "$kept/." "$1/" && rm -rf "$kept" &&
         dd if=/dev/zero of="$1/spare" bs=16k count=1 >/dev/null 2>&1 &&
         { dd if=/dev/zero of="$1/filler" bs=4k >/dev/null 2>&1; rm -f "$1/spare"; exec "$0"; })",
      data_root_ + "data"));
  constexpr char kAbort[] = "zettrapad_abort_reconfirm_window_id";
  const Shown abort = WaitForWindow(kAbort, "label_details");
  ASSERT_FALSE(abort.items.empty()) << Log();
  ASSERT_TRUE(WaitForDrawn(abort));
  Screenshot("abort_full_disk_used");
  const Item* briefs = abort.Named("label_briefs");
  const Item* details = abort.Named("label_details");
  ASSERT_TRUE(briefs && details);
  EXPECT_EQ(briefs->text, "磁盘已满，无法写入数据，请联系我们为您进行处理");
  EXPECT_EQ(details->text.rfind(GuestDatabasePath() + ": " + std::strerror(ENOSPC), 0), 0u)
      << details->text;
  ASSERT_NO_FATAL_FAILURE(ExpectWhole(abort));
  ASSERT_NO_FATAL_FAILURE(EndsWith(kAbort, "btn_confirm", kFailureExitStatus));
}

// The program's own search tokenizer missing, as from a broken install: the
// folder that holds it emptied.
TEST_F(UiSweepFailedStartTest, TheStartFailedWindowOfAMissingFileLooksAndAnswersAsItShows) {
  ASSERT_NO_FATAL_FAILURE(
      StartMounted(R"(mount -t tmpfs -o size=64k tmpfs "$1" && exec "$0")",
                   std::filesystem::path(ZP_SIMPLE_EXTENSION_PATH).parent_path().string()));
  constexpr char kStartFailed[] = "zettrapad_app_start_failed_reconfirm_window_id";
  const Row rows[] = {ShownAtStart("start failed window", kStartFailed)};
  SweepAll(rows);
  ASSERT_FALSE(HasFailure());
  // Cancelled, the program ends without opening the download page.
  ASSERT_NO_FATAL_FAILURE(EndsWith(kStartFailed, "btn_cancel", 0));
}

}  // namespace
}  // namespace zettrapad
