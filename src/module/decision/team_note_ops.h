// The note operations every team note kind has, written once over a kind's
// struct of calls and writers: theme, title, visibility, pin, move and delete.
// Kind members: Row, Client, Api(), Key(), kRead, kThemeCall, kTitleCall,
// kVisibilityCall, kTopCall, kMoveCall, kDeleteCall, kSetTheme, kSetTitle,
// kSetVisibility, kSetTopAt, kMove, DeleteRows(db, row). The single-value
// changes name the team by the stored row, so a note that is gone sends nothing.
//
// Thread: the UI thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "src/module/backup/backup_data.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/team_note_frame.h"
#include "src/tool/time/local_time.h"

namespace zettrapad::team_frame {

inline void FillFolderRequest(const FolderDataInfo& folder, APIRequestFolderInfo* out) {
  out->folder_id = folder.folder_id;
  out->parent_folder_id = folder.parent_id;
  out->folder_name = folder.folder_name;
  out->folder_icon = folder.folder_icon;
  out->create_at = folder.create_at;
  out->fold_at = folder.fold_at;
}

// What every new team note of a kind starts as: the new-note look, one
// clock reading for its times and order, the default window.
template <class Bundle>
Bundle NewTeamNoteBundle(const std::u16string& key, const std::u16string& team_id,
                         const std::u16string& remote_folder_id, bool single_show) {
  const AppConstants& c = *gAppConstants;
  const int64_t now = GetCurrentTimeMicros();
  Bundle note;
  note.team_id = team_id;
  note.title = DecisionManager::MakeNewNoteTitle(key, team_id);
  note.theme = TakeNextNoteTheme(key);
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
  if (!remote_folder_id.empty()) {
    note.has_folder = true;
    note.folder.local_folder_id = remote_folder_id;
  }
  return note;
}

template <class K>
NoteIdInfoType TeamNoteId(const std::u16string& team_id, const std::u16string& remote_note_id) {
  NoteIdInfoType id;
  MakeTeamNoteIdInfo(K::Key(), team_id, remote_note_id, &id);
  return id;
}

// What a member typed that the service refused as gone (deleted there
// meanwhile) or could not be sent is stored nowhere: |keep| puts it into the
// bin. The refusal is told all the same.
template <class Keep>
void KeepRefusedTyping(const BaseResponse& answer, const Keep& keep) {
  const StatusCode code = team_ops::RefusalStatus(answer).code();
  if ((code == StatusCode::kNotFound || code == StatusCode::kNetwork) && !keep()) {
    ZLOG_ERR(u"团队便签未保存的内容放入回收站失败");
  }
}

template <class K>
class TeamNoteOps {
 public:
  using Row = typename K::Row;

  static void ModifyTheme(const nbase::SupportWeakCallback& owner,
                          const ResultCallbackList& callbacks, TeamNoteThemeChange change) {
    typename RequestOf<K::kThemeCall>::Type request;
    if (!Begin(callbacks, &change, &request)) return;
    request.theme = change.new_value.theme;
    request.custom_theme = change.new_value.custom_theme;
    request.custom_bg_color = change.new_value.custom_bg_color;
    request.custom_style = change.new_value.custom_style;
    SendSetter(owner, callbacks, K::kThemeCall, std::move(request), K::kSetTeamNoteTheme, change);
  }

  static void ModifyTitle(const nbase::SupportWeakCallback& owner,
                          const ResultCallbackList& callbacks, TeamNoteTitleChange change) {
    typename RequestOf<K::kTitleCall>::Type request;
    if (!Begin(callbacks, &change, &request)) return;
    request.title = change.new_value;
    SendThen(
        owner, callbacks, K::Api(), K::kTitleCall, std::move(request),
        [change](const auto&, const auto&) {
          return team_ops::Done((Db().*K::kSetTeamNoteTitle)(change),
                                std::u16string(kChangeFailed));
        },
        [change](const auto&, const BaseResponse& answer) {
          KeepRefusedTyping(answer, [&] {
            return RecycleData::KeepTeamNoteAsTyped(
                TeamNoteId<K>(change.team_id, change.remote_note_id), change.new_value);
          });
          return ServiceText(answer);
        });
  }

