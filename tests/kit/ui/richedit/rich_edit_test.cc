/*
 * Drives a rich edit control from the outside: key presses, input-method text, mouse, wheel and
 * drop messages enter at the window, and the tests read back text, selection, scroll position or
 * painted pixels. The base fixture opens one window holding one focused editor, and tests that
 * need another layout open a second window of their own. A derived fixture adds a clipboard kept
 * in memory. The picture decoder and the clipboard are static hooks shared by all editors, so the
 * fixtures clear them when a test ends. Character positions are turned into mouse points with
 * PosFromChar, which makes the tests independent of font widths.
 */
#include "kit/ui/richedit/rich_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/core/scrollable_box.h"
#include "kit/ui/richedit/translucent_rich_edit.h"
#include "kit/ui/window/window.h"
#include "tests/kit/ui/kit_test_env.h"

namespace ui::testing {
namespace {

// Records the text carried by EN_LINK notices and still passes every message on to the base class,
// so listening does not change how the window behaves.
class EditWindow : public Window {
 public:
  // Takes over root, which callers hand in as a raw pointer and do not delete. The paint at the
  // end gives the controls their positions before a test asks for any.
  HWND Open(Box* root, int w, int h) {
    HWND hwnd = Create(100, nullptr, u"t", WS_POPUP, 0, false, UiRect(0, 0, w, h));
    AttachDialog(root);
    PaintNow();
    return hwnd;
  }
  LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override {
    if (msg == WM_NOTIFY && wparam == EN_LINK) {
      // The notice carries a pointer to a null-terminated string; building a u16string copies it,
      // so the record outlives the message.
      links.push_back(reinterpret_cast<const char16_t*>(lparam));
    }
    return Window::HandleMessage(msg, wparam, lparam);
  }
  std::vector<std::u16string> links;
};

// A decoder that gives every picture a red square.
cairo_surface_t* RedSquare(const std::u16string& path) {
  // A path containing "missing" stands for a file that cannot be decoded, which is how the
  // placeholder case is reached.
  if (path.find(u"missing") != std::u16string::npos) return nullptr;
  // At 8 by 8 the source is smaller than the 40 by 30 picture shown in the test, so an unscaled
  // copy in the corner would leave the picture's centre without red.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_paint(cr);
  // Only the drawing context is released; the surface lives on and its reference goes to the
  // caller.
  cairo_destroy(cr);
  return s;
}

// Reads one pixel as 0xAARRGGBB. The flush comes first because cairo may hold back drawing until
// the data is asked for, and the stride counts bytes, not pixels. The surface must be a 32-bit
// image surface and the point must lie inside it.
uint32_t RichEditPixelAt(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
}

class RichEditTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    RichEdit::SetImageDecoderForTesting(&RedSquare);
    auto* root = new VBox;
    // An opaque white ground makes the black caret and the red pictures tell apart from it in
    // pixel checks.
    root->SetBkColor(u"#FFFFFFFF");
    edit_ = new RichEdit;
    // With this set, Enter puts a paragraph end into the text; the test of the return event turns
    // it off again.
    edit_->SetWantReturn(true);
    edit_->AttachTextChange([this](EventArgs*) {
      ++changes_;
      return true;
    });
    root->Add(edit_);
    hwnd_ = window_.Open(root, 300, 200);
    // Key presses and input-method text are sent to the window and reach the editor only through
    // the focus.
    window_.SetFocus(edit_);
  }
  void TearDown() override {
    // The window goes first, while the hook and the kit are still in place.
    window_.DestroyWindow();
    RichEdit::SetImageDecoderForTesting(nullptr);
    KitTest::TearDown();
  }

  // The translucent edit of |attributes| with a scroll bar, alone in |window|.
  TranslucentRichEdit* OpenTranslucentEdit(EditWindow* window, const std::string& attributes) {
    // The tags have to be registered before Build can make a TRichEdit from the layout text.
    RegisterRichEditControls();
    std::unique_ptr<Box> built =
        Build("<VBox><TRichEdit name=\"t\" " + attributes + " vscrollbar=\"true\"/></VBox>");
    if (!built) return nullptr;
    // The pointer is taken before the tree is released to the window, and it stays good only as
    // long as that window keeps the tree. It is null if the first item is of another type.
    auto* edit = dynamic_cast<TranslucentRichEdit*>(built->GetItemAt(0));
    window->Open(built.release(), 300, 200);
    return edit;
  }

  EditWindow window_;
  HWND hwnd_ = nullptr;
  RichEdit* edit_ = nullptr;
  int changes_ = 0;
};

