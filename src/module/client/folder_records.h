// Folders on the wire: the folder records that note and folder calls send and
// read, and the requests and responses of the personal and team folder calls.
//
// "folder_id" and "parent_folder_id" are the service's ids; "local_folder_id"
// and "local_parent_folder_id" the client's own ids of folders the service does
// not know yet (created in the same request), which the service echoes back.
//
// Thread: any; plain values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/module/client/base_api_define.h"

namespace zettrapad {

// The six keys of a folder as the service knows it.
struct FolderInfoData {
  std::u16string parent_folder_id;
  std::u16string folder_id;
  std::u16string folder_name;
  std::u16string folder_icon;
  int64_t create_at = 0;
  int64_t fold_at = 0;  // last placement under its parent; folder lists sort by it
  ZP_JSON_SHAPE(FolderInfoData);
};

// A folder nested as "folder" or "to_folder" in note creations, moves and copies.
struct APIRequestFolderInfo : FolderInfoData {
  ZP_API_RECORD(APIRequestFolderInfo);
};

struct APIRequestCreateFolderInfo {
  std::u16string folder_name;
  std::u16string folder_icon;
  int64_t create_at = 0;
  int64_t fold_at = 0;
  ZP_API_RECORD(APIRequestCreateFolderInfo);
};

// A folder's parent, by service id when |parent_is_remote| (it has one), else
// by the local id of a folder created in the same request.
struct ParentFolderRef {
  std::u16string local_parent_folder_id;
  bool parent_is_remote = false;  // never sent
  std::u16string parent_folder_id;
  bool operator==(const ParentFolderRef&) const = default;

