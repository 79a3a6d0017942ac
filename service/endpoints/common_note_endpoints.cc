#include "service/endpoints/common_note_endpoints.h"

#include <map>
#include <utility>

#include "service/endpoints/endpoint_helpers.h"
#include "service/endpoints/folder_endpoints.h"
#include "service/endpoints/note_store.h"
#include "service/endpoints/team_endpoints.h"
#include "service/standin_server.h"
#include "src/module/client/common_note_records.h"

namespace zettrapad::standin {
namespace {

constexpr char kCommonNote[] = "common_note";

// The header kept for a normal note: its editable fields with the creation time
// (team notes keep "privacy" empty).
using Header = APIRequestCreateUserCommonNoteInfo;

void RefuseNote(StandInAnswer& answer) { answer.Fail(u"OperationFailed", u"便签不存在或没有权限"); }

Header HeaderOf(const StoredNote& note) {
  Header header;
  ReadJsonText(W(note.header), header);
  return header;
}

Header HeaderFromTeamNote(const APIRequestTeamCommonNoteInfo& note) {
  Header header;
  static_cast<NoteLookData&>(header) = note;
  header.content = note.content;
  header.local_at = note.local_at;
  header.top_at = note.top_at;
  header.fold_at = note.fold_at;
  header.create_at = note.create_at;
  return header;
}

StoredNote NewNote(const Owner& owner, const std::string& folder_id, const Header& header) {
  StoredNote note;
  note.note_type = kCommonNote;
  note.user_id = owner.user_id;
  note.team_id = owner.team_id;
  note.folder_id = folder_id;
  note.header = U(WriteJsonText(header));
  note.create_at = header.create_at;
  return note;
}

// The answer record of a stored note (personal or team, with or without the
// deletion time).
template <class Answer>
Answer AnswerOf(const StoredNote& note) {
  const Header header = HeaderOf(note);
  Answer out;
  static_cast<NoteLookData&>(out) = header;
  out.parent_folder_id = W(note.parent_folder_id);
  out.folder_id = W(note.folder_id);
  out.fold_at = header.fold_at;
  out.note_id = W(note.note_id);
  out.note_type = W(note.note_type);
  out.content = header.content;
  out.local_at = header.local_at;
  out.top = header.top_at > 0 ? u"on" : u"off";
  out.top_at = header.top_at;
  out.create_at = header.create_at;
  out.update_at = note.update_at;
  if constexpr (requires { out.user_id; }) {
    out.user_id = W(note.user_id);
    out.privacy = header.privacy;
  } else {
    out.team_id = W(note.team_id);
  }
  if constexpr (requires { out.delete_at; }) out.delete_at = note.delete_at;
  return out;
}

// The parent of a stored note's folder, for an answer right after a write.
StoredNote Reread(StandInState& state, const Owner& owner, const StoredNote& note) {
  auto fresh = FindNote(state, owner, note.note_id, kCommonNote);
  return fresh ? *fresh : note;
}

// A note call: the body read by its table, the owner (personal, or the body's
// team after a membership check), under the lock.
template <class Request, class Act>
StandInHandler NoteCall(StandInServer* self, Act act, ContentRight right = ContentRight::kManager) {
  return [self, act, right](StandInRequest& request, StandInAnswer& answer) {
    Request body;
    if (!ReadBody(request, body, answer)) return;
    StandInState& state = self->state();
    auto lock = state.Lock();
    Owner owner{request.user_id, {}};
    if constexpr (requires { body.team_id; }) {
      owner.team_id = U(body.team_id);
      if (owner.team_id.empty() || TeamRoleOf(state, owner.team_id, request.user_id).empty()) {
        return RefuseNote(answer);
      }
      if (right == ContentRight::kManager &&
          !ManagesTeamContent(state, owner.team_id, owner.user_id)) {
        return answer.Fail(u"OperationFailed", kNoContentRight);
      }
    }
    act(state, owner, body, request.now, answer);
  };
}

// A change of a note's header: finds the note, lets |change| edit the header,
// saves it. A title or text (|kKeptWhenDeleted|) of a personal note deleted
// here is still refused, and kept in the deleted row.
template <class Request, class Change, bool kKeptWhenDeleted = false>
StandInHandler HeaderChange(StandInServer* self, Change change,
                            ContentRight right = ContentRight::kManager) {
  return NoteCall<Request>(
      self,
      [change](StandInState& state, const Owner& owner, const Request& body, int64_t now,
               StandInAnswer& answer) {
        auto note = FindNote(state, owner, U(body.note_id), kCommonNote);
        if (!note && kKeptWhenDeleted) {
          if (auto gone = FindDeletedPersonalNote(state, owner, U(body.note_id), kCommonNote)) {
            Header header = HeaderOf(*gone);
            change(body, header);
            gone->header = U(WriteJsonText(header));
            SaveNote(state, *gone, now);
            answer.told_though_refused = true;
          }
        }
        if (!note) return RefuseNote(answer);
        Header header = HeaderOf(*note);
        change(body, header);
        note->header = U(WriteJsonText(header));
        SaveNote(state, *note, now);
      },
      right);
}

// The note-level changes, one form per side.
template <class Title, class Visibility, class Theme, class Top, class Content, class Delete>
void RegisterFieldChanges(StandInServer& server, std::u16string_view area) {
  StandInServer* self = &server;
  auto path = [area](std::u16string_view call) {
    return std::u16string(area) + u"/common_note/" + std::u16string(call);
  };
  auto title = [](const Title& b, Header& h) { h.title = b.title; };
  server.Handle(path(u"modify_title"), HeaderChange<Title, decltype(title), true>(self, title));
  server.Handle(path(u"modify_visibility"),
                HeaderChange<Visibility>(
                    self, [](const Visibility& b, Header& h) { h.visibility = b.visibility; },
                    ContentRight::kMember));
  server.Handle(path(u"modify_theme"), HeaderChange<Theme>(self, [](const Theme& b, Header& h) {
                  h.theme = b.theme;
                  h.custom_theme = b.custom_theme;
                  h.custom_bg_color = b.custom_bg_color;
                  h.custom_style = b.custom_style;
                }));
  server.Handle(path(u"modify_top"), HeaderChange<Top>(
                                         self, [](const Top& b, Header& h) { h.top_at = b.top_at; },
                                         ContentRight::kMember));
  auto content = [](const Content& b, Header& h) {
    h.content = b.content;
    h.local_at = b.local_at;
  };
  server.Handle(path(u"modify_content"),
                HeaderChange<Content, decltype(content), true>(self, content));
  server.Handle(path(u"delete"),
                NoteCall<Delete>(self, [](StandInState& state, const Owner& owner,
                                          const Delete& body, int64_t now, StandInAnswer& answer) {
                  auto note = FindNote(state, owner, U(body.note_id), kCommonNote);
                  if (!note) return RefuseNote(answer);
                  MarkNoteDeleted(state, *note, now);
                }));
}

// The two lists of one side.
template <class Page, class Recent, bool kTeam>
void RegisterLists(StandInServer& server, std::u16string_view page_path,
                   std::u16string_view recent_path) {
  StandInServer* self = &server;
  auto owner_of = [self](StandInRequest& request, Owner* owner) {
    owner->user_id = request.user_id;
    if constexpr (kTeam) {
      owner->team_id = request.QueryValue("team_id");
      owner->all_teams = owner->team_id.empty();
      return owner->all_teams || !TeamRoleOf(self->state(), owner->team_id, owner->user_id).empty();
    }
    return true;
  };
  server.Handle(page_path, [self, owner_of](StandInRequest& request, StandInAnswer& answer) {
    auto lock = self->state().Lock();
    Owner owner;
    if (!owner_of(request, &owner)) return RefuseNote(answer);
    Page out;
    out.limit = ToInt(request.QueryValue("limit"));
    out.cursor = W(request.QueryValue("cursor"));
    NotePage page = ListNotes(self->state(), owner, kCommonNote, U(out.cursor), out.limit);
    out.next_cursor = W(page.next_cursor);
    out.more = page.more ? u"on" : u"off";
    out.team_id = W(owner.team_id);
    out.notes.reserve(page.notes.size());
    for (const StoredNote& note : page.notes) {
      out.notes.push_back(AnswerOf<typename decltype(out.notes)::value_type>(note));
    }
    answer.SetData(out);
  });
  server.Handle(recent_path, [self, owner_of](StandInRequest& request, StandInAnswer& answer) {
    auto lock = self->state().Lock();
    Owner owner;
    if (!owner_of(request, &owner)) return RefuseNote(answer);
    Recent out;
    out.limit = ToInt(request.QueryValue("limit"));
    out.update_at = ToInt(request.QueryValue("update_at"));
    RecentPage page = ListRecentNotes(self->state(), owner, kCommonNote, out.update_at, out.limit);
    out.next_update_at = page.next_update_at;
    out.more = page.more ? u"on" : u"off";
    out.team_id = W(owner.team_id);
    for (const StoredNote& note : page.notes) {
      out.notes.push_back(AnswerOf<typename decltype(out.notes)::value_type>(note));
    }
    answer.SetData(out);
  });
}

// Create with an optional folder of the owner's, one form per side.
template <class Request, class Response>
StandInHandler Create(StandInServer* self, ContentRight right = ContentRight::kManager) {
  return NoteCall<Request>(
      self,
      [](StandInState& state, const Owner& owner, const Request& body, int64_t now,
         StandInAnswer& answer) {
        std::string folder_id;
        if constexpr (requires { body.has_to_folder; }) {
          if (body.has_to_folder) folder_id = U(body.to_folder.folder_id);
        } else if (body.has_folder) {
          folder_id = U(body.folder.folder_id);
        }
        if (!folder_id.empty() && !FolderOf(state, owner, folder_id)) return RefuseNote(answer);
        Header header;
        if constexpr (std::is_same_v<decltype(body.note), Header>) {
          header = body.note;
        } else {
          header = HeaderFromTeamNote(body.note);
        }
        StoredNote note = NewNote(owner, folder_id, header);
        InsertNote(state, note, now);
        Response out;
        out.note = AnswerOf<decltype(out.note)>(Reread(state, owner, note));
        answer.SetData(out);
      },
      right);
}

void RegisterUserNotes(StandInServer& server) {
  StandInServer* self = &server;
  RegisterLists<GetUserCommonNotesResponse, GetUserRecentCommonNotesResponse, false>(
      server, u"/api/v1/user/common_notes", u"/api/v1/user/recent_common_notes");
  RegisterFieldChanges<PostUserCommonNoteModifyTitleRequest,
                       PostUserCommonNoteModifyVisibilityRequest,
                       PostUserCommonNoteModifyThemeRequest, PostUserCommonNoteModifyTopRequest,
                       PostUserCommonNoteModifyContentRequest, PostUserCommonNoteDeleteRequest>(
      server, u"/api/v1/user");
  server.Handle(u"/api/v1/user/common_note/modify_privacy",
                HeaderChange<PostUserCommonNoteModifyPrivacyRequest>(
                    self, [](const auto& b, Header& h) { h.privacy = b.privacy; }));
  server.Handle(u"/api/v1/user/common_note/create",
                Create<PostUserCommonNoteCreateRequest, PostUserCommonNoteCreateResponse>(self));
  server.Handle(u"/api/v1/user/common_note/modify",
                NoteCall<PostUserCommonNoteFullModifyRequest>(
                    self, [](StandInState& state, const Owner& owner,
                             const PostUserCommonNoteFullModifyRequest& body, int64_t now,
                             StandInAnswer& answer) {
                      auto note = FindNote(state, owner, U(body.note.note_id), kCommonNote);
                      const std::string folder_id = U(body.note.folder_id);
                      if (!note || (!folder_id.empty() && !FolderOf(state, owner, folder_id))) {
                        return RefuseNote(answer);
                      }
                      Header header;
                      static_cast<APIRequestUserCommonNoteInfo&>(header) = body.note;
                      header.create_at = HeaderOf(*note).create_at;
                      note->header = U(WriteJsonText(header));
                      note->folder_id = folder_id;
                      SaveNote(state, *note, now);
                    }));
  server.Handle(u"/api/v1/user/windows/common_notes/create",
                NoteCall<PostUserCommonDatasRecursiveCreateRequest>(
                    self, [](StandInState& state, const Owner& owner,
                             const PostUserCommonDatasRecursiveCreateRequest& body, int64_t now,
                             StandInAnswer& answer) {
                      const std::vector<BatchFolder> batch = BatchOf(body.folders);
                      std::map<std::string, std::string> ids;
                      std::vector<StoredFolder> created;
                      PostUserCommonDatasRecursiveCreateResponse out;
                      const bool done = InTransaction(state, [&] {
                        if (!CreateBatchFolders(state, owner, batch, now, &ids, &created))
                          return false;
                        for (const auto& element : body.notes) {
                          std::string folder_id;
                          if (!ResolveFolder(state, owner, U(element.folder_id),
                                             U(element.local_folder_id), ids, &folder_id)) {
                            return false;
                          }
                          StoredNote note = NewNote(owner, folder_id, element);
                          if (!InsertNote(state, note, now)) return false;
                          APIResponseUserCommonNoteInfoWithLocalId answered;
                          static_cast<APIResponseUserCommonNoteInfo&>(answered) =
                              AnswerOf<APIResponseUserCommonNoteInfo>(Reread(state, owner, note));
                          answered.local_note_id = element.local_note_id;
                          out.notes.push_back(std::move(answered));
                        }
                        return true;
                      });
                      if (!done) return RefuseNote(answer);
                      out.folders =
                          EntriesWithLocalIds<APIResponseUserFolderInfoWithLocalId>(created, batch);
                      answer.SetData(out);
                    }));
  server.Handle(u"/api/v1/user/windows/common_notes/move",
                NoteCall<PostUserCommonNoteMoveToUserExRequest>(
                    self, [](StandInState& state, const Owner& owner,
                             const PostUserCommonNoteMoveToUserExRequest& body, int64_t now,
                             StandInAnswer& answer) {
                      const std::vector<BatchFolder> batch = BatchOf(body.to_folders);
                      std::map<std::string, std::string> ids;
                      std::vector<StoredFolder> created;
                      const bool done = InTransaction(state, [&] {
                        if (!CreateBatchFolders(state, owner, batch, now, &ids, &created))
                          return false;
                        for (const auto& move : body.notes) {
                          auto note = FindNote(state, owner, U(move.note_id), kCommonNote);
                          std::string folder_id;
                          if (!note || !ResolveFolder(state, owner, U(move.folder_id),
                                                      U(move.local_folder_id), ids, &folder_id)) {
                            return false;
                          }
                          Header header = HeaderOf(*note);
                          header.fold_at = move.fold_at;
                          note->header = U(WriteJsonText(header));
                          note->folder_id = folder_id;
                          SaveNote(state, *note, now);
                        }
                        return true;
                      });
                      if (!done) return RefuseNote(answer);
                      PostUserCommonNoteMoveToUserExResponse out;
                      out.folders =
                          EntriesWithLocalIds<APIResponseUserFolderInfoWithLocalId>(created, batch);
                      answer.SetData(out);
                    }));
}

void RegisterTeamNotes(StandInServer& server) {
  StandInServer* self = &server;
  RegisterLists<GetTeamCommonNotesResponse, GetTeamRecentCommonNotesResponse, true>(
      server, u"/api/v1/team/common_notes", u"/api/v1/team/recent_common_notes");
  RegisterFieldChanges<PostTeamCommonNoteModifyTitleRequest,
                       PostTeamCommonNoteModifyVisibilityRequest,
                       PostTeamCommonNoteModifyThemeRequest, PostTeamCommonNoteModifyTopRequest,
                       PostTeamCommonNoteModifyContentRequest, PostTeamCommonNoteDeleteRequest>(
      server, u"/api/v1/team");
  server.Handle(u"/api/v1/team/common_note/create",
                Create<PostTeamCommonNoteCreateRequest, PostTeamCommonNoteCreateResponse>(self));
  // Both sides copy into a team the same way: the body names the receiving team.
  const StandInHandler copy =
      Create<PostCommonNoteCopyToTeamRequest, PostTeamCommonNoteResponse>(self);
  server.Handle(u"/api/v1/team/common_note/copy_to_team", copy);
  server.Handle(u"/api/v1/user/common_note/copy_to_team", copy);
  server.Handle(
      u"/api/v1/team/common_note/move",
      NoteCall<PostTeamCommonNoteMoveRequest>(
          self, [](StandInState& state, const Owner& owner,
                   const PostTeamCommonNoteMoveRequest& body, int64_t now, StandInAnswer& answer) {
            auto note = FindNote(state, owner, U(body.note_id), kCommonNote);
            const std::string folder_id =
                body.has_to_folder ? U(body.to_folder.folder_id) : std::string();
            if (!note || (!folder_id.empty() && !FolderOf(state, owner, folder_id))) {
              return RefuseNote(answer);
            }
            Header header = HeaderOf(*note);
            header.fold_at = body.fold_at;
            note->header = U(WriteJsonText(header));
            note->folder_id = folder_id;
            SaveNote(state, *note, now);
            PostTeamCommonNoteMoveResponse out;
            out.note = AnswerOf<APIResponseTeamCommonNoteInfo>(Reread(state, owner, *note));
            answer.SetData(out);
          }));
  server.Handle(u"/api/v1/team/common_note/to_private",
                NoteCall<PostTeamCommonNoteToPrivateRequest>(
                    self, [](StandInState& state, const Owner& owner,
                             const PostTeamCommonNoteToPrivateRequest& body, int64_t now,
                             StandInAnswer& answer) {
                      auto team_note = FindNote(state, owner, U(body.note_id), kCommonNote);
                      if (!team_note) return RefuseNote(answer);
                      const Owner mine{owner.user_id, {}};
                      StoredNote note = NewNote(mine, {}, body.user_note);
                      InsertNote(state, note, now);
                      MarkNoteDeleted(state, *team_note, now);
                      PostTeamCommonNoteToPrivateResponse out;
                      out.note = AnswerOf<APIResponseUserCommonNoteInfo>(note);
                      answer.SetData(out);
                    }));
  server.Handle(
      u"/api/v1/team/common_notes/ops",
      NoteCall<PostTeamCommonNotesOpcsRequest>(
          self, [](StandInState& state, const Owner& owner,
                   const PostTeamCommonNotesOpcsRequest& body, int64_t now, StandInAnswer& answer) {
            PostTeamCommonNotesOpcsResponse out;
            const bool done = InTransaction(state, [&] {
              for (const auto& element : body.notes) {
                const std::string folder_id = U(element.folder_id);
                if (!folder_id.empty() && !FolderOf(state, owner, folder_id)) return false;
                StoredNote note = NewNote(owner, folder_id, HeaderFromTeamNote(element));
                if (!InsertNote(state, note, now)) return false;
                APIResponseTeamCommonNoteInfoWithLocalId answered;
                static_cast<APIResponseTeamCommonNoteInfo&>(answered) =
                    AnswerOf<APIResponseTeamCommonNoteInfo>(Reread(state, owner, note));
                answered.local_note_id = element.local_note_id;
                out.notes.push_back(std::move(answered));
              }
              return true;
            });
            if (!done) return RefuseNote(answer);
            answer.SetData(out);
          }));
}

}  // namespace

void RegisterCommonNoteEndpoints(StandInServer& server) {
  AddNoteStoreSchema(server);
  RegisterUserNotes(server);
  RegisterTeamNotes(server);
}

}  // namespace zettrapad::standin
