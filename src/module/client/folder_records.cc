#include "src/module/client/folder_records.h"

#include "src/module/client/api_fields.h"

namespace zettrapad {
namespace {

// The folder is taken only when it was read completely.
template <class Entry>
bool ReadWholeFolder(const JsonValue& data, Entry& folder) {
  const JsonValue* object = FindJsonMember(data, u"folder");
  Entry read;
  if (object == nullptr || !read.FromJson(*object)) return false;
  folder = std::move(read);
  return true;
}

}  // namespace

const JsonTable<FolderInfoData>& FolderInfoData::JsonFields() {
  using D = FolderInfoData;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::parent_folder_id>(u"parent_folder_id"),
      jf::Text<&D::folder_id>(u"folder_id"),
      jf::Text<&D::folder_name>(u"folder_name"),
      jf::Text<&D::folder_icon>(u"folder_icon"),
      jf::Int<&D::create_at>(u"create_at"),
      jf::Int<&D::fold_at>(u"fold_at"),
  });
  return table;
}

const JsonTable<APIRequestFolderInfo>& APIRequestFolderInfo::JsonFields() {
  using D = APIRequestFolderInfo;
  static const JsonTable<D> table = JsonTable<D>::Strict({jf::BaseFields<D, FolderInfoData>()});
  return table;
}

const JsonTable<APIRequestCreateFolderInfo>& APIRequestCreateFolderInfo::JsonFields() {
  using D = APIRequestCreateFolderInfo;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::folder_name>(u"folder_name"),
      jf::Text<&D::folder_icon>(u"folder_icon"),
      jf::Int<&D::create_at>(u"create_at"),
      jf::Int<&D::fold_at>(u"fold_at"),
  });
  return table;
}

JsonField<ParentFolderRef> ParentFolderRef::PairRun() {
  using D = ParentFolderRef;
  return jf::IdPair<&D::parent_is_remote, &D::parent_folder_id, &D::local_parent_folder_id>(
      u"parent_folder_id", u"local_parent_folder_id");
}

const JsonTable<APIRequestCreateUserFolderWithLocalId>&
APIRequestCreateUserFolderWithLocalId::JsonFields() {
  using D = APIRequestCreateUserFolderWithLocalId;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::BaseFields<D, APIRequestCreateFolderInfo>(),
      jf::Text<&D::local_folder_id>(u"local_folder_id"),
      jf::BaseFields<D, ParentFolderRef>(ParentFolderRef::PairRun()),
  });
  return table;
}

const JsonTable<APIRequestCreateTeamFolderWithLocalId>&
APIRequestCreateTeamFolderWithLocalId::JsonFields() {
  using D = APIRequestCreateTeamFolderWithLocalId;
  using P = ParentFolderRef;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::BaseFields<D, APIRequestCreateFolderInfo>(),
      jf::Text<&D::local_folder_id>(u"local_folder_id"),
      jf::BaseFields<D, P>(jf::Splice<P>({
          jf::Text<&P::local_parent_folder_id>(u"local_parent_folder_id"),
          jf::Text<&P::parent_folder_id>(u"parent_folder_id").OmittedWhen([](const void* owner) {
            return !static_cast<const P*>(owner)->parent_is_remote;
          }),
      })),
  });
  return table;
}

const JsonTable<APIRequestModifyFolderInfo>& APIRequestModifyFolderInfo::JsonFields() {
  using D = APIRequestModifyFolderInfo;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::folder_name>(u"folder_name"),
      jf::Text<&D::folder_icon>(u"folder_icon"),
      jf::Int<&D::fold_at>(u"fold_at"),
  });
  return table;
}

const JsonTable<APIRequestModifyUserFolderWithLocalId>&
APIRequestModifyUserFolderWithLocalId::JsonFields() {
  using D = APIRequestModifyUserFolderWithLocalId;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::BaseFields<D, APIRequestModifyFolderInfo>(),
      jf::Text<&D::folder_id>(u"folder_id"),
      jf::BaseFields<D, ParentFolderRef>(ParentFolderRef::PairRun()),
  });
  return table;
}

const JsonTable<APIRequestMoveUserFolderWithLocalId>&
APIRequestMoveUserFolderWithLocalId::JsonFields() {
  using D = APIRequestMoveUserFolderWithLocalId;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::local_folder_id>(u"local_folder_id"),
      jf::Text<&D::folder_id>(u"folder_id"),
      jf::Text<&D::folder_name>(u"folder_name"),
      jf::Text<&D::folder_icon>(u"folder_icon"),
      jf::Int<&D::create_at>(u"create_at"),
      jf::Int<&D::fold_at>(u"fold_at"),
      jf::BaseFields<D, ParentFolderRef>(ParentFolderRef::PairRun()),
  });
  return table;
}

