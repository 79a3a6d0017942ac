// The names by which an older version's backups, offline operations and
// recycle-bin rows say what they are, exactly as its tables store them
// (compared code unit by code unit), a group for each kind of row.
#pragma once

namespace zettrapad {

// Each member is a NUL-terminated char16_t array, so one side of a comparison must be a
// std::u16string or a string view; == between two bare arrays would compare addresses, not text.
// The texts are stored keys: change one letter and the rows holding the stored spelling match
// nothing, while the constant's own name is free to change. Several texts are prefixes of others,
// so a starts-with test can pick the wrong kind.
struct LegacyOperationTypeNames {
  // Backups.
  static constexpr char16_t kBackupNormalNote[] = u"backup_normal_note";
  // This text is a prefix of the next one: a starts-with test for backup_todo_note would also
  // accept backup_todo_note_ex, so the whole text has to be compared.
  static constexpr char16_t kBackupTodoNote[] = u"backup_todo_note";
  static constexpr char16_t kBackupTodoNoteEx[] = u"backup_todo_note_ex";
  static constexpr char16_t kBackupRemindNote[] = u"backup_remind_note";
  static constexpr char16_t kBackupTimeaxisNote[] = u"backup_timeaxis_note";
  // Folder operations.
  static constexpr char16_t kFolderNew[] = u"folder_new";
  // Name and parent changes have a text each beside folder_modify_all, so code that handles
  // folder_modify_all alone passes over rows holding the narrower texts.
  static constexpr char16_t kFolderModifyName[] = u"folder_modify_name";
  static constexpr char16_t kFolderModifyParent[] = u"folder_modify_parent";
  static constexpr char16_t kFolderDelete[] = u"folder_delete";
  static constexpr char16_t kFolderModifyAll[] = u"folder_modify_all";
  // The verb stands last here, unlike in folder_modify_name, so a test for the prefix
  // folder_modify does not find this text.
  static constexpr char16_t kFolderNoteInfoModify[] = u"folder_note_info_modify";
  // Normal-note operations.
  static constexpr char16_t kNormalContainerNew[] = u"normal_container_new";
  // normal_note_new and normal_container_new are distinct values, and a row holding one does not
  // match the other. The remind, time-axis and to-do groups have the same pair.
  static constexpr char16_t kNormalNoteNew[] = u"normal_note_new";
  static constexpr char16_t kNormalContainerDelete[] = u"normal_container_delete";
  static constexpr char16_t kNormalContainerModifyTheme[] = u"normal_container_modify_theme";
  static constexpr char16_t kNormalContainerModifyDisplay[] = u"normal_container_modify_display";
  static constexpr char16_t kNormalContainerModifyVisibility[] =
      u"normal_container_modify_visibility";
  static constexpr char16_t kNormalContainerModifyTopAt[] = u"normal_container_modify_top_at";
  static constexpr char16_t kNormalContainerModifyName[] = u"normal_container_modify_name";
  // Of the four note groups this one alone has a content text at container level; the other three
  // name their content changes as item changes.
  static constexpr char16_t kNormalContainerModifyContent[] = u"normal_container_modify_content";
  // The verb comes last in hard_team_new but first in new_hard_privacy, so the one text cannot be
  // formed from the other by swapping the noun. The remind and time-axis groups have the same
  // uneven order.
  static constexpr char16_t kNormalContainerHardTeamNew[] = u"normal_container_hard_team_new";
  static constexpr char16_t kNormalContainerModifyHardTeam[] = u"normal_container_modify_hard_team";
  static constexpr char16_t kNormalContainerNewHardPrivacy[] = u"normal_container_new_hard_privacy";
  static constexpr char16_t kNormalContainerModifyHardPrivacy[] =
      u"normal_container_modify_hard_privacy";
  // hard_person has a modify text but no matching new text, while team and privacy have both. The
  // same holds in the remind and time-axis groups.
  static constexpr char16_t kNormalContainerModifyHardPerson[] =
      u"normal_container_modify_hard_person";
  static constexpr char16_t kNormalContainerModifyAll[] = u"normal_container_modify_all";
  // Remind-note operations.
  static constexpr char16_t kRemindContainerNew[] = u"remind_container_new";
  // remind_container_new_all starts with the whole of remind_container_new, so the two are told
  // apart by their full length. The normal group has no such _new_all text.
  static constexpr char16_t kRemindContainerNewAll[] = u"remind_container_new_all";
  static constexpr char16_t kRemindNoteNew[] = u"remind_note_new";
  static constexpr char16_t kRemindContainerDelete[] = u"remind_container_delete";
  static constexpr char16_t kRemindContainerModifyTheme[] = u"remind_container_modify_theme";
  static constexpr char16_t kRemindContainerModifyDisplay[] = u"remind_container_modify_display";
  static constexpr char16_t kRemindContainerModifyVisibility[] =
      u"remind_container_modify_visibility";
  static constexpr char16_t kRemindContainerModifyTopAt[] = u"remind_container_modify_top_at";
  static constexpr char16_t kRemindContainerModifyName[] = u"remind_container_modify_name";
  static constexpr char16_t kRemindContainerHardTeamNew[] = u"remind_container_hard_team_new";
  static constexpr char16_t kRemindContainerModifyHardTeam[] = u"remind_container_modify_hard_team";
  static constexpr char16_t kRemindContainerNewHardPrivacy[] = u"remind_container_new_hard_privacy";
  static constexpr char16_t kRemindContainerModifyHardPrivacy[] =
      u"remind_container_modify_hard_privacy";
  static constexpr char16_t kRemindContainerModifyHardPerson[] =
      u"remind_container_modify_hard_person";
  static constexpr char16_t kRemindContainerModifyAll[] = u"remind_container_modify_all";
  static constexpr char16_t kRemindItemNew[] = u"remind_item_new";
  static constexpr char16_t kRemindItemDelete[] = u"remind_item_delete";
  // The word batch sits inside the text, so this is not remind_item_delete with an ending, and a
  // prefix test for the single delete misses it.
  static constexpr char16_t kRemindItemBatchDelete[] = u"remind_item_batch_delete";
  static constexpr char16_t kRemindItemModifyContent[] = u"remind_item_modify_content";
  // Sort and top changes have texts for remind items and to-do items but not for time-axis items,
  // so item handling cannot be shared by swapping the prefix alone.
  static constexpr char16_t kRemindItemModifySorts[] = u"remind_item_modify_sorts";
  static constexpr char16_t kRemindItemModifyTop[] = u"remind_item_modify_top";
  static constexpr char16_t kRemindItemModifyAll[] = u"remind_item_modify_all";
  // Time-axis-note operations.
  static constexpr char16_t kTimeaxisContainerNew[] = u"timeaxis_container_new";
  static constexpr char16_t kTimeaxisContainerNewAll[] = u"timeaxis_container_new_all";
  static constexpr char16_t kTimeaxisNoteNew[] = u"timeaxis_note_new";
  static constexpr char16_t kTimeaxisContainerDelete[] = u"timeaxis_container_delete";
  static constexpr char16_t kTimeaxisContainerModifyTheme[] = u"timeaxis_container_modify_theme";
  static constexpr char16_t kTimeaxisContainerModifyDisplay[] =
      u"timeaxis_container_modify_display";
  static constexpr char16_t kTimeaxisContainerModifyVisibility[] =
      u"timeaxis_container_modify_visibility";
  static constexpr char16_t kTimeaxisContainerModifyTopAt[] = u"timeaxis_container_modify_top_at";
  static constexpr char16_t kTimeaxisContainerModifyName[] = u"timeaxis_container_modify_name";
  static constexpr char16_t kTimeaxisContainerHardTeamNew[] = u"timeaxis_container_hard_team_new";
  static constexpr char16_t kTimeaxisContainerModifyHardTeam[] =
      u"timeaxis_container_modify_hard_team";
  static constexpr char16_t kTimeaxisContainerNewHardPrivacy[] =
      u"timeaxis_container_new_hard_privacy";
  static constexpr char16_t kTimeaxisContainerModifyHardPrivacy[] =
      u"timeaxis_container_modify_hard_privacy";
  static constexpr char16_t kTimeaxisContainerModifyHardPerson[] =
      u"timeaxis_container_modify_hard_person";
  static constexpr char16_t kTimeaxisContainerModifyAll[] = u"timeaxis_container_modify_all";
  static constexpr char16_t kTimeaxisItemNew[] = u"timeaxis_item_new";
  static constexpr char16_t kTimeaxisItemDelete[] = u"timeaxis_item_delete";
  static constexpr char16_t kTimeaxisItemBatchDelete[] = u"timeaxis_item_batch_delete";
  static constexpr char16_t kTimeaxisItemModifyContent[] = u"timeaxis_item_modify_content";
  // Time-axis and to-do items have a text for a change of the reminder alone; the remind group has
  // none.
  static constexpr char16_t kTimeaxisItemModifyRemind[] = u"timeaxis_item_modify_remind";
  static constexpr char16_t kTimeaxisItemModifyAll[] = u"timeaxis_item_modify_all";
  // To-do operations.
  static constexpr char16_t kTodoContainerNew[] = u"todo_container_new";
  static constexpr char16_t kTodoContainerNewAll[] = u"todo_container_new_all";
  static constexpr char16_t kTodoContainerModifyAll[] = u"todo_container_modify_all";
  static constexpr char16_t kTodoItemNew[] = u"todo_item_new";
  static constexpr char16_t kTodoItemModifyContent[] = u"todo_item_modify_content";
  static constexpr char16_t kTodoItemModifyRemind[] = u"todo_item_modify_remind";
  static constexpr char16_t kTodoItemModifyAll[] = u"todo_item_modify_all";
  static constexpr char16_t kTodoNoteNewAllEx[] = u"todo_note_new_all_ex";
  static constexpr char16_t kTodoItemModifyDone[] = u"todo_item_modify_done";
  static constexpr char16_t kTodoItemModifyTop[] = u"todo_item_modify_top";
  static constexpr char16_t kTodoNoteNew[] = u"todo_note_new";
  static constexpr char16_t kTodoNoteNewEx[] = u"todo_note_new_ex";
  static constexpr char16_t kTodoContainerDelete[] = u"todo_container_delete";
  static constexpr char16_t kTodoContainerModifyTheme[] = u"todo_container_modify_theme";
  static constexpr char16_t kTodoContainerModifyDisplay[] = u"todo_container_modify_display";
  static constexpr char16_t kTodoContainerModifyVisibility[] = u"todo_container_modify_visibility";
  static constexpr char16_t kTodoContainerModifyTopAt[] = u"todo_container_modify_top_at";
  static constexpr char16_t kTodoContainerModifyName[] = u"todo_container_modify_name";
  static constexpr char16_t kTodoNoteHardTeamNewEx[] = u"todo_note_hard_team_new_ex";
  static constexpr char16_t kTodoNoteHardTeamModifyEx[] = u"todo_note_hard_team_modify_ex";
  static constexpr char16_t kTodoContainerNewHardPrivacy[] = u"todo_container_new_hard_privacy";
  static constexpr char16_t kTodoNoteHardPrivateNewEx[] = u"todo_note_hard_private_new_ex";
  static constexpr char16_t kTodoContainerModifyHardPrivacy[] =
      u"todo_container_modify_hard_privacy";
  static constexpr char16_t kTodoNoteHardPrivateModifyEx[] = u"todo_note_hard_private_modify_ex";
  static constexpr char16_t kTodoContainerModifyHardPerson[] = u"todo_container_modify_hard_person";
  static constexpr char16_t kTodoNoteHardPersonalModifyEx[] = u"todo_note_hard_personal_modify_ex";
  static constexpr char16_t kTodoNoteModifyAllEx[] = u"todo_note_modify_all_ex";
  static constexpr char16_t kTodoItemNewEx[] = u"todo_item_new_ex";
  static constexpr char16_t kTodoItemDelete[] = u"todo_item_delete";
  static constexpr char16_t kTodoItemBatchDelete[] = u"todo_item_batch_delete";
  static constexpr char16_t kTodoItemModifyContentAndConstantAndNotifyEx[] =
      u"todo_item_modify_content_and_constant_and_notify_ex";
  static constexpr char16_t kTodoItemModifyContentOnlyEx[] = u"todo_item_modify_content_only_ex";
  static constexpr char16_t kTodoItemModifyConstantAndNotifyEx[] =
      u"todo_item_modify_constant_and_notify_ex";
  static constexpr char16_t kTodoItemModifyConstantAtEx[] = u"todo_item_modify_constant_at_ex";
  static constexpr char16_t kTodoItemModifySorts[] = u"todo_item_modify_sorts";
  static constexpr char16_t kTodoItemModifyTsortsEx[] = u"todo_item_modify_tsorts_ex";
  static constexpr char16_t kTodoItemModifyTopEx[] = u"todo_item_modify_top_ex";
  static constexpr char16_t kTodoItemModifyDoneEx[] = u"todo_item_modify_done_ex";
  static constexpr char16_t kTodoItemModifyUndoneEx[] = u"todo_item_modify_undone_ex";
  static constexpr char16_t kTodoItemModifyAllEx[] = u"todo_item_modify_all_ex";
  // Recycle-bin entries.
  static constexpr char16_t kRecycleNormalNote[] = u"recycle_normal_note";
  static constexpr char16_t kRecycleTodoNote[] = u"recycle_todo_note";
  static constexpr char16_t kRecycleTodoNoteEx[] = u"recycle_todo_note_ex";
  static constexpr char16_t kRecycleRemindNote[] = u"recycle_remind_note";
  static constexpr char16_t kRecycleTimeaxisNote[] = u"recycle_timeaxis_note";
  static constexpr char16_t kRecycleTodoItem[] = u"recycle_todo_item";
  static constexpr char16_t kRecycleTodoItemEx[] = u"recycle_todo_item_ex";
  // One letter, the s of items, separates this from recycle_todo_item_ex. To-do items thus have
  // three recycle texts, while remind and time-axis items have one each.
  static constexpr char16_t kRecycleTodoItemsEx[] = u"recycle_todo_items_ex";
  static constexpr char16_t kRecycleRemindItem[] = u"recycle_remind_item";
  static constexpr char16_t kRecycleTimeaxisItem[] = u"recycle_timeaxis_item";
};

}  // namespace zettrapad