TEST_F(RichEditTest, KeysTypeDeleteAndMoveTheCaret) {
  backend_->ImeCommit(hwnd_, u"ab中");
  EXPECT_EQ(edit_->GetText(), u"ab中");
  // The caret moves from 3 to 2, so Backspace removes the "b" before it and not the last
  // character.
  backend_->KeyPress(hwnd_, VK_LEFT);
  backend_->KeyPress(hwnd_, VK_BACK);
  EXPECT_EQ(edit_->GetText(), u"a中");
  backend_->KeyPress(hwnd_, VK_END);
  backend_->KeyPress(hwnd_, VK_RETURN);
  backend_->ImeCommit(hwnd_, u"c");
  EXPECT_EQ(edit_->GetText(), u"a中\r\nc");
  backend_->KeyPress(hwnd_, VK_UP);
  LONG s = 0, e = 0;
  edit_->GetSel(s, e);
  // The first line is "a中", whose caret positions run from 0 to 2, so any start up to 2 proves
  // that the caret left the second line.
  EXPECT_LE(s, 2);
  backend_->SetKeyDown(VK_CONTROL, true);
  backend_->KeyPress(hwnd_, 'Z');
  backend_->SetKeyDown(VK_CONTROL, false);
  // One undo takes back only the last commit, "c", and leaves the paragraph end typed before it.
  EXPECT_EQ(edit_->GetText(), u"a中\r\n");
  // Two commits before the undo, Backspace, Enter and the undo itself make five changes.
  EXPECT_GE(changes_, 5);
}

TEST_F(RichEditTest, ReadOnlyRefusesTypingButNotMessages) {
  edit_->SetReadOnly(true);
  backend_->ImeCommit(hwnd_, u"x");
  backend_->KeyPress(hwnd_, VK_BACK);
  EXPECT_EQ(edit_->GetText(), u"");
  // Read-only blocks the user's input, while a program can still replace the selection by message.
  edit_->SendMessage(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(u"ok"));
  EXPECT_EQ(edit_->GetText(), u"ok");
}

TEST_F(RichEditTest, EnterWithoutWantReturnRaisesReturn) {
  edit_->SetWantReturn(false);
  int returns = 0;
  edit_->AttachReturn([&returns](EventArgs*) {
    ++returns;
    return true;
  });
  backend_->KeyPress(hwnd_, VK_RETURN);
  EXPECT_EQ(returns, 1);
  EXPECT_EQ(edit_->GetTextLength(), 0);
}

TEST_F(RichEditTest, MessagesAnswerWithTheirMeanings) {
  edit_->SetText(u"Hello\nworld");
  // An end of -1 reaches to the end of the text. A paragraph end counts as one unit here, so the
  // selection is 5 + 1 + 5 = 11 units long.
  CHARRANGE all{0, -1};
  edit_->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all));
  CHARRANGE got;
  edit_->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&got));
  EXPECT_EQ(got, (CHARRANGE{0, 11}));
  EXPECT_EQ(edit_->SendMessage(EM_SELECTIONTYPE), SEL_TEXT | SEL_MULTICHAR);
  char16_t buffer[16] = {};
  // Units 3 to 8 are "lo", the single carriage return and "wo", which gives a count of 5.
  TEXTRANGEW range{{3, 8}, buffer};
  EXPECT_EQ(edit_->SendMessage(EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range)), 5);
  EXPECT_EQ(std::u16string(buffer), u"lo\rwo");
  // Counting each paragraph end as two units raises the length from 11 to 12, in line with
  // GetText, which writes "\r\n".
  GETTEXTLENGTHEX crlf{GTL_USECRLF, CP_UNICODE_UTF16};
  EXPECT_EQ(edit_->SendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&crlf)), 12);
  // Without the match-case flag the search ignores case, so "WORLD" is found at 6, just after the
  // paragraph end at 5.
  FINDTEXTW find{{0, -1}, u"WORLD"};
  EXPECT_EQ(edit_->SendMessage(EM_FINDTEXT, FR_DOWN, reinterpret_cast<LPARAM>(&find)), 6);
  EXPECT_EQ(edit_->GetText(), u"Hello\r\nworld");
  // Setting the whole text leaves nothing to undo; the first undoable step is the replacement that
  // follows.
  EXPECT_EQ(edit_->SendMessage(EM_CANUNDO), 0);
  edit_->SendMessage(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(u"x"));
  EXPECT_EQ(edit_->SendMessage(EM_CANUNDO), 1);
  EXPECT_EQ(edit_->SendMessage(EM_UNDO), 1);
  EXPECT_EQ(edit_->SendMessage(EM_CANREDO), 1);
  edit_->SendMessage(EM_EMPTYUNDOBUFFER);
  EXPECT_EQ(edit_->SendMessage(EM_CANREDO), 0);
  // Setting the mask answers with the previous one, which is still 0.
  EXPECT_EQ(edit_->SendMessage(EM_SETEVENTMASK, 0, ENM_LINK), 0);
  EXPECT_EQ(edit_->SendMessage(EM_GETEVENTMASK), static_cast<LRESULT>(ENM_LINK));
}

TEST_F(RichEditTest, CharFromPosAndPosFromCharAgree) {
  edit_->SetText(u"abc def\nghi");
  window_.PaintNow();
  for (int cp : {0, 2, 5, 8, 10}) {
    POINTL pt;
    edit_->SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&pt), cp);
    // One pixel right of a character's left edge is still in its near half, so the hit must round
    // back to the same position. In "abc def\nghi" position 8 is the "g" that starts the second
    // line.
    POINTL probe{pt.x + 1, pt.y + 2};
    EXPECT_EQ(edit_->SendMessage(EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&probe)), cp) << cp;
  }
  POINTL second_line;
  edit_->SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&second_line), 8);
  EXPECT_GT(second_line.y, 0);
}