  // "parent_folder_id" then "local_parent_folder_id", both always; the one the
  // flag does not pick is "".
  static JsonField<ParentFolderRef> PairRun();
};

struct APIRequestCreateUserFolderWithLocalId : APIRequestCreateFolderInfo, ParentFolderRef {
  std::u16string local_folder_id;
  ZP_API_RECORD(APIRequestCreateUserFolderWithLocalId);
};

// Unlike the personal form, "parent_folder_id" is left out unless the parent is
// remote; "local_parent_folder_id" is always there.
struct APIRequestCreateTeamFolderWithLocalId : APIRequestCreateFolderInfo, ParentFolderRef {
  std::u16string local_folder_id;
  ZP_API_RECORD(APIRequestCreateTeamFolderWithLocalId);
};

struct APIRequestModifyFolderInfo {
  std::u16string folder_name;
  std::u16string folder_icon;
  int64_t fold_at = 0;
  ZP_API_RECORD(APIRequestModifyFolderInfo);
};

struct APIRequestModifyUserFolderWithLocalId : APIRequestModifyFolderInfo, ParentFolderRef {
  std::u16string folder_id;
  ZP_API_RECORD(APIRequestModifyUserFolderWithLocalId);
};

// A folder in its new place.
struct APIRequestMoveUserFolderWithLocalId : ParentFolderRef {
  std::u16string local_folder_id;
  std::u16string folder_id;
  std::u16string folder_name;
  std::u16string folder_icon;
  int64_t create_at = 0;
  int64_t fold_at = 0;
  ZP_API_RECORD(APIRequestMoveUserFolderWithLocalId);
};

// A personal folder as the service answers it: "user_id", then the six keys.
struct APIResponseUserFolderInfo : FolderInfoData {
  std::u16string user_id;
  ZP_API_RECORD(APIResponseUserFolderInfo);
};
using UserFolderEntry = APIResponseUserFolderInfo;

struct APIResponseUserFolderInfoWithLocalId : APIResponseUserFolderInfo {
  std::u16string local_folder_id;
  ZP_API_RECORD(APIResponseUserFolderInfoWithLocalId);
};

struct APIResponseTeamFolderInfo : FolderInfoData {
  std::u16string team_id;
  ZP_API_RECORD(APIResponseTeamFolderInfo);
};
using TeamFolderEntry = APIResponseTeamFolderInfo;

struct APIResponseTeamFolderInfoWithLocalId : APIResponseTeamFolderInfo {
  std::u16string local_folder_id;
  ZP_API_RECORD(APIResponseTeamFolderInfoWithLocalId);
};

struct FolderDeleteNoteInfo {
  std::u16string note_id;
  std::u16string note_type;
  ZP_API_RECORD(FolderDeleteNoteInfo);
};

// Requests. The team forms are the personal ones with "team_id" first, except
// where the wire differs (delete, move, the batch).

class PostUserFolderCreateRequest : public ApiBodyRequest<PostUserFolderCreateRequest> {
 public:
  std::u16string parent_folder_id;  // "" for a top-level folder
  std::u16string folder_name;
  std::u16string folder_icon;
  int64_t create_at = 0;
  int64_t fold_at = 0;
  ZP_JSON_SHAPE(PostUserFolderCreateRequest);
};
using PostTeamFolderCreateRequest = TeamBody<PostUserFolderCreateRequest>;

class PostUserFolderDisbandRequest : public ApiBodyRequest<PostUserFolderDisbandRequest> {
 public:
  std::u16string folder_id;
  int64_t disband_at = 0;
  ZP_JSON_SHAPE(PostUserFolderDisbandRequest);
};
using PostTeamFolderDisbandRequest = TeamBody<PostUserFolderDisbandRequest>;

class PostUserFolderRenameRequest : public ApiBodyRequest<PostUserFolderRenameRequest> {
 public:
  std::u16string folder_id;
  std::u16string folder_name;
  ZP_JSON_SHAPE(PostUserFolderRenameRequest);
};
using PostTeamFolderRenameRequest = TeamBody<PostUserFolderRenameRequest>;

// "notes" always, [] when empty.
class PostUserFolderDeleteRequest : public ApiBodyRequest<PostUserFolderDeleteRequest> {
 public:
  std::u16string folder_id;
  std::u16string delete_all_notes;  // the program sends "on" and no notes
  std::vector<FolderDeleteNoteInfo> notes;
  ZP_JSON_SHAPE(PostUserFolderDeleteRequest);
};

// "notes" only when there are any.
class PostTeamFolderDeleteRequest : public ApiBodyRequest<PostTeamFolderDeleteRequest> {
 public:
  std::u16string team_id;
  std::u16string folder_id;
  std::u16string delete_all_notes;
  std::vector<FolderDeleteNoteInfo> notes;
  ZP_JSON_SHAPE(PostTeamFolderDeleteRequest);
};

// "?team_id=..." (encoded); no query for every team's folders.
class GetTeamFoldersRequest : public ApiQueryRequest<GetTeamFoldersRequest> {
 public:
  std::u16string team_id;
  ZP_JSON_SHAPE(GetTeamFoldersRequest);
};

class GetUserFoldersRequest : public BaseAuthRequest {
 public:
  bool operator==(const GetUserFoldersRequest&) const = default;
};

// "to_folder" (the destination parent) only with |has_to_folder|; without it the
// folder goes to the top level.
class PostTeamFolderMoveRequest : public ApiBodyRequest<PostTeamFolderMoveRequest> {
 public:
  std::u16string team_id;
  std::u16string folder_id;
  int64_t fold_at = 0;
  bool has_to_folder = false;
  APIRequestFolderInfo to_folder;
  ZP_JSON_SHAPE(PostTeamFolderMoveRequest);
};

// "parent_folder" (a parent created by this move) only with |has_parent_folder|.
class PostUserFolderMoveToUserExRequest : public ApiBodyRequest<PostUserFolderMoveToUserExRequest> {
 public:
  bool has_parent_folder = false;
  APIRequestCreateUserFolderWithLocalId parent_folder;
  APIRequestMoveUserFolderWithLocalId folder;
  ZP_JSON_SHAPE(PostUserFolderMoveToUserExRequest);
};

class PostUserFolderDatasRecursiveCreateRequest
    : public ApiBodyRequest<PostUserFolderDatasRecursiveCreateRequest> {
 public:
  std::vector<APIRequestCreateUserFolderWithLocalId> folders;
  ZP_JSON_SHAPE(PostUserFolderDatasRecursiveCreateRequest);
};

// {"team_id", "opcs": {"folders": [...]}}
class PostTeamFoldersOpcsRequest : public ApiBodyRequest<PostTeamFoldersOpcsRequest> {
 public:
  std::u16string team_id;
  std::vector<APIRequestCreateTeamFolderWithLocalId> folders;
  ZP_JSON_SHAPE(PostTeamFoldersOpcsRequest);
};

// "opcs", "opms", "opdds" (deleted), "opds" (disbanded), each {"folders": [...]},
// always all four.
class PostUserFoldersOpsRequest : public ApiBodyRequest<PostUserFoldersOpsRequest> {
 public:
  std::vector<APIRequestCreateUserFolderWithLocalId> create_folders;
  std::vector<APIRequestModifyUserFolderWithLocalId> modify_folders;
  std::vector<std::u16string> delete_folder_ids;
  std::vector<std::u16string> disband_folder_ids;
  ZP_JSON_SHAPE(PostUserFoldersOpsRequest);
};

// Responses.

class GetUserFoldersResponse : public ApiDataResponse<GetUserFoldersResponse> {
 public:
  std::vector<UserFolderEntry> folders;
  ZP_JSON_SHAPE(GetUserFoldersResponse);
};

class GetTeamFoldersResponse : public ApiDataResponse<GetTeamFoldersResponse> {
 public:
  std::vector<TeamFolderEntry> folders;
  ZP_JSON_SHAPE(GetTeamFoldersResponse);
};

// The folder is replaced only by a complete one.
class PostUserFolderCreateResponse : public ApiDataResponse<PostUserFolderCreateResponse> {
 public:
  UserFolderEntry folder;
  ZP_JSON_SHAPE(PostUserFolderCreateResponse);

