// The note operations of the team list kinds (time-axis and to-do) beyond the
// frame's single-value changes: a new note, a copy into a team, the note made
// personal, the restore of its items and the import's batch creates, written
// once over a kind's struct.
//
// The kind's members these use, besides the frame's (team_note_ops.h):
//   of its NoteKindRows<kind> (note_kind_rows.h): Key(), TeamItem, UserNote,
//     UserItem, kGetTeamNote, kAddTeamNote, kGetTeamItem, kInsertTeamItem,
//     kInsertUserNote, kInsertUserItem;
//   its own: Row, Client, Api(), Bundle, ItemEntry, kCreateCall, kCopyCall,
//     kToPrivateCall, kRecentItemsCall, kRecoverCall, kNotesOpcsCall,
//     kChunksOpcsCall, ItemRowOf(wire), UserItemRowOf(wire), DeleteRows(db, row),
//     DeleteItemsOfNote(db, team_id, remote_note_id), InsertNote(db, row),
//     StoreItem(db, entry, answer).
//
// Thread: the UI thread.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kit/base/log.h"
#include "src/module/backup/backup_data.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/team_list_writes.h"
#include "src/module/decision/team_note_ops.h"
#include "src/module/sync/sync_item_rows.h"
#include "src/tool/time/local_time.h"

namespace zettrapad::team_list {

// The request and answer types of a client call.
template <auto call>
struct RequestOf;
template <class Client, class Request, class Response,
          int32_t (Client::*call)(Request, ApiCallback<Request, Response>)>
struct RequestOf<call> {
  using Type = Request;
  using Answer = Response;
};

template <class K>
class TeamListNotes {
 public:
  using Row = typename K::Row;
  using Bundle = typename K::Bundle;

  // The kind's new note with the defaults of a new note, the show-single
  // flag the caller asked for kept in the row.
  static void CreateDefault(const nbase::SupportWeakCallback& owner,
                            const NoteResultCallbackList& callbacks, const std::u16string& team_id,
                            const std::u16string& remote_folder_id, bool single_show) {
    const AppConstants& c = *gAppConstants;
    const int64_t now = GetCurrentTimeMicros();
    Bundle note;
    note.team_id = team_id;
    note.title = DecisionManager::MakeNewNoteTitle(K::Key());
    note.theme = TakeNextNoteTheme(K::Key());
    note.custom_theme = c.default_custom_theme;
    note.custom_bg_color = c.default_custom_bk_color;
    note.custom_style = c.default_custom_style;
    note.display = c.display_solo;
    note.visibility = c.setting_on;
    note.create_at = note.update_at = note.fold_at = note.local_sort = now;
    note.pos_left = c.note_form_default_x;
    note.pos_top = c.note_form_default_y;
    note.pos_width = c.note_form_default_width;
    note.pos_height = c.note_form_default_height;
    note.edge_hide = c.edge_hide_auto;
    note.fixed = c.setting_off;
    note.single_show = OnOff(single_show);
    if constexpr (requires { note.reversed; }) note.reversed = c.setting_on;
    if (!remote_folder_id.empty()) {
      note.has_folder = true;
      note.folder.local_folder_id = remote_folder_id;
    }
    Create(owner, callbacks, note);
  }

  static void Create(const nbase::SupportWeakCallback& owner,
                     const NoteResultCallbackList& callbacks, const Bundle& bundle) {
    typename RequestOf<K::kCreateCall>::Type request;
    if (!Folder(callbacks, bundle, &request.has_folder, &request.folder)) return;
    request.team_id = bundle.team_id;
    FillNote(bundle, &request.note, &request.chunks);
    team_frame::Send(
        owner, callbacks, K::Api(), K::kCreateCall, std::move(request),
        [bundle](const auto&, const auto& answer) {
          return StoreMade(bundle, answer.note, answer.chunks, bundle.single_show);
        },
        NoteIdInfoType{});
  }

  static void CopyToTeam(const nbase::SupportWeakCallback& owner,
                         const NoteResultCallbackList& callbacks, const Bundle& bundle) {
    typename RequestOf<K::kCopyCall>::Type request;
    if (!Folder(callbacks, bundle, &request.has_to_folder, &request.to_folder)) return;
    request.team_id = bundle.team_id;
    FillNote(bundle, &request.note, &request.chunks);
    team_frame::Send(
        owner, callbacks, K::Api(), K::kCopyCall, std::move(request),
        [bundle](const auto&, const auto& answer) {
          return StoreMade(bundle, answer.note, answer.chunks, u"");
        },
        NoteIdInfoType{});
  }

