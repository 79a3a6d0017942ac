// Both calendar windows painted on the headless desktop with an item that
// shows every pane; the pictures are kept beside the test for a look.
#include <cairo.h>

#include "kit/base/format.h"
#include "src/gui/calendar_date_detail/calendar_date_detail_form.h"
#include "src/gui/calendar_item_detail/calendar_item_detail_form.h"
#include "src/module/data/calendar_data/calendar_filter.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/tool/time/date_ids.h"
#include "tests/src/gui/calendar_detail/item_editor_fixture.h"

namespace zettrapad::test {
namespace {

// Stores four dated to-do items, then paints two windows over them: the date window for the day
// that holds them and the item window for one of them. Each window goes through Keep, which writes
// its picture to a PNG and reports whether a surface with a width was there. The items must be
// stored before either window opens, since both are filled from them.
class CalendarWindowsLookTest : public ItemEditorTest {
 protected:
  // Paints |window| and keeps its picture as |name|; false for a blank one.
  bool Keep(ui::Window* window, const std::string& name) {
    // Painting comes first because the surface fetched next holds what was last presented for this
    // window handle.
    window->PaintNow();
    cairo_surface_t* surface = backend_->GetPresentedSurface(window->GetHWND());
    if (!surface) return false;
    cairo_surface_write_to_png(surface, name.c_str());
    // Cairo gives width 0 for a surface that is not an image surface, so that also counts as a
    // failure.
    return cairo_image_surface_get_width(surface) > 0;
  }
};

TEST_F(CalendarWindowsLookTest, BothWindowsPaint) {
  const DateIdInfo day = AddDaysToDate(GetTodayDate(), 2);
  const std::u16string text =
      nbase::FormatWideString(u"%04d-%02d-%02d", day.year, day.month, day.day);
  const char16_t* priorities[] = {u"ui", u"nui", u"uni", u"nuni"};
  for (int i = 0; i < 4; ++i) {
    UserTodoItemRecord item = UserItem(nbase::Utf8ToWide("i" + std::to_string(i)), u"", i);
    item.content = MakeItemContentJson(u"日历上的事项 " + nbase::Utf8ToWide(std::to_string(i)));
    item.priority = priorities[i];
    item.constant_pattern = u"date";
    item.constant_dates = item.constant_at = text;
    // Odd items get the popup: i1 and i3 are "on", i0 and i2 "off".
    item.notify_desktop_popup = i % 2 ? u"on" : u"off";
    item.notify_hour = 9;
    Store(item);
  }
  ItemSettingPartA filter;
  ResetCalendarFilter(&filter);
  ASSERT_TRUE(OpenCalendarDateDetailForm(filter, day, nullptr, nullptr));
  RunUi();
  auto* date_form = FindForm<CalendarDateDetailForm>(kCalendarDateDetailFormId);
  EXPECT_TRUE(Keep(date_form, "calendar_date_window.png"));

  CalendarItemDetailData data;
  // i1 is taken, so the item window shows a reminder with its popup on.
  ASSERT_TRUE(PrepareTodoItemDetail(User(u"i1"), day, &data));
  CalendarItemDetailForm* form = ShowCalendarItemDetailFormOnMonitor(nullptr);
  form->ShowExistingItem(data);
  RunUi();
  EXPECT_TRUE(Keep(form, "calendar_item_window.png"));
}

}  // namespace
}  // namespace zettrapad::test
