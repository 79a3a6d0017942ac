// The personal note and item downloads, one template over a kind table.
//
// A kind whose stored sync time is 0 pages through every row by cursor
// ("all"); otherwise it pages through the rows changed since that time + 1
// ("recent", deleted rows included). Every page is gathered, and after the
// last one the rows are written once, in one transaction; only then does the
// kind's sync time rise (never fall here; an answered create that names
// another computer's note lowers it, see SettleAnsweredCreate).
//
// Rows meet local rows only by remote id. A row first seen here takes the
// service's ids as its local ones; a stored one keeps its local id and its
// local side (the kind's Merge), and a reference to its parent (a note's
// folder, an item's note) becomes the parent's local id when the parent is
// stored. A stored row that a waiting operation-log row names is left as it
// is: that change goes up first and a later download brings the service's
// copy (the kind's sync time stays below that row until it does). A deletion
// from the service still deletes.
//
// A kind gives: Client, the all and recent calls with their requests and
// responses, the wire records, Record, Rows (a page's "notes" or "chunks"),
// the key stems, its note kind key, whether its sync time is the items', its
// object number in the operation log, the converter from the wire record, the
// reader of a stored row by remote id, the ids (LocalId, RemoteId, and the
// parent's LocalParent, RemoteParent, ReadParent), Merge, Save, the failure
// text and whether a deleted row's note backups go with it.
//
// Thread: the UI thread; the calls run on thread 4, which also sorts a page.
#pragma once

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "src/core/id_info.h"
#include "src/module/db/change_writer.h"
#include "src/module/db/data_db.h"
#include "src/module/db/records/user_note_define.h"
#include "src/module/sync/sync_download_rows.h"
#include "src/module/sync/sync_pending_objects.h"
#include "src/module/sync/sync_utils_base.h"
#include "src/tool/random_ids.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

// A folder of this account deleted here (its delete may still wait).
inline bool FolderDeletedHere(DataDB& db, const std::u16string& local_folder_id) {
  UserFolderRecord folder;
  return !local_folder_id.empty() && db.GetUserFolder(local_folder_id, &folder, true) &&
         folder.delete_at > 0;
}

template <class Kind>
class SyncUserKindUtils : public virtual SyncUtilsBase {
 public:
  using Record = typename Kind::Record;
  using AllRequest = typename Kind::AllRequest;
  using AllResponse = typename Kind::AllResponse;
  using RecentRequest = typename Kind::RecentRequest;
  using RecentResponse = typename Kind::RecentResponse;

