/*
 * Routes change notices from the data layer to the installed window hooks, or to a shared base
 * object when none are installed, so callers need no null check. The notifiers end in a dispatch
 * for notes or one for items, and a single change travels as a one-element list.
 */
#include "src/module/data/note_data/data_window_hooks.h"

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"

namespace zettrapad {
namespace {

DataWindowHooks* g_hooks = nullptr;

}  // namespace

void SetDataWindowHooks(DataWindowHooks* hooks) { g_hooks = hooks; }

DataWindowHooks& GetDataWindowHooks() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static DataWindowHooks base;
  return g_hooks ? *g_hooks : base;
}

void NotifyNotesChanged(const std::vector<NoteIdInfoType>& notes) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<NoteIdInfoExType> shown;
  shown.reserve(notes.size());
  for (const NoteIdInfoType& note : notes) {
    NoteIdInfoExType ex;
    ex.note = note;
    shown.push_back(std::move(ex));
  }
  GetDataWindowHooks().DispatchNotesChanged(shown);
}

void NotifyNoteChanged(const NoteIdInfoType& note) { NotifyNotesChanged({note}); }

void NotifyNoteExChanged(const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  GetDataWindowHooks().DispatchNotesChanged({note});
}

void NotifyItemsChanged(const std::vector<ItemIdInfoExType>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  GetDataWindowHooks().DispatchItemsChanged(items);
}

ResultCallback MakeRefreshWindowsAndForwardResult(ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return [callback = std::move(callback)](bool ok, const std::u16string& message) {
    // The hooks are looked up when the result arrives, not when the callback is made, so a
    // registration in between takes effect. A failed result refreshes nothing but is still
    // forwarded.
    if (ok) GetDataWindowHooks().RefreshAllWindows();
    PostResultToUi(callback, ok, message);
  };
}

void NotifyTimeAxisItemChanged(const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NotifyItemsChanged({ItemIdInfoExType{gAppConstants->note_type_timeaxis, item}});
}

}  // namespace zettrapad
