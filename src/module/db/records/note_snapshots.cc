/*
 * Lays down which JSON keys, in which order, make up the stored copies of notes and items,
 * personal and team. Each JsonFields() builds its table on the first call, keeps it in a function
 * static and returns a reference to it. Members often sit in a base struct, so their fields are
 * written for the base and then carried over to the derived type, in pieces where other keys come
 * between. Small overloads picked by record type supply what differs between remind, time-axis and
 * to-do items. ReadWhole is the entry that starts from raw text; it parses first and then reads
 * through the same tables.
 */
#include "src/module/db/records/note_snapshots.h"

#include <type_traits>
#include <utility>

#include "src/module/db/records/shared_fields.h"

namespace zettrapad {
namespace {

// A run of the bundle's members at this point of the snapshot's table.
template <class S>
JsonField<S> Own(JsonField<typename S::Bundle> run) {
  // The run is typed for the bundle, while the table wants fields of S, which inherits the bundle.
  // Working in runs lets a snapshot put its own keys, such as user_id, between members of the
  // bundle.
  return jf::BaseFields<S, typename S::Bundle>(std::move(run));
}

// From the title to the window's edges, with privacy after the look.
template <class B>
JsonField<B> LookToWindow() {
  // The three inherited runs cannot be joined directly, because privacy belongs to the bundle
  // itself. The order is title to visibility, privacy, top_at to fold_at, then pos_left to fixed.
  return jf::Splice<B>({
      NoteLookFields<B>(),
      jf::Text<&B::privacy>(u"privacy"),
      NoteTimesFields<B>(),
      NoteWindowFields<B>(),
  });
}

// single_show and local_sort, then the folder: written and read only while
// has_folder. A folder that is no object leaves the folder fields as they
// are; the items after it are still read, so the note is never restored
// without them.
template <class B>
JsonField<B> PlacementAndFolder() {
  // has_folder stands before folder because the condition on folder looks at that member. folder
  // has no Gate(), unlike in NoteNewDetailsOf; a gate here would stop the reading before the
  // items.
  return jf::Splice<B>({
      jf::Text<&B::single_show>(u"single_show"),
      jf::Int<&B::local_sort>(u"local_sort"),
      jf::Bool<&B::has_folder>(u"has_folder"),
      jf::Object<&B::folder>(u"folder").template When<&B::has_folder>(),
  });
}

// The pointer only picks the overload by its type and is not read, so callers pass a null one. A
// new row type needs its own overload before UserItemEntryOf or ItemBackupContentOf can be
// instantiated for it.
JsonField<UserRemindItemRow> RowBody(const UserRemindItemRow*) { return UserRemindItemRowBody(); }
JsonField<UserTimeAxisItemRow> RowBody(const UserTimeAxisItemRow*) {
  return UserTimeAxisItemRowBody();
}
JsonField<UserTodoItemRow> RowBody(const UserTodoItemRow*) { return UserTodoItemRowBody(); }

// The members of a team item after its ids, with the team's own ones where
// the service lists them.
JsonField<TeamRemindItemRecord> TeamItemBody(const TeamRemindItemRecord*) {
  using R = TeamRemindItemRecord;
  // remind_user_ids comes between the remind fields and the order and times, so the two runs stay
  // separate.
  return jf::Splice<R>({
      jf::Text<&R::content>(u"content"),
      RemindFields<R>(),
      jf::Text<&R::remind_user_ids>(u"remind_user_ids"),
      ItemOrderTimesFields<R>(),
  });
}
JsonField<TeamTimeAxisItemRecord> TeamItemBody(const TeamTimeAxisItemRecord*) {
  using R = TeamTimeAxisItemRecord;
  // Differs from the remind item by priority after content, and by the time-axis versions of the
  // remind and times runs.
  return jf::Splice<R>({
      jf::Text<&R::content>(u"content"),
      jf::Text<&R::priority>(u"priority"),
      TimeAxisRemindFields<R>(),
      jf::Text<&R::remind_user_ids>(u"remind_user_ids"),
      TimeAxisTimesFields<R>(),
  });
}
JsonField<TeamTodoItemRecord> TeamItemBody(const TeamTodoItemRecord*) {
  using R = TeamTodoItemRecord;
  // The schedule and repeat runs are carried over separately since three team members, from
  // notify_user_ids to assignment_extra_data, stand between them.
  return jf::Splice<R>({
      jf::Text<&R::content>(u"content"),
      jf::Text<&R::priority>(u"priority"),
      TodoDoneFields<R>(),
      TodoCreaterFields<R>(),
      jf::BaseFields<R, TodoItemScheduleData>(TodoItemScheduleRun()),
      jf::Text<&R::notify_user_ids>(u"notify_user_ids"),
      jf::Text<&R::over_user_ids>(u"over_user_ids"),
      jf::Text<&R::assignment_extra_data>(u"assignment_extra_data"),
      jf::BaseFields<R, TodoItemRepeatData>(TodoItemRepeatRun()),
      ItemOrderTimesFields<R>(),
  });
}

// Entries binned before the service's id was kept, and notes never sent,
// have none: the key is left out, as those entries were written.
template <class S>
bool NoRemoteNoteId(const void* owner) {
  // The cast from void does not adjust the address, so owner must point to exactly the S whose
  // table holds the field, not to one of its bases. Pass this function with the same S as the
  // table.
  return static_cast<const S*>(owner)->remote_note_id.empty();
}
template <class S>
bool NoRemoteItemId(const void* owner) {
  // Takes the same kind of owner as NoRemoteNoteId. The two ids are tested apart: an entry with a
  // remote note id but an empty remote item id writes the first key and leaves out the second.
  return static_cast<const S*>(owner)->remote_item_id.empty();
}

}  // namespace

// These seven keys and their order are repeated in TeamFolderFields(), which fills a
// UserFolderNewDetails. A key changed in one place alone would give the team list notes and the
// team normal note different folder shapes.
const JsonTable<TeamSnapshotFolder>& TeamSnapshotFolder::JsonFields() {
  using F = TeamSnapshotFolder;
  static const JsonTable<F> table = JsonTable<F>::Lenient({
      jf::Text<&F::remote_folder_id>(u"remote_folder_id"),
      jf::Text<&F::parent_remote_folder_id>(u"parent_remote_folder_id"),
      jf::Text<&F::folder_name>(u"folder_name"),
      jf::Text<&F::folder_icon>(u"folder_icon"),
      jf::Int<&F::create_at>(u"create_at"),
      jf::Int<&F::fold_at>(u"fold_at"),
      jf::Text<&F::expand_onoff>(u"expand_onoff"),
  });
  return table;
}

// remote_item_id is the one id added before the body. remote_note_id and team_id of the record are
// not written here, so reading a row does not fill them; TeamItemEntryOf is the form that carries
// them.
template <class Record>
const JsonTable<TeamItemRowOf<Record>>& TeamItemRowOf<Record>::JsonFields() {
  using E = TeamItemRowOf;
  static const JsonTable<E> table = JsonTable<E>::Lenient({
      jf::BaseFields<E, Record>(jf::Splice<Record>({
          jf::Text<&Record::remote_item_id>(u"remote_item_id"),
          TeamItemBody(static_cast<const Record*>(nullptr)),
      })),
  });
  return table;
}

// An item stored on its own, so the ids of its note and team go with it. The body comes from the
// same TeamItemBody() as in TeamItemRowOf, and a member added there shows up in both forms.
template <class Record>
const JsonTable<TeamItemEntryOf<Record>>& TeamItemEntryOf<Record>::JsonFields() {
  using E = TeamItemEntryOf;
  static const JsonTable<E> table = JsonTable<E>::Lenient({
      jf::BaseFields<E, Record>(jf::Splice<Record>({
          jf::Text<&Record::remote_note_id>(u"remote_note_id"),
          jf::Text<&Record::remote_item_id>(u"remote_item_id"),
          jf::Text<&Record::team_id>(u"team_id"),
          TeamItemBody(static_cast<const Record*>(nullptr)),
      })),
  });
  return table;
}

// Unlike the personal snapshots, this one lists its members directly as its own, without going
// through a bundle type. It has delete_at between the times and the window, and no privacy key.
template <class Row>
const JsonTable<TeamListNoteSnapshotOf<Row>>& TeamListNoteSnapshotOf<Row>::JsonFields() {
  using S = TeamListNoteSnapshotOf;
  // Only a time-axis note has "reversed", after "fixed".
  const auto table_of = [](std::initializer_list<JsonField<S>> switches) {
    // switches is the only part that varies. An empty list adds no key, so single_show then
    // follows directly after fixed.
    return JsonTable<S>::Lenient({
        jf::Text<&S::remote_note_id>(u"remote_note_id"),
        jf::Text<&S::team_id>(u"team_id"),
        NoteLookFields<S>(),
        NoteTimesFields<S>(),
        jf::Int<&S::delete_at>(u"delete_at"),
        NoteWindowFields<S>(),
        jf::Splice<S>(switches),
        jf::Text<&S::single_show>(u"single_show"),
        jf::Int<&S::local_sort>(u"local_sort"),
        jf::Bool<&S::has_folder>(u"has_folder"),
        jf::Object<&S::folder>(u"folder").template When<&S::has_folder>(),
        jf::Array<&S::items>(u"items", JsonElements::kKeepObjects),
    });
  };
  // The choice has to be made at compile time: in the branch not taken, the name S::reversed is
  // not looked up, so rows of the other kinds compile without that member.
  if constexpr (std::is_same_v<Row, TeamTimeAxisItemSnapshotRow>) {
    static const JsonTable<S> table = table_of({jf::Text<&S::reversed>(u"reversed")});
    return table;
  } else {
    // Each instantiation compiles one of the two branches, so there is still one table per note
    // kind.
    static const JsonTable<S> table = table_of({});
    return table;
  }
}

// The bundle is added in three runs because user_id belongs to the snapshot and comes after
// local_at. PlacementAndFolder() does not fit here: vscroll_pos stands between local_sort and
// has_folder. Changes to the folder rule there must be repeated here by hand.
const JsonTable<UserNormalNoteSnapshot>& UserNormalNoteSnapshot::JsonFields() {
  using S = UserNormalNoteSnapshot;
  using B = Bundle;
  static const JsonTable<S> table = JsonTable<S>::Lenient({
      Own<S>(jf::Splice<B>({
          jf::Text<&B::local_note_id>(u"local_note_id"),
          jf::Text<&B::content>(u"content"),
          jf::Int<&B::local_at>(u"local_at"),
      })),
      jf::Text<&S::user_id>(u"user_id"),
      Own<S>(LookToWindow<B>()),
      Own<S>(jf::Splice<B>({
          jf::Text<&B::single_show>(u"single_show"),
          jf::Int<&B::local_sort>(u"local_sort"),
          jf::Int<&B::vscroll_pos>(u"vscroll_pos").OrDefault(),
          jf::Bool<&B::has_folder>(u"has_folder"),
          jf::Object<&B::folder>(u"folder").When<&B::has_folder>(),
      })),
  });
  return table;
}

// Serves remind and to-do notes; the time-axis note has a table of its own for its extra key.
// user_id and remote_note_id are members of the snapshot, the rest come from the bundle. The items
// close the table, after has_folder and folder.
template <class Row>
const JsonTable<UserListNoteSnapshotOf<Row>>& UserListNoteSnapshotOf<Row>::JsonFields() {
  using S = UserListNoteSnapshotOf;
  using B = Bundle;
  static const JsonTable<S> table = JsonTable<S>::Lenient({
      Own<S>(jf::Text<&B::local_note_id>(u"local_note_id")),
      jf::Text<&S::user_id>(u"user_id"),
      jf::Text<&S::remote_note_id>(u"remote_note_id").OmittedWhen(NoRemoteNoteId<S>),
      Own<S>(LookToWindow<B>()),
      Own<S>(PlacementAndFolder<B>()),
      Own<S>(jf::Array<&B::items>(u"items", JsonElements::kKeepObjects)),
  });
  return table;
}

// Same order as UserListNoteSnapshotOf, with reversed put in between the window and single_show. A
// key added to one of the two tables is not picked up by the other unless it goes into a shared
// helper.
const JsonTable<UserTimeAxisNoteSnapshot>& UserTimeAxisNoteSnapshot::JsonFields() {
  using S = UserTimeAxisNoteSnapshot;
  using B = Bundle;
  static const JsonTable<S> table = JsonTable<S>::Lenient({
      Own<S>(jf::Text<&B::local_note_id>(u"local_note_id")),
      jf::Text<&S::user_id>(u"user_id"),
      jf::Text<&S::remote_note_id>(u"remote_note_id").OmittedWhen(NoRemoteNoteId<S>),
      Own<S>(LookToWindow<B>()),
      Own<S>(jf::Text<&B::reversed>(u"reversed")),
      Own<S>(PlacementAndFolder<B>()),
      Own<S>(jf::Array<&B::items>(u"items", JsonElements::kKeepObjects)),
  });
  return table;
}

// The row is carried over in two pieces: its local_item_id goes up among the ids, its body comes
// last. Each remote id is left out on its own when empty, while user_id is written without such a
// condition.
template <class Row>
const JsonTable<UserItemEntryOf<Row>>& UserItemEntryOf<Row>::JsonFields() {
  using E = UserItemEntryOf;
  static const JsonTable<E> table = JsonTable<E>::Lenient({
      jf::Text<&E::local_note_id>(u"local_note_id"),
      jf::BaseFields<E, Row>(jf::Text<&Row::local_item_id>(u"local_item_id")),
      jf::Text<&E::user_id>(u"user_id"),
      jf::Text<&E::remote_note_id>(u"remote_note_id").OmittedWhen(NoRemoteNoteId<E>),
      jf::Text<&E::remote_item_id>(u"remote_item_id").OmittedWhen(NoRemoteItemId<E>),
      jf::BaseFields<E, Row>(RowBody(static_cast<const Row*>(nullptr))),
  });
  return table;
}

// The row's body is all there is; no id of the note, the item or the user is added here. Code that
// restores from it has to bring the ids itself.
template <class Row>
const JsonTable<ItemBackupContentOf<Row>>& ItemBackupContentOf<Row>::JsonFields() {
  using E = ItemBackupContentOf;
  static const JsonTable<E> table = JsonTable<E>::Lenient({
      jf::BaseFields<E, Row>(RowBody(static_cast<const Row*>(nullptr))),
  });
  return table;
}

// The struct is a personal to-do row with team members added, so the row's fields are split around
// them. Up to the repeat run the order is that of TeamItemBody() for to-do items. The times are
// listed singly because delete_at, a member of the content itself, must come between update_at and
// next_remind_at.
const JsonTable<TeamTodoItemBackupContent>& TeamTodoItemBackupContent::JsonFields() {
  using E = TeamTodoItemBackupContent;
  using R = UserTodoItemRow;
  static const JsonTable<E> table = JsonTable<E>::Lenient({
      jf::BaseFields<E, R>(jf::Splice<R>({
          jf::Text<&R::content>(u"content"),
          jf::Text<&R::priority>(u"priority"),
          TodoDoneFields<R>(),
          TodoCreaterFields<R>(),
          jf::BaseFields<R, TodoItemScheduleData>(TodoItemScheduleRun()),
      })),
      jf::Text<&E::notify_user_ids>(u"notify_user_ids"),
      jf::Text<&E::over_user_ids>(u"over_user_ids"),
      jf::Text<&E::assignment_extra_data>(u"assignment_extra_data"),
      jf::BaseFields<E, R>(jf::Splice<R>({
          jf::BaseFields<R, TodoItemRepeatData>(TodoItemRepeatRun()),
          jf::Int<&R::top_at>(u"top_at"),
          jf::Int<&R::sort>(u"sort"),
          jf::Int<&R::create_at>(u"create_at"),
          jf::Int<&R::update_at>(u"update_at"),
      })),
      jf::Int<&E::delete_at>(u"delete_at"),
      jf::BaseFields<E, R>(jf::Int<&R::next_remind_at>(u"next_remind_at")),
  });
  return table;
}

// Built like the to-do content: the row's fields are broken off twice, once for remind_user_ids
// after the remind fields and once for delete_at after update_at.
const JsonTable<TeamRemindItemBackupContent>& TeamRemindItemBackupContent::JsonFields() {
  using E = TeamRemindItemBackupContent;
  using R = UserRemindItemRow;
  static const JsonTable<E> table = JsonTable<E>::Lenient({
      jf::BaseFields<E, R>(jf::Splice<R>({
          jf::Text<&R::content>(u"content"),
          RemindFields<R>(),
      })),
      jf::Text<&E::remind_user_ids>(u"remind_user_ids"),
      jf::BaseFields<E, R>(jf::Splice<R>({
          jf::Int<&R::top_at>(u"top_at"),
          jf::Int<&R::sort>(u"sort"),
          jf::Int<&R::create_at>(u"create_at"),
          jf::Int<&R::update_at>(u"update_at"),
      })),
      jf::Int<&E::delete_at>(u"delete_at"),
      jf::BaseFields<E, R>(jf::Int<&R::next_remind_at>(u"next_remind_at")),
  });
  return table;
}

// Has no top_at or sort, unlike the other two team contents. delete_at again splits the row's
// times, and complete_at comes last, after next_remind_at.
const JsonTable<TeamTimeAxisItemBackupContent>& TeamTimeAxisItemBackupContent::JsonFields() {
  using E = TeamTimeAxisItemBackupContent;
  using R = UserTimeAxisItemRow;
  static const JsonTable<E> table = JsonTable<E>::Lenient({
      jf::BaseFields<E, R>(jf::Splice<R>({
          jf::Text<&R::content>(u"content"),
          jf::Text<&R::priority>(u"priority"),
          TimeAxisRemindFields<R>(),
      })),
      jf::Text<&E::remind_user_ids>(u"remind_user_ids"),
      jf::BaseFields<E, R>(jf::Splice<R>({
          jf::Int<&R::create_at>(u"create_at"),
          jf::Int<&R::update_at>(u"update_at"),
      })),
      jf::Int<&E::delete_at>(u"delete_at"),
      jf::BaseFields<E, R>(jf::Splice<R>({
          jf::Int<&R::next_remind_at>(u"next_remind_at"),
          jf::Int<&R::complete_at>(u"complete_at"),
      })),
  });
  return table;
}

// Returns false when the text does not parse or has no items array, and this object is then left
// as it was. An empty array is a valid list: {"items":[]} gives true, {} gives false.
template <class Element>
bool ItemListTextOf<Element>::ReadWhole(const std::u16string& text) {
  JsonDocument document;
  const JsonValue* items = nullptr;
  // The parse must come first, as the lookup works on the parsed document. The pointer serves just
  // to test that the array is there; without the test, a missing list could not be told from an
  // empty one.
  if (!ParseJson(text, document) || !GetJsonArray(document, u"items", &items)) return false;
  // What this call reports is not passed on, so true means that the list was found, not that each
  // element was complete.
  ReadJsonFields(document, *this);
  return true;
}

// The key must stay the same as the one ReadWhole() looks up. If only one were renamed,
// ReadWhole() would test for one array and read another.
template <class Element>
const JsonTable<ItemListTextOf<Element>>& ItemListTextOf<Element>::JsonFields() {
  using D = ItemListTextOf;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Array<&D::items>(u"items", JsonElements::kKeepObjects),
  });
  return table;
}

