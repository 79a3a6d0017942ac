// The main window with its calendar and quadrant views installed over a
// temporary account database, the item operations and the menus recorded,
// and makers of items placed on a date.
#pragma once

#include <string>
#include <vector>

#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "src/gui/base/calendar_item_row.h"
#include "src/gui/main/calendar/calendar_view.h"
#include "src/gui/main/calendar_bar.h"
#include "src/module/data/calendar_data/calendar_filter.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/tool/time/local_time.h"
#include "tests/src/gui/main/main_frame_fixture.h"

namespace zettrapad::test {

// Opens the main window on its calendar or quadrant and replaces what a click would start with
// recorders that append a line to events_. SetUp installs the views, the recording operations and
// the openers before a test opens the window, and TearDown puts the real operations back. Menu
// openers also keep their callback, through which a test makes its choice. Tests store items made
// by DatedItem, open a view around a date and read the result with lookups that search below one
// parent and tolerate a missing control.
class CalendarViewTest : public MainFrameTest {
 protected:
  void SetUp() override {
    MainFrameTest::SetUp();
    InstallCalendarToolbar();
    InstallCalendarViews();
    SetCalendarItemOperations(RecordingOperations());
    // Starts from the base fixture's recorders and replaces just the openers these views need.
    // They have to be set before the move into SetWindowOpeners below, which leaves this local
    // object spent.
    WindowOpeners openers = RecordingOpeners();
    openers.ShowCalendarDateMenu = [this](ui::UiPoint, int, std::function<void(int)> choice) {
      events_.push_back("date menu");
      menu_choice_ = std::move(choice);
    };
    openers.ShowCalendarOrQuadrantItemMenu = [this](ui::UiPoint, int,
                                                    const CalendarOrQuadrantItemInfo& request,
                                                    std::function<void(int)> choice) {
      events_.push_back("item menu " + Text(request.item.item.local_item_id) + " " +
                        Day(request.date));
      menu_choice_ = std::move(choice);
    };
    // The callback is dropped here, so a test cannot pick a range through this menu; it hands the
    // range to the form directly, as with OnQuadrantRangeSelected.
    openers.ShowCalendarRangeSelectMenu = [this](ui::UiPoint, int, const DateRangeSelection&,
                                                 std::function<void(const DateRangeSelection&)>) {
      events_.push_back("range menu");
    };
    openers.ShowPriorityRenameForm = [this](HMONITOR, const std::u16string& key,
                                            const std::u16string& name) {
      events_.push_back("rename " + Text(key) + " " + Text(name));
    };
    openers.ShowQuadrantPrioritySettingMenu = [this](ui::UiPoint, int,
                                                     std::function<void(int)> choice) {
      events_.push_back("priority menu");
      menu_choice_ = std::move(choice);
    };
    SetWindowOpeners(std::move(openers));
    // DatedItem makes items that belong to n1, so this note is stored before a test adds the first
    // of them.
    StoreTodoNote(u"n1");
  }
  void TearDown() override {
    // The recorders capture this fixture, so they are replaced before it is destroyed; a later
    // call through them would reach a dead object.
    SetCalendarItemOperations(MakeCalendarItemOperations());
    MainFrameTest::TearDown();
  }

  // Month and day are not padded: {2027, 2, 3} gives "2027-2-3", the form the expected events use.
  static std::string Day(const DateIdInfo& date) {
    return std::to_string(date.year) + "-" + std::to_string(date.month) + "-" +
           std::to_string(date.day);
  }