  // The personal note takes the service's ids as its local ones, this
  // device's window, flags and order, and its folder only when a live
  // personal folder has the id the service named; the team note goes. The
  // team's item changes since the last download here are looked at first,
  // so the move takes the items as the service holds them.
  template <class Content>
  static void ToPrivate(const nbase::SupportWeakCallback& owner,
                        const NoteResultCallbackList& callbacks, const Content& content) {
    int64_t sync_at = 0;
    Db().GetTeamItemSyncAt(content.team_id, K::Key(), &sync_at);
    const nbase::SupportWeakCallback* self = &owner;
    team_frame::LookAtTeamThen(owner, K::Api(), K::kRecentItemsCall, content.team_id, sync_at,
                               [self, callbacks, content](const RecentItems& look) {
                                 SendToPrivate(*self, callbacks, content, look);
                               });
  }

  // The backup's items become the note's on the service; its answer's items
  // then replace the note's here, all or nothing.
  template <class Args>
  static void Recover(const nbase::SupportWeakCallback& owner, const ResultCallbackList& callbacks,
                      const Args& args) {
    typename RequestOf<K::kRecoverCall>::Type request;
    request.team_id = args.team_id;
    request.note_id = args.remote_note_id;
    for (const auto& item : args.restored_items) {
      CopySameFields(item, &request.chunks.emplace_back());
    }
    team_frame::Send(owner, callbacks, K::Api(), K::kRecoverCall, std::move(request),
                     [args](const auto&, const auto& answer) {
                       for (const auto& chunk : answer.chunks) {
                         if (chunk.chunk_id.empty() || chunk.team_id != args.team_id ||
                             chunk.note_id != args.remote_note_id) {
                           return team_ops::Done(false, std::u16string(kSaveDataFailed));
                         }
                       }
                       const bool ok = WriteAll([&](DataDB& db) {
                         if (!K::DeleteItemsOfNote(db, args.team_id, args.remote_note_id)) {
                           return false;
                         }
                         for (const auto& chunk : answer.chunks) {
                           if (!(db.*K::kInsertTeamItem)(K::ItemRowOf(chunk))) return false;
                         }
                         return true;
                       });
                       return team_ops::Done(ok, std::u16string(kSaveDataFailed));
                     });
  }

  // The import's notes: each row keeps the element's window, flags and order.
  struct NoteBatch {
    using Entry = TeamNoteImportEntry;
    using Request = typename RequestOf<K::kNotesOpcsCall>::Type;
    using Response = typename RequestOf<K::kNotesOpcsCall>::Answer;
    static typename K::Client& Client() { return K::Api(); }
    static constexpr auto kCall = K::kNotesOpcsCall;
    static void Fill(const Entry& entry, Request* request) {
      auto& note = request->notes.emplace_back();
      CopySameFields(entry, &note);
      note.top_at = entry.top_at;
      note.create_at = entry.create_at;
      note.fold_at = entry.fold_at;
      note.local_note_id = entry.local_note_id;
      note.folder_id = entry.remote_folder_id;
    }
    static const auto& Answers(const Response& response) { return response.notes; }
    static const std::u16string& LocalId(const Entry& entry) { return entry.local_note_id; }
    template <class Answer>
    static const std::u16string& AnswerLocalId(const Answer& answer) {
      return answer.local_note_id;
    }
    template <class Answer>
    static const std::u16string& RemoteId(const Answer& answer) {
      return answer.note_id;
    }
    template <class Answer>
    static bool Store(DataDB& db, const Entry& entry, const Answer& answer) {
      Row row = NoteRowFromApi<Row>(answer, 0);
      static_cast<NoteWindowData&>(row) = entry;
      row.edge_hide = entry.edge_hide;
      row.fixed = entry.fixed;
      row.single_show = entry.single_show;
      row.local_sort = entry.local_sort;
      if constexpr (requires { row.reversed; }) {
        if (!entry.reversed.empty()) row.reversed = entry.reversed;
      }
      return K::InsertNote(db, row);
    }
  };