TEST_F(RichEditTest, ClickPlacesTheCaretAndDragSelects) {
  edit_->SetText(u"abcdef");
  UiPoint p1 = edit_->PosFromChar(1);
  UiPoint p4 = edit_->PosFromChar(4);
  backend_->Click(hwnd_, p1.x + 1, p1.y + 3);
  LONG s = 0, e = 0;
  edit_->GetSel(s, e);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(e, 1);
  // The click before has left an empty selection at 1, so this press starts a new selection
  // instead of dragging selected text.
  backend_->SendMessageTo(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p1.x + 1, p1.y + 3));
  backend_->SendMessageTo(hwnd_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p4.x + 1, p4.y + 3));
  backend_->SendMessageTo(hwnd_, WM_LBUTTONUP, 0, MAKELPARAM(p4.x + 1, p4.y + 3));
  edit_->GetSel(s, e);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(e, 4);
  EXPECT_EQ(edit_->GetSelText(), u"bcd");
}

// Lets drags copy only, as the note windows want.
class CopyOnlyCallback : public RichEditOleCallback {
 public:
  // Clears the move bit and sets the copy bit, leaving any other bits as the editor passed them
  // in.
  HRESULT GetDragDropEffect(bool, DWORD, DWORD* effect) override {
    *effect = (*effect & ~DROPEFFECT_MOVE) | DROPEFFECT_COPY;
    return S_OK;
  }
};

TEST_F(RichEditTest, DraggingTheSelectionMovesItOrCopiesIt) {
  CopyOnlyCallback copy_only;
  struct Case {
    RichEditOleCallback* callback;
    std::u16string want;
  };
  // Dragging "ab" to the end of "abcd" gives "cdab" when moved, which is the result without a
  // callback, and "abcdab" when copied.
  const Case cases[] = {{nullptr, u"cdab"}, {&copy_only, u"abcdab"}};
  for (const Case& c : cases) {
    edit_->SetOleCallback(c.callback);
    edit_->SetText(u"abcd");
    edit_->SetSel(0, 2);
    UiPoint in = edit_->PosFromChar(1);
    UiPoint end = edit_->PosFromChar(4);
    backend_->SendMessageTo(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(in.x + 1, in.y + 3));
    // Four pixels past the last character makes the drop land at the end of the text, position 4.
    backend_->SendMessageTo(hwnd_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(end.x + 4, end.y + 3));
    backend_->SendMessageTo(hwnd_, WM_LBUTTONUP, 0, MAKELPARAM(end.x + 4, end.y + 3));
    EXPECT_EQ(edit_->GetText(), c.want);
    // A move removes text in one place and inserts it in another, yet a single undo must restore
    // both.
    edit_->Undo();
    EXPECT_EQ(edit_->GetText(), u"abcd");
  }
  // A press and release inside the selection is a click.
  edit_->SetSel(0, 3);
  UiPoint in = edit_->PosFromChar(1);
  // The press alone cannot drop the selection, since it might begin a drag; by the release without
  // movement the caret stands at 1 with nothing selected.
  backend_->Click(hwnd_, in.x + 1, in.y + 3);
  LONG s = 0, e = 0;
  edit_->GetSel(s, e);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(e, 1);
}

// Another program's drop: asked over the edit only once it has a drop
// handler, handed over with the character under the drop; a window a dialog
// disabled takes none.
TEST_F(RichEditTest, ADropReachesTheEditsHandlerWithTheCharacterUnderIt) {
  edit_->SetText(u"abcd");
  const UiPoint at = edit_->PosFromChar(2);
  // The drag-over message carries the point packed in its parameter, while the drop message
  // carries a pointer to the whole drop.
  const LPARAM point = MAKELPARAM(at.x + 1, at.y + 3);
  NativeDrop drop;
  drop.point = UiPoint{at.x + 1, at.y + 3};
  drop.text = "dropped";
  drop.uris = {"file:///tmp/a.png"};
  const auto send = [&] {
    return backend_->SendMessageTo(hwnd_, WM_NATIVE_DROP, 0, reinterpret_cast<LPARAM>(&drop));
  };
  EXPECT_EQ(backend_->SendMessageTo(hwnd_, WM_NATIVE_DRAGOVER, 0, point), 0);
  EXPECT_EQ(send(), 0);
  std::vector<RichEdit::Drop> taken;
  // The handler captures this by reference, so changing it later changes what the same handler
  // answers.
  bool answer = true;
  edit_->SetDropHandler([&](const RichEdit::Drop& d) {
    taken.push_back(d);
    return answer;
  });
  EXPECT_EQ(backend_->SendMessageTo(hwnd_, WM_NATIVE_DRAGOVER, 0, point), 1);
  EXPECT_EQ(send(), 1);
  answer = false;
  // The handler's refusal becomes the message's result, but the handler was still called, which is
  // why two drops are counted below.
  EXPECT_EQ(send(), 0);
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].at, 2);
  EXPECT_EQ(taken[0].text, "dropped");
  EXPECT_EQ(taken[0].uris, drop.uris);
  // Nothing it is handed changes the text by itself.
  EXPECT_EQ(edit_->GetText(), u"abcd");
  window_.EnableWindow(false);
  EXPECT_EQ(backend_->SendMessageTo(hwnd_, WM_NATIVE_DRAGOVER, 0, point), 0);
  EXPECT_EQ(send(), 0);
  // The count stays at 2 because a disabled window turns the drop away before the handler is
  // called.
  EXPECT_EQ(taken.size(), 2u);
  window_.EnableWindow(true);
}