// Carries the text and local_at alone, under the same keys as in UserNormalNoteSnapshot; title,
// look and window are not part of it.
const JsonTable<NormalNoteBackupContent>& NormalNoteBackupContent::JsonFields() {
  using D = NormalNoteBackupContent;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::content>(u"content"),
      jf::Int<&D::local_at>(u"local_at"),
  });
  return table;
}

// The member functions of these templates are defined in this source file, so a type used
// elsewhere needs its line here or the program does not link. The lines must stay below the
// definitions, since an explicit instantiation covers just the members defined by that point.
template struct TeamItemRowOf<TeamRemindItemRecord>;
template struct TeamItemRowOf<TeamTimeAxisItemRecord>;
template struct TeamItemRowOf<TeamTodoItemRecord>;
template struct TeamItemEntryOf<TeamRemindItemRecord>;
template struct TeamItemEntryOf<TeamTimeAxisItemRecord>;
template struct TeamItemEntryOf<TeamTodoItemRecord>;
template struct TeamListNoteSnapshotOf<TeamRemindItemSnapshotRow>;
template struct TeamListNoteSnapshotOf<TeamTimeAxisItemSnapshotRow>;
template struct TeamListNoteSnapshotOf<TeamTodoItemSnapshotRow>;
// There is no time-axis line in this group because UserTimeAxisNoteSnapshot is a plain struct.
template struct UserListNoteSnapshotOf<UserRemindItemRow>;
template struct UserListNoteSnapshotOf<UserTodoItemRow>;
template struct UserItemEntryOf<UserRemindItemRow>;
template struct UserItemEntryOf<UserTimeAxisItemRow>;
template struct UserItemEntryOf<UserTodoItemRow>;
// These lines also emit ReadWhole() for each element type, both for entries and for backup
// contents.
template struct ItemListTextOf<UserRemindItemEntry>;
template struct ItemListTextOf<UserTimeAxisItemEntry>;
template struct ItemListTextOf<UserTodoItemEntry>;
template struct ItemBackupContentOf<UserRemindItemRow>;
template struct ItemBackupContentOf<UserTimeAxisItemRow>;
template struct ItemBackupContentOf<UserTodoItemRow>;
template struct ItemListTextOf<UserRemindItemBackupContent>;
template struct ItemListTextOf<UserTimeAxisItemBackupContent>;
template struct ItemListTextOf<UserTodoItemBackupContent>;
template struct ItemListTextOf<TeamRemindItemEntry>;
template struct ItemListTextOf<TeamTimeAxisItemEntry>;
template struct ItemListTextOf<TeamTodoItemEntry>;
template struct ItemListTextOf<TeamRemindItemBackupContent>;
template struct ItemListTextOf<TeamTimeAxisItemBackupContent>;
template struct ItemListTextOf<TeamTodoItemBackupContent>;