  // The import's items, into notes the service has.
  struct ItemBatch {
    using Entry = typename K::ItemEntry;
    using Request = typename RequestOf<K::kChunksOpcsCall>::Type;
    using Response = typename RequestOf<K::kChunksOpcsCall>::Answer;
    static typename K::Client& Client() { return K::Api(); }
    static constexpr auto kCall = K::kChunksOpcsCall;
    static void Fill(const Entry& entry, Request* request) {
      auto& chunk = request->chunks.emplace_back();
      CopySameFields(entry, &chunk);
      chunk.local_chunk_id = entry.local_item_id;
      chunk.note_id = entry.remote_note_id;
    }
    static const auto& Answers(const Response& response) { return response.chunks; }
    static const std::u16string& LocalId(const Entry& entry) { return entry.local_item_id; }
    template <class Answer>
    static const std::u16string& AnswerLocalId(const Answer& answer) {
      return answer.local_chunk_id;
    }
    template <class Answer>
    static const std::u16string& RemoteId(const Answer& answer) {
      return answer.chunk_id;
    }
    template <class Answer>
    static bool Store(DataDB& db, const Entry& entry, const Answer& answer) {
      return K::StoreItem(db, entry, answer);
    }
  };

 private:
  using RecentItems = typename RequestOf<K::kRecentItemsCall>::Answer;

  // An item the move sends: the team item's id, the text sent and the text
  // here or at the service it replaces (kept in the personal note's
  // history), if any.
  struct SentItem {
    std::u16string team_item_id;
    std::u16string text;
    std::u16string replaced;
  };

  template <class Content>
  static void SendToPrivate(const nbase::SupportWeakCallback& owner,
                            const NoteResultCallbackList& callbacks, const Content& content,
                            const RecentItems& look) {
    typename RequestOf<K::kToPrivateCall>::Type request;
    team_frame::FillToPrivateRequest(content, &request);
    std::vector<SentItem> sent;
    ItemsToSend(content, look, &request.chunks, &sent);
    const nbase::SupportWeakCallback* self = &owner;
    team_frame::Send(
        owner, callbacks, K::Api(), K::kToPrivateCall, std::move(request),
        [self, content, sent](const auto&,
                              const auto& answer) -> team_ops::Outcome<NoteIdInfoType> {
          if (answer.note.note_id.empty() || answer.chunks.size() != sent.size()) {
            return {false, kMsgSaveFailed, NoteIdInfoType{}};
          }
          typename K::UserNote row = NoteRowFromApi<typename K::UserNote>(answer.note, 0);
          team_frame::PlacePersonalNote(content, &row);
          if constexpr (requires { row.reversed; }) {
            if (!content.reversed.empty()) row.reversed = content.reversed;
          }
          NoteIdInfoType id;
          MakeUserNoteIdInfo(K::Key(), row.local_note_id, &id);
          const bool written = WriteAll([&](DataDB& db) {
            Row team_row;
            if ((db.*K::kGetTeamNote)(content.remote_note_id, &team_row, true)) {
              if (!K::DeleteRows(db, team_row)) return false;
            }
            if (!(db.*K::kInsertUserNote)(row)) return false;
            for (const auto& chunk : answer.chunks) {
              typename K::UserItem item = K::UserItemRowOf(chunk);
              item.user_id = row.user_id;
              item.local_note_id = row.local_note_id;
              if (!(db.*K::kInsertUserItem)(item)) return false;
            }
            return true;
          });
          if (!written) return team_ops::Done(false, kMsgSaveFailed, id);
          std::vector<std::u16string> personal_ids;
          for (size_t i = 0; i < sent.size(); ++i) {
            personal_ids.push_back(answer.chunks[i].chunk_id);
            KeepItemText(id, personal_ids.back(), sent[i].replaced);
          }
          KeepItemsSavedDuringTheMove(*self, content, id, sent, std::move(personal_ids));
          return team_ops::Done(true, kMsgSaveFailed, id);
        },
        NoteIdInfoType{});
  }

  static void KeepItemText(const NoteIdInfoType& note, const std::u16string& local_item_id,
                           const std::u16string& text) {
    if (!text.empty() && !BackupData::KeepReplacedItemText(note, local_item_id, text)) {
      ZLOG_ERR(u"被替换的事项内容备份失败：{0}") << note.local_note_id;
    }
  }

  // Looks once more after the move: an item's text as the service held it
  // when the move deleted the team note, another member's save that reached
  // the service after the first look, goes into the history of personal note
  // |note| (whose items |personal_ids| are those sent); not a text the move
  // sent or replaced.
  template <class Content>
  static void KeepItemsSavedDuringTheMove(const nbase::SupportWeakCallback& owner,
                                          const Content& content, const NoteIdInfoType& note,
                                          const std::vector<SentItem>& sent,
                                          std::vector<std::u16string> personal_ids) {
    int64_t sync_at = 0;
    Db().GetTeamItemSyncAt(content.team_id, K::Key(), &sync_at);
    team_frame::LookAgainAfterTheMove(
        owner, K::Api(), K::kRecentItemsCall, content.team_id, sync_at, note,
        [note, remote_note_id = content.remote_note_id, sent,
         personal_ids = std::move(personal_ids)](const RecentItems& look) {
          for (const auto& chunk : look.chunks) {
            if (chunk.note_id != remote_note_id || chunk.content.empty()) continue;
            for (size_t i = 0; i < sent.size(); ++i) {
              if (sent[i].team_item_id == chunk.chunk_id && chunk.content != sent[i].text &&
                  chunk.content != sent[i].replaced) {
                KeepItemText(note, personal_ids[i], chunk.content);
              }
            }
          }
        });
  }