  static void ModifyVisibility(const nbase::SupportWeakCallback& owner,
                               const ResultCallbackList& callbacks,
                               TeamNoteVisibilityChange change) {
    typename RequestOf<K::kVisibilityCall>::Type request;
    if (!Begin(callbacks, &change, &request)) return;
    request.visibility = change.new_value;
    SendSetter(owner, callbacks, K::kVisibilityCall, std::move(request), K::kSetTeamNoteVisibility,
               change);
  }

  static void ModifyTop(const nbase::SupportWeakCallback& owner,
                        const ResultCallbackList& callbacks, TeamNoteTopChange change) {
    typename RequestOf<K::kTopCall>::Type request;
    if (!Begin(callbacks, &change, &request)) return;
    request.top = OnOff(change.new_value > 0);
    request.top_at = change.new_value;
    SendSetter(owner, callbacks, K::kTopCall, std::move(request), K::kSetTeamNoteTopAt, change);
  }

  // An empty target folder is the team's top level.
  static void Move(const nbase::SupportWeakCallback& owner, const ResultCallbackList& callbacks,
                   TeamNoteMoveChange change) {
    typename RequestOf<K::kMoveCall>::Type request;
    if (!Begin(callbacks, &change, &request)) return;
    request.fold_at = change.new_value.fold_at;
    const std::u16string& folder_id = change.new_value.remote_folder_id;
    if (!folder_id.empty()) {
      FolderDataInfo folder;
      if (!GetTeamFolderData(folder_id, &folder)) return Refuse(callbacks, kFolderGone);
      request.has_to_folder = true;
      FillFolderRequest(folder, &request.to_folder);
    }
    SendSetter(owner, callbacks, K::kMoveCall, std::move(request), K::kMoveTeamNote, change);
  }

  // With |to_recycle| the recycle record of a live note is built before
  // anything is sent; a note that cannot be kept is not deleted. A note
  // whose row is gone already is deleted there without a record.
  static void Delete(const nbase::SupportWeakCallback& owner, const ResultCallbackList& callbacks,
                     const TeamNoteDeleteContent& content, bool to_recycle) {
    std::optional<RecycleV1Record> recycle;
    Row row;
    if (to_recycle && (Db().*K::kGetTeamNote)(content.remote_note_id, &row, false)) {
      recycle.emplace();
      if (!RecycleData::BuildNoteRecycleRecord(
              TeamNoteId<K>(content.team_id, content.remote_note_id), &*recycle)) {
        ZLOG_ERR(u"加入回收站失败，便签ID：{0}") << content.remote_note_id;
        return Refuse(callbacks, kMsgDeleteFailed);
      }
    }
    typename RequestOf<K::kDeleteCall>::Type request;
    request.team_id = content.team_id;
    request.note_id = content.remote_note_id;
    Send(owner, callbacks, K::Api(), K::kDeleteCall, std::move(request),
         [content, recycle](const auto&, const auto&) {
           return team_ops::Done(
               DeleteWithRecycle(
                   [&](DataDB& db) {
                     Row stored;
                     if (!(db.*K::kGetTeamNote)(content.remote_note_id, &stored, true)) {
                       return true;
                     }
                     return K::DeleteRows(db, stored);
                   },
                   recycle),
               std::u16string(kMsgDeleteFailed));
         });
  }

 private:
  template <auto call>
  struct RequestOf;
  template <class Client, class Request, class Response,
            int32_t (Client::*call)(Request, ApiCallback<Request, Response>)>
  struct RequestOf<call> {
    using Type = Request;
  };

  template <class Change, class Request>
  static bool Begin(const ResultCallbackList& callbacks, Change* change, Request* request) {
    Row row;
    if (!(Db().*K::kGetTeamNote)(change->remote_note_id, &row, false)) {
      Refuse(callbacks, kMsgNoteGone);
      return false;
    }
    change->team_id = row.team_id;
    request->team_id = row.team_id;
    request->note_id = change->remote_note_id;
    return true;
  }

  template <class Call, class Request, class Change>
  static void SendSetter(const nbase::SupportWeakCallback& owner,
                         const ResultCallbackList& callbacks, Call call, Request request,
                         bool (DataDB::*setter)(const Change&), const Change& change) {
    Send(owner, callbacks, K::Api(), call, std::move(request),
         [setter, change](const auto&, const auto&) {
           return team_ops::Done((Db().*setter)(change), std::u16string(kChangeFailed));
         });
  }
};

}  // namespace zettrapad::team_frame
