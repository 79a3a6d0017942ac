// The fixture of the window-layer tests: the data-layer fixture (an account
// database in a scratch data home, the UI loop on the test's thread), a
// headless desktop with the program's skin, a manual clock, the window
// layer's hooks, permission checks that record what they judged, recorded
// openers, and a window with the business hooks that records what it is
// told.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/backend/headless/headless_backend.h"
#include "kit/base/time.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/window/monitor.h"
#include "kit/ui/window/windows_manager.h"
#include "resources/skin_archive.h"
#include "src/config/global_config.h"
#include "src/gui/base/business_bases.h"
#include "src/gui/base/note_form_base.h"
#include "src/gui/base/note_form_manager.h"
#include "src/gui/base/window_hooks.h"
#include "src/gui/base/window_limit_checks.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/main/main_form.h"
#include "tests/src/module/data/todo_item_fixture.h"

namespace zettrapad::test {

// Stands in for the program's permission checks: each override turns its request into a short text
// and leaves the verdict to Judge, so one switch decides them all.
class RecordingChecks : public WindowLimitChecks {
 public:
  explicit RecordingChecks(std::vector<std::string>* events) : events_(events) {}
  // Out of line, in gui_test_fixture.cc, as one function of each class below:
  // the class's virtual functions then compile there, once.
  bool CheckCollectionFolderOperation(const CollectionOprInfoType& r,
                                      const MessageContext& c) override;
  bool CheckFolderOperation(const LimitData::FolderOperationInfo& r,
                            const MessageContext& c) override {
    return Judge("folder " + std::to_string(r.kind), c);
  }
  bool CheckNoteOperation(const NoteMoveTargetInfoType& r, const MessageContext& c) override {
    return Judge("note " + std::to_string(r.kind), c);
  }
  bool CheckCreateNoteInCollection(const CollectionIdInfoType&, const std::u16string& kind,
                                   const MessageContext& c) override {
    return Judge("create " + Text(kind), c);
  }
  bool CheckTodoItemOperation(const ItemOperationInfoType& r, const MessageContext& c) override {
    return Judge("item " + std::to_string(r.kind), c);
  }
  bool CheckFeatureNeedsLogin(const std::u16string& feature, const MessageContext& c) override {
    return Judge("feature " + Text(feature), c);
  }
  bool CheckTeamRight(const TeamRightRequest& r, const MessageContext& c) override {
    return Judge("team " + std::to_string(r.operation), c);
  }

  // Set to true to have every check refused; it stays so until the test sets it back.
  bool refuse = false;
  // The context of the latest check only; an earlier one is overwritten.
  MessageContext last;

 private:
  // Records the check before deciding, so refused requests appear in the events too. A refusal
  // shows its message only when the context carries a callback for it; without one the request is
  // refused silently.
  bool Judge(const std::string& what, const MessageContext& context) {
    events_->push_back("check " + what);
    last = context;
    if (refuse && context.show_message) context.show_message(u"不可以");
    return !refuse;
  }
  std::vector<std::string>* events_;
};

// Names an entry for the event texts: a virtual list by its key and team id, a real note by its
// type and id. The word "list" in front keeps the two apart.
inline std::string EntryText(const NoteIdInfoExType& note) {
  if (note.is_virtual) {
    return Text(u"list " + note.virtual_note.virtual_key + u" " + note.virtual_note.team_id);
  }
  return Text(note.note.note_type + u" ") + IdText(note.note);
}

// A window with the business hooks: it records tips, loading and the child
// dialogs; its owner can be taken away.
class TestForm : public ScaleFormBase, public NoteFormBusinessBase {
 public:
  explicit TestForm(std::vector<std::string>* events,
                    std::u16string id = u"zettrapad_test_window_id")
      : events_(events), id_(std::move(id)) {}
  std::u16string GetSkinFolder() override;
  std::u16string GetSkinFile() override { return u"demo.xml"; }
  std::u16string GetWindowId() const override { return id_; }
  void ApplyTheme() override { events_->push_back("theme"); }