TEST_F(RichEditTest, ClickOnALinkNotifiesTheWindowWhenAsked) {
  edit_->SetText(u"see ");
  edit_->SetSel(-1, 0);
  CHARFORMAT2W cf;
  cf.dwMask = CFM_LINK;
  cf.dwEffects = CFE_LINK;
  // The link format is set before the address is inserted, so that the new text takes it on.
  edit_->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  edit_->ReplaceSel(u"http://a.example");
  UiPoint p = edit_->PosFromChar(6);
  backend_->Click(hwnd_, p.x + 1, p.y + 3);
  // The same click is made twice: without ENM_LINK in the event mask it notifies nobody, and with
  // it the window gets the whole address, not just the clicked character.
  EXPECT_TRUE(window_.links.empty());
  edit_->SendMessage(EM_SETEVENTMASK, 0, ENM_LINK);
  backend_->Click(hwnd_, p.x + 1, p.y + 3);
  ASSERT_EQ(window_.links.size(), 1u);
  EXPECT_EQ(window_.links[0], u"http://a.example");
}

TEST_F(RichEditTest, CompositionShowsAtTheCaretAndCommitsAsText) {
  backend_->ImeCommit(hwnd_, u"a");
  backend_->ImeCompose(hwnd_, u"zhong", 5);
  // Text being composed is only displayed; it enters the document when it is committed.
  EXPECT_EQ(edit_->GetText(), u"a");
  UiRect ime = backend_->GetImeCursorRect(hwnd_);
  // The input-method rectangle stays at position 1, where the composition begins, although the
  // cursor inside the composition is at 5.
  EXPECT_EQ(ime.left, edit_->PosFromChar(1).x);
  backend_->ImeCompose(hwnd_, u"", 0);
  backend_->ImeCommit(hwnd_, u"中");
  EXPECT_EQ(edit_->GetText(), u"a中");
}

TEST_F(RichEditTest, PasswordModeHidesTextOnlyOnScreen) {
  edit_->SetPassword(true);
  backend_->ImeCommit(hwnd_, u"secret");
  EXPECT_EQ(edit_->GetText(), u"secret");
  window_.PaintNow();
}

TEST_F(RichEditTest, PicturesPaintAtTheirSizeAndMissingOnesAsPlaceholders) {
  RichImageObject picture;
  picture.image_file = u"/any/thumbnail_a.png";
  picture.face_index = 2;
  picture.width = 40;
  picture.height = 30;
  edit_->ReplaceSel(u"x");
  edit_->InsertObject(picture);
  picture.image_file = u"/any/missing.png";
  edit_->InsertObject(picture);
  window_.PaintNow();
  // An object takes up one position in the text, so after the "x" at 0 the pictures are at 1 and
  // 2. Their last_rect is read only after the paint above, which is what fills it.
  RichImageObject* shown = edit_->GetDocument().ObjectAt(1);
  RichImageObject* missing = edit_->GetDocument().ObjectAt(2);
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(shown->last_rect.GetWidth(), 40);
  EXPECT_EQ(shown->last_rect.GetHeight(), 30);
  cairo_surface_t* s = window_.GetSurface();
  UiRect r = shown->last_rect;
  // Offsets 20 and 15 are half of 40 and 30, the middle of the picture.
  EXPECT_EQ(RichEditPixelAt(s, r.left + 20, r.top + 15), 0xFFFF0000u);
  UiRect m = missing->last_rect;
  EXPECT_NE(RichEditPixelAt(s, m.left + 20, m.top + 15), 0xFFFF0000u);
  EXPECT_EQ(missing->last_rect.GetWidth(), 40);
}

TEST_F(RichEditTest, NaturalSizeAndScrollingFollowTheContent) {
  UiSize empty = edit_->GetNaturalSize(300, 0);
  EXPECT_GT(empty.cy, 0);
  std::u16string lines;
  // Forty line ends make 41 lines with the last one empty, comfortably more than the 30 empty
  // heights asked for below.
  for (int i = 0; i < 40; ++i) lines += u"line\n";
  edit_->SetText(lines);
  UiSize full = edit_->GetNaturalSize(300, 0);
  EXPECT_GT(full.cy, empty.cy * 30);
  EXPECT_GT(edit_->GetScrollRangeY(), 0);
  edit_->SetSel(-1, -1);
  edit_->SetSel(edit_->GetTextLength(), edit_->GetTextLength());
  edit_->SendMessage(EM_SCROLLCARET);
  EXPECT_EQ(edit_->GetScrollPosY(), edit_->GetScrollRangeY());
  edit_->HomeUp();
  EXPECT_EQ(edit_->GetScrollPosY(), 0);
}