// ---- The team normal note ----
namespace team_normal_snapshot {

using Shared = TeamNoteBundleBase;

// A member of the part every team bundle shares, at this point of a table.
template <class T>
JsonField<T> SharedField(JsonField<Shared> field) {
  // Does for the shared team base what Own() does for a bundle. It takes a single field or a whole
  // splice, since both have the same type.
  return jf::BaseFields<T, Shared>(std::move(field));
}

// The folder of a team snapshot names its ids as the service's.
const JsonTable<UserFolderNewDetails>& TeamFolderFields() {
  using F = UserFolderNewDetails;
  // A separate table is needed because jf::Object would use the keys of the type's own table.
  // After reading, local_folder_id and parent_local_folder_id hold ids of the service, so they
  // must not be taken for local ones.
  static const JsonTable<F> table = JsonTable<F>::Lenient({
      jf::Text<&F::local_folder_id>(u"remote_folder_id"),
      jf::Text<&F::parent_local_folder_id>(u"parent_remote_folder_id"),
      jf::Text<&F::folder_name>(u"folder_name"),
      jf::Text<&F::folder_icon>(u"folder_icon"),
      jf::Int<&F::create_at>(u"create_at"),
      jf::Int<&F::fold_at>(u"fold_at"),
      jf::Text<&F::expand_onoff>(u"expand_onoff"),
  });
  return table;
}

// "folder", by the team keys, written and read only while has_folder.
template <class T>
JsonField<T> TeamFolderObject() {
  // This inner field has no key of its own. It borrows the folder's fields and, through to_base,
  // applies them to the folder member as if that were a base of T.
  json_internal::FieldSpec members;
  // Only a pointer is kept, which stays valid because the table is a static of TeamFolderFields().
  members.base_fields = &TeamFolderFields().fields();
  // owner must be the T whose table holds the field, as the cast from void does no adjusting. The
  // same holds for written_if below.
  members.to_base = [](void* owner) -> void* { return &static_cast<T*>(owner)->folder; };
  // The group puts the borrowed fields under the key "folder"; without it they would land among
  // the note's own keys, where create_at and fold_at already exist.
  json_internal::FieldSpec spec =
      jf::Group<T>(u"folder", {JsonField<T>(std::move(members))}).spec();
  spec.written_if = [](const void* owner) { return static_cast<const T*>(owner)->has_folder; };
  return JsonField<T>(std::move(spec));
}

}  // namespace team_normal_snapshot