  // With has_owner set to false the business code gets null here, as if its window had gone, while
  // the form itself lives on.
  ScaleFormBase* GetOwnerWindow() override { return has_owner ? this : nullptr; }
  void ShowTip(const std::u16string& text) override { events_->push_back("tip " + Text(text)); }
  void ShowLoading(bool on) override { events_->push_back(on ? "loading on" : "loading off"); }
  void OnChildDialogOpened() override { events_->push_back("dialog opened"); }
  void OnChildDialogClosed() override { events_->push_back("dialog closed"); }
  CollectionIdInfoType GetCurrentCollectionId() override { return collection; }
  NoteRefInfoType GetCurrentNoteRef() override { return current; }

  bool has_owner = true;
  CollectionIdInfoType collection;
  NoteRefInfoType current{true, {}};

 private:
  std::vector<std::string>* events_;
  std::u16string id_;
};

// A note window that records what the registry and the dispatch tell it.
class RecordingNoteForm : public ScaleFormBase, public NoteFormBase {
 public:
  // The counter is static, so ids go on rising from one window to the next within the process and
  // no two of these windows share one. WindowsWithId with the part before the number finds them
  // all.
  explicit RecordingNoteForm(std::vector<std::string>* events) : events_(events) {
    static int serial = 0;
    id_ = u"zettrapad_test_note_window_" + nbase::Utf8ToWide(std::to_string(++serial));
  }
  std::u16string GetSkinFolder() override;
  std::u16string GetSkinFile() override { return u"demo.xml"; }
  std::u16string GetWindowId() const override { return id_; }
  void ApplyTheme() override {}
  // The window leaves the registry under the key it holds now, and does so before the base class
  // handles the message; TearDown expects the registry to be empty.
  LRESULT OnDestroy(UINT m, WPARAM w, LPARAM l, bool& handled) override {
    NoteFormManager::GetInstance().ForgetNoteForm(key_, this);
    return ScaleFormBase::OnDestroy(m, w, l, handled);
  }

  ui::Window* GetNoteWindow() override { return this; }
  // This and the next two setters fill the key that Name() reads, so they have to run before
  // anything is recorded if the event is to carry the right window name.
  void SetSuperCombined() override { MakeSuperCombinedWindowKey(&key_); }
  void SetTypeCombined(const std::u16string& kind) override {
    MakeTypeCombinedWindowKey(kind, &key_);
  }
  void SetSingleNote(const NoteIdInfoType& note) override { key_.note = note; }
  void SetNotes(const CollectionIdInfoType& collection, const std::u16string& kind,
                std::vector<NoteIdInfoExType> notes) override {
    collection_ = collection;
    notes_ = notes;
    Record("notes " + Text(kind) + " " + std::to_string(notes.size()));
  }
  const std::vector<NoteIdInfoExType>& GetNotes() const override { return notes_; }
  // The event is recorded whether or not the window has the note; the result tells the caller
  // which it was.
  bool SelectNote(const NoteIdInfoExType& note) override {
    Record("select " + EntryText(note));
    return HoldsNote(note);
  }
  void SelectItem(const ItemIdInfoExType& item) override {
    const ItemIdInfoType& id = item.item;
    // A team item is named by its remote id, any other by its local id.
    Record("select item " + Text(item.note_type + u" ") +
           Text(id.is_team ? id.remote_item_id : id.local_item_id));
  }
  void SwitchCollection(const CollectionIdInfoType&, const std::u16string& kind) override {
    Record("switch " + Text(kind));
  }
  NoteFormIdInfoType GetWindowKey() override { return key_; }
  // The collection is written out in every case, but only a combined window returns true; for a
  // single note window the caller has to go by the result.
  bool GetCurrentCollectionEntry(CollectionIdInfoType* out) override {
    *out = collection_;
    return key_.is_super_combined || key_.is_type_combined;
  }
  void OnNotesChanged(const std::vector<NoteIdInfoExType>& notes) override {
    std::string text;
    for (const NoteIdInfoExType& note : notes) {
      // Entries are joined by commas with none in front of the first, so no notes at all give
      // "told []".
      text += (text.empty() ? "" : ",") + EntryText(note);
    }
    Record("told [" + text + "]");
  }
  void OnItemsChanged(const std::vector<ItemIdInfoExType>& items) override {
    Record("items " + std::to_string(items.size()));
  }
  void RefreshAll() override { Record("refresh all"); }
  void ReloadNotes() override { Record("reload"); }
  void ShowCollection(const CollectionIdInfoType&) override { Record("show collection"); }

