// The sweep of the menus and small windows a guest opens from inside other
// windows, through the X server: the to-do repeat editor's drop-downs and
// its two small windows, the reminder editor's way menu, the content menu's
// children, the note menu's move and copy pickers, the custom theme's style
// menu, the bar over a text selection and its menus. Each is opened by
// clicks as a user opens it and checked as ui_sweep_fixture.h tells.
#include <string>
#include <vector>

#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace {

using UiSweepPickersTest = UiSweepGuestFixture;

constexpr char kPickersMain[] = "zettrapad_main_window_id";
constexpr char kConstant[] = "zettrapad_todo_item_constant_window_id";
constexpr char kPatternMenu[] = "menu:me_every_lunar_year";
constexpr char kEndMenu[] = "menu:me_times";
constexpr char kEditTimes[] = "zettrapad_todo_item_constant_edit_times_window_id";
constexpr char kSelectDate[] = "zettrapad_todo_item_constant_select_date_window_id";
constexpr char kContentMenu[] = "menu:me_about_hotkey";
constexpr char kNoteMenu[] = "menu:me_theme";
constexpr char kPalette[] = "zettrapad_color_palette_window_id";
// The bar over a text selection: its text colour button is its own.
constexpr char kSelectionBar[] = "menu:bb_text_color_select";

