#include "src/module/db/records/user_folder_define.h"

#include "src/module/db/records/modify_payload.h"

namespace zettrapad {

const JsonTable<UserFolderRecord>& UserFolderRecord::JsonFields() {
  using R = UserFolderRecord;
  static const JsonTable<R> table = JsonTable<R>::Strict({
      jf::Text<&R::user_id>(u"user_id"),
      jf::Text<&R::local_folder_id>(u"local_folder_id"),
      jf::Text<&R::remote_folder_id>(u"remote_folder_id"),
      jf::Text<&R::parent_local_folder_id>(u"parent_local_folder_id"),
      jf::Text<&R::folder_name>(u"folder_name"),
      jf::Text<&R::folder_icon>(u"folder_icon"),
      jf::Int<&R::create_at>(u"create_at"),
      jf::Int<&R::fold_at>(u"fold_at"),
      jf::Int<&R::delete_at>(u"delete_at"),
      jf::Text<&R::expand_onoff>(u"expand_onoff"),
  });
  return table;
}

const JsonTable<UserFolderNewDetails>& UserFolderNewDetails::JsonFields() {
  using D = UserFolderNewDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::local_folder_id>(u"local_folder_id"),
      jf::Text<&D::parent_local_folder_id>(u"parent_local_folder_id"),
      jf::Text<&D::folder_name>(u"folder_name"),
      jf::Text<&D::folder_icon>(u"folder_icon"),
      jf::Int<&D::create_at>(u"create_at"),
      jf::Int<&D::fold_at>(u"fold_at"),
      jf::Text<&D::expand_onoff>(u"expand_onoff"),
  });
  return table;
}

const JsonTable<UserFoldersRecursiveNewDetails>& UserFoldersRecursiveNewDetails::JsonFields() {
  using D = UserFoldersRecursiveNewDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Array<&D::folders>(u"folders", JsonElements::kSkipBad),
  });
  return table;
}

const JsonTable<UserFolderDisbandDetails>& UserFolderDisbandDetails::JsonFields() {
  using D = UserFolderDisbandDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::local_folder_id>(u"local_folder_id"),
      jf::Int<&D::disband_at>(u"disband_at"),
  });
  return table;
}

const JsonTable<UserFolderDeleteDetails>& UserFolderDeleteDetails::JsonFields() {
  using D = UserFolderDeleteDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::local_folder_id>(u"local_folder_id"),
      jf::Int<&D::delete_at>(u"delete_at"),
  });
  return table;
}

const JsonTable<UserFolderRenameDetails::Info>& UserFolderRenameDetails::Info::JsonFields() {
  static const JsonTable<Info> table = JsonTable<Info>::Lenient({
      jf::Text<&Info::folder_name>(u"folder_name"),
  });
  return table;
}

const JsonTable<UserFolderRenameDetails>& UserFolderRenameDetails::JsonFields() {
  using D = UserFolderRenameDetails;
  return ModifyPayloadTable<D, &D::local_folder_id>(u"local_folder_id");
}

const JsonTable<UserFolderMoveInfo>& UserFolderMoveInfo::JsonFields() {
  using I = UserFolderMoveInfo;
  static const JsonTable<I> table = JsonTable<I>::Lenient({
      jf::Bool<&I::is_in_user>(u"is_in_user"),
      jf::Text<&I::parent_local_folder_id>(u"parent_local_folder_id"),
      jf::Text<&I::local_folder_id>(u"local_folder_id"),
      jf::Text<&I::folder_name>(u"folder_name"),
      jf::Text<&I::folder_icon>(u"folder_icon"),
      jf::Int<&I::create_at>(u"create_at"),
      jf::Int<&I::fold_at>(u"fold_at"),
      jf::Text<&I::expand_onoff>(u"expand_onoff"),
  });
  return table;
}

const JsonTable<UserFolderMoveDetails>& UserFolderMoveDetails::JsonFields() {
  using D = UserFolderMoveDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::local_folder_id>(u"local_folder_id"),
      jf::Int<&D::fold_at>(u"fold_at"),
      jf::Int<&D::update_at>(u"update_at"),
      jf::Object<&D::pre_modify_info>(u"pre_modify_info").Gate(),
      jf::Object<&D::modify_info>(u"modify_info"),
  });
  return table;
}

// Read as a chain: no created_folders array, nothing further; no
// modified_folders array, no id lists.
const JsonTable<UserFoldersOpsDetails>& UserFoldersOpsDetails::JsonFields() {
  using D = UserFoldersOpsDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Array<&D::created_folders>(u"created_folders", JsonElements::kSkipBad).Gate(),
      jf::Array<&D::modified_folders>(u"modified_folders", JsonElements::kSkipBad).Gate(),
      jf::IdArray<&D::deleted_local_folder_ids>(u"deleted_local_folder_ids",
                                                u"deleted_local_folder_id"),
      jf::IdArray<&D::disband_local_folder_ids>(u"disband_local_folder_ids",
                                                u"disband_local_folder_id"),
  });
  return table;
}

}  // namespace zettrapad