  // The prefix of this window's events. The super combined flag is looked at first, then the type;
  // a window with neither is taken for a single note's.
  std::string Name() const {
    if (key_.is_super_combined) return "super";
    if (key_.is_type_combined) return Text(key_.note_type);
    return "single " + IdText(key_.note);
  }

 private:
  void Record(const std::string& what) { events_->push_back(Name() + ": " + what); }
  std::vector<std::string>* events_;
  std::u16string id_;
  NoteFormIdInfoType key_;
  CollectionIdInfoType collection_;
  std::vector<NoteIdInfoExType> notes_;
};

// A 1920 x 1080 monitor at |left| (its work area 40 pixels shorter).
inline ui::MonitorInfo TestMonitor(int left, int dpi, bool primary) {
  ui::MonitorInfo info;
  // The right and bottom edges are exclusive: a monitor at 1920 ends at 3840, where a third one
  // could begin.
  info.rect = {left, 0, left + 1920, 1080};
  info.work = {left, 0, left + 1920, 1040};
  info.dpi = dpi;
  info.primary = primary;
  return info;
}

class GuiTest : public TodoItemTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The program's main window maker, and records of the other windows.
  WindowOpeners RecordingOpeners() {
    WindowOpeners openers;
    // Main window openers are the program's own, so such a window really opens in a test; the ones
    // set below only leave an event.
    FillMainFormOpeners(&openers);
    openers.ShowImportForm = [this](HMONITOR, const CollectionIdInfoType&) {
      events_.push_back("open import");
    };
    openers.ShowFolderNewForm = [this](HMONITOR monitor, const FolderIdInfoType& parent) {
      // Tells whether a monitor was passed on: for parent A the event is "open folder new on
      // monitor A" with one and "open folder new A" without.
      events_.push_back(std::string("open folder new ") + (monitor ? "on monitor " : "") +
                        Text(parent.local_folder_id));
    };
    openers.ShowNoteManageForm = [this](HMONITOR) { events_.push_back("open note manager"); };
    openers.ShowTrayBalloon = [this](const std::u16string& text) {
      events_.push_back("balloon " + Text(text));
    };
    openers.ShowLoginPrompt = [this](HMONITOR, const std::u16string& text) {
      events_.push_back("login prompt " + Text(text));
    };
    return openers;
  }

  // The caller does not delete the form: TearDown destroys it along with the other windows. A
  // second form open at the same time should get an id of its own if the test looks windows up by
  // id.
  TestForm* OpenTestForm(const std::u16string& id = u"zettrapad_test_window_id") {
    auto* form = new TestForm(&events_, id);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_NE(form->Create(100, nullptr, u"", 0x00CE0000, 0, true), nullptr);
    form->ShowWindow(true, true);
    return form;
  }

  // Every window of the program's class with an id starting with |prefix|.
  static std::vector<nim_comp::WindowEx*> WindowsWithId(const std::u16string& prefix) {
    std::vector<nim_comp::WindowEx*> found;
    for (nim_comp::WindowEx* window : nim_comp::WindowsManager::GetInstance()->GetAllWindows()) {
      // Searching backwards from position 0 can only match at the very start, so this is a test
      // for the prefix that does not scan the rest of the id.
      if (window->GetWindowId().rfind(prefix, 0) == 0) found.push_back(window);
    }
    return found;
  }

  void Click(ui::Window* window, const std::u16string& control) {
    ui::Control* found = window->FindControl(control);
    // A missing control ends Click but not the test that called it, which goes on with the failure
    // noted.
    ASSERT_NE(found, nullptr) << Text(control);
    // The click event is sent to the control directly, without mouse messages, so the pointer's
    // place plays no part.
    window->SendNotify(found, ui::kEventClick);
  }

