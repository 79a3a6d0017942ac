#include "src/module/client/note_call_shapes.h"

#include "src/module/client/api_fields.h"

namespace zettrapad {

const JsonTable<PostUserNoteDeleteRequest>& PostUserNoteDeleteRequest::JsonFields() {
  using D = PostUserNoteDeleteRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({jf::Text<&D::note_id>(u"note_id")});
  return table;
}

const JsonTable<PostUserNoteModifyTitleRequest>& PostUserNoteModifyTitleRequest::JsonFields() {
  using D = PostUserNoteModifyTitleRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::note_id>(u"note_id"),
      jf::Text<&D::title>(u"title"),
  });
  return table;
}

const JsonTable<PostUserNoteModifyVisibilityRequest>&
PostUserNoteModifyVisibilityRequest::JsonFields() {
  using D = PostUserNoteModifyVisibilityRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::note_id>(u"note_id"),
      jf::Text<&D::visibility>(u"visibility"),
  });
  return table;
}

const JsonTable<PostUserNoteModifyThemeRequest>& PostUserNoteModifyThemeRequest::JsonFields() {
  using D = PostUserNoteModifyThemeRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::note_id>(u"note_id"),
      jf::Text<&D::theme>(u"theme"),
      jf::Text<&D::custom_theme>(u"custom_theme"),
      jf::Int<&D::custom_bg_color>(u"custom_bg_color"),
      jf::Text<&D::custom_style>(u"custom_style"),
  });
  return table;
}

const JsonTable<PostUserNoteModifyTopRequest>& PostUserNoteModifyTopRequest::JsonFields() {
  using D = PostUserNoteModifyTopRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::note_id>(u"note_id"),
      jf::Text<&D::top>(u"top"),
      jf::Int<&D::top_at>(u"top_at"),
  });
  return table;
}

const JsonTable<PostUserNoteModifyPrivacyRequest>& PostUserNoteModifyPrivacyRequest::JsonFields() {
  using D = PostUserNoteModifyPrivacyRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::note_id>(u"note_id"),
      jf::Text<&D::privacy>(u"privacy"),
  });
  return table;
}

const JsonTable<PostTeamNoteMoveRequest>& PostTeamNoteMoveRequest::JsonFields() {
  using D = PostTeamNoteMoveRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::team_id>(u"team_id"),
      jf::Text<&D::note_id>(u"note_id"),
      jf::Int<&D::fold_at>(u"fold_at"),
      jf::Object<&D::to_folder>(u"to_folder").SetsFlag<&D::has_to_folder>(),
  });
  return table;
}

const JsonTable<APIRequestMoveUserNoteWithLocalId>&
APIRequestMoveUserNoteWithLocalId::JsonFields() {
  using D = APIRequestMoveUserNoteWithLocalId;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::local_note_id>(u"local_note_id"),
      jf::Text<&D::note_id>(u"note_id"),
      jf::Int<&D::fold_at>(u"fold_at"),
      jf::IdPair<&D::folder_is_remote, &D::folder_id, &D::local_folder_id>(u"folder_id",
                                                                           u"local_folder_id"),
  });
  return table;
}

const JsonTable<PostUserNoteMoveToUserExRequest>& PostUserNoteMoveToUserExRequest::JsonFields() {
  using D = PostUserNoteMoveToUserExRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Array<&D::to_folders>(u"to_folders", JsonElements::kStopAtBad),
      jf::Array<&D::notes>(u"notes", JsonElements::kStopAtBad),
  });
  return table;
}

const JsonTable<GetUserNotesRequest>& GetUserNotesRequest::JsonFields() {
  using D = GetUserNotesRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::PositiveInt<&D::limit>(u"limit"),
      jf::Text<&D::cursor>(u"cursor"),
  });
  return table;
}

const JsonTable<GetTeamNotesRequest>& GetTeamNotesRequest::JsonFields() {
  using D = GetTeamNotesRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::team_id>(u"team_id"),
      jf::PositiveInt<&D::limit>(u"limit"),
      jf::Text<&D::cursor>(u"cursor"),
  });
  return table;
}

const JsonTable<GetUserRecentNotesRequest>& GetUserRecentNotesRequest::JsonFields() {
  using D = GetUserRecentNotesRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::PositiveInt<&D::limit>(u"limit"),
      jf::Int<&D::update_at>(u"update_at"),
  });
  return table;
}

const JsonTable<GetTeamRecentNotesRequest>& GetTeamRecentNotesRequest::JsonFields() {
  using D = GetTeamRecentNotesRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::team_id>(u"team_id"),
      jf::PositiveInt<&D::limit>(u"limit"),
      jf::Int<&D::update_at>(u"update_at"),
  });
  return table;
}

}  // namespace zettrapad