const JsonTable<APIResponseUserFolderInfo>& APIResponseUserFolderInfo::JsonFields() {
  using D = APIResponseUserFolderInfo;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::user_id>(u"user_id"),
      jf::BaseFields<D, FolderInfoData>(),
  });
  return table;
}

const JsonTable<APIResponseUserFolderInfoWithLocalId>&
APIResponseUserFolderInfoWithLocalId::JsonFields() {
  using D = APIResponseUserFolderInfoWithLocalId;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::BaseFields<D, APIResponseUserFolderInfo>(),
      jf::Text<&D::local_folder_id>(u"local_folder_id"),
  });
  return table;
}

const JsonTable<APIResponseTeamFolderInfo>& APIResponseTeamFolderInfo::JsonFields() {
  using D = APIResponseTeamFolderInfo;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::team_id>(u"team_id"),
      jf::BaseFields<D, FolderInfoData>(),
  });
  return table;
}

const JsonTable<APIResponseTeamFolderInfoWithLocalId>&
APIResponseTeamFolderInfoWithLocalId::JsonFields() {
  using D = APIResponseTeamFolderInfoWithLocalId;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::BaseFields<D, APIResponseTeamFolderInfo>(),
      jf::Text<&D::local_folder_id>(u"local_folder_id"),
  });
  return table;
}

const JsonTable<FolderDeleteNoteInfo>& FolderDeleteNoteInfo::JsonFields() {
  using D = FolderDeleteNoteInfo;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::note_id>(u"note_id"),
      jf::Text<&D::note_type>(u"note_type"),
  });
  return table;
}

const JsonTable<PostUserFolderCreateRequest>& PostUserFolderCreateRequest::JsonFields() {
  using D = PostUserFolderCreateRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::parent_folder_id>(u"parent_folder_id"),
      jf::Text<&D::folder_name>(u"folder_name"),
      jf::Text<&D::folder_icon>(u"folder_icon"),
      jf::Int<&D::create_at>(u"create_at"),
      jf::Int<&D::fold_at>(u"fold_at"),
  });
  return table;
}

const JsonTable<PostUserFolderDisbandRequest>& PostUserFolderDisbandRequest::JsonFields() {
  using D = PostUserFolderDisbandRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::folder_id>(u"folder_id"),
      jf::Int<&D::disband_at>(u"disband_at"),
  });
  return table;
}

const JsonTable<PostUserFolderRenameRequest>& PostUserFolderRenameRequest::JsonFields() {
  using D = PostUserFolderRenameRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::folder_id>(u"folder_id"),
      jf::Text<&D::folder_name>(u"folder_name"),
  });
  return table;
}

const JsonTable<PostUserFolderDeleteRequest>& PostUserFolderDeleteRequest::JsonFields() {
  using D = PostUserFolderDeleteRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::folder_id>(u"folder_id"),
      jf::Text<&D::delete_all_notes>(u"delete_all_notes"),
      jf::Array<&D::notes>(u"notes", JsonElements::kStopAtBad),
  });
  return table;
}

const JsonTable<PostTeamFolderDeleteRequest>& PostTeamFolderDeleteRequest::JsonFields() {
  using D = PostTeamFolderDeleteRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::team_id>(u"team_id"),
      jf::Text<&D::folder_id>(u"folder_id"),
      jf::Text<&D::delete_all_notes>(u"delete_all_notes"),
      jf::ArrayIfAny<&D::notes>(u"notes", JsonElements::kStopAtBad),
  });
  return table;
}

const JsonTable<GetTeamFoldersRequest>& GetTeamFoldersRequest::JsonFields() {
  using D = GetTeamFoldersRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({jf::Text<&D::team_id>(u"team_id")});
  return table;
}

const JsonTable<PostTeamFolderMoveRequest>& PostTeamFolderMoveRequest::JsonFields() {
  using D = PostTeamFolderMoveRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::team_id>(u"team_id"),
      jf::Text<&D::folder_id>(u"folder_id"),
      jf::Int<&D::fold_at>(u"fold_at"),
      jf::Object<&D::to_folder>(u"to_folder").SetsFlag<&D::has_to_folder>(),
  });
  return table;
}