  // The step's entry: |recent_from| 0 downloads every row.
  void DownloadUserKind(DownloadCompletion completion, const DownloadSynParams& params,
                        int64_t recent_from) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    if (recent_from > 0) {
      DownloadRecent(std::move(completion), params, recent_from, true);
    } else {
      DownloadAll(std::move(completion), params, {});
    }
  }

  void DownloadAll(DownloadCompletion completion, const DownloadSynParams& params,
                   const std::u16string& cursor) {
    if (FailWhenLoggedOut(completion)) return;
    AllRequest request;
    request.limit = 0;
    request.cursor = cursor;
    request.image_folder = session().image_folder();
    AddPage(MakeCallDownload(Kind::kAllKey + session().user_id(), Kind::Client(), Kind::kAllCall,
                             std::move(request), SortPage<AllResponse>,
                             std::function<void(const AllRequest&, const AllResponse&)>(
                                 [this, completion, params](const AllRequest& request,
                                                            const AllResponse& response) {
                                   ApplyAllPage(request, response, completion, params);
                                 })),
            params, cursor.empty());
  }

  void DownloadRecent(DownloadCompletion completion, const DownloadSynParams& params,
                      int64_t update_at, bool first_page) {
    if (FailWhenLoggedOut(completion)) return;
    RecentRequest request;
    request.limit = 0;
    request.update_at = update_at;
    request.image_folder = session().image_folder();
    AddPage(MakeCallDownload(Kind::kRecentKey + session().user_id(), Kind::Client(),
                             Kind::kRecentCall, std::move(request), SortPage<RecentResponse>,
                             std::function<void(const RecentRequest&, const RecentResponse&)>(
                                 [this, completion, params, first_page](
                                     const RecentRequest&, const RecentResponse& response) {
                                   ApplyRecentPage(response, completion, params, first_page);
                                 })),
            params, first_page);
  }

  void ApplyAllPage(const AllRequest& request, const AllResponse& response,
                    const DownloadCompletion& completion, const DownloadSynParams& params) {
    HandleDownloadPage(params, response.code, completion, [&] {
      if (!GatherPage(&gathered_all_, request.cursor.empty(), Kind::Rows(response),
                      response.more)) {
        DownloadAll(completion, params, response.next_cursor);
        return PageOutcome{PageOutcome::kNextQueued, {}, {}};
      }
      return SaveDownloaded(GatheredRecords<Record>(gathered_all_, Kind::FromApi,
                                                    [](const auto&) { return int64_t{0}; }),
                            true);
    });
  }

  void ApplyRecentPage(const RecentResponse& response, const DownloadCompletion& completion,
                       const DownloadSynParams& params, bool first_page) {
    HandleDownloadPage(params, response.code, completion, [&] {
      if (!GatherPage(&gathered_recent_, first_page, Kind::Rows(response), response.more)) {
        DownloadRecent(completion, params, response.next_update_at, false);
        return PageOutcome{PageOutcome::kNextQueued, {}, {}};
      }
      return SaveDownloaded(GatheredRecords<Record>(gathered_recent_, Kind::FromApi,
                                                    [](const auto& w) { return w.delete_at; }));
    });
  }

  // Writes the gathered rows and raises the sync time; kWriteFailed leaves both.
  // A full listing (|all|) with no rows still gives the kind a sync time: the
  // listing holds no deleted rows, so listing again would never bring the
  // delete of a row sent from here meanwhile and deleted elsewhere.
  PageOutcome SaveDownloaded(std::vector<Record> gathered, bool all = false) {
    PageOutcome outcome;
    outcome.kind = PageOutcome::kWriteFailed;
    outcome.failure = Kind::kFailure;
    std::vector<Record> records =
        KeepLatestPerId(std::move(gathered),
                        [](const Record& r) -> const std::u16string& { return Kind::RemoteId(r); });
    DataDB& db = *session().data_db();
    PendingObjects pending;
    if (!pending.Read(db, session().user_id())) return outcome;
    Sorted sorted;
    std::map<std::u16string, std::u16string> parents;  // remote id → local id
    const int64_t now = GetCurrentTimeMicros();
    for (Record& record : records) SortRow(db, pending, now, std::move(record), &parents, &sorted);
    // The copies go with the rows they keep: all of it or nothing.
    DataDB::WholeWriteScope scope(db);
    if (!WriteSorted(db, &sorted) || !scope.Commit()) {
      scope.Rollback();
      return outcome;
    }
    NoteItemsTakenLive(std::move(sorted.taken_live));
    if (!FollowWrittenRows(db, pending, sorted)) return outcome;
    RaiseSyncAt(db, sorted, all);
    outcome = PageOutcome{};
    for (const auto* list : {&sorted.inserts, &sorted.updates, &sorted.deletes}) {
      for (const Record& record : *list) AddCompleted(record, &outcome.data);
    }
    return outcome;
  }

 private:
  struct Replaced {
    std::vector<std::tuple<std::u16string, std::u16string, int64_t>> texts;  // id, text, local time
    std::vector<std::pair<std::u16string, std::u16string>> titles;           // id, title
    // note id, item id, the service's text of the item
    std::vector<std::tuple<std::u16string, std::u16string, std::u16string>> items;
    // note id, this computer's text of an item deleted elsewhere
    std::vector<std::pair<std::u16string, std::u16string>> saved_items;
  };

  // Where a download's rows go, sorted before anything is written.
  struct Sorted {
    std::vector<Record> inserts, updates, deletes;
    // Notes deleted here that are back: local id, the delete mark they had.
    std::vector<std::pair<std::u16string, int64_t>> revived;
    std::vector<std::u16string> unsent;  // local ids of live rows deleted with changes waiting
    std::vector<std::u16string> taken;   // local ids of rows deleted here, changed elsewhere
    std::vector<Record> restored;        // those rows as they were
    // Rows deleted here whose service row, deleted too, holds another
    // machine's later text or title (an item's text): that version, kept in
    // the bin first.
    std::vector<Record> elsewhere;
    // Notes deleted here and gone from this computer whose deleted service
    // row holds another machine's title or text, which this bin lacks.
    std::vector<Record> binned;
    // Items gone from here whose deleted service row may hold another
    // machine's text of an item this computer deleted (its bin has the item).
    std::vector<Record> maybe_binned;
    // Items another computer made or typed in a note deleted here and gone
    // from this computer, which the service kept deleted with it: into that
    // note's bin entry.
    std::vector<Record> into_binned_note;
    // Such items live at the service: a row only where no entry takes them.
    std::vector<Record> live_into_binned_note;
    // Items new here whose note is deleted here and still held: into that
    // note's bin entry as well as a row.
    std::vector<Record> into_deleted_note;
    std::vector<std::u16string> unheld;  // local ids of those no note entry took
    // What this machine typed into notes the service deleted before it took
    // it, for the service's deleted row, where the deleting machine finds it.
    std::vector<UserNoteKeepInDeletedDetails> typed_here;
    GoneObjects gone;  // the deleted rows, a deleted note's items with it
    // Items: those taken while their note stays live here, by its service id.
    std::vector<std::pair<std::u16string, ItemTakenLive>> taken_live;
    // Notes: the service ids and delete times of the live ones deleted.
    std::vector<std::pair<std::u16string, int64_t>> deleted_live;
    // Normal notes' texts and notes' titles that the rows written here
    // replace, or that changes waiting here replace at the service.
    Replaced replaced;
    int64_t latest = 0;
    // The earliest service time of a row left for a change waiting here: the
    // sync time stays below it, so a later download brings that row again
    // should the change settle without touching it there (refused, or found
    // needless here).
    int64_t left_for_change = std::numeric_limits<int64_t>::max();
  };

  // Sorts one downloaded row, given this computer's ids (its own, its
  // note's or folder's through |parents|), by what this computer holds of it.
  void SortRow(DataDB& db, const PendingObjects& pending, int64_t now, Record record,
               std::map<std::u16string, std::u16string>* parents, Sorted* sorted) {
    record.user_id = session().user_id();
    Record stored;
    const bool found = Kind::ReadStored(db, Kind::RemoteId(record), &stored);
    if (found) Kind::LocalId(record) = Kind::LocalId(stored);
    const std::u16string& remote_parent = Kind::RemoteParent(record);
    if (!remote_parent.empty()) {
      auto it = parents->find(remote_parent);
      if (it == parents->end()) {
        std::u16string local = remote_parent;
        Kind::ReadParent(db, remote_parent, &local);
        it = parents->emplace(remote_parent, std::move(local)).first;
      }
      Kind::LocalParent(record) = it->second;
    }
    sorted->latest = std::max(sorted->latest, record.update_at);
    const bool waiting = found && pending.Names(Kind::kObjType, Kind::LocalId(stored));
    if (record.delete_at > 0) {
      SortDeleted(db, pending, now, found ? &stored : nullptr, waiting, std::move(record), sorted);
    } else if (!found) {
      SortNew(db, pending, std::move(record), sorted);
    } else if (stored.delete_at > 0 && (waiting || NoteDeleteWaits(db, pending, stored) ||
                                        WentWithAFolderHere(db, stored, record))) {
      SortChangedWhileItsDeleteWaits(db, pending, now, stored, std::move(record), sorted);
    } else if (waiting) {
      sorted->left_for_change = std::min(sorted->left_for_change, record.update_at);
      // The service's text, which the change waiting here replaces there.
      NoteReplacedText(stored, record, record, &sorted->replaced, &pending);
      if constexpr (Kind::kItems) {
        if (stored.delete_at == 0 && record.content != stored.content) {
          sorted->replaced.items.emplace_back(stored.local_note_id, stored.local_item_id,
                                              record.content);
        }
      }
    } else {
      SortChanged(db, pending, now, stored, std::move(record), sorted);
    }
  }

  // A row the service deleted; |stored| is this computer's, null when it has none.
  void SortDeleted(DataDB& db, const PendingObjects& pending, int64_t now, const Record* stored,
                   bool waiting, Record record, Sorted* sorted) {
    const bool found = stored != nullptr;
    if (found) NoteGone(db, *stored, &sorted->gone);
    // Deleted here too (an item with its note), after the other machine's
    // text or title reached the service, and before this one saw it.
    if (found && stored->delete_at > 0 && ChangedElsewhere(*stored, record, pending)) {
      Record kept = record;
      Kind::Merge(*stored, &kept, now);
      if (!BinHoldsVersion(kept)) sorted->elsewhere.push_back(std::move(kept));
    }
    // Deletion wins, but what was changed here and not sent (or sent and
    // refused) stays restorable; so does a note as this machine held it, as
    // the deleting one may never have seen that text or title.
    if (found && stored->delete_at == 0 &&
        (!Kind::kItems || waiting || HoldsUnsentChange(db, pending, *stored))) {
      sorted->unsent.push_back(Kind::LocalId(*stored));
      TypedHereNotTaken(db, *stored, record, pending, &sorted->typed_here);
      if constexpr (!Kind::kItems) {
        sorted->deleted_live.emplace_back(Kind::RemoteId(record), record.delete_at);
      }
    } else if constexpr (Kind::kItems) {
      // Its text here lives on in the note's history only, which a bin entry
      // of the note draws on should the note go too.
      if (found && stored->delete_at == 0 && !stored->content.empty()) {
        sorted->replaced.saved_items.emplace_back(stored->local_note_id, stored->content);
      }
      // Its note's delete may have taken it, to come down after it.
      if (found && stored->delete_at == 0 && !Kind::ContainerDeletedHere(db, record)) {
        sorted->taken_live.push_back(
            {Kind::RemoteParent(record), {record.delete_at, WriteJsonText(*stored)}});
        // The other computer's text of it, not seen here, beside this one's.
        if (!record.content.empty() && record.content != stored->content) {
          Record theirs = *stored;
          theirs.content = record.content;
          Kind::LocalId(theirs) = CreateUuidString();
          sorted->taken_live.push_back(
              {Kind::RemoteParent(record), {record.delete_at, WriteJsonText(theirs)}});
        }
      }
    }
    if constexpr (!Kind::kItems) {
      if (!found && BinLacksVersion(record)) sorted->binned.push_back(record);
    } else {
      std::u16string held_note;
      if (!found && !Kind::ReadParent(db, Kind::RemoteParent(record), &held_note)) {
        sorted->into_binned_note.push_back(record);
      } else if (!found && !record.content.empty()) {
        sorted->maybe_binned.push_back(record);
      }
    }
    sorted->deletes.push_back(std::move(record));
  }

  // A live row this computer does not have.
  void SortNew(DataDB& db, const PendingObjects& pending, Record record, Sorted* sorted) {
    if constexpr (Kind::kItems) {
      // Typed or made elsewhere into a note deleted here and gone, which the
      // service deleted without its items (with its folder): into that note's
      // bin entry rather than a row of a note this computer no longer has.
      std::u16string held_note;
      if (!Kind::ReadParent(db, Kind::RemoteParent(record), &held_note)) {
        sorted->live_into_binned_note.push_back(std::move(record));
        return;
      }
      // Made elsewhere in a note deleted here whose delete has not reached
      // the service: the bin entry of the note, written before this item
      // existed, takes it too, as the row goes when the delete comes down.
      if (Kind::ContainerDeletedHere(db, record)) sorted->into_deleted_note.push_back(record);
    }
    // Made elsewhere in a folder deleted here whose delete still waits: that
    // delete takes it there, and here it goes with its folder into the bin.
    if (const int64_t mark = WaitingFolderDelete(db, pending, record); mark > 0) {
      record.delete_at = mark;
      sorted->taken.push_back(Kind::LocalId(record));
    }
    sorted->inserts.push_back(std::move(record));
  }

  // Deleted here, its delete (or its note's, or that of the folder it lies in
  // here and there) still waiting, while another machine changed it: the
  // deletion wins, and that machine's version goes into the bin here too (a
  // folder's delete keeps no copy of its own). The row takes it for the copy
  // and then goes back as it was: the changes still waiting go up from it
  // (those of a note or item that went with a folder do).
  void SortChangedWhileItsDeleteWaits(DataDB& db, const PendingObjects& pending, int64_t now,
                                      const Record& stored, Record record, Sorted* sorted) {
    if (!ChangedElsewhere(stored, record, pending)) return;
    Kind::Merge(stored, &record, now);
    sorted->taken.push_back(Kind::LocalId(record));
    if (GoesUpFromRow(db, pending, stored)) sorted->restored.push_back(stored);
    sorted->updates.push_back(std::move(record));
  }

  // A row changed elsewhere with no change waiting here: merged into the one here.
  void SortChanged(DataDB& db, const PendingObjects& pending, int64_t now, const Record& stored,
                   Record record, Sorted* sorted) {
    Kind::Merge(stored, &record, now);
    // The text here, which the service's replaces, unless it came down itself
    // within an edit: another computer's saves of one edit keep one entry,
    // and each of its edits one.
    NoteReplacedText(stored, record, stored, &sorted->replaced, nullptr,
                     !CameDownWithinAnEdit(stored, record));
    // Moved elsewhere into a folder deleted here whose delete still waits:
    // that delete takes it there, and here it goes with its folder into the
    // bin, as a note made in it there does.
    if (const int64_t mark = WaitingFolderDelete(db, pending, record);
        mark > 0 && stored.delete_at == 0) {
      record.delete_at = mark;
      sorted->taken.push_back(Kind::LocalId(record));
      sorted->updates.push_back(std::move(record));
      return;
    }
    // A delete made here that never took on the service (the row went with a
    // folder it no longer lay in there) gives way to the service's live row,
    // unless its container is deleted here too and that delete still waits.
    if (stored.delete_at > 0 && !Kind::ContainerDeletedHere(db, record)) {
      record.delete_at = 0;
      sorted->revived.emplace_back(Kind::LocalId(record), stored.delete_at);
    }
    sorted->updates.push_back(std::move(record));
  }

  // Rows saved for the bin copies of their ids taken from them.
  bool SaveForCopies(DataDB& db, const std::vector<Record>& rows, bool inserted) {
    if (rows.empty()) return true;
    if (!(inserted ? Kind::Save(db, rows, {}, {}) : Kind::Save(db, {}, rows, {}))) return false;
    std::vector<std::u16string> ids;
    for (const Record& record : rows) ids.push_back(Kind::LocalId(record));
    KeepCopies(ids, {});
    return true;
  }

  // The items |sorted| leaves to bin entries of their notes, each handed to
  // the entry; those no entry takes go where a row of theirs would.
  void HandItemsToNoteEntries(Sorted* sorted) {
    const auto into_entry = [this](const Record& record) {
      return session().keep_item_in_note_entry &&
             session().keep_item_in_note_entry(Kind::kNoteType, Kind::RemoteParent(record),
                                               WriteJsonText(record));
    };
    // Most such rows have no entry here (their note was deleted elsewhere).
    // Without an entry of the note, the item may have one of its own.
    for (const Record& record : sorted->into_binned_note) {
      if (!into_entry(record)) sorted->maybe_binned.push_back(record);
    }
    for (Record& record : sorted->live_into_binned_note) {
      if (!into_entry(record)) sorted->inserts.push_back(std::move(record));
    }
    // Those no waiting entry of their note takes (the entry was restored, or
    // the note went with its folder here) get an entry of their own once
    // their rows are written, as a note changed elsewhere does.
    for (const Record& record : sorted->into_deleted_note) {
      if (!into_entry(record) && std::find(sorted->taken.begin(), sorted->taken.end(),
                                           Kind::LocalId(record)) == sorted->taken.end()) {
        sorted->unheld.push_back(Kind::LocalId(record));
      }
    }
  }

  // The bin copies, the operations and the rows, in the caller's write scope.
  bool WriteSorted(DataDB& db, Sorted* sorted) {
    bool saved = SaveForCopies(db, sorted->elsewhere, false);
    saved = saved && SaveForCopies(db, sorted->binned, true);
    KeepCopies(sorted->unsent, sorted->replaced);
    if constexpr (!Kind::kItems) KeepItemsTakenLive(sorted->deleted_live);
    HandItemsToNoteEntries(sorted);
    if constexpr (Kind::kItems) {
      const std::vector<Record> lacking = BinLacksItemVersions(sorted->maybe_binned);
      saved = saved && SaveForCopies(db, lacking, true);
    }
    for (const UserNoteKeepInDeletedDetails& typed : sorted->typed_here) {
      saved = saved && db.AddOperation(MakeOperationRecord(
                           {gAppConstants->opr_user_note_keep_in_deleted, typed.ToJson(), {}},
                           session().user_id()));
    }
    saved = saved && Kind::Save(db, sorted->inserts, sorted->updates, sorted->deletes);
    if (saved && !sorted->taken.empty()) {
      KeepCopies(sorted->taken, {});
      if (!sorted->restored.empty()) saved = Kind::Save(db, {}, sorted->restored, {});
    }
    if (saved) KeepCopies(sorted->unheld, {});
    return saved;
  }

  // What the written rows bring after them: items back with their notes or
  // fetched for new ones, the changes of rows gone settled, their backups gone.
  bool FollowWrittenRows(DataDB& db, const PendingObjects& pending, const Sorted& sorted) {
    // The items that went with such a note are unchanged at the service, so
    // no download brings them: they come back with it.
    if constexpr (requires { Kind::ReviveItemsOfNote(db, pending, std::u16string(), 0); }) {
      for (const auto& [local_note_id, mark] : sorted.revived) {
        if (!Kind::ReviveItemsOfNote(db, pending, local_note_id, mark)) return false;
      }
      // A note new here comes without its items, whichever change of the
      // service this download followed: they are fetched next.
      if (std::any_of(sorted.inserts.begin(), sorted.inserts.end(),
                      [](const Record& record) { return record.delete_at == 0; })) {
        QueueItemsOfNewNotes(Kind::kNoteType, {});
      }
    }
    // Their changes still waiting or refused are settled, their copies kept.
    if (!SettleChangesOfGone(sorted.gone)) return false;
    if constexpr (Kind::kBacksUpNotes) {
      if (session().delete_note_backups) {
        for (const Record& record : sorted.deletes) {
          NoteIdInfoType note;
          MakeUserNoteIdInfo(Kind::kNoteType, Kind::LocalId(record), &note);
          session().delete_note_backups(note);
        }
      }
    }
    return true;
  }

  void RaiseSyncAt(DataDB& db, const Sorted& sorted, bool all) {
    int64_t latest = std::min(sorted.latest, sorted.left_for_change - 1);
    if (all) latest = std::max<int64_t>(latest, 1);
    int64_t current = 0;
    GetSyncAt(db, &current);
    if (latest > current) SetSyncAt(db, latest);
  }
  // The delete mark of the folder a new note of the service lies in, when it
  // is deleted here and its delete waits; 0 otherwise.
  static int64_t WaitingFolderDelete(DataDB& db, const PendingObjects& pending,
                                     const Record& record) {
    if constexpr (Kind::kItems) {
      return 0;
    } else {
      constexpr int32_t kFolderObject = 1;  // a folder in the log's object lists
      UserFolderRecord folder;
      if (record.local_folder_id.empty() ||
          !db.GetUserFolder(record.local_folder_id, &folder, true) || folder.delete_at <= 0 ||
          !pending.Names(kFolderObject, folder.local_folder_id)) {
        return 0;
      }
      return folder.delete_at;
    }
  }
  // Of a row deleted here that took another machine's version for its copy:
  // a change still waiting goes up from it (a text or title of its own, or
  // any change of what went with its folder), so it goes back as it was.
  // Otherwise only its delete goes up, and it keeps that version, which the
  // download of its deletion then finds no newer.
  static bool GoesUpFromRow(DataDB& db, const PendingObjects& pending, const Record& stored) {
    if constexpr (Kind::kItems) {
      // An item's own changes go up only when it went with its note's folder.
      typename Kind::NoteRecord note;
      return !Kind::ReadNote(db, stored.remote_note_id, &note) ||
             FolderDeletedHere(db, note.local_folder_id);
    } else {
      const std::u16string& id = Kind::LocalId(stored);
      return pending.BaseText(id) != nullptr || pending.BaseTitle(id) != nullptr ||
             Kind::ContainerDeletedHere(db, stored);
    }
  }
  // A title or normal note's text changed here whose change the service, which
  // deleted the note, never took.
  // Of a list note, each item whose text or creation the service never took,
  // whole, for a create into the deleted note.
  static void TypedHereNotTaken(DataDB& db, const Record& stored, const Record& record,
                                const PendingObjects& pending,
                                std::vector<UserNoteKeepInDeletedDetails>* out) {
    if constexpr (!Kind::kItems) {
      const std::u16string& id = Kind::LocalId(stored);
      if constexpr (requires { Kind::HoldsUnsentItems(db, pending, std::u16string()); }) {
        std::vector<typename Kind::ItemRecord> items;
        const int32_t item_obj = Kind::kObjType + 1;
        if (!stored.remote_note_id.empty() && Kind::ReadItemsOfNote(db, id, &items)) {
          for (const auto& item : items) {
            if (item.delete_at == 0 && !item.content.empty() &&
                (item.remote_item_id.empty() || pending.Names(item_obj, item.local_item_id) ||
                 pending.NamesRefused(item_obj, item.local_item_id))) {
              out->push_back(
                  {Kind::kNoteType, stored.remote_note_id, u"item", WriteJsonText(item), 0});
            }
          }
        }
      }
      if constexpr (requires { stored.content; }) {
        if (pending.BaseText(id) != nullptr && stored.content != record.content) {
          out->push_back({Kind::kNoteType, stored.remote_note_id, u"content", stored.content,
                          stored.local_at});
        }
      }
      if (pending.BaseTitle(id) != nullptr && stored.title != record.title) {
        out->push_back({Kind::kNoteType, stored.remote_note_id, u"title", stored.title, 0});
      }
    } else {
      // An item deleted there while its note stays, or went here with its
      // note's folder (whose delete takes no text up): its text as it is
      // here, for its deleted row. An item that went with its note's delete
      // goes up with it.
      typename Kind::NoteRecord note;
      if (!stored.remote_item_id.empty() && stored.content != record.content &&
          Kind::ReadNote(db, stored.remote_note_id, &note) &&
          (note.delete_at == 0 || FolderDeletedHere(db, note.local_folder_id))) {
        out->push_back(
            {Kind::kNoteType, stored.remote_note_id, u"item_text", WriteJsonText(stored), 0});
      }
    }
  }
  // A deleted service row changed after its delete: what another computer
  // typed into it after that, which the service kept there.
  static bool KeptAfterDelete(const Record& record) {
    return record.delete_at > 0 && record.update_at > record.delete_at;
  }
  // A deleted service row of a note this computer deleted (in its bin, no
  // row left), or of one changed there after its delete (a folder's delete
  // here keeps no entry of it), holding a version the bin lacks.
  bool BinLacksVersion(const Record& record) {
    if (!session().bin_lacks_version) return false;
    std::u16string content;
    if constexpr (requires { record.content; }) content = record.content;
    return session().bin_lacks_version(Kind::kNoteType, record.create_at, record.title, content,
                                       KeptAfterDelete(record));
  }
  // A note's version that an entry of the bin holds already: a download
  // that took it there before the delete came down (the note went with a
  // folder deleted here) keeps one entry of it.
  bool BinHoldsVersion(const Record& record) {
    if constexpr (Kind::kItems) {
      return false;
    } else {
      if (!session().bin_lacks_version) return false;
      std::u16string content;
      if constexpr (requires { record.content; }) content = record.content;
      return !session().bin_lacks_version(Kind::kNoteType, record.create_at, record.title, content,
                                          true);
    }
  }
  // Of items deleted at the service and gone from here, those this computer
  // deleted (the bin holds them) with another machine's text that the bin
  // lacks. An item of a note gone from here names that note by the service's
  // id, which is this computer's own for a note it first downloaded.
  std::vector<Record> BinLacksItemVersions(const std::vector<Record>& items) {
    std::vector<Record> out;
    if (items.empty() || !session().bin_lacks_item_versions) return out;
    std::vector<std::u16string> texts;
    for (const Record& item : items) texts.push_back(WriteJsonText(item));
    const std::vector<bool> lacks = session().bin_lacks_item_versions(Kind::kNoteType, texts);
    for (size_t i = 0; i < items.size() && i < lacks.size(); ++i) {
      if (lacks[i]) out.push_back(items[i]);
    }
    return out;
  }
  // A row deleted here with the folder it lies in, here and at the service (an
  // item with its note's folder): the folder's delete keeps no copy of its own.
  // An item whose note is unknown here is not one: nothing holds it.
  static bool WentWithAFolderHere(DataDB& db, const Record& stored, const Record& record) {
    if constexpr (Kind::kItems) {
      typename Kind::NoteRecord note;
      return Kind::ReadNote(db, stored.remote_note_id, &note) && note.delete_at > 0 &&
             FolderDeletedHere(db, note.local_folder_id);
    } else {
      return Kind::ContainerDeletedHere(db, stored) && Kind::ContainerDeletedHere(db, record);
    }
  }
  // An item's note is deleted here and a waiting change names it: its delete.
  static bool NoteDeleteWaits(DataDB& db, const PendingObjects& pending, const Record& stored) {
    if constexpr (Kind::kItems) {
      return Kind::ContainerDeletedHere(db, stored) &&
             pending.Names(Kind::kObjType - 1, stored.local_note_id);
    } else {
      return false;
    }
  }
  // |stored| and, for a note with items, its items, as the log names them.
  static void NoteGone(DataDB& db, const Record& stored, GoneObjects* gone) {
    gone->insert({Kind::kObjType, Kind::LocalId(stored)});
    if constexpr (requires {
                    Kind::ReviveItemsOfNote(db, PendingObjects(), std::u16string(), 0);
                  }) {
      std::vector<typename Kind::ItemRecord> items;
      if (!Kind::ReadItemsOfNote(db, Kind::LocalId(stored), &items)) return;
      for (const auto& item : items) gone->insert({Kind::kObjType + 1, item.local_item_id});
    }
  }
  // Beside a change waiting: a text the service refused (it stays the body,
  // the one to fall back to kept), a change refused as gone, or an item of
  // the note the service never took.
  static bool HoldsUnsentChange(DataDB& db, const PendingObjects& pending, const Record& stored) {
    if constexpr (requires { stored.original_content; }) {
      if (!stored.original_content.empty()) return true;
    }
    if (pending.NamesRefused(Kind::kObjType, Kind::LocalId(stored))) return true;
    if constexpr (requires { Kind::HoldsUnsentItems(db, pending, std::u16string()); }) {
      return Kind::HoldsUnsentItems(db, pending, Kind::LocalId(stored));
    }
    return false;
  }
  // For a note whose text or title |record| changes from |stored|'s: |kept|'s.
  // With |bases| (a change of the note waits here), a text or title the
  // service held when that change was made is not kept again.
  static void NoteReplacedText(const Record& stored, const Record& record, const Record& kept,
                               Replaced* out, const PendingObjects* bases = nullptr,
                               bool text_too = true) {
    if constexpr (!Kind::kItems) {
      if (stored.delete_at != 0) return;
      const std::u16string& id = Kind::LocalId(stored);
      if constexpr (requires {
                      record.content;
                      record.local_at;
                    }) {
        const std::u16string* base = bases ? bases->BaseText(id) : nullptr;
        if (text_too && record.content != stored.content && (!base || *base != record.content)) {
          out->texts.emplace_back(id, kept.content, kept.local_at);
        }
      }
      const std::u16string* base = bases ? bases->BaseTitle(id) : nullptr;
      if (record.title != stored.title && (!base || *base != record.title)) {
        out->titles.emplace_back(id, kept.title);
      }
    }
  }
  // A normal note's text here that |record| replaces came down itself, with
  // nothing saved here since, and |record| follows it within the other
  // computer's edit.
  bool CameDownWithinAnEdit(const Record& stored, const Record& record) {
    if constexpr (!Kind::kItems && requires {
                    stored.content;
                    stored.local_at;
                  }) {
      if (stored.content == record.content || !session().text_came_down ||
          StoodAsAnEdit(stored.update_at, record.update_at)) {
        return false;
      }
      NoteIdInfoType note;
      MakeUserNoteIdInfo(Kind::kNoteType, Kind::LocalId(stored), &note);
      return session().text_came_down(note, stored.content, stored.local_at);
    } else {
      return false;
    }
  }
  // The service's row differs in text or title from what this machine had
  // when its waiting changes were made.
  static bool ChangedElsewhere(const Record& stored, const Record& record,
                               const PendingObjects& bases) {
    if constexpr (Kind::kItems) {
      return record.content != stored.content;
    } else {
      const std::u16string& id = Kind::LocalId(stored);
      if constexpr (requires { record.content; }) {
        const std::u16string* base = bases.BaseText(id);
        if (record.content != (base ? *base : stored.content)) return true;
      }
      const std::u16string* base = bases.BaseTitle(id);
      return record.title != (base ? *base : stored.title);
    }
  }
  // The items an earlier items' download took from notes deleted here now
  // (|deleted|: service id, delete time), into their bin entries: those the
  // note's delete took, at its time or after it.
  void KeepItemsTakenLive(const std::vector<std::pair<std::u16string, int64_t>>& deleted) {
    for (const auto& [remote_id, delete_at] : deleted) {
      const auto it = items_taken_live_.find({Kind::kNoteType, remote_id});
      if (it == items_taken_live_.end()) continue;
      for (const ItemTakenLive& item : it->second) {
        if (item.deleted_at < delete_at || !session().keep_item_in_note_entry) continue;
        if (!session().keep_item_in_note_entry(Kind::kNoteType, remote_id, item.json)) {
          ZLOG_ERR(u"随便签删除的事项放入回收站失败：{0}") << remote_id;
        }
      }
    }
  }
  // After a write: an items' download's taken items are kept for the kind's
  // notes' download, which forgets them.
  void NoteItemsTakenLive(std::vector<std::pair<std::u16string, ItemTakenLive>> taken) {
    if constexpr (Kind::kItems) {
      for (auto& [remote_note_id, item] : taken) {
        items_taken_live_[{Kind::kNoteType, remote_note_id}].push_back(std::move(item));
      }
    } else {
      std::erase_if(items_taken_live_,
                    [](const auto& entry) { return entry.first.first == Kind::kNoteType; });
    }
  }
  // A copy that cannot be kept is logged: the download goes on, as holding
  // it back would hold back every later change of the kind.
  void KeepCopies(const std::vector<std::u16string>& unsent, const Replaced& replaced) {
    for (const std::u16string& local_id : unsent) {
      if (session().keep_unsent_copy &&
          !session().keep_unsent_copy(Kind::kNoteType, Kind::kItems, local_id)) {
        ZLOG_ERR(u"未上传的修改放入回收站失败：{0}") << local_id;
      }
    }
    for (const auto& [local_id, content, local_at] : replaced.texts) {
      NoteIdInfoType note;
      MakeUserNoteIdInfo(Kind::kNoteType, local_id, &note);
      if (session().keep_replaced_text && !session().keep_replaced_text(note, content, local_at)) {
        ZLOG_ERR(u"被替换的便签内容备份失败：{0}") << local_id;
      }
    }
    for (const auto& [local_note_id, local_item_id, content] : replaced.items) {
      NoteIdInfoType note;
      MakeUserNoteIdInfo(Kind::kNoteType, local_note_id, &note);
      if (session().keep_replaced_item_text &&
          !session().keep_replaced_item_text(note, local_item_id, content)) {
        ZLOG_ERR(u"被替换的事项内容备份失败：{0}") << local_item_id;
      }
    }
    for (const auto& [local_note_id, content] : replaced.saved_items) {
      NoteIdInfoType note;
      MakeUserNoteIdInfo(Kind::kNoteType, local_note_id, &note);
      if (session().keep_saved_item_text && !session().keep_saved_item_text(note, content)) {
        ZLOG_ERR(u"被删除的事项内容备份失败：{0}") << local_note_id;
      }
    }
    for (const auto& [local_id, title] : replaced.titles) {
      NoteIdInfoType note;
      MakeUserNoteIdInfo(Kind::kNoteType, local_id, &note);
      if (session().keep_replaced_title && !session().keep_replaced_title(note, title)) {
        ZLOG_ERR(u"被替换的便签标题备份失败：{0}") << local_id;
      }
    }
  }
  static bool GetSyncAt(DataDB& db, int64_t* at) {
    return Kind::kItems ? db.GetUserItemSyncAt(Kind::kNoteType, at)
                        : db.GetUserNoteSyncAt(Kind::kNoteType, at);
  }
  static bool SetSyncAt(DataDB& db, int64_t at) {
    return Kind::kItems ? db.SetUserItemSyncAt(Kind::kNoteType, at)
                        : db.SetUserNoteSyncAt(Kind::kNoteType, at);
  }
  static void AddCompleted(const Record& record, DownloadSyncCompletedDatas* data) {
    if constexpr (Kind::kItems) {
      ItemIdInfoExType id;
      id.note_type = Kind::kNoteType;
      id.item.local_item_id = Kind::LocalId(record);
      data->items.push_back(std::move(id));
    } else {
      NoteIdInfoExType id;
      MakeUserNoteIdInfo(Kind::kNoteType, Kind::LocalId(record), &id.note);
      data->notes.push_back(std::move(id));
    }
  }
  template <class Response>
  static void SortPage(Response& response) {
    SortByCreateAt(Kind::Rows(response));
  }

  std::vector<typename Kind::AllWire> gathered_all_;
  std::vector<typename Kind::RecentWire> gathered_recent_;
};

