// How the outcome of a change reaches the window that asked for it: a success
// flag and a message (and, for changes that make or move a note, the note),
// always in a task of the UI thread (thread 0) and never inside the call that
// started the change, so a window's callback runs after the notices of the
// same change.
//
// The decision managers take a list of callbacks; the data layer hands them a
// list of exactly one. An empty callback is skipped wherever one is reported.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/base/thread_checker.h"
#include "src/core/id_info.h"

namespace zettrapad {

using ResultCallback = std::function<void(bool ok, const std::u16string& message)>;
using NoteResultCallback =
    std::function<void(bool ok, const std::u16string& message, const NoteIdInfoType& note)>;
using ResultCallbackList = std::vector<ResultCallback>;
// With a third text the team managers report beside the outcome (the service's
// id of an item they made); empty on failure.
using ResultTextCallback =
    std::function<void(bool ok, const std::u16string& message, const std::u16string& text)>;
using ResultTextCallbackList = std::vector<ResultTextCallback>;
using NoteResultCallbackList = std::vector<NoteResultCallback>;

// One fixed outcome bound to a callback; it owns copies of everything, so the
// text it reports cannot change after it was built.
class ResultClosure {
 public:
  ResultClosure(ResultCallback callback, bool ok, std::u16string message)
      : callback_(std::move(callback)), ok_(ok), message_(std::move(message)) {}
  void operator()() const {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    if (callback_) callback_(ok_, message_);
  }

 private:
  ResultCallback callback_;
  bool ok_;
  std::u16string message_;
};

class NoteResultClosure {
 public:
  NoteResultClosure(NoteResultCallback callback, bool ok, std::u16string message,
                    NoteIdInfoType note)
      : callback_(std::move(callback)),
        ok_(ok),
        message_(std::move(message)),
        note_(std::move(note)) {}
  void operator()() const {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    if (callback_) callback_(ok_, message_, note_);
  }

 private:
  NoteResultCallback callback_;
  bool ok_;
  std::u16string message_;
  NoteIdInfoType note_;
};

// The closures of every fixed message; the message width does not matter.
ResultClosure MakeResultClosure(const ResultCallback& callback, bool ok,
                                const std::u16string& message);
NoteResultClosure MakeNoteResultClosure(const NoteResultCallback& callback, bool ok,
                                        const std::u16string& message, const NoteIdInfoType& note);
void PostResultTextToList(const ResultTextCallbackList& callbacks, bool ok,
                          const std::u16string& message, const std::u16string& text);
inline constexpr auto& MakeResultClosure8 = MakeResultClosure;
inline constexpr auto& MakeResultClosure7 = MakeResultClosure;
inline constexpr auto& MakeNoteResultClosure2 = MakeNoteResultClosure;
inline constexpr auto& MakeNoteResultClosure7 = MakeNoteResultClosure;
inline constexpr auto& MakeNoteResultClosure9 = MakeNoteResultClosure;
inline constexpr auto& MakeNoteResultClosureWithText = MakeNoteResultClosure;

// Posts the outcome to |callback| on thread 0; nothing for an empty callback
// (and nothing when thread 0 no longer runs).
void PostResultToUi(const ResultCallback& callback, bool ok, const std::u16string& message);
void PostNoteResultToUi(bool ok, const std::u16string& message, const NoteIdInfoType& note,
                        const NoteResultCallback& callback);
// A callback any thread may call: it posts what it receives to |callback| on thread 0.
NoteResultCallback MakePostNoteResultToUiCallback(const NoteResultCallback& callback);
ResultCallback MakePostResultToUiCallback(const ResultCallback& callback);

void PostResultTextToUi(const ResultTextCallback& callback, bool ok, const std::u16string& message,
                        const std::u16string& text);

// Reports one outcome to every callback of a list, each posted to thread 0.
void PostResultToList(const ResultCallbackList& callbacks, bool ok, const std::u16string& message);
void PostNoteResultToList(const NoteResultCallbackList& callbacks, bool ok,
                          const std::u16string& message, const NoteIdInfoType& note);
void PostResultTextToList(const ResultTextCallbackList& callbacks, bool ok,
                          const std::u16string& message, const std::u16string& text);

}  // namespace zettrapad
