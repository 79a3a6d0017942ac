// The dragged copy of a note tab on the headless desktop: where it stands,
// what it shows, which moves it follows and what its release reports; and a
// tab dragged in a combined note window through it to a new place.
#include "src/gui/drag_tab/drag_tab_form.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/base/thread_manager.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/scrollable_box.h"
#include "src/gui/base/form_factory.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/note_data/note_operations.h"
#include "src/runtime/runtime.h"
#include "tests/src/gui/note/combined_tabs_fixture.h"

namespace zettrapad::test {
namespace {

TEST(DragTabOriginTest, CentresOnThePointerTruncatingTowardZero) {
  struct Case {
    ui::UiPoint cursor;
    int width;
    int height;
    ui::UiPoint origin;
  } cases[] = {
      {{500, 40}, 101, 32, {449, 24}},
      // On a monitor left of and above the primary one.
      {{-100, -20}, 101, 33, {-150, -36}},
      {{-1, -1}, 3, 3, {-2, -2}},
      {{0, 0}, 10, 10, {-5, -5}},
      {{7, 9}, 0, 0, {7, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cursor.x) + "," + std::to_string(c.cursor.y));
    const ui::UiPoint at = DragTabOrigin(c.cursor, c.width, c.height);
    EXPECT_EQ(at.x, c.origin.x);
    EXPECT_EQ(at.y, c.origin.y);
  }
}

struct DropOwner : nbase::SupportWeakCallback {};

class DragTabFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nbase::SetClockForTesting(&clock_);
    auto backend = std::make_unique<ui::HeadlessBackend>();
    backend_ = backend.get();
    ui::Backend::Install(std::move(backend));
    loop_.BindToCurrentThread();
    nbase::ThreadManager::RegisterThread(kUiThreadNumber);
    ASSERT_TRUE(ui::GlobalManager::OpenStaticResZip(GetSkinArchive(), ""));
    ASSERT_TRUE(
        ui::GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN", true));
  }
  void TearDown() override {
    loop_.RunUntilIdle();
    for (nim_comp::WindowEx* window : nim_comp::WindowsManager::GetInstance()->GetAllWindows()) {
      window->DestroyWindow();
    }
    loop_.RunUntilIdle();
    ui::GlobalManager::Shutdown();
    ui::Backend::Install(nullptr);
    nbase::ThreadManager::UnregisterThread();
    nbase::SetClockForTesting(nullptr);
  }

  DragTabRequest Request() {
    DragTabRequest request;
    request.note.note.note_type = u"normal_note";
    request.note.note.local_note_id = u"n7";
    request.width = 101;
    request.height = 32;
    request.title = u"购物清单";
    request.text_color = u"#FF202020";
    request.bk_color = u"#FF8FD0FF";
    request.drop = [this](int x, int y, const NoteIdInfoExType& note) {
      drops_.push_back(std::to_string(x) + "," + std::to_string(y) + " " +
                       Text(note.note.local_note_id));
    };
    return request;
  }
  DragTabForm* Open(const DragTabRequest& request, ui::UiPoint cursor) {
    backend_->SetCursorPos(cursor);
    EXPECT_TRUE(OpenDragTabForm(request));
    return FindForm<DragTabForm>(kDragTabFormId);
  }
  LRESULT Send(DragTabForm* form, UINT msg, WPARAM wparam, ui::UiPoint cursor) {
    backend_->SetCursorPos(cursor);
    return backend_->SendMessageTo(form->GetHWND(), msg, wparam, 0);
  }
  static std::string Rect(const ui::UiRect& rc) {
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + " " +
           std::to_string(rc.GetWidth()) + "x" + std::to_string(rc.GetHeight());
  }