TEST_F(UiSweepPickersTest, EveryPickerAGuestOpensLooksAndAnswersAsItShows) {
  ASSERT_NO_FATAL_FAILURE(StartAsGuest());
  const auto main_click = [&](const char* name) { return ClickNamed(kPickersMain, name); };
  // A right click just after a menu closed can reach the closing menu: a
  // menu that did not show is asked for again.
  const auto until_shown = [&](const std::string& key, const std::function<bool()>& click) {
    for (int tries = 0; tries < 3; ++tries) {
      if (!click()) return false;
      if (WaitBriefly([&] { return Find(Look(), key) != nullptr; })) return true;
    }
    return false;
  };
  // The pointer rested on control |name| of window |key|, as a hand moves
  // onto an entry that opens its child.
  const auto hover = [&](const std::string& key, const char* name) {
    int x = 0, y = 0;
    return CentreOfNamed(key, name, &x, &y) &&
           Xdo({"mousemove", "--sync", std::to_string(x - 2), std::to_string(y)}) &&
           Xdo({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
  };
  // The child menu |child| opened by pointing at |entry| of menu |parent|.
  const auto child_of = [&](const std::string& parent, const char* entry,
                            const std::string& child) {
    return until_shown(child, [&] { return hover(parent, entry); });
  };
  // The repeat editor of the first quadrant item, opened when it is not.
  const auto repeat_editor = [&] {
    if (Find(Look(), kConstant)) return true;
    return main_click("ob_note_type_quadrant") &&
           until_shown("menu:me_constant",
                       [&] { return ClickNamed(kPickersMain, "lce_quadrant_item", 3); }) &&
           ClickNamed("menu:me_constant", "me_constant") && !WaitForWindow(kConstant).items.empty();
  };
  // The repeat pattern |entry| chosen in the editor's pattern menu, unless
  // the page holding |shown| is up already.
  const auto pattern = [&](const char* entry, const char* shown) {
    if (!repeat_editor()) return false;
    if (Find(Look(), kConstant, shown)) return true;
    return until_shown(kPatternMenu,
                       [&] { return ClickNamed(kConstant, "bb_select_constant_pattern"); }) &&
           ClickNamed(kPatternMenu, entry) && !WaitForWindow(kConstant, shown).items.empty();
  };
  constexpr char kEveryDayEnd[] = "btn_constant_every_day_select_over_pattern_menu";
  // The end menu of the every-day repeat.
  const auto end_menu = [&] {
    return pattern("me_every_day", kEveryDayEnd) &&
           (Find(Look(), kEndMenu) ||
            until_shown(kEndMenu, [&] { return ClickNamed(kConstant, kEveryDayEnd); }));
  };
  // The reminder part of the repeat editor, its switch turned on when its
  // buttons do not show.
  const auto remind_button = [&](const char* button, const char* menu) {
    if (!repeat_editor()) return false;
    if (!Find(Look(), kConstant, button) && !(ClickNamed(kConstant, "cb_remind_switch") &&
                                              !WaitForWindow(kConstant, button).items.empty())) {
      return false;
    }
    return until_shown(menu, [&] { return ClickNamed(kConstant, button); });
  };
  // The content menu of the first note's editor in the main window.
  const auto content_menu = [&] {
    if (Find(Look(), kContentMenu)) return true;
    return main_click("ob_note_type_normal") && main_click("label_content_select") &&
           main_click("re_content") &&
           until_shown(kContentMenu, [&] { return ClickNamed(kPickersMain, "re_content", 3); });
  };
  const auto content_child = [&](const char* entry, const char* child) {
    return [=, this] {
      Leave(child);
      return content_menu() && child_of(kContentMenu, entry, child);
    };
  };
  // The first note's right-click menu, opened when it is not.
  const auto note_menu = [&] {
    if (Find(Look(), kNoteMenu)) return true;
    Leave(kContentMenu);
    return main_click("ob_note_type_normal") &&
           until_shown(kNoteMenu, [&] { return RightClickFirstNote(); });
  };
  // The bar over a selection in the first note's editor in the main window,
  // the text of its first line dragged over as a hand selects it.
  const auto selection_bar = [&] {
    if (Find(Look(), kSelectionBar)) return true;
    if (!(main_click("ob_note_type_normal") && main_click("label_content_select"))) return false;
    return until_shown(kSelectionBar, [&] {
      const Shown main = WaitForWindow(kPickersMain, "re_content");
      WaitForDrawn(main);
      const Item* edit = main.Named("re_content");
      if (!edit) return false;
      const std::string y = std::to_string(edit->y + 12);
      const auto to = [&](int dx) {
        return Xdo({"mousemove", "--sync", std::to_string(edit->x + dx), y});
      };
      return to(6) && Xdo({"mousedown", "1"}) && to(60) && to(140) && Xdo({"mouseup", "1"});
    });
  };
  // The bar's child menu |child|, opened by a click on its |opener|: it
  // drops from under the bar where the opener is, covering none of the bar.
  const auto bar_child = [&](const char* opener, const char* child) {
    return [=, this] {
      Leave(child);
      if (!(selection_bar() &&
            until_shown(child, [&] { return ClickNamed(kSelectionBar, opener); }))) {
        return false;
      }
      const Shown bar = WaitForWindow(kSelectionBar, opener);
      const Item* button = bar.Named(opener);
      const Shown menu = WaitForWindow(child);
      EXPECT_TRUE(button && menu.y >= bar.y + bar.h && menu.x <= button->x + button->w &&
                  menu.x + menu.w >= button->x)
          << child << " at " << menu.x << "," << menu.y << " (" << menu.w << "x" << menu.h
          << ") does not drop from " << opener << " of the bar at " << bar.x << "," << bar.y << " ("
          << bar.w << "x" << bar.h << ")";
      return true;
    };
  };
  const Row rows[] = {
      {"repeat pattern menu",
       kPatternMenu,
       [&] {
         return repeat_editor() && until_shown(kPatternMenu, [&] {
                  return ClickNamed(kConstant, "bb_select_constant_pattern");
                });
       },
       "",
       {}},
      {"repeat end menu",
       kEndMenu,
       [&] {
         Leave(kPatternMenu);
         return end_menu();
       },
       "",
       {}},
      {"repeat count window",
       kEditTimes,
       [&] { return end_menu() && ClickNamed(kEndMenu, "me_times"); },
       "",
       {}},
      {"repeat end date window",
       kSelectDate,
       [&] {
         Leave(kEditTimes);
         return end_menu() && ClickNamed(kEndMenu, "me_date");
       },
       "",
       {},
       {},
       "",
       {"root"},
       "the month's days lie over the window's centre and take the pointer; the window's own "
       "click only keeps clicks on its blank parts"},
      {"repeat month menu",
       "menu:cb_january",
       [&] {
         Leave(kSelectDate);
         if (!pattern("me_every_month", "label_constant_every_month_over_pattern")) return false;
         for (const char* button :
              {"btn_constant_every_month_single_line_months_select_month_menu",
               "btn_constant_every_month_multiline_months_select_month_menu"}) {
           if (Find(Look(), kConstant, button)) {
             return until_shown("menu:cb_january", [&] { return ClickNamed(kConstant, button); });
           }
         }
         ADD_FAILURE() << "the every-month page shows no month button";
         return false;
       },
       "",
       {}},
      {"repeat reminder time menu",
       "menu:vlb_select_time",
       [&] {
         Leave("menu:cb_january");
         return remind_button("btn_constant_remind_select_time_menu", "menu:vlb_select_time");
       },
       "",
       {}},
      {"repeat reminder ahead menu",
       "menu:cbb_30m",
       [&] {
         Leave("menu:vlb_select_time");
         return remind_button("btn_constant_remind_select_ahead_menu", "menu:cbb_30m");
       },
       "",
       {}},
      {"remind way menu, repeat editor",
       "menu:cbb_sms",
       [&] {
         Leave("menu:cbb_30m");
         return remind_button("btn_constant_remind_select_action_menu", "menu:cbb_sms");
       },
       "",
       {}},
      {"remind way menu, remind item editor",
       "menu:cbb_sms",
       [&] {
         constexpr char kEditor[] = "zettrapad_remind_item_create_window_id";
         Leave("menu:cbb_sms");
         Leave(kConstant);
         if (!Find(Look(), kEditor) &&
             !(main_click("ob_note_type_remind") && main_click("bb_create_item"))) {
           return false;
         }
         return until_shown("menu:cbb_sms",
                            [&] { return ClickNamed(kEditor, "bb_select_remind_way_menu"); });
       },
       "",
       {}},
      {"content menu's font size menu",
       "menu:vbox_font_size",
       [&] {
         Leave("menu:cbb_sms");
         Leave("zettrapad_remind_item_create_window_id");
         return content_child("bb_font_size", "menu:vbox_font_size")();
       },
       "",
       {}},
      {"content menu's text colour menu",
       "menu:tb_text_color",
       content_child("bb_text_color", "menu:tb_text_color"),
       "",
       {}},
      {"content menu's highlight menu",
       "menu:tb_highlight_color",
       content_child("bb_text_bkcolor", "menu:tb_highlight_color"),
       "",
       {}},
      {"content menu's emoji menu",
       "menu:tb_emoji",
       content_child("bb_insert_emoji", "menu:tb_emoji"),
       "",
       {}},
      {"content menu's more menu",
       "menu:me_insert_sheet",
       content_child("bb_more", "menu:me_insert_sheet"),
       "",
       {}},
      {"note move picker, note menu",
       "menu:tv_collections",
       [&] {
         Leave("menu:me_insert_sheet");
         Leave(kContentMenu);
         return note_menu() && child_of(kNoteMenu, "bb_move", "menu:tv_collections");
       },
       "",
       {}},
      {"note move folder picker, note menu",
       "menu:tv_folders",
       [&] {
         return note_menu() && child_of(kNoteMenu, "bb_move", "menu:tv_collections") &&
                until_shown("menu:tv_folders", [&] {
                  const Shown w = WaitForWindow("menu:tv_collections");
                  for (const Item& item : w.items) {
                    if (item.kind == "TreeNode") {
                      return Xdo({"mousemove", "--sync", std::to_string(item.x + item.w / 2),
                                  std::to_string(item.y + item.h / 2)});
                    }
                  }
                  ADD_FAILURE() << "the move picker lists no group";
                  return false;
                });
       },
       "",
       {}},
      {"note copy picker, note menu",
       "menu:tv_collections",
       [&] {
         Leave("menu:tv_folders");
         Leave(kNoteMenu);
         return note_menu() && child_of(kNoteMenu, "bb_copy", "menu:tv_collections");
       },
       "",
       {}},
      {"custom theme style menu",
       "menu:me_style2",
       [&] {
         Leave("menu:tv_collections");
         Leave(kNoteMenu);
         if (!Find(Look(), kPalette) &&
             !(main_click("ob_note_type_normal") && main_click("bb_theme") &&
               ClickNamed("menu:awb_themes", "bb_theme_custom"))) {
           return false;
         }
         // Each style shows its text over the colour chosen: a mid grey, on
         // which both texts read, not the black the palette starts with.
         if (!(ClickNamed(kPalette, "re_hex") && Xdo({"key", "ctrl+a"}) &&
               Xdo({"type", "808080"}) && WaitFor([&] {
                 const Shown palette = WaitForWindow(kPalette, "re_hex");
                 const Item* hex = palette.Named("re_hex");
                 return hex && hex->typed == "808080";
               }))) {
           return false;
         }
         return until_shown("menu:me_style2", [&] { return ClickNamed(kPalette, "bb_style"); });
       },
       "",
       {}},
      {"selection bar",
       kSelectionBar,
       [&] {
         Leave("menu:me_style2");
         Leave(kPalette);
         return selection_bar();
       },
       "",
       {}},
      {"selection bar's font size menu",
       "menu:vbox_font_size",
       bar_child("bb_font_size", "menu:vbox_font_size"),
       "",
       {}},
      {"selection bar's text colour menu",
       "menu:tb_text_color",
       bar_child("bb_text_color_select", "menu:tb_text_color"),
       "",
       {}},
      {"selection bar's highlight menu",
       "menu:tb_highlight_color",
       bar_child("bb_text_bkcolor_select", "menu:tb_highlight_color"),
       "",
       {}},
      {"selection bar's more menu",
       "menu:me_hide_once",
       bar_child("bb_more", "menu:me_hide_once"),
       "",
       {}},
  };
  SweepAll(rows);
}

}  // namespace
}  // namespace zettrapad
