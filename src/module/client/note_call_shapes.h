// The request and response shapes that the note calls of every kind share:
// the note-level modify bodies (one form per side; the team form is the
// personal one with "team_id" first), the team note move, the personal move of
// notes into folders the service may not know yet, and the paged and recent
// note lists. A kind names its calls by aliasing these, e.g.
//
//   using PostUserCommonNoteModifyTitleRequest = PostUserNoteModifyTitleRequest;
//   using PostTeamRemindNoteModifyTitleRequest = PostTeamNoteModifyTitleRequest;
//
// Thread: any; plain values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/module/client/folder_records.h"

namespace zettrapad {

// Note-level modify bodies, personal form; their answers are the envelope only.

class PostUserNoteDeleteRequest : public ApiBodyRequest<PostUserNoteDeleteRequest> {
 public:
  std::u16string note_id;
  ZP_JSON_SHAPE(PostUserNoteDeleteRequest);
};

class PostUserNoteModifyTitleRequest : public ApiBodyRequest<PostUserNoteModifyTitleRequest> {
 public:
  std::u16string note_id;
  std::u16string title;
  ZP_JSON_SHAPE(PostUserNoteModifyTitleRequest);
};

class PostUserNoteModifyVisibilityRequest
    : public ApiBodyRequest<PostUserNoteModifyVisibilityRequest> {
 public:
  std::u16string note_id;
  std::u16string visibility;  // "on": the note's desktop window is shown
  ZP_JSON_SHAPE(PostUserNoteModifyVisibilityRequest);
};

class PostUserNoteModifyThemeRequest : public ApiBodyRequest<PostUserNoteModifyThemeRequest> {
 public:
  std::u16string note_id;
  std::u16string theme;
  std::u16string custom_theme;
  int64_t custom_bg_color = 0;
  std::u16string custom_style;
  ZP_JSON_SHAPE(PostUserNoteModifyThemeRequest);
};

// "top" is sent as the caller set it, even when it disagrees with top_at.
class PostUserNoteModifyTopRequest : public ApiBodyRequest<PostUserNoteModifyTopRequest> {
 public:
  std::u16string note_id;
  std::u16string top;
  int64_t top_at = 0;  // 0: unpinned
  ZP_JSON_SHAPE(PostUserNoteModifyTopRequest);
};

// Personal only.
class PostUserNoteModifyPrivacyRequest : public ApiBodyRequest<PostUserNoteModifyPrivacyRequest> {
 public:
  std::u16string note_id;
  std::u16string privacy;
  ZP_JSON_SHAPE(PostUserNoteModifyPrivacyRequest);
};

using PostTeamNoteDeleteRequest = TeamBody<PostUserNoteDeleteRequest>;
using PostTeamNoteModifyTitleRequest = TeamBody<PostUserNoteModifyTitleRequest>;
using PostTeamNoteModifyVisibilityRequest = TeamBody<PostUserNoteModifyVisibilityRequest>;
using PostTeamNoteModifyThemeRequest = TeamBody<PostUserNoteModifyThemeRequest>;
using PostTeamNoteModifyTopRequest = TeamBody<PostUserNoteModifyTopRequest>;

// Team only: "to_folder" only with |has_to_folder|; without it the note leaves
// its folder. Each kind answers the moved note in its own response.
class PostTeamNoteMoveRequest : public ApiBodyRequest<PostTeamNoteMoveRequest> {
 public:
  std::u16string team_id;
  std::u16string note_id;
  int64_t fold_at = 0;
  bool has_to_folder = false;
  APIRequestFolderInfo to_folder;
  ZP_JSON_SHAPE(PostTeamNoteMoveRequest);
};

// One personal note moving into a folder, named by service id when
// |folder_is_remote|, else by the local id of a folder the same request creates.
struct APIRequestMoveUserNoteWithLocalId {
  std::u16string local_note_id;
  std::u16string note_id;
  int64_t fold_at = 0;
  std::u16string local_folder_id;
  bool folder_is_remote = false;  // never sent
  std::u16string folder_id;
  ZP_API_RECORD(APIRequestMoveUserNoteWithLocalId);
};

// "to_folders" (created for the move), then "notes"; both always.
class PostUserNoteMoveToUserExRequest : public ApiBodyRequest<PostUserNoteMoveToUserExRequest> {
 public:
  std::vector<APIRequestCreateUserFolderWithLocalId> to_folders;
  std::vector<APIRequestMoveUserNoteWithLocalId> notes;
  ZP_JSON_SHAPE(PostUserNoteMoveToUserExRequest);
};

// The folders the move created, paired by their local ids.
using PostUserNoteMoveToUserExResponse = PostUserFoldersWithLocalIdResponse;

// Lists. Values go through the encoding query builder; "limit" only above 0.
// |image_folder| (never sent) is where the notes' images are kept, ending in '/'.

class GetUserNotesRequest : public ApiQueryRequest<GetUserNotesRequest> {
 public:
  int64_t limit = 0;
  std::u16string cursor;  // "" for the first page, then the last page's next_cursor
  std::u16string image_folder;
  ZP_JSON_SHAPE(GetUserNotesRequest);
};

class GetTeamNotesRequest : public ApiQueryRequest<GetTeamNotesRequest> {
 public:
  std::u16string team_id;
  int64_t limit = 0;
  std::u16string cursor;
  std::u16string image_folder;
  ZP_JSON_SHAPE(GetTeamNotesRequest);
};

class GetUserRecentNotesRequest : public ApiQueryRequest<GetUserRecentNotesRequest> {
 public:
  int64_t limit = 0;
  int64_t update_at = 0;  // changes after this service time; then next_update_at
  std::u16string image_folder;
  ZP_JSON_SHAPE(GetUserRecentNotesRequest);
};

class GetTeamRecentNotesRequest : public ApiQueryRequest<GetTeamRecentNotesRequest> {
 public:
  std::u16string team_id;
  int64_t limit = 0;
  int64_t update_at = 0;
  std::u16string image_folder;
  ZP_JSON_SHAPE(GetTeamRecentNotesRequest);
};

// A page of notes: "limit", "cursor", "next_cursor", "more" ("on" while pages
// follow), "team_id" on the team side, then "notes"; one unreadable note fails
// the whole page.
template <class Note, bool kTeam>
class NotesPageResponse : public ApiDataResponse<NotesPageResponse<Note, kTeam>> {
 public:
  int64_t limit = 0;
  std::u16string cursor;
  std::u16string next_cursor;
  std::u16string more;
  std::u16string team_id;  // team side only
  std::vector<Note> notes;
  ZP_JSON_SHAPE(NotesPageResponse);
};
template <class Note>
using GetUserNotesResponse = NotesPageResponse<Note, false>;
template <class Note>
using GetTeamNotesResponse = NotesPageResponse<Note, true>;

// Changes since a time, deleted notes included (their "delete_at" is not 0).
template <class Note, bool kTeam>
class RecentNotesResponse : public ApiDataResponse<RecentNotesResponse<Note, kTeam>> {
 public:
  int64_t limit = 0;
  int64_t update_at = 0;
  int64_t next_update_at = 0;
  std::u16string more;
  std::u16string team_id;  // team side only
  std::vector<Note> notes;
  ZP_JSON_SHAPE(RecentNotesResponse);
};
template <class Note>
using GetUserRecentNotesResponse = RecentNotesResponse<Note, false>;
template <class Note>
using GetTeamRecentNotesResponse = RecentNotesResponse<Note, true>;

namespace note_lists_internal {
// Required on the team side; never written on the personal one.
template <class D, bool kTeam>
JsonField<D> TeamIdOnTeamSide() {
  if constexpr (kTeam) {
    return jf::Text<&D::team_id>(u"team_id");
  } else {
    return jf::Text<&D::team_id>(u"team_id").OmittedWhen([](const void*) { return true; });
  }
}
}  // namespace note_lists_internal

template <class Note, bool kTeam>
const JsonTable<NotesPageResponse<Note, kTeam>>& NotesPageResponse<Note, kTeam>::JsonFields() {
  using D = NotesPageResponse<Note, kTeam>;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Int<&D::limit>(u"limit"),
      jf::Text<&D::cursor>(u"cursor"),
      jf::Text<&D::next_cursor>(u"next_cursor"),
      jf::Text<&D::more>(u"more"),
      note_lists_internal::TeamIdOnTeamSide<D, kTeam>(),
      jf::Array<&D::notes>(u"notes", JsonElements::kStopAtBad),
  });
  return table;
}

template <class Note, bool kTeam>
const JsonTable<RecentNotesResponse<Note, kTeam>>& RecentNotesResponse<Note, kTeam>::JsonFields() {
  using D = RecentNotesResponse<Note, kTeam>;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Int<&D::limit>(u"limit"),
      jf::Int<&D::update_at>(u"update_at"),
      jf::Int<&D::next_update_at>(u"next_update_at"),
      jf::Text<&D::more>(u"more"),
      note_lists_internal::TeamIdOnTeamSide<D, kTeam>(),
      jf::Array<&D::notes>(u"notes", JsonElements::kStopAtBad),
  });
  return table;
}

}  // namespace zettrapad
