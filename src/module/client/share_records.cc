#include "src/module/client/share_records.h"

#include "src/module/client/api_fields.h"

namespace zettrapad {

const JsonTable<ShareTerms>& ShareTerms::JsonFields() {
  using D = ShareTerms;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::share_type>(u"share_type"),
      jf::Text<&D::access_pwd>(u"access_pwd"),
      jf::Text<&D::validity_type>(u"validity_type"),
      jf::Text<&D::validity_duration>(u"validity_duration"),
  });
  return table;
}

JsonField<APIShareNote> APIShareNote::Head() {
  using D = APIShareNote;
  return jf::Splice<D>({
      jf::Text<&D::share_id>(u"share_id"),
      jf::Text<&D::share_type>(u"share_type"),
      jf::Text<&D::share_link>(u"share_link"),
      jf::Text<&D::access_pwd>(u"access_pwd"),
      jf::Text<&D::validity_type>(u"validity_type"),
      jf::Text<&D::validity_duration>(u"validity_duration"),
  });
}

JsonField<APIShareNote> APIShareNote::Tail() {
  using D = APIShareNote;
  return jf::Splice<D>({
      jf::Int<&D::create_at>(u"create_at"),
      jf::Int<&D::expire_at>(u"expire_at"),
      jf::Bool<&D::is_expired>(u"is_expired"),
      jf::Text<&D::team_id>(u"team_id"),
      jf::Text<&D::note_id>(u"note_id"),
      jf::Text<&D::note_title>(u"note_title"),
      jf::Text<&D::note_type>(u"note_type"),
      jf::Bool<&D::is_note_deleted>(u"is_note_deleted"),
  });
}

const JsonTable<APIShareNote>& APIShareNote::JsonFields() {
  static const JsonTable<APIShareNote> table = JsonTable<APIShareNote>::Strict({Head(), Tail()});
  return table;
}

const JsonTable<PostUserShareNoteRequest>& PostUserShareNoteRequest::JsonFields() {
  using D = PostUserShareNoteRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::note_id>(u"note_id"),
      jf::Text<&D::note_title>(u"note_title"),
      jf::Text<&D::note_type>(u"note_type"),
      jf::BaseFields<D, ShareTerms>(),
  });
  return table;
}

const JsonTable<PostTeamShareNoteRequest>& PostTeamShareNoteRequest::JsonFields() {
  using D = PostTeamShareNoteRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::team_id>(u"team_id"),
      jf::BaseFields<D, PostUserShareNoteRequest>(),
  });
  return table;
}

const JsonTable<PostShareModifyRequest>& PostShareModifyRequest::JsonFields() {
  using D = PostShareModifyRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::share_id>(u"share_id"),
      jf::BaseFields<D, ShareTerms>(),
  });
  return table;
}

const JsonTable<PostSharesDeleteRequest>& PostSharesDeleteRequest::JsonFields() {
  using D = PostSharesDeleteRequest;
  static const JsonTable<D> table =
      JsonTable<D>::Strict({jf::IdArray<&D::shares>(u"shares", u"share_id")});
  return table;
}

const JsonTable<GetShareRequest>& GetShareRequest::JsonFields() {
  using D = GetShareRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({jf::Text<&D::share_id>(u"share_id")});
  return table;
}

const JsonTable<GetSharesListRequest>& GetSharesListRequest::JsonFields() {
  using D = GetSharesListRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Int<&D::page>(u"page"),
      jf::Int<&D::limit>(u"limite"),
  });
  return table;
}

const JsonTable<PostShareNoteResponse>& PostShareNoteResponse::JsonFields() {
  using D = PostShareNoteResponse;
  static const JsonTable<D> table =
      JsonTable<D>::Strict({jf::Group<D>(u"share", {jf::BaseFields<D, APIShareNote>()})});
  return table;
}

const JsonTable<GetSharesListResponse::ShareInfo>& GetSharesListResponse::ShareInfo::JsonFields() {
  using D = ShareInfo;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::BaseFields<D, APIShareNote>(APIShareNote::Head()),
      jf::Int<&D::remaining_days>(u"remaining_days"),
      jf::BaseFields<D, APIShareNote>(APIShareNote::Tail()),
  });
  return table;
}

const JsonTable<GetSharesListResponse>& GetSharesListResponse::JsonFields() {
  using D = GetSharesListResponse;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Int<&D::page>(u"page"),
      jf::Int<&D::limit>(u"limit"),
      jf::Int<&D::count>(u"count"),
      jf::Text<&D::state>(u"state"),
      jf::Array<&D::shares>(u"shares", JsonElements::kStopAtBad),
  });
  return table;
}

}  // namespace zettrapad