  // The pixels of control |name| on |window|'s painted surface, row by row,
  // after the one just left of it (what lies beneath); empty when it is
  // missing or outside the window.
  std::vector<uint32_t> ControlPixels(ui::Window* window, const std::u16string& name) {
    ui::Control* control = window->FindControl(name);
    if (!control) return {};
    // Painted now, so that the surface shows the latest state and not the one before the test's
    // last change.
    window->PaintNow();
    cairo_surface_t* surface = backend_->GetPresentedSurface(window->GetHWND());
    if (!surface) return {};
    // Cairo requires a flush before the pixels of a surface are read directly.
    cairo_surface_flush(surface);
    // Takes scrolling into account, since the surface shows the control where it was scrolled to.
    const ui::UiRect rc = control->GetPosWithScrollOffset();
    // The left edge must be at least 1 because the pixel beside it is read as well. The right and
    // bottom edges may equal the surface's size, as they are exclusive.
    if (rc.left < 1 || rc.right > cairo_image_surface_get_width(surface) || rc.top < 0 ||
        rc.bottom > cairo_image_surface_get_height(surface) || rc.IsEmpty()) {
      return {};
    }
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    auto pixel = [&](int x, int y) {
      // The stride counts bytes and is applied before the cast; x then counts whole 32-bit pixels.
      return reinterpret_cast<const uint32_t*>(data + y * stride)[x];
    };
    // The first value is the pixel beneath, taken at half the control's height; the control's own
    // follow. A control of 10 by 4 gives 41 values.
    std::vector<uint32_t> out = {pixel(rc.left - 1, (rc.top + rc.bottom) / 2)};
    for (int y = rc.top; y < rc.bottom; ++y) {
      for (int x = rc.left; x < rc.right; ++x) out.push_back(pixel(x, y));
    }
    return out;
  }
  // A control drawn apart from what lies beneath it: at least |marks| pixels
  // of its rectangle differ by more than 48 in a channel from the pixel just
  // left of the rectangle.
  ::testing::AssertionResult StandsOut(ui::Window* window, const std::u16string& name,
                                       size_t marks = 12) {
    const std::vector<uint32_t> pixels = ControlPixels(window, name);
    if (pixels.empty()) {
      return ::testing::AssertionFailure() << Text(name) << " is missing or outside the window";
    }
    // Compares the three colour channels and leaves out the top byte, the alpha. The limit itself
    // does not count: 0x20 against 0x50 differs by exactly 48 and is not far, against 0x51 it is.
    auto far = [](uint32_t a, uint32_t b) {
      for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                     static_cast<int>((b >> shift) & 0xFF)) > 48) {
          return true;
        }
      }
      return false;
    };
    size_t standing = 0;
    // Starts at 1 because entry 0 is the pixel compared against; each far pixel adds one.
    for (size_t i = 1; i < pixels.size(); ++i) standing += far(pixels[i], pixels[0]);
    if (standing < marks) {
      return ::testing::AssertionFailure()
             << Text(name) << ": " << standing << " pixels stand out from what lies beneath";
    }
    return ::testing::AssertionSuccess();
  }

  // The clock jumps by the whole span at once and the loop runs afterwards, so tasks that fall due
  // on the way all see the final time. To watch the steps between, advance in smaller parts.
  void Advance(int64_t ms) {
    clock_.Advance(nbase::TimeDelta::FromMilliseconds(ms));
    RunUi();
  }

  void TakeEvents(std::vector<std::string>* out) {
    *out = std::move(events_);
    // A vector that was moved from may hold anything; clearing it makes the next events start from
    // an empty list.
    events_.clear();
  }

  nbase::ManualClock clock_;
  // Borrowed: ui::Backend was given ownership in SetUp, and the pointer is not to be used once
  // TearDown has installed null.
  ui::HeadlessBackend* backend_ = nullptr;
  // Writes into the same list as the forms and openers, so the events show the order of checks and
  // windows. The list belongs to a base class and thus exists before this member is built.
  RecordingChecks checks_{&events_};
  std::filesystem::path ini_path_;
  // Read anew each time the window layer asks for the time, so a test can simply assign to it.
  // Advance() does not move it.
  int64_t wall_seconds_ = 1'700'000'000;
};

}  // namespace zettrapad::test
