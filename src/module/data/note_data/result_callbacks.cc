/*
 * Carries the outcome of a change to the UI thread as a posted task. Each post function drops an
 * empty callback first, then binds copies of the outcome to the callback and queues them, so the
 * caller returns before the callback runs. The list functions repeat this for one callback at a
 * time, and the wrapper makers return callbacks that do the posting when they are called.
 */
#include "src/module/data/note_data/result_callbacks.h"

#include "kit/base/thread_manager.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {

ResultClosure MakeResultClosure(const ResultCallback& callback, bool ok,
                                const std::u16string& message) {
  // The closure stores copies, so the caller's message may go away before the task runs.
  return ResultClosure(callback, ok, message);
}

NoteResultClosure MakeNoteResultClosure(const NoteResultCallback& callback, bool ok,
                                        const std::u16string& message, const NoteIdInfoType& note) {
  return NoteResultClosure(callback, ok, message, note);
}

void PostResultToUi(const ResultCallback& callback, bool ok, const std::u16string& message) {
  // Checked before posting, so an empty callback costs no task on the UI thread.
  if (!callback) return;
  nbase::PostTaskToThread(kUiThreadNumber, MakeResultClosure(callback, ok, message));
}

void PostNoteResultToUi(bool ok, const std::u16string& message, const NoteIdInfoType& note,
                        const NoteResultCallback& callback) {
  if (!callback) return;
  nbase::PostTaskToThread(kUiThreadNumber, MakeNoteResultClosure(callback, ok, message, note));
}

void PostResultTextToUi(const ResultTextCallback& callback, bool ok, const std::u16string& message,
                        const std::u16string& text) {
  if (!callback) return;
  // Captured by value because the references the caller passed may be dead by the time the task
  // runs.
  nbase::PostTaskToThread(kUiThreadNumber,
                          [callback, ok, message, text] { callback(ok, message, text); });
}

NoteResultCallback MakePostNoteResultToUiCallback(const NoteResultCallback& callback) {
  // The returned function is not empty even when it wraps an empty callback; that case is dropped
  // on each call, inside the post.
  return [callback](bool ok, const std::u16string& message, const NoteIdInfoType& note) {
    PostNoteResultToUi(ok, message, note, callback);
  };
}

ResultCallback MakePostResultToUiCallback(const ResultCallback& callback) {
  return
      [callback](bool ok, const std::u16string& message) { PostResultToUi(callback, ok, message); };
}

void PostResultToList(const ResultCallbackList& callbacks, bool ok, const std::u16string& message) {
  // Each callback gets a task of its own, queued in list order, and an empty entry does not stop
  // the rest.
  for (const ResultCallback& callback : callbacks) PostResultToUi(callback, ok, message);
}

void PostNoteResultToList(const NoteResultCallbackList& callbacks, bool ok,
                          const std::u16string& message, const NoteIdInfoType& note) {
  for (const NoteResultCallback& callback : callbacks) {
    PostNoteResultToUi(ok, message, note, callback);
  }
}

void PostResultTextToList(const ResultTextCallbackList& callbacks, bool ok,
                          const std::u16string& message, const std::u16string& text) {
  for (const ResultTextCallback& callback : callbacks) {
    PostResultTextToUi(callback, ok, message, text);
  }
}

}  // namespace zettrapad
