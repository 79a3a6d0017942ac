#include "src/module/data/folder_data/collection_ids.h"

#include "src/core/app_constants.h"
#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/team_data/team_data.h"
#include "src/module/data/user_data/personal_settings.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/runtime.h"

namespace zettrapad {

void FallbackTeamCollectionId(const CollectionIdInfoType& collection, CollectionIdInfoType* out) {
  TeamDataRecord team;
  if (Runtime::GetInstance().IsGuest() || !GetTeamRecord(collection.team_id, &team)) {
    MakeAllNotesCollectionId(out);
    return;
  }
  if (collection.is_team_node || collection.is_team_default_folder) {
    *out = collection;
    return;
  }
  FolderIdInfoType folder;
  MakeTeamFolderIdInfo(collection.team_id, collection.team_folder_id, &folder);
  if (FolderExists(folder)) {
    *out = collection;
  } else {
    MakeTeamCollectionId(collection.team_id, out);
  }
}

bool IsCollectionIdValid(const CollectionIdInfoType& collection) {
  CollectionIdInfoType normalised = collection;
  if (collection.is_team) {
    FallbackTeamCollectionId(collection, &normalised);
  } else if (!collection.is_personal_node && !collection.is_private_node &&
             !collection.is_personal_default_folder) {
    FolderIdInfoType folder;
    MakeUserFolderIdInfo(collection.user_folder_id, &folder);
    if (!FolderExists(folder)) MakeAllNotesCollectionId(&normalised);
  }
  return IsSameCollectionId(normalised, collection);
}

bool GetCollectionTitle(const CollectionIdInfoType& collection, std::u16string* title) {
  if (collection.is_team && collection.is_team_node) {
    return ReadTeamName(collection.team_id, title);
  }
  if (!collection.is_team && collection.is_personal_node) {
    *title = u"个人";
    return true;
  }
  if (!collection.is_team && collection.is_private_node) {
    *title = u"私密";
    return true;
  }
  FolderIdInfoType folder;
  return CollectionIdToFolderId(collection, &folder) && GetFolderName(folder, title);
}

bool IsCollectionExpanded(const CollectionIdInfoType& collection) {
  std::u16string expand_onoff = gAppConstants->setting_on;
  if (collection.is_team && collection.is_team_node) {
    TeamData::GetTeamExpand(collection.team_id, &expand_onoff);  // unreadable: expanded
    return IsSettingOn(expand_onoff);
  }
  if (!collection.is_team && collection.is_personal_node) {
    PersonalRecord personal;
    if (GetPersonalRecord(&personal)) expand_onoff = personal.expand_onoff;
    return IsSettingOn(expand_onoff);
  }
  FolderIdInfoType folder;
  if (!CollectionIdToFolderId(collection, &folder) || IsDefaultFolderId(folder)) return true;
  return IsFolderExpanded(folder);
}

}  // namespace zettrapad