  CalendarItemOperations RecordingOperations() {
    CalendarItemOperations o;
    // The operations returned from here outlive this call, so each lambda captures id by copy; a
    // reference to this local would dangle.
    auto id = [](const ItemIdInfoExType& item) { return Text(item.item.local_item_id); };
    o.show_detail = [this, id](MainForm*, const ItemIdInfoExType& item, const DateIdInfo& date,
                               ui::UiPoint) {
      events_.push_back("detail " + id(item) + " " + Day(date));
    };
    o.edit = [this, id](MainForm*, const ItemIdInfoExType& item, const DateIdInfo& date) {
      events_.push_back("edit " + id(item) + " " + Day(date));
    };
    o.set_priority = [this, id](MainForm*, const ItemIdInfoExType& item,
                                const std::u16string& key) {
      events_.push_back("priority " + id(item) + " " + Text(key));
    };
    o.do_on_date = [this, id](MainForm*, const ItemIdInfoExType& item, const DateIdInfo& date,
                              const ItemSettingPartA&, bool abandon) {
      events_.push_back(std::string(abandon ? "abandon " : "do ") + id(item) + " " + Day(date));
    };
    // Records the word "quadrant" where do_on_date records a date, so that a test can tell which
    // of the two operations a row has used.
    o.do_filtered = [this, id](MainForm*, const ItemIdInfoExType& item, const ItemSettingPartB&,
                               bool abandon) {
      events_.push_back(std::string(abandon ? "abandon " : "do ") + id(item) + " quadrant");
    };
    // Makes the recorders that differ only in their verb. what is kept as a bare pointer, so it
    // has to be a string literal or something else that outlives the operations.
    auto one = [this, id](const char* what) {
      return [this, id, what](MainForm*, const ItemIdInfoExType& item) {
        events_.push_back(std::string(what) + " " + id(item));
      };
    };
    o.undo_done = one("undo");
    o.copy = one("copy");
    o.edit_repeat = one("repeat");
    o.remind_settings = one("remind");
    o.assign = one("assign");
    o.remove = one("remove");
    o.create_on_date = [this](MainForm*, const ItemSettingPartA&, const DateIdInfo& date) {
      events_.push_back("create " + Day(date));
    };
    o.create_in_quadrant = [this](MainForm*, const ItemSettingPartB&, const std::u16string& key) {
      events_.push_back("create in " + Text(key));
    };
    return o;
  }

  // An open personal to-do item of n1 made on |date| (where the calendar
  // shows it).
  static UserTodoItemRecord DatedItem(const std::u16string& id, const DateIdInfo& date,
                                      const std::u16string& priority = u"nuni") {
    UserTodoItemRecord item = UserItem(id, u"n1");
    item.content = MakeItemContentJson(u"content " + id);
    item.priority = priority;
    // create_at counts microseconds, hence the seconds times 1000000. Nine o'clock local time
    // keeps the item well inside the wanted day.
    item.create_at = MakeSecondsFromLocalTime(date.year, date.month, date.day, 9, 0, 0) * 1000000;
    return item;
  }

  // The calendar open in |view| around |date|.
  MainForm* OpenCalendar(const std::u16string& view, const DateIdInfo& date) {
    MainForm* form = OpenMainForm();
    if (!form) return nullptr;
    Select(form, u"ob_note_type_calendar");
    RunUi();
    ShowCalendarAt(form, view, date);
    return form;
  }
  void ShowCalendarAt(MainForm* form, const std::u16string& view, const DateIdInfo& date) {
    // The reference changes the form's own filter. The view type is stored before
    // UpdateCalendarRange gets the state, and OnCalendarSelected then shows the result. Calling
    // this again on an open form also picks up rows changed in the database.
    CalendarFilterState& state = form->GetCalendarState();
    state.calendar_view_type = view;
    UpdateCalendarRange(&state, date);
    form->OnCalendarSelected();
    Advance(100);
  }

  static ui::Box* BoxIn(ui::Window* window, const char16_t* name) {
    return dynamic_cast<ui::Box*>(window->FindControl(name));
  }
  template <class T>
  static T* Sub(ui::Control* parent, const char16_t* name) {
    // A null parent or one that is not a box gives null, as does a control of another type, so
    // lookups can be nested without checks.
    auto* box = parent ? parent->AsBox() : nullptr;
    return box ? dynamic_cast<T*>(box->FindSubControl(name)) : nullptr;
  }
  static std::u16string LabelOf(ui::Control* parent, const char16_t* name) {
    auto* label = Sub<ui::Label>(parent, name);
    // The marker keeps a missing label apart from one whose text is empty.
    return label ? label->GetText() : u"<none>";
  }
  static bool ShownIn(ui::Control* parent, const char16_t* name) {
    ui::Control* control = Sub<ui::Control>(parent, name);
    // False means either hidden or not found, so a control that does not exist counts as not
    // shown.
    return control && control->IsVisibleFlag();
  }
  // The visible rows of a box's list, by item id.
  static std::string ShownItems(ui::Box* box) {
    auto* list = Sub<ui::ListBox>(box, u"lb_items");
    std::string out;
    // The condition on list makes a box without a list yield an empty string. Hidden rows are
    // skipped, and a visible row without bound data appears as "?".
    for (int i = 0; list && i < list->GetCount(); ++i) {
      ui::Control* row = list->GetItemAt(i);
      CalendarItemBindData* data = GetCalendarItemBindData(row);
      if (!row->IsVisibleFlag()) continue;
      out += (data ? Text(data->item.item.local_item_id) : std::string("?")) + " ";
    }
    return out;
  }

  // Holds the callback of the menu asked for last; the date, item and priority menus share it. It
  // is empty until one of them opens, and calling it then throws std::bad_function_call.
  std::function<void(int)> menu_choice_;
};

}  // namespace zettrapad::test
