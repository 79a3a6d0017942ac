// Normal notes ("common notes" on the wire): the note records the calls send
// and read, and the requests and responses of the personal and team common-note
// calls. Values pass through as the rows hold them; the one derived key is "top",
// "on" when top_at is above 0.
//
// Thread: any; plain values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/module/client/api_fields.h"
#include "src/module/client/note_call_shapes.h"
#include "src/module/db/records/note_fields.h"

namespace zettrapad {

// Requests' note records. NoteLookData gives "title" .. "visibility".

struct APIRequestUserCommonNoteInfo : NoteLookData {
  std::u16string privacy;
  std::u16string content;  // the content JSON as text
  int64_t local_at = 0;    // last local edit of the content
  int64_t top_at = 0;
  int64_t fold_at = 0;
  ZP_API_RECORD(APIRequestUserCommonNoteInfo);
};

struct APIRequestCreateUserCommonNoteInfo : APIRequestUserCommonNoteInfo {
  int64_t create_at = 0;
  ZP_API_RECORD(APIRequestCreateUserCommonNoteInfo);
};

struct APIRequestTeamCommonNoteInfo : NoteLookData {
  std::u16string content;
  int64_t local_at = 0;
  int64_t top_at = 0;
  int64_t create_at = 0;
  int64_t fold_at = 0;
  ZP_API_RECORD(APIRequestTeamCommonNoteInfo);
};

// One note of a team batch; "parent_folder_id" is always sent empty.
struct APIRequestCreateTeamCommonNoteWithLocalId : APIRequestTeamCommonNoteInfo {
  std::u16string local_note_id;
  std::u16string folder_id;  // "" for none
  ZP_API_RECORD(APIRequestCreateTeamCommonNoteWithLocalId);
};

// One note of a personal batch, its folder by service id when |folder_is_remote|,
// else by the local id of a folder the same request creates.
struct APIRequestCreateUserCommonNoteWithLocalId : APIRequestCreateUserCommonNoteInfo {
  std::u16string local_note_id;
  std::u16string local_folder_id;
  bool folder_is_remote = false;  // never sent
  std::u16string folder_id;
  ZP_API_RECORD(APIRequestCreateUserCommonNoteWithLocalId);
};

struct APIRequestModifyUserCommonNoteInfoForFullModifyNote : APIRequestUserCommonNoteInfo {
  std::u16string folder_id;  // "" when in no folder
  std::u16string note_id;
  ZP_API_RECORD(APIRequestModifyUserCommonNoteInfoForFullModifyNote);
};

using APIRequestMoveUserCommonNoteWithLocalId = APIRequestMoveUserNoteWithLocalId;

// Answers' note records: what both sides share, in wire order around the owner
// id (first) and, on the personal side, "privacy" (between the two runs).
struct CommonNoteAnswerData : NoteLookData {
  std::u16string parent_folder_id;
  std::u16string folder_id;
  int64_t fold_at = 0;
  std::u16string note_id;
  std::u16string note_type;
  std::u16string content;
  int64_t local_at = 0;
  std::u16string top;
  int64_t top_at = 0;
  int64_t create_at = 0;
  int64_t update_at = 0;  // the service's time of the last change
  bool operator==(const CommonNoteAnswerData&) const = default;