// A personal note kind: notes refer to their folder.
template <class Traits>
struct UserNoteKind : Traits {
  using Record = typename Traits::Record;
  static constexpr bool kItems = false;
  template <class Response>
  static auto& Rows(Response& response) {
    return response.notes;
  }
  static std::u16string& LocalId(Record& r) { return r.local_note_id; }
  static const std::u16string& LocalId(const Record& r) { return r.local_note_id; }
  static const std::u16string& RemoteId(const Record& r) { return r.remote_note_id; }
  static std::u16string& LocalParent(Record& r) { return r.local_folder_id; }
  static const std::u16string& RemoteParent(const Record& r) { return r.remote_folder_id; }
  static bool ReadParent(DataDB& db, const std::u16string& remote_id, std::u16string* local_id) {
    UserFolderRecord folder;
    if (!db.GetUserFolderByRemoteId(remote_id, &folder)) return false;
    *local_id = folder.local_folder_id;
    return true;
  }
  static bool ContainerDeletedHere(DataDB& db, const Record& r) {
    return FolderDeletedHere(db, r.local_folder_id);
  }
  static constexpr bool kBacksUpNotes = true;
};

// A personal item kind: items refer to their note of the kind.
template <class Traits>
struct UserItemKind : Traits {
  using Record = typename Traits::Record;
  static constexpr bool kItems = true;
  template <class Response>
  static auto& Rows(Response& response) {
    return response.chunks;
  }
  static std::u16string& LocalId(Record& r) { return r.local_item_id; }
  static const std::u16string& LocalId(const Record& r) { return r.local_item_id; }
  static const std::u16string& RemoteId(const Record& r) { return r.remote_item_id; }
  static std::u16string& LocalParent(Record& r) { return r.local_note_id; }
  static const std::u16string& RemoteParent(const Record& r) { return r.remote_note_id; }
  static bool ReadParent(DataDB& db, const std::u16string& remote_id, std::u16string* local_id) {
    typename Traits::NoteRecord note;
    if (!Traits::ReadNote(db, remote_id, &note)) return false;
    *local_id = note.local_note_id;
    return true;
  }
  // A note unknown here counts as deleted: its item stays as it is.
  static bool ContainerDeletedHere(DataDB& db, const Record& r) {
    typename Traits::NoteRecord note;
    return r.remote_note_id.empty() || !Traits::ReadNote(db, r.remote_note_id, &note) ||
           note.delete_at > 0;
  }
  static constexpr bool kBacksUpNotes = false;
};

}  // namespace zettrapad
