// Share links of notes: the share record as the service sends it, and the
// requests and responses of the share calls of the user and team clients.
//
// The wire stays as the service speaks it: the list's page size travels under
// "limite" and comes back as "limit"; the two flags are JSON booleans.
//
// Thread: any; plain values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/module/client/base_api_define.h"

namespace zettrapad {

// The terms of a share, sent when it is made and when it is changed.
struct ShareTerms {
  std::u16string share_type;         // "private" (needs access_pwd) or "public"
  std::u16string access_pwd;         // empty for "public"
  std::u16string validity_type;      // "default_duration" or "permanent"
  std::u16string validity_duration;  // "1d", "7d", "30d"; empty for "permanent"
  ZP_JSON_SHAPE(ShareTerms);
};

// One share as the service answers it for a single share.
struct APIShareNote {
  std::u16string share_id;
  std::u16string share_type;
  std::u16string share_link;
  std::u16string access_pwd;
  std::u16string validity_type;
  std::u16string validity_duration;
  int64_t create_at = 0;  // seconds since 1970
  int64_t expire_at = 0;
  bool is_expired = false;
  std::u16string team_id;
  std::u16string note_id;
  std::u16string note_title;
  std::u16string note_type;
  bool is_note_deleted = false;
  ZP_JSON_SHAPE(APIShareNote);

  // The six texts before the times, and the members from "create_at" on: a list
  // entry puts "remaining_days" between them.
  static JsonField<APIShareNote> Head();
  static JsonField<APIShareNote> Tail();
};

class PostUserShareNoteRequest : public ApiBodyRequest<PostUserShareNoteRequest>,
                                 public ShareTerms {
 public:
  std::u16string note_id;
  std::u16string note_title;
  std::u16string note_type;  // "common_note", "todo_note", "remind_note", "timeline_note"
  ZP_JSON_SHAPE(PostUserShareNoteRequest);
};

// The personal share with the team first.
class PostTeamShareNoteRequest
    : public ApiBodyRequest<PostTeamShareNoteRequest, PostUserShareNoteRequest> {
 public:
  std::u16string team_id;
  ZP_JSON_SHAPE(PostTeamShareNoteRequest);
};

class PostShareModifyRequest : public ApiBodyRequest<PostShareModifyRequest>, public ShareTerms {
 public:
  std::u16string share_id;
  ZP_JSON_SHAPE(PostShareModifyRequest);
};

// Sent as {"shares":[{"share_id":...},...]} in this order.
class PostSharesDeleteRequest : public ApiBodyRequest<PostSharesDeleteRequest> {
 public:
  std::vector<std::u16string> shares;
  ZP_JSON_SHAPE(PostSharesDeleteRequest);
};

class GetShareRequest : public ApiQueryRequest<GetShareRequest> {
 public:
  std::u16string share_id;
  ZP_JSON_SHAPE(GetShareRequest);
};

// "?page=..&limite=..": pages count from 1.
class GetSharesListRequest : public ApiQueryRequest<GetSharesListRequest> {
 public:
  int64_t page = 1;
  int64_t limit = 0;
  ZP_JSON_SHAPE(GetSharesListRequest);
};

// Making a share and reading one answer {"share":{...}} with all fourteen keys.
class PostShareNoteResponse : public ApiDataResponse<PostShareNoteResponse>, public APIShareNote {
 public:
  ZP_JSON_SHAPE(PostShareNoteResponse);
};
using PostTeamShareNoteResponse = PostShareNoteResponse;
using PostUserShareNoteResponse = PostShareNoteResponse;
using GetShareResponse = PostShareNoteResponse;

using PostShareModifyResponse = BaseResponse;
using PostSharesDeleteResponse = BaseResponse;

class GetSharesListResponse : public ApiDataResponse<GetSharesListResponse> {
 public:
  struct ShareInfo : APIShareNote {
    int64_t remaining_days = 0;  // whole days until the share expires
    ZP_JSON_SHAPE(ShareInfo);
  };

  int64_t page = 0;
  int64_t limit = 0;
  int64_t count = 0;  // all the user's shares
  std::u16string state;
  std::vector<ShareInfo> shares;
  ZP_JSON_SHAPE(GetSharesListResponse);
};

}  // namespace zettrapad
