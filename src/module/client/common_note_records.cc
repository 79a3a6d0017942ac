#include "src/module/client/common_note_records.h"

namespace zettrapad {
namespace {

// "content", "local_at", "top" (from top_at), "top_at": the run both request
// note records carry between their look and their times.
template <class D>
JsonField<D> ContentAndPin() {
  return jf::Splice<D>({
      jf::Text<&D::content>(u"content"),
      jf::Int<&D::local_at>(u"local_at"),
      jf::TopFromTopAt<&D::top_at>(u"top"),
      jf::Int<&D::top_at>(u"top_at"),
  });
}

}  // namespace

const JsonTable<APIRequestUserCommonNoteInfo>& APIRequestUserCommonNoteInfo::JsonFields() {
  using D = APIRequestUserCommonNoteInfo;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      NoteLookFields<D>(),
      jf::Text<&D::privacy>(u"privacy"),
      ContentAndPin<D>(),
      jf::Int<&D::fold_at>(u"fold_at"),
  });
  return table;
}

const JsonTable<APIRequestCreateUserCommonNoteInfo>&
APIRequestCreateUserCommonNoteInfo::JsonFields() {
  using D = APIRequestCreateUserCommonNoteInfo;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::BaseFields<D, APIRequestUserCommonNoteInfo>(),
      jf::Int<&D::create_at>(u"create_at"),
  });
  return table;
}

const JsonTable<APIRequestTeamCommonNoteInfo>& APIRequestTeamCommonNoteInfo::JsonFields() {
  using D = APIRequestTeamCommonNoteInfo;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      NoteLookFields<D>(),
      ContentAndPin<D>(),
      jf::Int<&D::create_at>(u"create_at"),
      jf::Int<&D::fold_at>(u"fold_at"),
  });
  return table;
}

const JsonTable<APIRequestCreateTeamCommonNoteWithLocalId>&
APIRequestCreateTeamCommonNoteWithLocalId::JsonFields() {
  using D = APIRequestCreateTeamCommonNoteWithLocalId;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::BaseFields<D, APIRequestTeamCommonNoteInfo>(),
      jf::Text<&D::local_note_id>(u"local_note_id"),
      jf::Text<&D::folder_id>(u"folder_id"),
      jf::ConstText<D>(u"parent_folder_id", u""),
  });
  return table;
}

const JsonTable<APIRequestCreateUserCommonNoteWithLocalId>&
APIRequestCreateUserCommonNoteWithLocalId::JsonFields() {
  using D = APIRequestCreateUserCommonNoteWithLocalId;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::BaseFields<D, APIRequestCreateUserCommonNoteInfo>(),
      jf::Text<&D::local_note_id>(u"local_note_id"),
      jf::IdPair<&D::folder_is_remote, &D::folder_id, &D::local_folder_id>(u"folder_id",
                                                                           u"local_folder_id"),
  });
  return table;
}

const JsonTable<APIRequestModifyUserCommonNoteInfoForFullModifyNote>&
APIRequestModifyUserCommonNoteInfoForFullModifyNote::JsonFields() {
  using D = APIRequestModifyUserCommonNoteInfoForFullModifyNote;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::BaseFields<D, APIRequestUserCommonNoteInfo>(),
      jf::Text<&D::folder_id>(u"folder_id"),
      jf::Text<&D::note_id>(u"note_id"),
  });
  return table;
}

JsonField<CommonNoteAnswerData> CommonNoteAnswerData::Head() {
  using D = CommonNoteAnswerData;
  using L = NoteLookData;
  return jf::Splice<D>({
      jf::Text<&D::parent_folder_id>(u"parent_folder_id"),
      jf::Text<&D::folder_id>(u"folder_id"),
      jf::Int<&D::fold_at>(u"fold_at"),
      jf::Text<&D::note_id>(u"note_id"),
      jf::Text<&D::note_type>(u"note_type"),
      // The answers put "visibility" before "display".
      jf::BaseFields<D, L>(jf::Splice<L>({
          jf::Text<&L::title>(u"title"),
          jf::Text<&L::theme>(u"theme"),
          jf::Text<&L::custom_theme>(u"custom_theme"),
          jf::Int<&L::custom_bg_color>(u"custom_bg_color"),
          jf::Text<&L::custom_style>(u"custom_style"),
          jf::Text<&L::visibility>(u"visibility"),
          jf::Text<&L::display>(u"display"),
      })),
  });
}

JsonField<CommonNoteAnswerData> CommonNoteAnswerData::Tail() {
  using D = CommonNoteAnswerData;
  return jf::Splice<D>({
      jf::Text<&D::content>(u"content"),
      jf::Int<&D::local_at>(u"local_at"),
      jf::Text<&D::top>(u"top"),
      jf::Int<&D::top_at>(u"top_at"),
      jf::Int<&D::create_at>(u"create_at"),
      jf::Int<&D::update_at>(u"update_at"),
  });
}

const JsonTable<APIResponseUserCommonNoteInfo>& APIResponseUserCommonNoteInfo::JsonFields() {
  using D = APIResponseUserCommonNoteInfo;
  using A = CommonNoteAnswerData;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::user_id>(u"user_id"),
      jf::BaseFields<D, A>(A::Head()),
      jf::Text<&D::privacy>(u"privacy"),
      jf::BaseFields<D, A>(A::Tail()),
  });
  return table;
}