// A wheel over an editor in a list: the editor scrolls while it has text
// that way, then the turns are the list's; an editor whose text fits hands
// every turn to the list.
TEST_F(RichEditTest, AWheelOverAnEditorAtItsEndScrollsTheListAroundIt) {
  auto* root = new VBox;
  auto* list = new ScrollableBox(new VLayout);
  list->EnableScrollBar(true, false);
  // With 25 pixels a notch, two notches bring the list to 50, exactly the height of the first
  // editor, and put the tall one under the pointer at y 20.
  list->SetVerScrollUnitPixels(25);
  auto* fits = new RichEdit;
  fits->SetFixedHeight(50);
  fits->SetText(u"one line");
  list->Add(fits);
  auto* tall = new RichEdit;
  tall->SetMultiLine(true);
  tall->SetFixedHeight(50);
  tall->SetText(u"1\n2\n3\n4\n5\n6\n7\n8");
  list->Add(tall);
  for (int i = 0; i < 8; ++i) {
    auto* row = new Control;
    row->SetFixedHeight(50);
    list->Add(row);
  }
  root->Add(list);
  EditWindow window;
  HWND hwnd = window.Open(root, 200, 100);
  const auto wheel = [&](int notches) {
    backend_->SendMessageTo(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, notches * WHEEL_DELTA),
                            MAKELPARAM(20, 20));
  };
  // Ten items of 50 make 500 pixels of content; the window shows 100, which leaves 400 to scroll.
  ASSERT_EQ(list->GetScrollRange().cy, 400);
  wheel(-1);
  EXPECT_EQ(list->GetScrollPos().cy, 25);
  wheel(-1);
  ASSERT_EQ(list->GetScrollPos().cy, 50);
  // Now over the tall editor.
  ASSERT_GT(tall->GetScrollRangeY(), 0);
  // The bound of 20 turns ends the loop even if the editor never reaches its end.
  for (int turns = 0; tall->GetScrollPosY() < tall->GetScrollRangeY() && turns < 20; ++turns) {
    wheel(-1);
    EXPECT_EQ(list->GetScrollPos().cy, 50);
  }
  EXPECT_EQ(tall->GetScrollPosY(), tall->GetScrollRangeY());
  wheel(-1);
  EXPECT_EQ(list->GetScrollPos().cy, 75);
  window.DestroyWindow();
}

// Scrolling to the top needs no scroll range: a long text just set is not
// laid out for it, and still scrolls back from below.
TEST_F(RichEditTest, ScrollingToTheTopLaysNothingOut) {
  std::u16string lines;
  for (int i = 0; i < 400; ++i) lines += u"a line of the note\n";
  edit_->SetText(lines);
  // Laid-out units are a running count, so an equal value later shows that no layout took place in
  // between.
  const int64_t laid = edit_->GetRichLayout().GetLaidOutUnitsForTesting();
  // A negative position is clamped to 0 and must be as cheap as 0 itself.
  for (int y : {0, -5}) {
    edit_->SetScrollPosY(y);
    EXPECT_EQ(edit_->GetScrollPosY(), 0);
  }
  EXPECT_EQ(edit_->GetRichLayout().GetLaidOutUnitsForTesting(), laid);
  edit_->SetScrollPosY(100);
  EXPECT_EQ(edit_->GetScrollPosY(), 100);
  edit_->SetScrollPosY(-1);
  EXPECT_EQ(edit_->GetScrollPosY(), 0);
}

TEST_F(RichEditTest, TheCaretBlinksWhileFocusedAndShowsAgainOnTyping) {
  backend_->ImeCommit(hwnd_, u"a");
  auto caret_pixel = [this] {
    window_.PaintNow();
    UiPoint p = edit_->PosFromChar(1);
    return RichEditPixelAt(window_.GetSurface(), p.x, p.y + 4);
  };
  EXPECT_EQ(caret_pixel(), 0xFF000000u);
  // The test clock is moved forward by hand, and the loop then runs the blink that has become due,
  // so no real time passes.
  clock_.Advance(nbase::TimeDelta::FromMilliseconds(530));
  loop_.RunUntilIdle();
  EXPECT_NE(caret_pixel(), 0xFF000000u);
  backend_->ImeCommit(hwnd_, u"b");
  // Typing "b" moved the caret to 2; it goes back to 1 because that is where the pixel is sampled.
  edit_->SetSel(1, 1);
  EXPECT_EQ(caret_pixel(), 0xFF000000u);
  window_.KillFocus();
  EXPECT_NE(caret_pixel(), 0xFF000000u);
}

TEST_F(RichEditTest, ASingleLineScrollsSidewaysToTheCaret) {
  edit_->SetMultiLine(false);
  edit_->SetText(std::u16string(200, u'x'));
  backend_->KeyPress(hwnd_, VK_END);
  UiRect text = edit_->GetTextRect();
  UiPoint end = edit_->PosFromChar(200);
  EXPECT_GE(end.x, text.left);
  EXPECT_LT(end.x, text.right);
  EXPECT_EQ(edit_->CharFromPos(UiPoint{end.x, end.y + 2}), 200);
  backend_->KeyPress(hwnd_, VK_HOME);
  EXPECT_EQ(edit_->PosFromChar(0).x, text.left);
}

// A line set before its edit had its final width keeps its caret in view
// as the width comes and as it changes again.
TEST_F(RichEditTest, ASingleLineKeepsItsCaretInViewAsItsWidthChanges) {
  edit_->SetMultiLine(false);
  edit_->SetText(std::u16string(200, u'x'));
  edit_->SetSel(200, 200);
  // The caret is scrolled into view once, here. The width changes below do not ask again, so the
  // editor has to keep it in view itself.
  edit_->ScrollCaret();
  const UiRect pos = edit_->GetPos();
  for (const int width : {120, 40, 280}) {
    edit_->SetPos(UiRect(pos.left, pos.top, pos.left + width, pos.bottom));
    const UiRect text = edit_->GetTextRect();
    const UiPoint end = edit_->PosFromChar(200);
    EXPECT_GE(end.x, text.left) << width;
    EXPECT_LE(end.x, text.right) << width;
  }
}

