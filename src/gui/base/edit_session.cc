/*
 * Decides when typed text is journalled and saved, and what a save's answer may still change.
 * Typed marks the text and sets two timers, the timers run the editor's steps, and the save step
 * calls Saving, which clears the mark and returns the answer. That answer shares the State, so it
 * works after the session is gone.
 */
#include "src/gui/base/edit_session.h"

#include <algorithm>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/base/time.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/note_edit_journal.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {

void EditSession::Start(std::u16string version) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  state_->version = std::move(version);
  state_->typed = false;
  ++state_->starts;
  first_unsent_.reset();
}

void EditSession::Typed() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (loading_ > 0) return;
  state_->typed = true;
  ++state_->edits;
  ScheduleJournal();
  SchedulePauseSave();
}

bool EditSession::HoldsEdit(const std::u16string& shown,
                            bool (*same)(const std::u16string&, const std::u16string&)) const {
  return state_->typed || !same(shown, state_->version);
}

void EditSession::Load(const std::function<void()>& fill) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A counter and not a flag, so a Load inside another does not end the outer one early.
  ++loading_;
  fill();
  --loading_;
}

void EditSession::Take(ui::RichEdit* edit, std::u16string version,
                       const std::function<void()>& fill) {
  Repaint(edit, fill);
  state_->version = std::move(version);
}

void EditSession::Repaint(ui::RichEdit* edit, const std::function<void()>& fill) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  LONG start = 0;
  LONG end = 0;
  edit->GetSel(start, end);
  const int scroll = edit->GetScrollPosY();
  Load([&] {
    fill();
    edit->SetSel(start, end);
  });
  // Comes last, since filling and selecting can scroll the box.
  edit->SetScrollPosY(scroll);
}

void EditSession::Stop() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ++stops_;
  // A stale journal task returns before it clears this flag, so without this line no later key
  // would set a journal timer.
  journal_waiting_ = false;
  first_unsent_.reset();
}

EditSession::Answer EditSession::Saving(const std::u16string& json, std::function<void()> drop) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  first_unsent_.reset();
  // Outdates a pause save still waiting, as this save carries its text.
  ++pause_waits_;
  // With ticket 6, a key or another save makes the count 7, and the answer to 6 then leaves the
  // journal row alone.
  const uint64_t ticket = ++state_->edits;
  state_->typed = false;
  state_->version = json;
  // Counted until the answer is called, or its last copy goes uncalled.
  struct Held {
    explicit Held(std::shared_ptr<State> s) : state(std::move(s)) { ++state->saving; }
    ~Held() { Release(); }
    // Clears |state| so that the destructor does not count down again after an answered save.
    void Release() {
      if (state) --state->saving;
      state.reset();
    }
    std::shared_ptr<State> state;
  };
  return [state = state_, held = std::make_shared<Held>(state_), ticket, starts = state_->starts,
          drop = std::move(drop)](bool ok) {
    held->Release();
    if (!ok) {
      // Only while no new Start has come; after one the flag belongs to another text.
      if (starts == state->starts) state->typed = true;
      return;
    }
    // Keys since hold a newer journal row.
    if (ticket == state->edits && drop) drop();
  };
}

// Not restarted by the keys after the first: steady typing is journalled too.
void EditSession::ScheduleJournal() {
  if (!steps_.journal || journal_waiting_) return;
  journal_waiting_ = true;
  nbase::PostDelayedTaskToThread(kUiThreadNumber, ToWeakCallback([this, stops = stops_] {
                                   if (stops != stops_) return;
                                   journal_waiting_ = false;
                                   // A save since holds all that was typed.
                                   if (state_->typed) steps_.journal();
                                 }),
                                 nbase::TimeDelta::FromMilliseconds(kNoteEditJournalDelayMs));
}

// Waits for a pause of the typing, but no longer than the bound from the
// first key not yet sent.
void EditSession::SchedulePauseSave() {
  if (!steps_.save_at_pause) return;
  const auto now = std::chrono::steady_clock::now();
  if (!first_unsent_) first_unsent_ = now;
  // With the first unsent key at 0 and this one at 4900 ms, 100 ms are left, so the wait is at
  // most 100 ms; past 5000 ms the rest is negative and is clamped to zero.
  const auto bound = *first_unsent_ + std::chrono::milliseconds(kEditPauseSaveBoundMs) - now;
  const auto wait = std::clamp<std::chrono::steady_clock::duration>(
      bound, std::chrono::steady_clock::duration::zero(),
      std::chrono::milliseconds(kNoteEditPauseSaveMs));
  const uint64_t wait_id = ++pause_waits_;
  nbase::PostDelayedTaskToThread(
      kUiThreadNumber, ToWeakCallback([this, stops = stops_, wait_id] {
        if (stops != stops_ || wait_id != pause_waits_) return;
        steps_.save_at_pause();
      }),
      nbase::TimeDelta::FromMilliseconds(
          std::chrono::duration_cast<std::chrono::milliseconds>(wait).count()));
}

}  // namespace zettrapad
