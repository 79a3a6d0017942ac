// Debug-build checks that code runs on the numbered thread its header names,
// the kit's counterpart of a sequence checker:
//
//   void NoteForm::Refresh() {
//     ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
//
// Debug and sanitizer builds compare the calling thread's number
// (ThreadManager::QueryThreadId) with the one expected. On a mismatch they print
// both numbers, the calling thread's name and the place to standard error and
// abort, so a test that strays fails loudly. A thread registered under no number
// (-1) is a mismatch too: the program registers every thread that runs such
// code, and tests register theirs the same way. Release builds compile the check
// out, its argument unevaluated.
//
// Thread: any; the check itself keeps no state.
#pragma once

namespace nbase {

// The thread the windows and the program's managers live on: the process's main
// thread, which registers under this number before its loop runs.
inline constexpr int kThreadUI = 0;

// Returns when the calling thread is registered under |number|; otherwise
// reports |file|, |line| and |function| with both numbers and aborts.
void CheckOnThread(int number, const char* file, int line, const char* function);

// Ends the checks for the rest of the process: called by the main thread as its
// last registration ends, when only the destructors of statics are left to run
// (on the main thread, after the threads' numbers are gone).
void EndThreadChecks();

}  // namespace nbase

#if !defined(NDEBUG) || defined(ZP_DCHECK_ALWAYS_ON)
#define ZP_DCHECK_ON_THREAD(number) ::nbase::CheckOnThread((number), __FILE__, __LINE__, __func__)
#else
#define ZP_DCHECK_ON_THREAD(number) static_cast<void>(sizeof(number))
#endif