TEST_F(RichEditTest, LayoutTagsMakeBothKinds) {
  RegisterRichEditControls();
  auto root = Build(R"(<VBox><RichEdit name="a" prompttext="输入" readonly="true"/>
                      <TRichEdit name="b" password="true" multiline="false"/></VBox>)");
  ASSERT_NE(root, nullptr);
  auto* a = dynamic_cast<RichEdit*>(root->GetItemAt(0));
  auto* b = dynamic_cast<TranslucentRichEdit*>(root->GetItemAt(1));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(a->IsReadOnly());
  EXPECT_EQ(a->GetPromptText(), u"输入");
  EXPECT_TRUE(b->IsPassword());
  EXPECT_TRUE(b->IsTranslucent());
  // A single-line edit keeps only what comes before the first line end.
  b->ReplaceSel(u"one\ntwo");
  EXPECT_EQ(b->GetText(), u"one");
}

// An auto-sized translucent edit grows with its text up to its largest
// height; once the overflowing text fits again, it takes its size back.
TEST_F(RichEditTest, ATranslucentEditTakesItsSizeBackWhenTheTextFitsAgain) {
  EditWindow window;
  TranslucentRichEdit* edit = OpenTranslucentEdit(&window, R"(height="auto" maxheight="40")");
  ASSERT_NE(edit, nullptr);
  edit->SetText(u"a");
  window.NeedLayout();
  window.PaintNow();
  const int one_line = edit->GetPos().GetHeight();
  // The single line must be lower than the maximum height, or the shrinking checked at the end
  // could not be seen.
  ASSERT_LT(one_line, 40);

  edit->SetText(u"1\n2\n3\n4\n5\n6");
  window.NeedLayout();
  window.PaintNow();
  EXPECT_EQ(edit->GetPos().GetHeight(), 40) << "overflowing at its largest height";
  edit->SetText(u"a");
  // No layout is requested this time, unlike above: the edit must notice by itself, while
  // painting, that its text fits again.
  window.PaintNow();
  window.PaintNow();
  EXPECT_EQ(edit->GetPos().GetHeight(), one_line);
  window.DestroyWindow();
}

// Whether the text would fit is measured again only after a change: a
// paint that changes nothing lays nothing out.
TEST_F(RichEditTest, ATranslucentEditMeasuresItsTextOnlyAfterAChange) {
  EditWindow window;
  TranslucentRichEdit* edit = OpenTranslucentEdit(&window, R"(multiline="true" height="60")");
  ASSERT_NE(edit, nullptr);
  std::u16string text;
  for (int i = 0; i < 200; ++i) text += u"a line of the note\n";
  edit->SetText(text);
  window.NeedLayout();
  window.PaintNow();
  // This extra repaint lets any measuring left over from the new text finish before the count is
  // taken.
  window.Invalidate(edit->GetPos());
  window.PaintNow();
  const int64_t laid = edit->GetRichLayout().GetLaidOutUnitsForTesting();
  window.Invalidate(edit->GetPos());
  window.PaintNow();
  EXPECT_EQ(edit->GetRichLayout().GetLaidOutUnitsForTesting(), laid) << "nothing changed";
  edit->SetText(u"a");
  window.PaintNow();
  window.PaintNow();
  // The counterpart of the check above: after a real change the count must grow, so a measure that
  // is never renewed would fail here.
  EXPECT_GT(edit->GetRichLayout().GetLaidOutUnitsForTesting(), laid) << "the change was measured";
  window.DestroyWindow();
}

// A clipboard in memory that can refuse a copy.
class TextClipboard : public RichEditClipboard {
 public:
  bool CopySelection(RichEdit* edit) override {
    if (refuse) return false;
    text = edit->GetSelText();
    return true;
  }
  bool ReadText(std::u16string* out) override {
    if (empty) return false;
    *out = text;
    return true;
  }
  std::u16string text;
  bool refuse = false;
  bool empty = false;
};

class RichEditClipboardKeysTest : public RichEditTest {
 protected:
  void SetUp() override {
    RichEditTest::SetUp();
    RichEdit::SetClipboard(&clipboard_);
  }
  void TearDown() override {
    // The hook points at a member of this fixture, so it is cleared before the fixture goes away.
    RichEdit::SetClipboard(nullptr);
    RichEditTest::TearDown();
  }
  // A modifier of 0 means none. Otherwise it is held just for this key, so no state leaks into the
  // next press.
  void Press(int modifier, int key) {
    if (modifier) backend_->SetKeyDown(modifier, true);
    backend_->KeyPress(hwnd_, key);
    if (modifier) backend_->SetKeyDown(modifier, false);
  }
  TextClipboard clipboard_;
};

