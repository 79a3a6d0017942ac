// The sweep of the program's menus as a guest opens them, through the X
// server: each menu of the table is opened by clicks as a user opens it and
// checked as ui_sweep_fixture.h tells (pictures, captions, clicks).
#include <filesystem>
#include <string>

#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace {

class UiSweepMenusTest : public UiSweepFixture<ProgramDesktopTest> {
 protected:
  void SetUp() override {
    UiSweepFixture::SetUp();
    if (IsSkipped()) return;
    std::filesystem::create_directories(data_root_ + "data");
    ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                           "[base config]\nnote_form_mode = pro\n"));
  }
  std::string ProgramLog() const override { return Log(); }
};

constexpr char kMenusMain[] = "zettrapad_main_window_id";

TEST_F(UiSweepMenusTest, EveryMenuAGuestOpensLooksAndAnswersAsItShows) {
  ASSERT_GT(StartOnDisplay({"ZP_UI_PROBE=" + probe_}), 0);
  ASSERT_TRUE(MainWindowAtCorner(60, 166)) << Log();
  // The probe starts with the kit's first event: the pointer's arrival.
  ASSERT_TRUE(Xdo({"mousemove", "--sync", "700", "400"}));
  ASSERT_TRUE(Xdo({"mousemove", "--sync", "710", "410"}));
  if (Find(Look(), "zettrapad_use_guide_window_id")) Leave("zettrapad_use_guide_window_id");
  const auto main_click = [&](const char* name) { return ClickNamed(kMenusMain, name); };
  const Row rows[] = {
      {"calendar view-type menu", "menu:view_week",
       [&] { return main_click("ob_note_type_calendar") && main_click("bb_calendar_view_type"); },
       "", {}},
      {"quadrant range menu", "menu:btn_this_week",
       [&] {
         Leave("menu:view_week");
         return main_click("ob_note_type_quadrant") && main_click("bb_calendar");
       },
       "", {}},
      {"quadrant priority setting menu", "menu:me_rename",
       [&] {
         Leave("menu:btn_this_week");
         return main_click("btn_more");
       },
       "", {}},
  };
  SweepAll(rows);
}

}  // namespace
}  // namespace zettrapad