  // "parent_folder_id" .. "display", and "content" .. "update_at".
  static JsonField<CommonNoteAnswerData> Head();
  static JsonField<CommonNoteAnswerData> Tail();
};

struct APIResponseUserCommonNoteInfo : CommonNoteAnswerData {
  std::u16string user_id;
  std::u16string privacy;
  ZP_API_RECORD(APIResponseUserCommonNoteInfo);
};

struct APIResponseTeamCommonNoteInfo : CommonNoteAnswerData {
  std::u16string team_id;
  ZP_API_RECORD(APIResponseTeamCommonNoteInfo);
};

struct APIResponseUserCommonNoteExInfo : APIResponseUserCommonNoteInfo {
  int64_t delete_at = 0;
  ZP_API_RECORD(APIResponseUserCommonNoteExInfo);
};

struct APIResponseTeamCommonNoteExInfo : APIResponseTeamCommonNoteInfo {
  int64_t delete_at = 0;
  ZP_API_RECORD(APIResponseTeamCommonNoteExInfo);
};

struct APIResponseUserCommonNoteInfoWithLocalId : APIResponseUserCommonNoteInfo {
  std::u16string local_note_id;
  ZP_API_RECORD(APIResponseUserCommonNoteInfoWithLocalId);
};

struct APIResponseTeamCommonNoteInfoWithLocalId : APIResponseTeamCommonNoteInfo {
  std::u16string local_note_id;
  ZP_API_RECORD(APIResponseTeamCommonNoteInfoWithLocalId);
};

// Requests of the calls. |image_folder| (never sent) is where the account's note
// images are kept, ending in '/'.

// A note's keys at the root, then "folder" only with |has_folder|.
template <class Note>
class PostNoteWithFolderRequest : public ApiBodyRequest<PostNoteWithFolderRequest<Note>> {
 public:
  Note note;
  bool has_folder = false;
  APIRequestFolderInfo folder;
  std::u16string image_folder;
  ZP_JSON_SHAPE(PostNoteWithFolderRequest);
};
using PostUserCommonNoteCreateRequest =
    PostNoteWithFolderRequest<APIRequestCreateUserCommonNoteInfo>;
using PostTeamCommonNoteCreateRequest =
    TeamBody<PostNoteWithFolderRequest<APIRequestTeamCommonNoteInfo>>;

// A copy into a team (from a personal or a team note): "team_id" (the receiving
// team), the note's keys, then "to_folder" only with |has_to_folder|.
class PostCommonNoteCopyToTeamRequest : public ApiBodyRequest<PostCommonNoteCopyToTeamRequest> {
 public:
  std::u16string team_id;
  APIRequestTeamCommonNoteInfo note;
  bool has_to_folder = false;
  APIRequestFolderInfo to_folder;
  std::u16string image_folder;
  ZP_JSON_SHAPE(PostCommonNoteCopyToTeamRequest);
};
using PostUserCommonNoteCopyToTeamRequest = PostCommonNoteCopyToTeamRequest;
using PostTeamCommonNoteCopyToTeamRequest = PostCommonNoteCopyToTeamRequest;

class PostUserCommonNoteModifyContentRequest
    : public ApiBodyRequest<PostUserCommonNoteModifyContentRequest> {
 public:
  std::u16string note_id;
  std::u16string content;
  int64_t local_at = 0;
  std::u16string image_folder;
  ZP_JSON_SHAPE(PostUserCommonNoteModifyContentRequest);
};
using PostTeamCommonNoteModifyContentRequest = TeamBody<PostUserCommonNoteModifyContentRequest>;

class PostUserCommonNoteFullModifyRequest
    : public ApiBodyRequest<PostUserCommonNoteFullModifyRequest> {
 public:
  APIRequestModifyUserCommonNoteInfoForFullModifyNote note;
  std::u16string image_folder;
  ZP_JSON_SHAPE(PostUserCommonNoteFullModifyRequest);
};

// {"team_note": {"team_id", "note_id"}, "user_note": {...}}
class PostTeamCommonNoteToPrivateRequest
    : public ApiBodyRequest<PostTeamCommonNoteToPrivateRequest> {
 public:
  std::u16string team_id;
  std::u16string note_id;
  APIRequestCreateUserCommonNoteInfo user_note;
  ZP_JSON_SHAPE(PostTeamCommonNoteToPrivateRequest);
};

// {"team_id", "opcs": {"notes": [...]}}
class PostTeamCommonNotesOpcsRequest : public ApiBodyRequest<PostTeamCommonNotesOpcsRequest> {
 public:
  std::u16string team_id;
  std::vector<APIRequestCreateTeamCommonNoteWithLocalId> notes;
  std::u16string image_folder;
  ZP_JSON_SHAPE(PostTeamCommonNotesOpcsRequest);
};

// "folders", then "notes"; both always.
class PostUserCommonDatasRecursiveCreateRequest
    : public ApiBodyRequest<PostUserCommonDatasRecursiveCreateRequest> {
 public:
  std::vector<APIRequestCreateUserFolderWithLocalId> folders;
  std::vector<APIRequestCreateUserCommonNoteWithLocalId> notes;
  std::u16string image_folder;
  ZP_JSON_SHAPE(PostUserCommonDatasRecursiveCreateRequest);
};

using GetUserCommonNotesRequest = GetUserNotesRequest;
using GetUserRecentCommonNotesRequest = GetUserRecentNotesRequest;
using GetTeamCommonNotesRequest = GetTeamNotesRequest;
using GetTeamRecentCommonNotesRequest = GetTeamRecentNotesRequest;

using PostUserCommonNoteDeleteRequest = PostUserNoteDeleteRequest;
using PostUserCommonNoteModifyTitleRequest = PostUserNoteModifyTitleRequest;
using PostUserCommonNoteModifyVisibilityRequest = PostUserNoteModifyVisibilityRequest;
using PostUserCommonNoteModifyThemeRequest = PostUserNoteModifyThemeRequest;
using PostUserCommonNoteModifyTopRequest = PostUserNoteModifyTopRequest;
using PostUserCommonNoteModifyPrivacyRequest = PostUserNoteModifyPrivacyRequest;
using PostUserCommonNoteMoveToUserExRequest = PostUserNoteMoveToUserExRequest;
using PostTeamCommonNoteDeleteRequest = PostTeamNoteDeleteRequest;
using PostTeamCommonNoteModifyTitleRequest = PostTeamNoteModifyTitleRequest;
using PostTeamCommonNoteModifyVisibilityRequest = PostTeamNoteModifyVisibilityRequest;
using PostTeamCommonNoteModifyThemeRequest = PostTeamNoteModifyThemeRequest;
using PostTeamCommonNoteModifyTopRequest = PostTeamNoteModifyTopRequest;
using PostTeamCommonNoteMoveRequest = PostTeamNoteMoveRequest;

// Responses.

// {"note": {...}}; the note is replaced only by a complete one.
template <class Note>
class PostOneNoteResponse : public ApiDataResponse<PostOneNoteResponse<Note>> {
 public:
  Note note;
  ZP_JSON_SHAPE(PostOneNoteResponse);

