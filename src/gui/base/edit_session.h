// EditSession: what an editor holds of one edit of its text (a normal note's
// text in either window, a to-do row of either window, an item window's
// editor): the version it started from, the journal's timing, the save at a
// pause of the typing and the answer of a save. The editor supplies how its
// text is journalled and saved; the session decides when.
//
// Timing: the journal is written kNoteEditJournalDelayMs after the first key
// not yet journalled, and the pause save kNoteEditPauseSaveMs after the last
// key but at most kEditPauseSaveBoundMs after the first key not yet sent, so
// steady typing is journalled and sent as a pausing one is.
//
// The state lives in the session, not in a control, so a row can be made
// and dropped around it; an answer that comes after the editor went still
// drops its journal row.
//
// Thread: UI thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/base/callback.h"

namespace ui {
class RichEdit;
}

namespace zettrapad {

// Milliseconds from the first key not yet sent to the latest pause save,
// however steadily the typing goes on.
inline constexpr int kEditPauseSaveBoundMs = 5000;

class EditSession : public nbase::SupportWeakCallback {
 public:
  // What the editor does when its time comes; unset: not done.
  struct Steps {
    // Writes the editor's text to its journal row now.
    std::function<void()> journal;
    // Saves the editor's text with the caret kept (it calls Saving).
    std::function<void()> save_at_pause;
  };
  // A save's outcome, passed on to the session.
  using Answer = std::function<void(bool ok)>;

  EditSession() = default;
  explicit EditSession(Steps steps) : steps_(std::move(steps)) {}
  void SetSteps(Steps steps) { steps_ = std::move(steps); }

  // The editor shows |version| (the stored text, or what it took in of a
  // download) with nothing typed over it.
  void Start(std::u16string version);
  const std::u16string& version() const { return state_->version; }
  // Keys changed the text (a change made inside Load is none).
  void Typed();
  // Keys were typed since the start or the last save that passed.
  bool typed() const { return state_->typed; }
  // What the editor shows is an edit of its own: typed, or other than the
  // version it started from (|same| compares two texts of the editor).
  bool HoldsEdit(const std::u16string& shown,
                 bool (*same)(const std::u16string&, const std::u16string&)) const;
  // Runs |fill|, which puts a text into the editor: its changes are no typing.
  void Load(const std::function<void()>& fill);
  // A text that came down while nothing was typed: |fill| puts |version|
  // into |edit|, with the caret and the scroll kept at their place.
  void Take(ui::RichEdit* edit, std::u16string version, const std::function<void()>& fill);
  // |fill| puts the text |edit| holds back into it in another look: the
  // caret, the scroll, the keys typed and the version stay.
  void Repaint(ui::RichEdit* edit, const std::function<void()>& fill);
  bool loading() const { return loading_ > 0; }
  // A save was begun and its answer has not come yet.
  bool saving() const { return state_->saving > 0; }
  // The editor let go of the text: the waits are dropped.
  void Stop();
  // A save of |json| begins (its journal row written by the caller): |json|
  // is the version now, and the answer given back is to be called with the
  // save's outcome. One that passes calls |drop| unless typing since holds a
  // newer journal; one that fails leaves the text to be saved again.
  Answer Saving(const std::u16string& json, std::function<void()> drop);

 private:
  struct State {
    std::u16string version;
    bool typed = false;
    // Raised by each key and each save: an answer that finds it moved on
    // leaves the journal row to the newer text.
    uint64_t edits = 0;
    // Raised by each start: a failed answer of an earlier text leaves the
    // later one as it is.
    uint64_t starts = 0;
    // Saves begun whose answers are still held (called or not).
    int saving = 0;
  };
  void ScheduleJournal();
  void SchedulePauseSave();

  Steps steps_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
  int loading_ = 0;
  // Raised by Stop: a wait posted before finds it moved on.
  uint64_t stops_ = 0;
  bool journal_waiting_ = false;
  uint64_t pause_waits_ = 0;
  std::optional<std::chrono::steady_clock::time_point> first_unsent_;
};

}  // namespace zettrapad
