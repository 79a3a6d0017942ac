// A to-do note made with two items through the X server on one of two homes
// of one account at the stand-in: the other home shows the note with both
// items within seconds, nobody asking for a sync.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/src/gui/ui_sweep/two_homes_fixture.h"

namespace zettrapad {
namespace {

constexpr char kReachMain[] = "zettrapad_main_window_id";
constexpr char kTodoFirst[] = "First of two";
constexpr char kTodoSecond[] = "Second of two";
constexpr auto kTodoReach = std::chrono::seconds(3);

class UiSweepTodoReachTest : public TwoHomesTest {
 protected:
  bool Shows(const std::string& text) { return TwoHomesTest::Shows(kReachMain, text); }
  // Clicks the first shown label of the main window that starts with |text|.
  bool ClickLabel(const std::string& text) {
    Item found;
    return WaitFor([&] {
             const std::vector<Shown> shown = Look();
             const Shown* w = Find(shown, kReachMain);
             if (!w) return false;
             for (const Item& item : w->items) {
               if (item.kind == "Label" && item.w > 0 && item.text.rfind(text, 0) == 0) {
                 found = item;
                 return true;
               }
             }
             return false;
           }) &&
           HoverClick(found.x + found.w / 2, found.y + found.h / 2);
  }
  size_t LiveItems(const Program& p, const std::string& note) {
    size_t count = 0;
    for (const std::string& body :
         AccountRows(p, "SELECT body FROM user_todo_items WHERE delete_at=0 AND local_note_id='" +
                            note + "'")) {
      count +=
          body.find(kTodoFirst) != std::string::npos || body.find(kTodoSecond) != std::string::npos;
    }
    return count;
  }
  // A row of |text| typed into a new to-do row of the shown note.
  void NewRow(const char* text) {
    ASSERT_TRUE(ClickNamed(kReachMain, "bb_create_item"));
    ASSERT_TRUE(Xdo({"type", "--delay", "40", text}));
    ASSERT_TRUE(WaitFor([&] { return Shows(text); })) << "the keys went elsewhere";
  }
};

TEST_F(UiSweepTodoReachTest, ANewToDoNoteShowsItsItemsOnTheOtherHome) {
  ASSERT_NO_FATAL_FAILURE(SignInBoth());
  // B looks at its to-do notes; A makes one.
  ASSERT_TRUE(OnB([&] {
    return Xdo({"mousemove", "--sync", "700", "400"}) &&
           ClickNamed(kReachMain, "ob_note_type_todo");
  }));
  ASSERT_TRUE(Xdo({"mousemove", "--sync", "700", "400"}));
  ASSERT_TRUE(ClickNamed(kReachMain, "ob_note_type_todo"));
  const std::string ids = "SELECT local_note_id FROM user_todo_notes WHERE delete_at=0";
  const size_t notes = AccountRows(a_, ids).size();
  ASSERT_TRUE(ClickNamed(kReachMain, "bb_create_note"));
  ASSERT_TRUE(WaitFor([&] { return AccountRows(a_, ids).size() == notes + 1; })) << a_.Log();
  const std::string note = AccountRows(a_, ids + " ORDER BY create_at").back();
  const std::string title =
      AccountRows(a_, "SELECT title FROM user_todo_notes WHERE local_note_id='" + note + "'")
          .front();
  ASSERT_NO_FATAL_FAILURE(NewRow(kTodoFirst));
  ASSERT_NO_FATAL_FAILURE(NewRow(kTodoSecond));
  // Left for the search box, the last row becomes an item too.
  ASSERT_TRUE(ClickNamed(kReachMain, "bb_search"));
  ASSERT_TRUE(WaitFor([&] { return LiveItems(a_, note) == 2; })) << a_.Log();
  const auto made = std::chrono::steady_clock::now();
  Screenshot("todo_reach_made_on_a");

  // A note first seen on B takes the service's id as its own.
  std::string on_b;
  ASSERT_TRUE(WaitFor([&] {
    const std::vector<std::string> remote = AccountRows(
        a_, "SELECT remote_note_id FROM user_todo_notes WHERE local_note_id='" + note + "'");
    if (remote.empty() || remote.front().empty()) return false;
    on_b = remote.front();
    return LiveItems(b_, on_b) == 2;
  })) << b_.Log();
  EXPECT_LT(std::chrono::steady_clock::now() - made, kTodoReach);

  // B's screen: the note in its list, both items in it.
  EXPECT_TRUE(OnB([&] {
    return ClickLabel(title) && WaitFor([&] { return Shows(kTodoFirst) && Shows(kTodoSecond); });
  })) << b_.Log();
  Shot(b_, "todo_reach_shown_on_b");
}

}  // namespace
}  // namespace zettrapad