 protected:
  bool ReadData(const JsonValue& data) override {
    const JsonValue* object = FindJsonMember(data, u"note");
    Note read;
    if (object == nullptr || !read.FromJson(*object)) return false;
    note = std::move(read);
    return true;
  }
};
using PostUserCommonNoteResponse = PostOneNoteResponse<APIResponseUserCommonNoteInfo>;
using PostTeamCommonNoteResponse = PostOneNoteResponse<APIResponseTeamCommonNoteInfo>;
using PostUserCommonNoteCreateResponse = PostUserCommonNoteResponse;
using PostUserCommonNoteCopyToTeamResponse = PostTeamCommonNoteResponse;
using PostTeamCommonNoteCreateResponse = PostTeamCommonNoteResponse;
using PostTeamCommonNoteMoveResponse = PostTeamCommonNoteResponse;
using PostTeamCommonNoteCopyToTeamResponse = PostTeamCommonNoteResponse;
using PostTeamCommonNoteToPrivateResponse = PostUserCommonNoteResponse;

class PostTeamCommonNotesOpcsResponse : public ApiDataResponse<PostTeamCommonNotesOpcsResponse> {
 public:
  std::vector<APIResponseTeamCommonNoteInfoWithLocalId> notes;
  ZP_JSON_SHAPE(PostTeamCommonNotesOpcsResponse);
};

class PostUserCommonDatasRecursiveCreateResponse
    : public ApiDataResponse<PostUserCommonDatasRecursiveCreateResponse> {
 public:
  std::vector<APIResponseUserFolderInfoWithLocalId> folders;
  std::vector<APIResponseUserCommonNoteInfoWithLocalId> notes;
  ZP_JSON_SHAPE(PostUserCommonDatasRecursiveCreateResponse);
};

using GetUserCommonNotesResponse = GetUserNotesResponse<APIResponseUserCommonNoteInfo>;
using GetUserRecentCommonNotesResponse =
    GetUserRecentNotesResponse<APIResponseUserCommonNoteExInfo>;
using GetTeamCommonNotesResponse = GetTeamNotesResponse<APIResponseTeamCommonNoteInfo>;
using GetTeamRecentCommonNotesResponse =
    GetTeamRecentNotesResponse<APIResponseTeamCommonNoteExInfo>;
using PostUserCommonNoteMoveToUserExResponse = PostUserNoteMoveToUserExResponse;

using PostUserCommonNoteDeleteResponse = BaseResponse;
using PostUserCommonNoteModifyContentResponse = BaseResponse;
using PostUserCommonNoteModifyTitleResponse = BaseResponse;
using PostUserCommonNoteModifyVisibilityResponse = BaseResponse;
using PostUserCommonNoteModifyThemeResponse = BaseResponse;
using PostUserCommonNoteModifyTopResponse = BaseResponse;
using PostUserCommonNoteModifyPrivacyResponse = BaseResponse;
using PostUserCommonNoteFullModifyResponse = BaseResponse;
using PostTeamCommonNoteDeleteResponse = BaseResponse;
using PostTeamCommonNoteModifyContentResponse = BaseResponse;
using PostTeamCommonNoteModifyTitleResponse = BaseResponse;
using PostTeamCommonNoteModifyVisibilityResponse = BaseResponse;
using PostTeamCommonNoteModifyThemeResponse = BaseResponse;
using PostTeamCommonNoteModifyTopResponse = BaseResponse;

template <class Note>
const JsonTable<PostNoteWithFolderRequest<Note>>& PostNoteWithFolderRequest<Note>::JsonFields() {
  using D = PostNoteWithFolderRequest<Note>;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Flat<&D::note>(),
      jf::Object<&D::folder>(u"folder").template SetsFlag<&D::has_folder>(),
  });
  return table;
}

template <class Note>
const JsonTable<PostOneNoteResponse<Note>>& PostOneNoteResponse<Note>::JsonFields() {
  using D = PostOneNoteResponse<Note>;
  static const JsonTable<D> table = JsonTable<D>::Strict({jf::Object<&D::note>(u"note")});
  return table;
}

}  // namespace zettrapad