 protected:
  bool ReadData(const JsonValue& data) override;
};

class PostTeamFolderResponse : public ApiDataResponse<PostTeamFolderResponse> {
 public:
  TeamFolderEntry folder;
  ZP_JSON_SHAPE(PostTeamFolderResponse);

 protected:
  bool ReadData(const JsonValue& data) override;
};
using PostTeamFolderCreateResponse = PostTeamFolderResponse;
using PostTeamFolderMoveResponse = PostTeamFolderResponse;

class PostUserFolderMoveToUserExResponse
    : public ApiDataResponse<PostUserFolderMoveToUserExResponse> {
 public:
  bool has_parent_folder = false;
  APIResponseUserFolderInfoWithLocalId parent_folder;
  APIResponseUserFolderInfoWithLocalId folder;
  ZP_JSON_SHAPE(PostUserFolderMoveToUserExResponse);
};

// The folders created, each with the local id its request element carried.
class PostUserFoldersWithLocalIdResponse
    : public ApiDataResponse<PostUserFoldersWithLocalIdResponse> {
 public:
  std::vector<APIResponseUserFolderInfoWithLocalId> folders;
  ZP_JSON_SHAPE(PostUserFoldersWithLocalIdResponse);
};
using PostUserFolderDatasRecursiveCreateResponse = PostUserFoldersWithLocalIdResponse;
using PostUserFoldersOpsResponse = PostUserFoldersWithLocalIdResponse;

class PostTeamFoldersOpcsResponse : public ApiDataResponse<PostTeamFoldersOpcsResponse> {
 public:
  std::vector<APIResponseTeamFolderInfoWithLocalId> folders;
  ZP_JSON_SHAPE(PostTeamFoldersOpcsResponse);
};

using PostUserFolderDisbandResponse = BaseResponse;
using PostUserFolderDeleteResponse = BaseResponse;
using PostUserFolderRenameResponse = BaseResponse;
using PostTeamFolderDisbandResponse = BaseResponse;
using PostTeamFolderDeleteResponse = BaseResponse;
using PostTeamFolderRenameResponse = BaseResponse;

}  // namespace zettrapad