const JsonTable<PostUserFolderMoveToUserExRequest>&
PostUserFolderMoveToUserExRequest::JsonFields() {
  using D = PostUserFolderMoveToUserExRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Object<&D::parent_folder>(u"parent_folder").SetsFlag<&D::has_parent_folder>(),
      jf::Object<&D::folder>(u"folder"),
  });
  return table;
}

const JsonTable<PostUserFolderDatasRecursiveCreateRequest>&
PostUserFolderDatasRecursiveCreateRequest::JsonFields() {
  using D = PostUserFolderDatasRecursiveCreateRequest;
  static const JsonTable<D> table =
      JsonTable<D>::Strict({jf::Array<&D::folders>(u"folders", JsonElements::kStopAtBad)});
  return table;
}

const JsonTable<PostTeamFoldersOpcsRequest>& PostTeamFoldersOpcsRequest::JsonFields() {
  using D = PostTeamFoldersOpcsRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::team_id>(u"team_id"),
      jf::Group<D>(u"opcs", {jf::Array<&D::folders>(u"folders", JsonElements::kStopAtBad)}),
  });
  return table;
}

const JsonTable<PostUserFoldersOpsRequest>& PostUserFoldersOpsRequest::JsonFields() {
  using D = PostUserFoldersOpsRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Group<D>(u"opcs", {jf::Array<&D::create_folders>(u"folders", JsonElements::kStopAtBad)}),
      jf::Group<D>(u"opms", {jf::Array<&D::modify_folders>(u"folders", JsonElements::kStopAtBad)}),
      jf::Group<D>(u"opdds", {jf::IdArray<&D::delete_folder_ids>(u"folders", u"folder_id")}),
      jf::Group<D>(u"opds", {jf::IdArray<&D::disband_folder_ids>(u"folders", u"folder_id")}),
  });
  return table;
}

const JsonTable<GetUserFoldersResponse>& GetUserFoldersResponse::JsonFields() {
  using D = GetUserFoldersResponse;
  static const JsonTable<D> table =
      JsonTable<D>::Strict({jf::Array<&D::folders>(u"folders", JsonElements::kStopAtBad)});
  return table;
}

const JsonTable<GetTeamFoldersResponse>& GetTeamFoldersResponse::JsonFields() {
  using D = GetTeamFoldersResponse;
  static const JsonTable<D> table =
      JsonTable<D>::Strict({jf::Array<&D::folders>(u"folders", JsonElements::kStopAtBad)});
  return table;
}

const JsonTable<PostUserFolderCreateResponse>& PostUserFolderCreateResponse::JsonFields() {
  using D = PostUserFolderCreateResponse;
  static const JsonTable<D> table = JsonTable<D>::Strict({jf::Object<&D::folder>(u"folder")});
  return table;
}

bool PostUserFolderCreateResponse::ReadData(const JsonValue& data) {
  return ReadWholeFolder(data, folder);
}

const JsonTable<PostTeamFolderResponse>& PostTeamFolderResponse::JsonFields() {
  using D = PostTeamFolderResponse;
  static const JsonTable<D> table = JsonTable<D>::Strict({jf::Object<&D::folder>(u"folder")});
  return table;
}

bool PostTeamFolderResponse::ReadData(const JsonValue& data) {
  return ReadWholeFolder(data, folder);
}

const JsonTable<PostUserFolderMoveToUserExResponse>&
PostUserFolderMoveToUserExResponse::JsonFields() {
  using D = PostUserFolderMoveToUserExResponse;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Object<&D::parent_folder>(u"parent_folder").SetsFlag<&D::has_parent_folder>(),
      jf::Object<&D::folder>(u"folder"),
  });
  return table;
}

const JsonTable<PostUserFoldersWithLocalIdResponse>&
PostUserFoldersWithLocalIdResponse::JsonFields() {
  using D = PostUserFoldersWithLocalIdResponse;
  static const JsonTable<D> table =
      JsonTable<D>::Strict({jf::Array<&D::folders>(u"folders", JsonElements::kStopAtBad)});
  return table;
}

const JsonTable<PostTeamFoldersOpcsResponse>& PostTeamFoldersOpcsResponse::JsonFields() {
  using D = PostTeamFoldersOpcsResponse;
  static const JsonTable<D> table =
      JsonTable<D>::Strict({jf::Array<&D::folders>(u"folders", JsonElements::kStopAtBad)});
  return table;
}

}  // namespace zettrapad
