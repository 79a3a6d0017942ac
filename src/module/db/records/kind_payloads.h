// Payload shapes that several note kinds share, as templates over the kind's
// record and element types. Each kind names its instances (for example
// UserRemindDatasNewDetails); the text of one shape is the same for every kind.
// Plain values; reading rules and report as in json_fields.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/module/db/records/json_fields.h"
#include "src/module/db/records/note_fields.h"
#include "src/module/db/records/user_folder_define.h"

namespace zettrapad {

// New notes with their items in one operation (the import makes them). Without
// a notes array nothing is read.
template <class Note, class Item>
struct NoteDatasNewDetailsOf {
  std::vector<Note> notes;
  std::vector<Item> items;
  ZP_JSON_PAYLOAD(NoteDatasNewDetailsOf);
};

template <class Note, class Item>
const JsonTable<NoteDatasNewDetailsOf<Note, Item>>&
NoteDatasNewDetailsOf<Note, Item>::JsonFields() {
  using D = NoteDatasNewDetailsOf;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Array<&D::notes>(u"notes", JsonElements::kSkipBad).Gate(),
      jf::Array<&D::items>(u"items", JsonElements::kSkipBad),
  });
  return table;
}

// A note's header with its created, changed and removed items. The note must
// read completely, and each item array must be there, for reading to go on.
template <class Note, class Item>
struct NoteFullModifyDetailsOf {
  Note note;
  std::vector<Item> created_items;
  std::vector<Item> modified_items;
  std::vector<std::u16string> deleted_local_item_ids;
  ZP_JSON_PAYLOAD(NoteFullModifyDetailsOf);
};

template <class Note, class Item>
const JsonTable<NoteFullModifyDetailsOf<Note, Item>>&
NoteFullModifyDetailsOf<Note, Item>::JsonFields() {
  using D = NoteFullModifyDetailsOf;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Object<&D::note>(u"note").Gate(),
      jf::Array<&D::created_items>(u"created_items", JsonElements::kSkipBad).Gate(),
      jf::Array<&D::modified_items>(u"modified_items", JsonElements::kSkipBad).Gate(),
      jf::IdArray<&D::deleted_local_item_ids>(u"deleted_local_item_ids", u"deleted_local_item_id"),
  });
  return table;
}

// The items of a note replaced by those of a backup: the items before in
// pre_modify_info, the items after (with new local ids) in modify_info. The
// header does not change and is not carried.
template <class Row>
struct NoteRecoverDetailsOf {
  struct Items {
    std::vector<Row> items;
    ZP_JSON_SHAPE(Items);
  };
  std::u16string local_note_id;
  int64_t update_at = 0;
  Items pre_modify_info;
  Items modify_info;
  ZP_JSON_PAYLOAD(NoteRecoverDetailsOf);
};

template <class Row>
const JsonTable<typename NoteRecoverDetailsOf<Row>::Items>&
NoteRecoverDetailsOf<Row>::Items::JsonFields() {
  static const JsonTable<Items> table = JsonTable<Items>::Strict({
      jf::Array<&Items::items>(u"items", JsonElements::kKeepAll),
  });
  return table;
}

template <class Row>
const JsonTable<NoteRecoverDetailsOf<Row>>& NoteRecoverDetailsOf<Row>::JsonFields() {
  using D = NoteRecoverDetailsOf;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::local_note_id>(u"local_note_id"),
      jf::Int<&D::update_at>(u"update_at"),
      jf::Object<&D::pre_modify_info>(u"pre_modify_info").Gate(),
      jf::Object<&D::modify_info>(u"modify_info").Gate(),
  });
  return table;
}

// New items added to existing notes; each element names its note.
template <class Info>
struct ItemsNewDetailsOf {
  std::vector<Info> created_items;
  ZP_JSON_PAYLOAD(ItemsNewDetailsOf);
};

template <class Info>
const JsonTable<ItemsNewDetailsOf<Info>>& ItemsNewDetailsOf<Info>::JsonFields() {
  using D = ItemsNewDetailsOf;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Array<&D::created_items>(u"created_items", JsonElements::kKeepAll),
  });
  return table;
}

// One item replaced as a whole: the item before must read completely before the
// item after is read.
template <class Item>
struct ItemModifyAllDetailsOf {
  int64_t update_at = 0;
  Item pre_modify_info;
  Item modify_info;
  ZP_JSON_PAYLOAD(ItemModifyAllDetailsOf);
};

template <class Item>
const JsonTable<ItemModifyAllDetailsOf<Item>>& ItemModifyAllDetailsOf<Item>::JsonFields() {
  using D = ItemModifyAllDetailsOf;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Int<&D::update_at>(u"update_at"),
      jf::Object<&D::pre_modify_info>(u"pre_modify_info").Gate(),
      jf::Object<&D::modify_info>(u"modify_info"),
  });
  return table;
}

// One new remind or to-do note with its first items; folder is the folder it is
// made in, present only when has_folder.
template <class Row>
struct NoteNewDetailsOf : NoteLookData, NoteTimesData, NoteWindowData {
  std::u16string local_note_id;
  std::u16string privacy;
  std::u16string single_show;
  int64_t local_sort = 0;
  bool has_folder = false;
  UserFolderNewDetails folder;
  std::vector<Row> items;
  ZP_JSON_PAYLOAD(NoteNewDetailsOf);
};

template <class Row>
const JsonTable<NoteNewDetailsOf<Row>>& NoteNewDetailsOf<Row>::JsonFields() {
  using D = NoteNewDetailsOf;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::local_note_id>(u"local_note_id"),
      NoteLookFields<D>(),
      jf::Text<&D::privacy>(u"privacy"),
      NoteTimesFields<D>(),
      NoteWindowFields<D>(),
      jf::Text<&D::single_show>(u"single_show"),
      jf::Int<&D::local_sort>(u"local_sort"),
      jf::Bool<&D::has_folder>(u"has_folder"),
      jf::Object<&D::folder>(u"folder").Gate().template When<&D::has_folder>(),
      jf::Array<&D::items>(u"items", JsonElements::kKeepAll),
  });
  return table;
}

// Items moved within their note's order, several at once. Each entry needs its
// id and both info objects; the first entry that lacks one ends the list.
template <class Info>
struct ItemsReorderDetailsOf {
  struct Entry {
    std::u16string local_item_id;
    Info pre_modify_info;
    Info modify_info;
    ZP_JSON_SHAPE(Entry);
  };
  int64_t update_at = 0;
  std::vector<Entry> item_modify_infos;
  ZP_JSON_PAYLOAD(ItemsReorderDetailsOf);
};

template <class Info>
const JsonTable<typename ItemsReorderDetailsOf<Info>::Entry>&
ItemsReorderDetailsOf<Info>::Entry::JsonFields() {
  static const JsonTable<Entry> table = JsonTable<Entry>::Strict({
      jf::Text<&Entry::local_item_id>(u"local_item_id"),
      jf::Object<&Entry::pre_modify_info>(u"pre_modify_info"),
      jf::Object<&Entry::modify_info>(u"modify_info"),
  });
  return table;
}

template <class Info>
const JsonTable<ItemsReorderDetailsOf<Info>>& ItemsReorderDetailsOf<Info>::JsonFields() {
  using D = ItemsReorderDetailsOf;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Int<&D::update_at>(u"update_at"),
      jf::Array<&D::item_modify_infos>(u"item_modify_infos", JsonElements::kStopAtBad).Gate(),
  });
  return table;
}

}  // namespace zettrapad