TEST_F(RichEditClipboardKeysTest, EachKindOfFieldCopiesCutsAndPastesWhatItMay) {
  enum Kind { kOneLine, kPassword, kReadOnly, kLimited, kMultiLine };
  const struct {
    const char* name;
    Kind kind;
    int modifier;
    int key;
    const char16_t* clipboard_after;
    const char16_t* text_after;
  } cases[] = {
      // The field holds "hello world" with "hello" selected; the clipboard "old".
      {"copy", kOneLine, VK_CONTROL, 'C', u"hello", u"hello world"},
      {"copy by Insert", kOneLine, VK_CONTROL, VK_INSERT, u"hello", u"hello world"},
      {"cut", kOneLine, VK_CONTROL, 'X', u"hello", u" world"},
      {"cut by Delete", kOneLine, VK_SHIFT, VK_DELETE, u"hello", u" world"},
      {"paste", kOneLine, VK_CONTROL, 'V', u"old", u"old world"},
      {"paste by Insert", kOneLine, VK_SHIFT, VK_INSERT, u"old", u"old world"},
      {"password copy", kPassword, VK_CONTROL, 'C', u"old", u"hello world"},
      {"password copy by Insert", kPassword, VK_CONTROL, VK_INSERT, u"old", u"hello world"},
      {"password cut", kPassword, VK_CONTROL, 'X', u"old", u"hello world"},
      {"password cut by Delete", kPassword, VK_SHIFT, VK_DELETE, u"old", u"hello world"},
      {"password paste", kPassword, VK_CONTROL, 'V', u"old", u"old world"},
      {"read-only copy", kReadOnly, VK_CONTROL, 'C', u"hello", u"hello world"},
      {"read-only cut", kReadOnly, VK_CONTROL, 'X', u"old", u"hello world"},
      {"read-only cut by Delete", kReadOnly, VK_SHIFT, VK_DELETE, u"old", u"hello world"},
      {"read-only paste", kReadOnly, VK_CONTROL, 'V', u"old", u"hello world"},
      {"read-only paste by Insert", kReadOnly, VK_SHIFT, VK_INSERT, u"old", u"hello world"},
      {"limited paste", kLimited, VK_CONTROL, 'V', u"old", u"ol world"},
      {"multi-line cut", kMultiLine, VK_CONTROL, 'X', u"hello", u" world"},
      {"plain Delete", kOneLine, 0, VK_DELETE, u"old", u" world"},
      {"plain Insert", kOneLine, 0, VK_INSERT, u"old", u"hello world"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    edit_->SetMultiLine(c.kind == kMultiLine);
    edit_->SetPassword(c.kind == kPassword);
    edit_->SetReadOnly(c.kind == kReadOnly);
    // The limit binds what the user enters, not SetText, which still sets all 11 units. With
    // "hello" selected 6 units remain, so a limit of 8 has room for 2 and the paste of "old" gives
    // "ol world". A limit of 0 means none.
    edit_->SetLimitText(c.kind == kLimited ? 8 : 0);
    edit_->SetText(u"hello world");
    edit_->SetSel(0, 5);
    clipboard_.text = u"old";
    Press(c.modifier, c.key);
    EXPECT_EQ(clipboard_.text, c.clipboard_after);
    EXPECT_EQ(edit_->GetText(), c.text_after);
  }
}

TEST_F(RichEditClipboardKeysTest, APasteKeepsTheFirstLineOfAOneLineFieldAndWhatFitsTheLimit) {
  // Room is the limit minus what stays outside the selection: "[abcd]ef" with limit 6 keeps 2
  // units and takes "1234". The emoji needs two units, so with one left after "c" it is dropped
  // whole instead of being split. In the last case "a", "b", the paragraph end and "c" fill the 4
  // units.
  const struct {
    const char* name;
    bool multi_line;
    int limit;
    const char16_t* before;  // "|" is the caret, "[...]" the selection
    const char16_t* pasted;
    const char16_t* after;
  } cases[] = {
      {"first line", false, 0, u"a|b", u"one\r\ntwo", u"aoneb"},
      {"lines kept", true, 0, u"a|b", u"one\ntwo\r\nthree", u"aone\r\ntwo\r\nthreeb"},
      {"cut to the limit", false, 6, u"ab|", u"cdefgh", u"abcdef"},
      {"the selection makes room", false, 6, u"[abcd]ef", u"123456", u"1234ef"},
      {"full", false, 3, u"abc|", u"d", u"abc"},
      {"two units whole or not at all", false, 4, u"ab|", u"c\U0001F600", u"abc"},
      {"a paragraph end is one unit", true, 4, u"a|", u"b\r\ncd", u"ab\r\nc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    edit_->SetMultiLine(c.multi_line);
    edit_->SetLimitText(c.limit);
    std::u16string before = c.before;
    const size_t caret = before.find(u'|');
    const size_t open = before.find(u'[');
    if (caret != std::u16string::npos) {
      before.erase(caret, 1);
      edit_->SetText(before);
      edit_->SetSel(static_cast<LONG>(caret), static_cast<LONG>(caret));
    } else {
      const size_t close = before.find(u']');
      // The closing bracket is erased first so that the index of the opening one stays right.
      // Erasing that one then shifts the end by one: "[abcd]ef" has its brackets at 0 and 5 and
      // selects 0 to 4.
      before.erase(close, 1);
      before.erase(open, 1);
      edit_->SetText(before);
      edit_->SetSel(static_cast<LONG>(open), static_cast<LONG>(close - 1));
    }
    clipboard_.text = c.pasted;
    Press(VK_CONTROL, 'V');
    EXPECT_EQ(edit_->GetText(), c.after);
  }
}

TEST_F(RichEditClipboardKeysTest, APasteIsOneUndoableChangeAndTypingStopsAtTheLimit) {
  edit_->SetMultiLine(false);
  edit_->SetLimitText(4);
  backend_->ImeCommit(hwnd_, u"ab");
  clipboard_.text = u"cd";
  // Reset so that only the paste is counted; replacing the selection and inserting the text must
  // raise one change together.
  changes_ = 0;
  Press(VK_CONTROL, 'V');
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(edit_->GetText(), u"abcd");
  backend_->ImeCommit(hwnd_, u"e\U0001F600");
  EXPECT_EQ(edit_->GetText(), u"abcd");
  // The refused typing just before left no undo step, so this undo reaches the paste and removes
  // it whole.
  Press(VK_CONTROL, 'Z');
  EXPECT_EQ(edit_->GetText(), u"ab");
  // Both redo keys of this desktop.
  backend_->SetKeyDown(VK_SHIFT, true);
  Press(VK_CONTROL, 'Z');
  backend_->SetKeyDown(VK_SHIFT, false);
  EXPECT_EQ(edit_->GetText(), u"abcd");
  Press(VK_CONTROL, 'Z');
  Press(VK_CONTROL, 'Y');
  EXPECT_EQ(edit_->GetText(), u"abcd");
  Press(VK_CONTROL, 'Z');
  EXPECT_EQ(edit_->GetText(), u"ab");
  // One unit is free under this limit, but the emoji takes two, so nothing is inserted until the
  // limit is lifted with 0.
  edit_->SetLimitText(3);
  backend_->ImeCommit(hwnd_, u"\U0001F600");
  EXPECT_EQ(edit_->GetText(), u"ab");
  edit_->SetLimitText(0);
  backend_->ImeCommit(hwnd_, u"\U0001F600");
  EXPECT_EQ(edit_->GetText(), u"ab\U0001F600");
}

TEST_F(RichEditClipboardKeysTest, NothingIsLostWhenTheClipboardRefusesOrIsEmpty) {
  edit_->SetText(u"keep");
  edit_->SetSelAll();
  clipboard_.refuse = true;
  // A cut may delete the selection only after the copy has succeeded; here it fails, so both text
  // and selection stay.
  Press(VK_CONTROL, 'X');
  EXPECT_EQ(edit_->GetText(), u"keep");
  EXPECT_EQ(edit_->GetSelText(), u"keep");
  clipboard_.empty = true;
  Press(VK_CONTROL, 'V');
  EXPECT_EQ(edit_->GetText(), u"keep");
  // An empty selection copies nothing over what the clipboard holds.
  clipboard_.refuse = false;
  clipboard_.empty = false;
  clipboard_.text = u"held";
  edit_->SetSel(2, 2);
  Press(VK_CONTROL, 'C');
  EXPECT_EQ(clipboard_.text, u"held");
  // With no clipboard installed at all, the paste key must leave the text as it is.
  RichEdit::SetClipboard(nullptr);
  Press(VK_CONTROL, 'V');
  EXPECT_EQ(edit_->GetText(), u"keep");
}

TEST_F(RichEditClipboardKeysTest, AWindowThatTakesTheKeyItselfGetsNoSecondPaste) {
  int pastes = 0;
  edit_->AttachAllEvents([this, &pastes](EventArgs* args) {
    if (args->Type != kEventKeyDown || args->wParam != 'V' || !backend_->IsKeyDown(VK_CONTROL)) {
      return true;
    }
    ++pastes;
    edit_->ReplaceSel(u"own");
    // Returning false stops the editor's own handling of the key; otherwise "kit" from the
    // clipboard would be pasted as well. All other events return true and go on as usual.
    return false;
  });
  clipboard_.text = u"kit";
  Press(VK_CONTROL, 'V');
  EXPECT_EQ(pastes, 1);
  EXPECT_EQ(edit_->GetText(), u"own");
}

TEST_F(RichEditClipboardKeysTest, TheMessagesAndTheLayoutAttributeDoTheSame) {
  RegisterRichEditControls();
  std::unique_ptr<Box> built = Build("<VBox><RichEdit name=\"r\" limittext=\"3\"/></VBox>");
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(dynamic_cast<RichEdit*>(built->GetItemAt(0))->GetLimitText(), 3);
  edit_->SetText(u"abc");
  edit_->SetSel(0, 2);
  edit_->SendMessage(WM_CUT);
  EXPECT_EQ(clipboard_.text, u"ab");
  EXPECT_EQ(edit_->GetText(), u"c");
  // One unit, "c", is left after the cut, so a limit of 2 admits just the "a" of "ab" at the
  // caret, giving "ac".
  edit_->SendMessage(EM_EXLIMITTEXT, 0, 2);
  edit_->SendMessage(WM_PASTE);
  EXPECT_EQ(edit_->GetText(), u"ac");
  edit_->SetSelAll();
  edit_->SendMessage(WM_COPY);
  EXPECT_EQ(clipboard_.text, u"ac");
}

}  // namespace
}  // namespace ui::testing
