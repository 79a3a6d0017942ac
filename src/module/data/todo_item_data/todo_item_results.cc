/*
 * Turns a caller's callback into one a manager can run when its change is over: on success the
 * touched notes or items are announced to the windows, after a backup where one is wanted, and in
 * either case the caller's callback is then posted. The note wrappers come down to
 * FinishNotesChange and the item wrappers to FinishItemsChange, while text-only and list changes
 * have their own. Nothing happens when a wrapper is made except building ids and copying
 * arguments. The returned function must run on the UI thread too, because the backup and notice
 * helpers check for it.
 */
#include "src/module/data/todo_item_data/todo_item_results.h"

#include <algorithm>

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/runtime/runtime.h"

namespace zettrapad {
namespace {

// Only the id of the note's own side counts; a team note with an empty local_note_id is not an
// inbox for that reason.
bool IsInbox(const NoteIdInfoType& note) {
  return note.is_team ? note.remote_note_id.empty() : note.local_note_id.empty();
}

// Distinct notes in ascending order of their id text.
std::vector<NoteIdInfoType> DistinctNotes(std::vector<NoteIdInfoType> notes) {
  // The key is the id alone, without side or team. An inbox has an empty key and therefore sorts
  // first.
  auto key = [](const NoteIdInfoType& n) { return n.is_team ? n.remote_note_id : n.local_note_id; };
  std::stable_sort(
      notes.begin(), notes.end(),
      [&](const NoteIdInfoType& a, const NoteIdInfoType& b) { return key(a) < key(b); });
  // std::unique drops only neighbouring equals, so the sort has to come first: b, a, b becomes a,
  // b, b and then a, b. The stable sort makes the first one given the one that is kept.
  notes.erase(std::unique(notes.begin(), notes.end(),
                          [&](const NoteIdInfoType& a, const NoteIdInfoType& b) {
                            return key(a) == key(b);
                          }),
              notes.end());
  return notes;
}

}  // namespace

NoteIdInfoType UserTodoNoteId(const std::u16string& local_note_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteIdInfoType note;
  MakeUserNoteIdInfo(gAppConstants->note_type_todo, local_note_id, &note);
  return note;
}

NoteIdInfoType TeamTodoNoteId(const std::u16string& team_id, const std::u16string& remote_note_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteIdInfoType note;
  MakeTeamNoteIdInfo(gAppConstants->note_type_todo, team_id, remote_note_id, &note);
  return note;
}

NoteIdInfoExType TodoNoteIdEx(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteIdInfoExType ex;
  if (IsInbox(note)) {
    // An empty team id asks for the personal inbox.
    MakeTodoInboxNoteIdInfoEx(note.is_team ? note.team_id : u"", &ex);
  } else {
    ex.note = note;
  }
  return ex;
}

void NotifyTodoNotesChanged(const std::vector<NoteIdInfoType>& notes) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<NoteIdInfoExType> shown;
  shown.reserve(notes.size());
  // The whole list goes out in a single dispatch, in the order given and with duplicates kept;
  // removing them is left to FinishNotesChange.
  for (const NoteIdInfoType& note : notes) shown.push_back(TodoNoteIdEx(note));
  GetDataWindowHooks().DispatchNotesChanged(shown);
}

void NotifyTodoNoteChanged(const NoteIdInfoType& note) { NotifyTodoNotesChanged({note}); }

void NotifyTodoItemsChanged(const std::vector<ItemIdInfoType>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<ItemIdInfoExType> shown;
  shown.reserve(items.size());
  for (const ItemIdInfoType& item : items) {
    ItemIdInfoExType ex;
    MakeTodoItemIdInfoEx(item, &ex);
    shown.push_back(std::move(ex));
  }
  NotifyItemsChanged(shown);
}

void NotifyTodoItemChanged(const ItemIdInfoType& item) { NotifyTodoItemsChanged({item}); }

void NotifyTodoItemContentChanged(const NoteIdInfoType& note, const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ItemIdInfoExType ex;
  MakeTodoItemIdInfoEx(item, &ex);
  // Both ids are converted to the windows' form, so a text change in an inbox is announced under
  // its list and not under an empty note id.
  GetDataWindowHooks().DispatchItemContentChanged(TodoNoteIdEx(note), ex);
}

void BackUpTodoNote(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // An inbox is no note: there is nothing to back up.
  if (IsInbox(note)) return;
  if (!NoteBackups().BackupNote(note)) ZLOG_ERR(u"便签备份失败");
}