  // The items the move sends. An item another member changed since the last
  // download here goes as the service holds it, unless a draft the service
  // refused is its text here, which goes as a save would; the items another
  // member added meanwhile go too. An item deleted at the service goes as
  // held here.
  template <class Content, class Chunks>
  static void ItemsToSend(const Content& content, const RecentItems& look, Chunks* chunks,
                          std::vector<SentItem>* sent) {
    std::map<std::u16string, const typename decltype(look.chunks)::value_type*> changed;
    if (look.code == kCodeOperationSuccess) {
      for (const auto& chunk : look.chunks) {
        if (chunk.note_id == content.remote_note_id) changed.emplace(chunk.chunk_id, &chunk);
      }
    }
    const bool matched = content.remote_item_ids.size() == content.items.size();
    for (size_t i = 0; i < content.items.size(); ++i) {
      const auto& item = content.items[i];
      auto& chunk = chunks->emplace_back();
      CopySameFields(item, &chunk);
      SentItem& one = sent->emplace_back();
      if (matched) one.team_item_id = content.remote_item_ids[i];
      const auto found = matched ? changed.find(one.team_item_id) : changed.end();
      if (found != changed.end()) {
        const auto& saved = *found->second;
        const std::u16string original = DraftOriginal(one.team_item_id);
        const bool live = saved.delete_at == 0;
        if (live && original.empty()) {
          if (saved.content != item.content) one.replaced = item.content;
          CopySameFields(saved, &chunk);
        } else if (live && saved.content != item.content && saved.content != original) {
          one.replaced = saved.content;
        }
        changed.erase(found);
      }
      one.text = chunk.content;
    }
    for (const auto& [chunk_id, saved] : changed) {
      if (!matched || saved->delete_at != 0) continue;
      CopySameFields(*saved, &chunks->emplace_back());
      sent->push_back({chunk_id, saved->content, {}});
    }
  }

  // The service's text as last seen here of a team item whose text here is
  // a draft the service refused; empty when it holds none.
  static std::u16string DraftOriginal(const std::u16string& remote_item_id) {
    typename K::TeamItem row;
    if constexpr (requires { row.original_content; }) {
      if ((Db().*K::kGetTeamItem)(remote_item_id, &row, false) &&
          row.original_content != row.content) {
        return row.original_content;
      }
    }
    return {};
  }

  template <class FolderRecord>
  static bool Folder(const NoteResultCallbackList& callbacks, const Bundle& bundle, bool* has,
                     FolderRecord* out) {
    if (!bundle.has_folder) return true;
    FolderDataInfo folder;
    if (!GetTeamFolderData(bundle.folder.local_folder_id, &folder)) {
      team_frame::Refuse(callbacks, team_frame::kFolderGone, NoteIdInfoType{});
      return false;
    }
    *has = true;
    team_frame::FillFolderRequest(folder, out);
    return true;
  }

  template <class Note, class Chunks>
  static void FillNote(const Bundle& bundle, Note* note, Chunks* chunks) {
    CopySameFields(bundle, note);
    note->top_at = bundle.top_at;
    note->create_at = bundle.create_at;
    note->fold_at = bundle.fold_at;
    for (const auto& item : bundle.items) CopySameFields(item, &chunks->emplace_back());
  }