  nbase::ManualClock clock_;
  nbase::MessageLoop loop_;
  ui::HeadlessBackend* backend_ = nullptr;
  std::vector<std::string> drops_;
};

TEST_F(DragTabFormTest, OpensOnThePointerWithTheTabsSizeNameAndColours) {
  DragTabRequest request = Request();
  request.scale = 150;
  DragTabForm* form = Open(request, {500, 300});
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Rect(form->GetPos()), "449,284 101x32");
  EXPECT_TRUE(form->IsWindowVisible());
  EXPECT_TRUE(form->IsTopMost());
  EXPECT_EQ(backend_->GetCapture(), form->GetHWND());
  EXPECT_EQ(backend_->GetOwner(form->GetHWND()), nullptr);
  EXPECT_EQ(form->GetScalePercent(), 150);
  EXPECT_EQ(form->GetWindowClassName(), u"zettrapad_window_class_name");
  auto* name = dynamic_cast<ui::Label*>(form->FindControl(u"label_name"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetText(), u"购物清单");
  EXPECT_EQ(name->GetStateTextColor(ui::kControlStateNormal), u"#FF202020");
  ui::Control* content = form->FindControl(u"hbox_content");
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->GetBkColor(), u"#FF8FD0FF");
  EXPECT_TRUE(drops_.empty());
}

TEST_F(DragTabFormTest, ShowsTheTabOnTheScreen) {
  DragTabForm* form = Open(Request(), {300, 200});
  ASSERT_NE(form, nullptr);
  form->PaintNow();
  cairo_surface_t* shot = backend_->GetPresentedSurface(form->GetHWND());
  ASSERT_NE(shot, nullptr);
  std::filesystem::create_directories(ZP_SCREENSHOT_DIR);
  EXPECT_EQ(
      cairo_surface_write_to_png(shot, (std::string(ZP_SCREENSHOT_DIR) + "/drag_tab.png").c_str()),
      CAIRO_STATUS_SUCCESS);
  cairo_surface_flush(shot);
  const int stride = cairo_image_surface_get_stride(shot);
  const unsigned char* data = cairo_image_surface_get_data(shot);
  auto pixel = [&](int x, int y) {
    return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
  };
  // The tab's colour inside the border; the name drawn dark in it.
  EXPECT_EQ(pixel(3, 3), 0xFF8FD0FFu);
  bool text = false;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 101; ++x) text = text || (pixel(x, y) & 0xFF) < 0x80;
  }
  EXPECT_TRUE(text);
}

TEST_F(DragTabFormTest, FollowsMovesWithTheLeftButtonAlone) {
  // Each case moves the pointer further right; the window stays centred on
  // the last point it followed.
  struct Case {
    const char* name;
    WPARAM keys;
    ui::UiPoint to;
    const char* rect;
  } cases[] = {
      {"left button", MK_LBUTTON, {540, 320}, "489,304 101x32"},
      {"with Ctrl", MK_LBUTTON | MK_CONTROL, {580, 320}, "489,304 101x32"},
      {"with Shift", MK_LBUTTON | MK_SHIFT, {620, 320}, "489,304 101x32"},
      {"with the right button", MK_LBUTTON | MK_RBUTTON, {660, 320}, "489,304 101x32"},
      {"left button again", MK_LBUTTON, {-100, -20}, "-150,-36 101x32"},
  };
  DragTabForm* form = Open(Request(), {500, 300});
  ASSERT_NE(form, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Send(form, WM_MOUSEMOVE, c.keys, c.to);
    EXPECT_EQ(Rect(form->GetPos()), c.rect);
  }
  loop_.RunUntilIdle();
  EXPECT_TRUE(drops_.empty());
  EXPECT_NE(FindForm<DragTabForm>(kDragTabFormId), nullptr);
}