ResultCallback FinishNotesChange(const ResultCallback& callback,
                                 const std::vector<NoteIdInfoType>& notes, bool backup) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Duplicates are removed once, when the wrapper is made. The callback and the notes are captured
  // by value, so the caller's list may be gone by the time the manager answers.
  return [callback, notes = DistinctNotes(notes), backup](bool ok, const std::u16string& message) {
    if (ok) {
      for (const NoteIdInfoType& note : notes) {
        // The backup precedes the notice for each note. An inbox passes through here as well: its
        // backup is skipped, but its notice still goes out.
        if (backup) BackUpTodoNote(note);
        NotifyTodoNoteChanged(note);
      }
    }
    // Runs for failures too, so the caller hears of every outcome; with an empty note list this is
    // all that happens.
    PostResultToUi(callback, ok, message);
  };
}

ResultCallback FinishUserNoteChange(const ResultCallback& callback,
                                    const std::u16string& local_note_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return FinishNotesChange(callback, {UserTodoNoteId(local_note_id)}, true);
}

ResultCallback FinishUserNotesChange(const ResultCallback& callback,
                                     const std::vector<std::u16string>& local_note_ids) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<NoteIdInfoType> notes;
  for (const std::u16string& id : local_note_ids) notes.push_back(UserTodoNoteId(id));
  return FinishNotesChange(callback, notes, true);
}

ResultCallback FinishNoteChange(const ResultCallback& callback, const NoteIdInfoType& note,
                                bool backup) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return FinishNotesChange(callback, {note}, backup);
}

ResultTextCallback FinishTeamNoteChangeEx(const ResultTextCallback& callback,
                                          const std::u16string& team_id,
                                          const std::u16string& remote_note_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const NoteIdInfoType note = TeamTodoNoteId(team_id, remote_note_id);
  return [callback, note](bool ok, const std::u16string& message, const std::u16string& text) {
    // A two-argument wrapper is made and run on the spot just for its backup and notice. It gets
    // no callback, because the caller's takes a third text and is posted separately on the next
    // line, after the notices.
    FinishNotesChange(nullptr, {note}, true)(ok, message);
    PostResultTextToUi(callback, ok, message, text);
  };
}

ResultTextCallback FinishTeamNoteChange(const ResultCallback& callback,
                                        const std::u16string& team_id,
                                        const std::u16string& remote_note_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Made outside the lambda so that the note id is built now; the returned function only forwards
  // the first two arguments.
  ResultCallback finish =
      FinishNotesChange(callback, {TeamTodoNoteId(team_id, remote_note_id)}, true);
  return [finish](bool ok, const std::u16string& message, const std::u16string&) {
    finish(ok, message);
  };
}

ResultCallback FinishItemContentChange(const ResultCallback& callback, const NoteIdInfoType& note,
                                       const ItemIdInfoType& item, bool backup) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return [callback, note, item, backup](bool ok, const std::u16string& message) {
    if (ok) {
      // The backup covers the whole note although only one item's text changed; the notice names
      // just that item within its note.
      if (backup) BackUpTodoNote(note);
      NotifyTodoItemContentChanged(note, item);
    }
    PostResultToUi(callback, ok, message);
  };
}

ResultCallback FinishItemsChange(const ResultCallback& callback,
                                 const std::vector<ItemIdInfoType>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Items are passed on as given, neither sorted nor stripped of duplicates as notes are.
  return [callback, items](bool ok, const std::u16string& message) {
    if (ok) NotifyTodoItemsChanged(items);
    PostResultToUi(callback, ok, message);
  };
}

ResultCallback FinishItemChange(const ResultCallback& callback, const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return FinishItemsChange(callback, {item});
}

ResultCallback FinishNoteExChange(const ResultCallback& callback, const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return [callback, note](bool ok, const std::u16string& message) {
    if (ok) NotifyNoteExChanged(note);
    PostResultToUi(callback, ok, message);
  };
}

CurrentUserIdentity GetCurrentUserIdentity() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The session is fetched once, so the id, name and nickname returned come from the same session
  // object. An empty user_id is how callers recognise the guest.
  const auto session = Runtime::GetInstance().GetSession();
  if (session->account_id == gAppConstants->anonymous_account_id) return {};
  return {session->account_id, session->account_name, session->nickname};
}

}  // namespace zettrapad