// Mixes the bundle's own members with those of the shared team base, which is why the shared ones
// come in several pieces. vscroll_pos stands between local_sort and has_folder, as in the personal
// snapshot. has_folder must stay ahead of the folder object, whose presence depends on it.
const JsonTable<TeamNormalNoteBundle>& TeamNormalNoteBundle::JsonFields() {
  using namespace team_normal_snapshot;
  using D = TeamNormalNoteBundle;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      SharedField<D>(jf::Text<&Shared::remote_note_id>(u"remote_note_id")),
      jf::Text<&D::content>(u"content"),
      jf::Int<&D::local_at>(u"local_at"),
      SharedField<D>(jf::Text<&Shared::team_id>(u"team_id")),
      NoteLookFields<D>(),
      NoteTimesFields<D>(),
      SharedField<D>(jf::Int<&Shared::delete_at>(u"delete_at")),
      NoteWindowFields<D>(),
      SharedField<D>(jf::Splice<Shared>({
          jf::Text<&Shared::single_show>(u"single_show"),
          jf::Int<&Shared::local_sort>(u"local_sort"),
      })),
      jf::Int<&D::vscroll_pos>(u"vscroll_pos").OrDefault(),
      SharedField<D>(jf::Bool<&Shared::has_folder>(u"has_folder")),
      TeamFolderObject<D>(),
  });
  return table;
}

}  // namespace zettrapad