// The drag ends with the release, or with the first move that comes without
// the left button (the release went to another window): either reports the
// pointer's place then, not where the window was last moved, once.
TEST_F(DragTabFormTest, TheEndReportsItsOwnPointOnceAfterTheMessageAndCloses) {
  struct Case {
    const char* name;
    UINT msg;
  } cases[] = {{"release", WM_LBUTTONUP}, {"move with the button up", WM_MOUSEMOVE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drops_.clear();
    DragTabForm* form = Open(Request(), {500, 300});
    ASSERT_NE(form, nullptr);
    Send(form, WM_MOUSEMOVE, MK_LBUTTON, {620, 310});
    Send(form, c.msg, 0, {700, 400});
    EXPECT_TRUE(drops_.empty()) << "the drop runs after the message";
    EXPECT_EQ(backend_->GetCapture(), nullptr);
    Send(form, c.msg, 0, {710, 410});
    loop_.RunUntilIdle();
    EXPECT_EQ(drops_, std::vector<std::string>{"700,400 n7"});
    EXPECT_EQ(FindForm<DragTabForm>(kDragTabFormId), nullptr);
  }
}

TEST_F(DragTabFormTest, ANonClientDoubleClickAndEscapeLeaveTheDragGoing) {
  DragTabForm* form = Open(Request(), {500, 300});
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Send(form, WM_NCLBUTTONDBLCLK, 0, {500, 300}), 0);
  backend_->KeyPress(form->GetHWND(), VK_ESCAPE);
  loop_.RunUntilIdle();
  ASSERT_EQ(FindForm<DragTabForm>(kDragTabFormId), form);
  EXPECT_TRUE(form->IsWindowVisible());
  EXPECT_EQ(backend_->GetCapture(), form->GetHWND());
  EXPECT_TRUE(drops_.empty());
}

TEST_F(DragTabFormTest, ADropForAClosedNoteWindowDoesNothing) {
  int calls = 0;
  auto owner = std::make_unique<DropOwner>();
  DragTabRequest request = Request();
  request.drop = owner->ToWeakCallback([&calls](int, int, const NoteIdInfoExType&) { ++calls; });
  DragTabForm* form = Open(request, {500, 300});
  ASSERT_NE(form, nullptr);
  Send(form, WM_LBUTTONUP, 0, {520, 300});
  owner.reset();
  loop_.RunUntilIdle();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(FindForm<DragTabForm>(kDragTabFormId), nullptr);
}

// The note window starts the drag, the drag window carries it, the strip
// takes the drop.
class NoteTabDragTest : public CombinedTabsTest {
 protected:
  void SetUp() override {
    CombinedTabsTest::SetUp();
    int64_t sort = 0;
    for (const char16_t* id : {u"n1", u"n2", u"n3", u"n4"}) {
      // Stored in the order the window is given them.
      sort += 10;
      notes_.push_back(StoreNote(id, IsNewNoteInFront() ? -sort : sort));
    }
    InstallDragTabWindow();
  }

