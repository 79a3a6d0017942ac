// The sweep of the program's menus as a guest opens them, through the X
// server: each menu of the table is opened by clicks as a user opens it and
// checked as ui_sweep_fixture.h tells (pictures, captions, clicks).
#include <algorithm>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace {

using UiSweepMenusTest = UiSweepGuestFixture;

constexpr char kMenusMain[] = "zettrapad_main_window_id";

TEST_F(UiSweepMenusTest, EveryMenuAGuestOpensLooksAndAnswersAsItShows) {
  ASSERT_NO_FATAL_FAILURE(StartAsGuest());
  const auto main_click = [&](const char* name) { return ClickNamed(kMenusMain, name); };
  // A click with |button| on the main window's first control of |kind|
  // whose text starts with |text| (the rows of lists and trees have no names).
  const auto click_text = [&](const char* kind, const char* text, int button = 1) {
    const Shown w = WaitForWindow(kMenusMain);
    for (const Item& item : w.items) {
      if (item.kind == kind && item.text.rfind(text, 0) == 0) {
        return ClickAt(item.x + item.w / 2, item.y + item.h / 2, button);
      }
    }
    ADD_FAILURE() << kind << " \"" << text << "\" is not shown";
    return false;
  };
  // A right click just after a menu closed can reach the closing menu: a
  // menu that did not show is asked for again.
  const auto until_shown = [&](const char* key, const std::function<bool()>& click) {
    for (int tries = 0; tries < 3; ++tries) {
      if (!click()) return false;
      if (WaitBriefly([&] { return Find(Look(), key) != nullptr; })) return true;
    }
    return false;
  };
  const auto right_click_text = [&](const char* key, const char* kind, const char* text) {
    return until_shown(key, [&] { return click_text(kind, text, 3); });
  };
  // Whether the main window shows a control that |is| picks.
  const auto shows = [&](const std::function<bool(const Item&)>& is) {
    const std::vector<Shown> shown = Look();
    const Shown* main = Find(shown, kMenusMain);
    return main && std::any_of(main->items.begin(), main->items.end(), is);
  };
  const auto shows_text = [&](const char* text) {
    return shows([&](const Item& item) { return item.text == text; });
  };
  // A folder named |name| made in the folder window the menu opened. The
  // sweep opens a menu again after a click closed it: the folder is made once.
  constexpr char kFolderNew[] = "zettrapad_folder_new_window_id";
  const auto make_folder = [&](const char* name) {
    return ClickNamed(kFolderNew, "re_name") && Xdo({"type", name}) &&
           ClickNamed(kFolderNew, "btn_confirm") &&
           WaitBriefly([&] { return !Find(Look(), kFolderNew) && shows_text(name); }, 10);
  };
  constexpr char kTimeAxisEditor[] = "zettrapad_timeaxis_item_create_window_id";
  constexpr char kRemindEditor[] = "zettrapad_remind_item_create_window_id";
  // A right click on the main window's first row of |kind|, the menu |key| shown.
  const auto right_click_first = [&](const char* key, const char* kind) {
    return until_shown(key, [&] {
      const Shown w = WaitForWindow(kMenusMain);
      for (const Item& item : w.items) {
        if (item.kind == kind) return ClickAt(item.x + item.w / 2, item.y + item.h / 2, 3);
      }
      ADD_FAILURE() << "no " << kind << " is shown";
      return false;
    });
  };
  // An item made in the item editor |editor| as a user makes one, text typed
  // and confirmed, when the note shows none (the first run's time-axis note
  // holds some). The sweep opens a menu again after a click closed it: the
  // item is made once.
  const auto rows_shown = [&] {
    const std::vector<Shown> shown = Look();
    const Shown* main = Find(shown, kMenusMain);
    return main ? std::count_if(main->items.begin(), main->items.end(),
                                [](const Item& item) { return item.kind == "MultiSelectTreeNode"; })
                : 0;
  };
  const auto make_item = [&](const char* editor, const char* text, long wanted = 1) {
    if (rows_shown() >= wanted) return true;
    if (!main_click("bb_create_item") || !ClickNamed(editor, "re_content") ||
        !Xdo({"type", text})) {
      return false;
    }
    // A reminder starts at this minute, gone by the time it is saved: the
    // next year's.
    if (WaitForWindow(editor).Named("combo_year_for_pattern_once")) {
      const std::time_t now = std::time(nullptr);
      std::tm local{};
      localtime_r(&now, &local);
      const std::string next_year = std::to_string(local.tm_year + 1900 + 1);
      if (!ClickNamed(editor, "combo_year_for_pattern_once")) return false;
      // The drop list's row of that year, where the list shows it.
      bool picked = false;
      WaitBriefly([&] {
        for (const Shown& w : Look()) {
          for (const Item& item : w.items) {
            if (item.kind == "ListContainerElement" && item.text == next_year &&
                OnScreen(w, item)) {
              picked = ClickAt(item.x + item.w / 2, item.y + item.h / 2);
              return true;
            }
          }
        }
        return false;
      });
      if (!picked) return false;
    }
    return ClickNamed(editor, "btn_confirm") &&
           WaitBriefly([&] { return !Find(Look(), editor) && rows_shown() >= wanted; }, 10);
  };
  // The main window's first two rows chosen, the second with a Ctrl-click,
  // then the second right-clicked, until the several-items menu shows: it
  // holds the move entry and no edit entry.
  const auto right_click_two = [&] {
    return until_shown("menu:bb_move",
                       [&] {
                         const Shown w = WaitForWindow(kMenusMain);
                         std::vector<Item> rows;
                         for (const Item& item : w.items) {
                           if (item.kind == "MultiSelectTreeNode" && OnScreen(w, item))
                             rows.push_back(item);
                         }
                         if (rows.size() < 2) {
                           ADD_FAILURE() << rows.size() << " rows are shown";
                           return false;
                         }
                         const auto click = [&](const Item& row, int button) {
                           return ClickAt(row.x + row.w / 2, row.y + row.h / 2, button);
                         };
                         // A plain click first: a Ctrl-click on a chosen row lets it go.
                         const bool chosen =
                             click(rows[0], 1) && Xdo({"keydown", "ctrl"}) && click(rows[1], 1);
                         const bool released = Xdo({"keyup", "ctrl"});
                         return chosen && released && click(rows[1], 3);
                       }) &&
           !Find(Look(), "menu:me_edit");
  };
  constexpr char kNoteManage[] = "zettrapad_note_manage_window_id";
  constexpr char kNote[] = "zettrapad_note_window_id_*";
  // A click with |button| on the first control of |kind| in window |key|
  // whose text starts with |text|.
  const auto click_text_in = [&](const char* key, const char* kind, const char* text, int button) {
    const Shown w = WaitForWindow(key);
    for (const Item& item : w.items) {
      if (item.kind == kind && item.text.rfind(text, 0) == 0 && OnScreen(w, item)) {
        return ClickAt(item.x + item.w / 2, item.y + item.h / 2, button);
      }
    }
    ADD_FAILURE() << kind << " \"" << text << "\" of " << key << " is not shown";
    return false;
  };
  // A click on button |name| of the note window's header, which shows its
  // buttons while the pointer is over it.
  const auto note_header_click = [&](const char* name) {
    const Shown note = WaitForWindow(kNote, "box_header");
    const Item* header = note.Named("box_header");
    if (!header) return false;
    const int x = header->x + header->w / 2, y = header->y + header->h / 2;
    return Xdo({"mousemove", "--sync", std::to_string(x), std::to_string(y)}) &&
           ClickNamed(kNote, name);
  };
  // A right click in the item list below its rows.
  const auto right_click_below_rows = [&](const char* key) {
    return until_shown(key, [&] {
      const Shown w = WaitForWindow(kMenusMain, "tv_items");
      const Item* list = w.Named("tv_items");
      EXPECT_TRUE(list) << "the item list is not shown";
      return list && ClickAt(list->x + list->w / 2, list->y + list->h - 12, 3);
    });
  };
  const Row rows[] = {
      {"calendar view-type menu",
       "menu:view_week",
       [&] { return main_click("ob_note_type_calendar") && main_click("bb_calendar_view_type"); },
       "",
       {}},
      {"calendar user and team menu",
       "menu:control_icon_gray",
       [&] {
         Leave("menu:view_week");
         return main_click("bb_team_list");
       },
       "",
       {}},
      {"calendar date menu, month view",
       "menu:me_new",
       [&] {
         Leave("menu:control_icon_gray");
         return main_click("bb_calendar_view_type") && ClickNamed("menu:view_week", "view_month") &&
                until_shown("menu:me_new", [&] {
                  // A right click on an item opens the item's menu: a day
                  // free of items, whichever day today is.
                  const std::string day = WaitForFreeMonthDay(kMenusMain);
                  EXPECT_FALSE(day.empty()) << "the month view shows no day free of items";
                  return !day.empty() && ClickNamed(kMenusMain, day, 3);
                });
       },
       "",
       {}},
      {"quadrant range menu",
       "menu:btn_this_week",
       [&] {
         Leave("menu:me_new");
         return main_click("ob_note_type_quadrant") && main_click("bb_calendar");
       },
       "",
       {}},
      {"quadrant priority setting menu",
       "menu:me_rename",
       [&] {
         Leave("menu:btn_this_week");
         return main_click("btn_more");
       },
       "",
       {}},
      {"quadrant item menu",
       "menu:vbox_priority",
       [&] {
         Leave("menu:me_rename");
         // The first row: a later one can lie partly below the list's edge.
         return until_shown("menu:vbox_priority",
                            [&] { return ClickNamed(kMenusMain, "lce_quadrant_item", 3); });
       },
       "",
       {}},
      {"collection tree, personal node menu",
       "menu:me_add_folder",
       [&] {
         Leave("menu:vbox_priority");
         return main_click("ob_note_type_normal") &&
                right_click_text("menu:me_add_folder", "Label", "个人");
       },
       "",
       {}},
      {"collection tree, top folder menu",
       "menu:me_add_sub_folder",
       [&] {
         Leave("menu:me_add_folder");
         return (shows_text("Top1") ||
                 (right_click_text("menu:me_add_folder", "Label", "个人") &&
                  ClickNamed("menu:me_add_folder", "me_add_folder") && make_folder("Top1"))) &&
                right_click_text("menu:me_add_sub_folder", "Label", "Top1");
       },
       "",
       {}},
      {"collection tree, sub-folder menu",
       "menu:me_rename",
       [&] {
         Leave("menu:me_add_sub_folder");
         return (shows_text("Sub1") ||
                 (right_click_text("menu:me_add_sub_folder", "Label", "Top1") &&
                  ClickNamed("menu:me_add_sub_folder", "me_add_sub_folder") &&
                  make_folder("Sub1"))) &&
                right_click_text("menu:me_rename", "Label", "Sub1");
       },
       "",
       {}},
      {"note list create-note menu",
       "menu:me_todo_note",
       [&] {
         Leave("menu:me_rename");
         return main_click("ob_note_type_all") && main_click("bb_create_note");
       },
       "",
       {}},
      {"to-do item menu",
       "menu:me_delete",
       [&] {
         Leave("menu:me_todo_note");
         // The inbox opens first, empty: the first run's to-do note holds items.
         return main_click("ob_note_type_todo") && click_text("Label", "待办windows") &&
                until_shown("menu:me_delete",
                            [&] { return ClickFirstOfKind(kMenusMain, "MultiSelectTreeNode", 3); });
       },
       "",
       {}},
      {"item priority menu, time-axis item editor",
       "menu:me_priority_1_default",
       [&] {
         Leave("menu:me_delete");
         return (Find(Look(), kTimeAxisEditor) ||
                 (main_click("ob_note_type_timeaxis") && main_click("bb_create_item"))) &&
                ClickNamed(kTimeAxisEditor, "bb_priority");
       },
       "",
       {}},
      {"text field copy and paste menu, time-axis item editor",
       "menu:me_paste",
       [&] {
         Leave("menu:me_priority_1_default");
         return until_shown("menu:me_paste",
                            [&] { return ClickNamed(kTimeAxisEditor, "re_content", 3); });
       },
       "",
       {}},
      {"time-axis item menu",
       "menu:me_remind",
       [&] {
         Leave("menu:me_paste");
         Leave(kTimeAxisEditor);
         return main_click("ob_note_type_timeaxis") && make_item(kTimeAxisEditor, "T1") &&
                right_click_first("menu:me_remind", "MultiSelectTreeNode");
       },
       "",
       {}},
      {"time-axis list blank-area menu",
       "menu:me_sequential_order",
       [&] {
         Leave("menu:me_remind");
         return right_click_below_rows("menu:me_sequential_order");
       },
       "",
       {}},
      {"remind list blank-area menu",
       "menu:me_new",
       [&] {
         Leave("menu:me_sequential_order");
         // A guest's remind note starts empty: in place of the list the
         // entry that invites the first item shows, and takes the right click.
         return main_click("ob_note_type_remind") &&
                until_shown("menu:me_new", [&] { return ClickNamed(kMenusMain, "lce_new", 3); });
       },
       "",
       {}},
      {"remind item menu",
       "menu:me_top",
       [&] {
         Leave("menu:me_new");
         return main_click("ob_note_type_remind") && make_item(kRemindEditor, "R1") &&
                right_click_first("menu:me_top", "MultiSelectTreeNode");
       },
       "",
       {}},
      {"remind several-items menu",
       "menu:bb_move",
       [&] {
         Leave("menu:me_top");
         Leave("menu:bb_move");
         return main_click("ob_note_type_remind") && make_item(kRemindEditor, "R2", 2) &&
                right_click_two();
       },
       "",
       {}},
      {"time-axis several-items menu",
       "menu:bb_move",
       [&] {
         Leave("menu:bb_move");
         return main_click("ob_note_type_timeaxis") && make_item(kTimeAxisEditor, "T2", 2) &&
                right_click_two();
       },
       "",
       {}},
      {"note content menu, main editor",
       "menu:me_about_hotkey",
       [&] {
         Leave("menu:bb_move");
         return main_click("ob_note_type_normal") && RightClickFirstNote() &&
                (Leave("menu:me_theme"), true) && main_click("re_content") &&
                until_shown("menu:me_about_hotkey",
                            [&] { return ClickNamed(kMenusMain, "re_content", 3); });
       },
       "",
       {}},
      {"normal note more menu, main editor",
       "menu:me_insert_emoji",
       [&] {
         Leave("menu:me_about_hotkey");
         return main_click("re_content") && main_click("bb_more");
       },
       "",
       {}},
      {"note move picker",
       "menu:control_icon_sub_menu_arrow",
       [&] {
         Leave("menu:me_insert_emoji");
         // The note's tail with its move button shows while the text has
         // no focus: the note's row takes it.
         return (Find(Look(), kMenusMain, "bb_move") || main_click("label_content_select")) &&
                main_click("bb_move");
       },
       "",
       {}},
      {"done list date menu",
       "menu:btn_yesterday",
       [&] {
         Leave("menu:control_icon_sub_menu_arrow");
         constexpr char kDoneList[] = "已完成/已放弃";
         if (!main_click("ob_note_type_todo") || !click_text("Label", kDoneList)) return false;
         // The date header shows above the done items: one made done first.
         if (!WaitBriefly([&] { return Find(Look(), kMenusMain, "bb_download") != nullptr; }) &&
             !(click_text("Label", "待办windows") && main_click("cb_complete") &&
               click_text("Label", kDoneList))) {
           return false;
         }
         const Shown w = WaitForWindow(kMenusMain, "bb_download");
         const Item* download = w.Named("bb_download");
         for (const Item& item : w.items) {
           if (download && item.kind == "MultiSelectTreeNode" &&
               item.Holds(download->x, download->y)) {
             return ClickAt(item.x + 24, item.y + item.h / 2);
           }
         }
         ADD_FAILURE() << "the done list's date header is not shown";
         return false;
       },
       "",
       {}},
      {"calendar weekday menu, settings window",
       "menu:cb_weekday_0",
       [&] {
         Leave("menu:btn_yesterday");
         constexpr char kSetting[] = "zettrapad_setting_window_id";
         return (Find(Look(), kSetting) ||
                 (main_click("bb_user") && ClickNamed("menu:me_setting", "me_setting"))) &&
                ClickNamed(kSetting, "opt_calendar") &&
                ClickNamed(kSetting, "bb_calendar_show_weekdays");
       },
       "",
       {}},
      {"note manager's note menu",
       "menu:me_cancel_hide",
       [&] {
         Leave("menu:cb_weekday_0");
         Leave("zettrapad_setting_window_id");
         return (Find(Look(), kNoteManage) || main_click("bb_note_manage")) &&
                until_shown("menu:me_cancel_hide", [&] {
                  // The first note of the list, selected or not.
                  const bool selected =
                      WaitForWindow(kNoteManage).Named("label_content_select") != nullptr;
                  return ClickNamed(kNoteManage,
                                    selected ? "label_content_select" : "label_content_default", 3);
                });
       },
       "",
       {}},
      {"note type select menu, note window",
       "menu:me_calendar",
       [&] {
         Leave("menu:me_cancel_hide");
         Leave(kNoteManage);
         if (!Find(Look(), kNote)) {
           if (!main_click("bb_user") || !ClickNamed("menu:me_setting", "me_classic_mode")) {
             return false;
           }
           // The note windows paint a moment after they map: the probe
           // tells when one was drawn.
           const Shown note = WaitForWindow(kNote);
           if (note.items.empty() || !WaitBriefly(
                                         [&] {
                                           Look();
                                           return DrawsOf(ReadText(probe_ + "/windows.txt"),
                                                          note.id) > 0;
                                         },
                                         10)) {
             return false;
           }
         }
         return note_header_click("bb_note_type");
       },
       "",
       {}},
      {"collection menu, note window",
       "menu:tv_folder",
       nullptr,
       "fault: the guest's disabled create-team entry shows its \"+\" too faint to tell from the "
       "menu (4 of the 6 pixels the picture check asks for)",
       {}},
      {"new menu, note window",
       "menu:me_new_remind",
       [&] {
         Leave("menu:me_calendar");
         return note_header_click("btn_new_container");
       },
       "",
       {}},
      {"create menu, note window's tab column",
       "menu:me_normal_note",
       [&] {
         Leave("menu:me_new_remind");
         return ClickNamed(kNote, "bb_left_new_combined_container");
       },
       "",
       {}},
      {"note menu, note window's tab",
       "menu:me_tab_setting",
       [&] {
         Leave("menu:me_normal_note");
         // The tab selected first: a selected tab lies wider, and the menu
         // opened again for the sweep's next click opens where the first did.
         return click_text_in(kNote, "Label", "普通便", 1) &&
                until_shown("menu:me_tab_setting",
                            [&] { return click_text_in(kNote, "Label", "普通便", 3); });
       },
       "",
       {}},
      {"to-do box select menu, note window",
       "menu:me_close",
       [&] {
         Leave("menu:me_tab_setting");
         // The inbox's tab shows when the window shows to-do notes.
         return (Find(Look(), kNote, "bb_select_for_todo_box_note") ||
                 (note_header_click("bb_note_type") &&
                  ClickNamed("menu:me_calendar", "me_todo"))) &&
                ClickNamed(kNote, "bb_select_for_todo_box_note");
       },
       "",
       {}},
      {"to-do statistic select menu, note window",
       "menu:me_assign_me",
       nullptr,
       "opens from the button of a to-do statistic list's tab (today, overdue, ...): a guest's "
       "note "
       "window, showing its to-do notes, has the inbox's tab alone",
       {}},
      {"calendar member menu",
       "menu:lb_items",
       nullptr,
       "opens only for a team's calendar or quadrant: a guest has no team",
       {}},
  };
  SweepAll(rows);
}

}  // namespace
}  // namespace zettrapad