const JsonTable<APIResponseTeamCommonNoteInfo>& APIResponseTeamCommonNoteInfo::JsonFields() {
  using D = APIResponseTeamCommonNoteInfo;
  using A = CommonNoteAnswerData;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::team_id>(u"team_id"),
      jf::BaseFields<D, A>(A::Head()),
      jf::BaseFields<D, A>(A::Tail()),
  });
  return table;
}

const JsonTable<APIResponseUserCommonNoteExInfo>& APIResponseUserCommonNoteExInfo::JsonFields() {
  using D = APIResponseUserCommonNoteExInfo;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::BaseFields<D, APIResponseUserCommonNoteInfo>(),
      jf::Int<&D::delete_at>(u"delete_at"),
  });
  return table;
}

const JsonTable<APIResponseTeamCommonNoteExInfo>& APIResponseTeamCommonNoteExInfo::JsonFields() {
  using D = APIResponseTeamCommonNoteExInfo;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::BaseFields<D, APIResponseTeamCommonNoteInfo>(),
      jf::Int<&D::delete_at>(u"delete_at"),
  });
  return table;
}

const JsonTable<APIResponseUserCommonNoteInfoWithLocalId>&
APIResponseUserCommonNoteInfoWithLocalId::JsonFields() {
  using D = APIResponseUserCommonNoteInfoWithLocalId;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::BaseFields<D, APIResponseUserCommonNoteInfo>(),
      jf::Text<&D::local_note_id>(u"local_note_id"),
  });
  return table;
}

const JsonTable<APIResponseTeamCommonNoteInfoWithLocalId>&
APIResponseTeamCommonNoteInfoWithLocalId::JsonFields() {
  using D = APIResponseTeamCommonNoteInfoWithLocalId;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::BaseFields<D, APIResponseTeamCommonNoteInfo>(),
      jf::Text<&D::local_note_id>(u"local_note_id"),
  });
  return table;
}

const JsonTable<PostCommonNoteCopyToTeamRequest>& PostCommonNoteCopyToTeamRequest::JsonFields() {
  using D = PostCommonNoteCopyToTeamRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::team_id>(u"team_id"),
      jf::Flat<&D::note>(),
      jf::Object<&D::to_folder>(u"to_folder").SetsFlag<&D::has_to_folder>(),
  });
  return table;
}

const JsonTable<PostUserCommonNoteModifyContentRequest>&
PostUserCommonNoteModifyContentRequest::JsonFields() {
  using D = PostUserCommonNoteModifyContentRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::note_id>(u"note_id"),
      jf::Text<&D::content>(u"content"),
      jf::Int<&D::local_at>(u"local_at"),
  });
  return table;
}

const JsonTable<PostUserCommonNoteFullModifyRequest>&
PostUserCommonNoteFullModifyRequest::JsonFields() {
  using D = PostUserCommonNoteFullModifyRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({jf::Flat<&D::note>()});
  return table;
}

const JsonTable<PostTeamCommonNoteToPrivateRequest>&
PostTeamCommonNoteToPrivateRequest::JsonFields() {
  using D = PostTeamCommonNoteToPrivateRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Group<D>(u"team_note",
                   {
                       jf::Text<&D::team_id>(u"team_id"),
                       jf::Text<&D::note_id>(u"note_id"),
                   }),
      jf::Object<&D::user_note>(u"user_note"),
  });
  return table;
}

const JsonTable<PostTeamCommonNotesOpcsRequest>& PostTeamCommonNotesOpcsRequest::JsonFields() {
  using D = PostTeamCommonNotesOpcsRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::team_id>(u"team_id"),
      jf::Group<D>(u"opcs", {jf::Array<&D::notes>(u"notes", JsonElements::kStopAtBad)}),
  });
  return table;
}

const JsonTable<PostUserCommonDatasRecursiveCreateRequest>&
PostUserCommonDatasRecursiveCreateRequest::JsonFields() {
  using D = PostUserCommonDatasRecursiveCreateRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Array<&D::folders>(u"folders", JsonElements::kStopAtBad),
      jf::Array<&D::notes>(u"notes", JsonElements::kStopAtBad),
  });
  return table;
}

const JsonTable<PostTeamCommonNotesOpcsResponse>& PostTeamCommonNotesOpcsResponse::JsonFields() {
  using D = PostTeamCommonNotesOpcsResponse;
  static const JsonTable<D> table =
      JsonTable<D>::Strict({jf::Array<&D::notes>(u"notes", JsonElements::kStopAtBad)});
  return table;
}

const JsonTable<PostUserCommonDatasRecursiveCreateResponse>&
PostUserCommonDatasRecursiveCreateResponse::JsonFields() {
  using D = PostUserCommonDatasRecursiveCreateResponse;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Array<&D::folders>(u"folders", JsonElements::kStopAtBad),
      jf::Array<&D::notes>(u"notes", JsonElements::kStopAtBad),
  });
  return table;
}

}  // namespace zettrapad