  // The centre of the |i|th left tab, on the screen and in the window.
  static ui::UiPoint TabCentre(NoteForm* form, int i, bool screen) {
    const ui::UiRect rc = form->TabColumn(true)->GetItemAt(i)->GetPos();
    ui::UiPoint p{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    if (screen) {
      p.x += form->GetPos().left;
      p.y += form->GetPos().top;
    }
    return p;
  }
  static std::string Order(NoteForm* form) {
    std::string out;
    for (const NoteIdInfoExType& note : form->GetNotes()) {
      out += Text(note.note.local_note_id) + " ";
    }
    return out;
  }

  NoteForm* OpenCombined() { return CombinedTabsTest::OpenCombined(notes_); }
  // The notes in the order their stored places give, as a window lists them.
  std::string StoredOrder() const {
    std::vector<std::pair<int64_t, std::string>> sorted;
    for (const NoteIdInfoExType& note : notes_) {
      NoteDataRecord record;
      EXPECT_TRUE(GetNoteData(note.note, &record));
      sorted.emplace_back(record.local_sort, Text(note.note.local_note_id));
    }
    std::sort(sorted.begin(), sorted.end());
    if (IsNewNoteInFront()) std::reverse(sorted.begin(), sorted.end());
    std::string out;
    for (const auto& entry : sorted) out += entry.second + " ";
    return out;
  }
  // Presses the |from|th left tab, drags it beyond the threshold and lets
  // the drag window go at |to| (screen coordinates).
  DragTabForm* Drag(NoteForm* form, int from, ui::UiPoint to) {
    const ui::UiPoint press = TabCentre(form, from, true);
    const ui::UiPoint client = TabCentre(form, from, false);
    backend_->SetCursorPos(press);
    backend_->SendMessageTo(form->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON,
                            MAKELPARAM(client.x, client.y));
    backend_->SetCursorPos({press.x + 12, press.y});
    backend_->SendMessageTo(form->GetHWND(), WM_MOUSEMOVE, MK_LBUTTON,
                            MAKELPARAM(client.x + 12, client.y));
    auto* drag = FindForm<DragTabForm>(kDragTabFormId);
    if (!drag) return nullptr;
    backend_->SetCursorPos(to);
    backend_->SendMessageTo(drag->GetHWND(), WM_MOUSEMOVE, MK_LBUTTON, 0);
    backend_->SendMessageTo(drag->GetHWND(), WM_LBUTTONUP, 0, 0);
    RunUi();
    return drag;
  }

  std::vector<NoteIdInfoExType> notes_;
};

// Each drop starts from the order the one before left; the stored order
// always follows the shown one.
TEST_F(NoteTabDragTest, DropsReorderTheTabsAndTheStoredOrderAlike) {
  NoteForm* form = OpenCombined();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(Order(form), "n1 n2 n3 n4 ");
  ASSERT_EQ(StoredOrder(), "n1 n2 n3 n4 ");
  struct Case {
    const char* name;
    int from;
    int onto;  // 4: below the last tab
    const char* order;
  } cases[] = {
      {"neighbour below: swap", 0, 1, "n2 n1 n3 n4 "},
      {"neighbour above: swap", 2, 1, "n2 n3 n1 n4 "},
      {"three down: before the tab there", 0, 3, "n3 n1 n2 n4 "},
      {"below the last tab: the end", 0, 4, "n1 n2 n4 n3 "},
      {"three up", 3, 0, "n3 n1 n2 n4 "},
      {"last one swapped down to the end", 2, 3, "n3 n1 n4 n2 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::UiPoint to = TabCentre(form, std::min(c.onto, 3), true);
    if (c.onto == 4) to.y += 60;
    ASSERT_NE(Drag(form, c.from, to), nullptr);
    EXPECT_EQ(FindForm<DragTabForm>(kDragTabFormId), nullptr);
    EXPECT_EQ(Order(form), c.order);
    EXPECT_EQ(StoredOrder(), c.order);
  }
}

TEST_F(NoteTabDragTest, ATabDraggedOntoItsNeighbourSwapsWithIt) {
  NoteForm* form = OpenCombined();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(Order(form), "n1 n2 n3 n4 ");
  const ui::UiPoint press = TabCentre(form, 0, true);
  const ui::UiPoint client = TabCentre(form, 0, false);
  backend_->SetCursorPos(press);
  backend_->SendMessageTo(form->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON,
                          MAKELPARAM(client.x, client.y));
  // Eight pixels are not a drag yet.
  backend_->SetCursorPos({press.x, press.y + 8});
  backend_->SendMessageTo(form->GetHWND(), WM_MOUSEMOVE, MK_LBUTTON,
                          MAKELPARAM(client.x, client.y + 8));
  EXPECT_EQ(FindForm<DragTabForm>(kDragTabFormId), nullptr);
  backend_->SetCursorPos({press.x, press.y + 9});
  backend_->SendMessageTo(form->GetHWND(), WM_MOUSEMOVE, MK_LBUTTON,
                          MAKELPARAM(client.x, client.y + 9));
  auto* drag = FindForm<DragTabForm>(kDragTabFormId);
  ASSERT_NE(drag, nullptr);
  // The drag window took the capture from the note window, which keeps the
  // focus.
  EXPECT_EQ(backend_->GetActiveNativeWindow(), form->GetHWND());
  EXPECT_EQ(backend_->GetCapture(), drag->GetHWND());
  EXPECT_EQ(drag->request().title, u"title n1");
  const ui::UiRect tab = form->TabColumn(true)->GetItemAt(0)->GetPos();
  EXPECT_EQ(drag->GetPos().GetWidth(), tab.GetWidth());
  EXPECT_EQ(drag->GetPos().GetHeight(), tab.GetHeight());

  const ui::UiPoint target = TabCentre(form, 1, true);
  backend_->SetCursorPos(target);
  backend_->SendMessageTo(drag->GetHWND(), WM_MOUSEMOVE, MK_LBUTTON, 0);
  backend_->SendMessageTo(drag->GetHWND(), WM_LBUTTONUP, 0, 0);
  RunUi();
  EXPECT_EQ(FindForm<DragTabForm>(kDragTabFormId), nullptr);
  EXPECT_EQ(Order(form), "n2 n1 n3 n4 ");
  auto* first = dynamic_cast<ui::Label*>(form->FindSubControlByName(
      dynamic_cast<ui::Box*>(form->TabColumn(true)->GetItemAt(0)), u"label_name"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetText(), u"title n2");
  // A second drag may start: the first one ended.
  backend_->SetCursorPos(press);
  backend_->SendMessageTo(form->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON,
                          MAKELPARAM(client.x, client.y));
  backend_->SetCursorPos({press.x + 20, press.y});
  backend_->SendMessageTo(form->GetHWND(), WM_MOUSEMOVE, MK_LBUTTON,
                          MAKELPARAM(client.x + 20, client.y));
  EXPECT_NE(FindForm<DragTabForm>(kDragTabFormId), nullptr);
}

// A press handled after the pointer moved on (a busy desktop): the drag's
// threshold counts from where the button went down, so the first move there
// past it starts the drag.
TEST_F(NoteTabDragTest, TheThresholdCountsFromWhereTheButtonWentDown) {
  NoteForm* form = OpenCombined();
  ASSERT_NE(form, nullptr);
  const ui::UiPoint press = TabCentre(form, 1, true);
  const ui::UiPoint client = TabCentre(form, 1, false);
  backend_->SetCursorPos({press.x, press.y + 12});
  backend_->SendMessageTo(form->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON,
                          MAKELPARAM(client.x, client.y));
  backend_->SendMessageTo(form->GetHWND(), WM_MOUSEMOVE, MK_LBUTTON,
                          MAKELPARAM(client.x, client.y + 12));
  auto* drag = FindForm<DragTabForm>(kDragTabFormId);
  ASSERT_NE(drag, nullptr);
  EXPECT_EQ(drag->request().title, u"title n2");
  backend_->SendMessageTo(drag->GetHWND(), WM_LBUTTONUP, 0, 0);
  RunUi();
}

// A drop off the strips changes nothing; the note window, whose press the
// drag window took over, follows the pointer again: a move over another tab
// hovers it.
TEST_F(NoteTabDragTest, AfterADropOffTheStripsTheNoteWindowHoversAgain) {
  NoteForm* form = OpenCombined();
  ASSERT_NE(form, nullptr);
  const ui::UiRect window = form->GetPos();
  ASSERT_NE(Drag(form, 0, {window.right + 200, window.top + 20}), nullptr);
  EXPECT_EQ(FindForm<DragTabForm>(kDragTabFormId), nullptr);
  EXPECT_EQ(Order(form), "n1 n2 n3 n4 ");
  const ui::UiPoint over = TabCentre(form, 2, false);
  backend_->SetCursorPos(TabCentre(form, 2, true));
  backend_->SendMessageTo(form->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
  ui::Control* hover = form->GetHoverControl();
  ASSERT_NE(hover, nullptr);
  EXPECT_TRUE(form->TabColumn(true)->GetItemAt(2)->GetPos().IsPointIn(over));
  EXPECT_TRUE(hover->GetPos().IsPointIn(over)) << "the hover stays on the dragged tab";
}

}  // namespace
}  // namespace zettrapad::test