  // The note and items the service made, stored as new team rows; a note of
  // another team, or fewer or more items than sent, is not stored.
  template <class Note, class Chunks>
  static team_ops::Outcome<NoteIdInfoType> StoreMade(const Bundle& bundle, const Note& note,
                                                     const Chunks& chunks,
                                                     const std::u16string& single_show) {
    bool as_asked = !note.note_id.empty() && note.team_id == bundle.team_id &&
                    chunks.size() == bundle.items.size();
    for (const auto& chunk : chunks) {
      as_asked = as_asked && !chunk.chunk_id.empty() && chunk.note_id == note.note_id;
    }
    if (!as_asked) return {false, kMsgSaveFailed, NoteIdInfoType{}};
    Row row = NoteRowFromApi<Row>(note, 0);
    if (!single_show.empty()) row.single_show = single_show;
    std::vector<typename K::TeamItem> items;
    for (const auto& chunk : chunks) items.push_back(K::ItemRowOf(chunk));
    const NoteIdInfoType id = team_frame::TeamNoteId<K>(bundle.team_id, row.remote_note_id);
    return team_ops::Done((Db().*K::kAddTeamNote)(row, items), kMsgSaveFailed, id);
  }
};

}  // namespace zettrapad::team_list

// The note entries of the manager of list kind |Kind|, each handed on to the
// kind's operations.
#define ZP_TEAM_LIST_NOTE_ENTRIES(Manager, Kind, Bundle, ToPrivateContent, RestoreArgs, ItemEntry) \
  void Manager::CreateNote(const NoteResultCallbackList& callbacks, const std::u16string& team_id, \
                           const std::u16string& remote_folder_id, bool single_show) {             \
    ::zettrapad::team_list::TeamListNotes<Kind>::CreateDefault(*this, callbacks, team_id,          \
                                                               remote_folder_id, single_show);     \
  }                                                                                                \
  void Manager::CopyNoteToTeam(const NoteResultCallbackList& callbacks, const Bundle& bundle) {    \
    ::zettrapad::team_list::TeamListNotes<Kind>::CopyToTeam(*this, callbacks, bundle);             \
  }                                                                                                \
  void Manager::ModifyTheme(const ResultCallbackList& callbacks,                                   \
                            const TeamNoteModifyThemeContent& content) {                           \
    ::zettrapad::team_frame::TeamNoteOps<Kind>::ModifyTheme(*this, callbacks, content);            \
  }                                                                                                \
  void Manager::ModifyTitle(const ResultCallbackList& callbacks,                                   \
                            const TeamNoteModifyNameContent& content) {                            \
    ::zettrapad::team_frame::TeamNoteOps<Kind>::ModifyTitle(*this, callbacks, content);            \
  }                                                                                                \
  void Manager::ModifyVisibility(const ResultCallbackList& callbacks,                              \
                                 const TeamNoteModifyVisibilityContent& content) {                 \
    ::zettrapad::team_frame::TeamNoteOps<Kind>::ModifyVisibility(*this, callbacks, content);       \
  }                                                                                                \
  void Manager::ModifyTop(const ResultCallbackList& callbacks,                                     \
                          const TeamNoteModifyTopContent& content) {                               \
    ::zettrapad::team_frame::TeamNoteOps<Kind>::ModifyTop(*this, callbacks, content);              \
  }                                                                                                \
  void Manager::MoveNote(const ResultCallbackList& callbacks, const TeamNoteMoveInfo& info) {      \
    ::zettrapad::team_frame::TeamNoteOps<Kind>::Move(*this, callbacks, info);                      \
  }                                                                                                \
  void Manager::DeleteNote(const ResultCallbackList& callbacks,                                    \
                           const TeamNoteDeleteContent& content, bool to_recycle) {                \
    ::zettrapad::team_frame::TeamNoteOps<Kind>::Delete(*this, callbacks, content, to_recycle);     \
  }                                                                                                \
  void Manager::ToPrivate(const NoteResultCallbackList& callbacks,                                 \
                          const ToPrivateContent& content) {                                       \
    ::zettrapad::team_list::TeamListNotes<Kind>::ToPrivate(*this, callbacks, content);             \
  }                                                                                                \
  void Manager::RecoverNote(const ResultCallbackList& callbacks, const RestoreArgs& args) {        \
    ::zettrapad::team_list::TeamListNotes<Kind>::Recover(*this, callbacks, args);                  \
  }                                                                                                \
  void Manager::NotesOpcs(const IdsResultCallbackList& callbacks,                                  \
                          const TeamNotesOpsParam<TeamNoteImportEntry>& param, size_t start) {     \
    team_frame::RunBatches<::zettrapad::team_list::TeamListNotes<Kind>::NoteBatch>(                \
        *this, callbacks, param, start);                                                           \
  }                                                                                                \
  void Manager::ChunksOpcs(const IdsResultCallbackList& callbacks,                                 \
                           const TeamNotesOpsParam<ItemEntry>& param, size_t start) {              \
    team_frame::RunBatches<::zettrapad::team_list::TeamListNotes<Kind>::ItemBatch>(                \
        *this, callbacks, param, start);                                                           \
  }
