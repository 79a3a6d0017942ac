// Content made on the picture thread that goes into an edit when it comes:
// the range it is for is kept while the user types on, so that it lands
// where it was asked for and the typing stays after it.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "kit/backend/win_types.h"
#include "kit/ui/render/picture_decode.h"
#include "kit/ui/richedit/rich_edit.h"

namespace zettrapad {

// What the window adds to a late insertion.
struct LateInsertHooks {
  // The insertion goes in only while this answers true (the window's own
  // checks: the same note shown, the field still editable).
  std::function<bool()> still_wanted;
  // Runs after it went in: a field that hands its content over when it
  // loses the focus does so when it no longer has it.
  std::function<void()> after;
};

// Held while a late insertion's work or its answer is pending (made on the
// picture thread, not yet inserted or dropped): a quit waits for those.
// Any thread.
class PendingLateInsert {
 public:
  PendingLateInsert();
  ~PendingLateInsert();
  PendingLateInsert(const PendingLateInsert&) = delete;
  PendingLateInsert& operator=(const PendingLateInsert&) = delete;
  // How many are pending now.
  static int Count();
};

// Selects the range kept under |from_id| and |to_id| and runs |insert| there;
// the caret goes back where the user left it when it was moved meanwhile.
// Forgets both positions. False (nothing run) when the edit's text was
// replaced meanwhile or |hooks.still_wanted| says no. UI thread.
bool InsertAtKeptRange(ui::RichEdit* edit, int from_id, int to_id,
                       const std::function<void()>& insert, const LateInsertHooks& hooks);

// Runs |work| on the picture thread and |insert| with its answer (R{} when
// |work| threw) at the range kept under |from_id| and |to_id| as
// InsertAtKeptRange does; dropped with the edit. False (nothing run, both
// positions still kept) when no picture thread takes the work. UI thread.
template <typename R>
bool InsertWhenMadeAt(ui::RichEdit* edit, int from_id, int to_id, std::function<R()> work,
                      std::function<void(R)> insert, LateInsertHooks hooks) {
  // Pending until both closures are gone: the answer run, or dropped.
  auto pending = std::make_shared<PendingLateInsert>();
  std::function<void(R)> answer =
      edit->ToWeakCallback([edit, from_id, to_id, insert = std::move(insert),
                            hooks = std::move(hooks), pending](R made) {
        InsertAtKeptRange(
            edit, from_id, to_id, [&] { insert(std::move(made)); }, hooks);
      });
  return ui::RunOnPictureThread<R>([work = std::move(work), pending] { return work(); },
                                   std::move(answer));
}

// The same for |range| of |edit| as it is now. False (nothing kept, nothing
// run) when no picture thread takes the work: the caller then does it all in
// place.
template <typename R>
bool InsertWhenMade(ui::RichEdit* edit, CHARRANGE range, std::function<R()> work,
                    std::function<void(R)> insert, LateInsertHooks hooks) {
  const int from_id = edit->KeepPosition(range.cpMin);
  const int to_id = edit->KeepPosition(range.cpMax);
  if (InsertWhenMadeAt<R>(edit, from_id, to_id, std::move(work), std::move(insert),
                          std::move(hooks))) {
    return true;
  }
  edit->ForgetPosition(from_id);
  edit->ForgetPosition(to_id);
  return false;
}

}  // namespace zettrapad
