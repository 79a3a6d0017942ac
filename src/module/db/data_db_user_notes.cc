// The personal notes of the four kinds: change writers (each change with its
// operation-log row), window-state and order setters, the normal note's
// content, reads, creation and the saving of downloads. One code path per
// operation serves the four kinds through their rows of the kind table.
#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/module/db/change_writer.h"
#include "src/module/db/data_db.h"
#include "src/module/db/record_builders.h"
#include "src/module/db/table_helpers.h"
#include "src/module/db/table_kinds.h"
#include "src/module/db/table_layouts.h"
#include "src/module/db/user_note_folder_reads.h"

namespace zettrapad {

namespace {

using SqlValues = std::vector<DataDB::SqlValue>;

// Reads the global pointer at each call, so the constants must be set up before the first note is
// read or written.
const AppConstants& Constants() { return *gAppConstants; }

// The SET text is written in this file and carries one question mark per value; the values
// themselves are bound. The id is the last placeholder, so it must be the last value: "title=?,
// update_at=?" needs title, update_at, id, in that order.
std::string UpdateSql(const NoteKindFacts& kind, const std::string& set) {
  return std::string("UPDATE ") + kind.table + " SET " + set + " WHERE local_note_id=?";
}

// The text is built into the caller's string, so it lives in the caller for as long as the
// returned FailureLog is in use there.
DataDB::FailureLog UpdateFailure(const NoteKindFacts& kind, const std::u16string& id,
                                 std::u16string* message) {
  *message = TableMessage(kind.name, kUpdateFailedTail);
  return {*message, {id}};
}

// The operation-log row of a change of notes and items of |kind|: the notes'
// entries, then the items'.
ChangeLog NoteChangeLog(const NoteKindFacts& kind, ConstantText operation, std::u16string details,
                        int32_t opr_type, const std::vector<std::u16string>& note_ids,
                        const std::vector<std::u16string>& item_ids = {}) {
  ChangeLog log;
  // Operation names and note types are pointers to members of AppConstants. The kind table can
  // thus refer to a text without holding it, and the text is looked up here when a log row is
  // made.
  log.operation = Constants().*operation;
  log.operation_details = std::move(details);
  const std::u16string& note_type = Constants().*kind.note_type;
  for (const std::u16string& id : note_ids) {
    AppendNoteOperation(&log.opr_infos, note_type, id, opr_type);
  }
  // Changes of a note alone leave item_ids empty, so this adds no entries for them. Items are
  // listed under the type of their note.
  AppendItemOperations(&log.opr_infos, note_type, item_ids, opr_type);
  return log;
}

// A change of one note: |statements|, then its log row.
template <class Details>
bool WriteNoteChange(DataDB& db, const NoteKindFacts& kind, ConstantText operation,
                     int32_t opr_type, const Details& details, const std::u16string& operater,
                     const std::function<bool()>& statements) {
  // Details can be any type that offers ToJson and local_note_id. The statements come in as a
  // callable, so one wrapper serves both the simple column changes and those that need a check
  // before the UPDATE.
  return WriteChange(
      db, statements,
      [&] {
        return NoteChangeLog(kind, operation, details.ToJson(), opr_type, {details.local_note_id});
      },
      operater);
}

// One UPDATE of the note's row that must find it.
bool UpdateNoteColumns(DataDB& db, const NoteKindFacts& kind, const std::string& set,
                       SqlValues values, const std::u16string& local_note_id) {
  // The values were taken by copy, so appending the id does not alter the caller's list. The id
  // has to come last to meet the placeholder at the end of UpdateSql.
  values.push_back(local_note_id);
  std::u16string message;
  return RunChangeStatement(db, UpdateSql(kind, set), values,
                            UpdateFailure(kind, local_note_id, &message));
}

template <class Details>
bool ModifyNote(DataDB& db, const NoteKindFacts& kind, ConstantText operation,
                const std::string& set, SqlValues values, const Details& details,
                const std::u16string& operater) {
  // The lambda refers to the arguments of this call and is used up before it returns. The log
  // entry and the WHERE condition take the note from the same details, so they cannot name
  // different notes.
  return WriteNoteChange(db, kind, operation, kOprModify, details, operater, [&] {
    return UpdateNoteColumns(db, kind, set, values, details.local_note_id);
  });
}

// The theme and its three custom parts are written together, so that a preset never stays combined
// with leftovers of an earlier custom look. The values have to follow the order of the columns in
// the text.
bool ModifyTheme(DataDB& db, const NoteKindFacts& kind, const UserNoteModifyThemeDetails& d,
                 const std::u16string& operater) {
  const auto& m = d.modify_info;
  return ModifyNote(db, kind, kind.opr_modify_theme,
                    "theme=?, custom_theme=?, custom_bg_color=?, custom_style=?, update_at=?",
                    {m.theme, m.custom_theme, m.custom_bg_color, m.custom_style, d.update_at}, d,
                    operater);
}

// The stored text matters to the reads: GetNotesByPrivacy finds a note when it equals setting_on.
bool ModifyPrivacy(DataDB& db, const NoteKindFacts& kind, const UserNoteModifyPrivacyDetails& d,
                   const std::u16string& operater) {
  return ModifyNote(db, kind, kind.opr_modify_privacy, "privacy=?, update_at=?",
                    {d.modify_info.privacy, d.update_at}, d, operater);
}

bool ModifyTitle(DataDB& db, const NoteKindFacts& kind, const UserNoteModifyTitleDetails& d,
                 const std::u16string& operater) {
  return ModifyNote(db, kind, kind.opr_modify_title, "title=?, update_at=?",
                    {d.modify_info.title, d.update_at}, d, operater);
}

// A note whose visibility is not setting_on drops out of GetNotesShown and of the lists that ask
// for visible notes only, but it is not deleted.
bool ModifyVisibility(DataDB& db, const NoteKindFacts& kind,
                      const UserNoteModifyVisibilityDetails& d, const std::u16string& operater) {
  return ModifyNote(db, kind, kind.opr_modify_visibility, "visibility=?, update_at=?",
                    {d.modify_info.visibility, d.update_at}, d, operater);
}

// top_at doubles as flag and order: the tab lists treat a value above 0 as pinned and sort by it,
// largest first. Writing 0 unpins the note.
bool ModifyTop(DataDB& db, const NoteKindFacts& kind, const UserNoteModifyTopDetails& d,
               const std::u16string& operater) {
  return ModifyNote(db, kind, kind.opr_modify_top, "top_at=?, update_at=?",
                    {d.modify_info.top_at, d.update_at}, d, operater);
}

// The remote id of a live personal folder; false (logged) when there is none.
bool FindLiveFolder(DataDB& db, const std::u16string& local_folder_id,
                    std::u16string* remote_folder_id) {
  // The same text serves a failed read and a folder that is not there, so both end up in the log
  // with the folder's id.
  const DataDB::FailureLog failure = {u"个人文件夹：查询数据出现错误，错误码{0}，ID为{1}",
                                      {local_folder_id}};
  // A separate flag is needed, because the remote id cannot tell: a live folder that has not been
  // uploaded yet has an empty one and still counts as found.
  bool found = false;
  // A folder in the recycle bin counts as gone: notes moved there would vanish.
  if (!db.ReadRows(
          "SELECT remote_folder_id FROM user_folders WHERE local_folder_id=? AND "
          "delete_at=0",
          {local_folder_id},
          [&](const ndb::SQLiteStatement& row) {
            *remote_folder_id = row.GetTextField16(0);
            found = true;
          },
          failure, false)) {
    return false;
  }
  // Finding no row is a successful read for ReadRows and would pass unnoticed, so it is logged
  // here.
  if (!found) LogNoRow(failure);
  return found;
}

bool MoveNote(DataDB& db, const NoteKindFacts& kind, const UserNoteMoveDetails& d,
              const std::u16string& operater) {
  // The folder is looked up inside the statements of the change, not before it, so that the folder
  // checked and the note moved belong to the same transaction.
  return WriteNoteChange(db, kind, kind.opr_move_to_user, kOprModify, d, operater, [&] {
    const std::u16string& folder = d.modify_info.local_folder_id;
    std::u16string remote_folder_id;
    // An empty folder id is the top level. It needs no lookup, and remote_folder_id stays empty
    // with it.
    if (!folder.empty() && !FindLiveFolder(db, folder, &remote_folder_id)) return false;
    // Both folder ids change together. If the remote id kept its old value, the note would be in
    // one folder locally and in another for the server. The remote id is empty while the folder
    // itself waits for its upload.
    return UpdateNoteColumns(
        db, kind, "local_folder_id=?, remote_folder_id=?, fold_at=?, update_at=?",
        {folder, remote_folder_id, d.modify_info.fold_at, d.update_at}, d.local_note_id);
  });
}

bool DeleteNote(DataDB& db, const NoteKindFacts& kind, const UserNoteDeleteDetails& d,
                const std::u16string& operater) {
  return WriteNoteChange(db, kind, kind.opr_delete, kOprDelete, d, operater, [&] {
    const std::u16string failure = TableMessage(kind.name, kEntryUpdateFailedTail);
    // The setter succeeds even when the note does not exist, so the row count is checked. This
    // must come directly after it: once the items are marked, the count would tell about them
    // instead of the note.
    if (!(db.*kind.set_delete_at)(d.local_note_id, d.delete_at) ||
        !RequireChangedRow(db, {failure, {d.local_note_id}})) {
      return false;
    }
    // A kind without items has a null pointer in the kind table, and the deletion then ends with
    // the note. Otherwise the items get the same timestamp as the note.
    return kind.set_items_delete_at_of_note == nullptr ||
           (db.*kind.set_items_delete_at_of_note)(d.local_note_id, d.delete_at);
  });
}

// A plain setter: one UPDATE under the lock in its own transaction, no log row.
bool SetNoteColumns(DataDB& db, const NoteKindFacts& kind, const std::string& set, SqlValues values,
                    const std::u16string& local_note_id) {
  values.push_back(local_note_id);
  std::u16string message;
  const DataDB::FailureLog failure = UpdateFailure(kind, local_note_id, &message);
  // Unlike the change writers, this does not check that a row was changed: a setter for a note
  // that is gone succeeds and does nothing. The state it stores concerns this device's windows, so
  // the sync is not told.
  return WriteAllOrNothing(
      db, [&] { return db.RunWrite(UpdateSql(kind, set), values, failure, false); });
}

// The column decides which of the two answers of GetNotesShown the note belongs to.
bool SetSingleShow(DataDB& db, const NoteKindFacts& kind, const UserNoteFlagChange& c) {
  return SetNoteColumns(db, kind, "single_show=?", {c.new_value}, c.local_note_id);
}

// All four numbers go into one UPDATE, so a reader cannot see the new corner combined with the old
// size. Left and top come before width and height in both the text and the values.
bool SetPosition(DataDB& db, const NoteKindFacts& kind, const UserNotePositionChange& c) {
  const TeamNotePosition& p = c.new_value;
  return SetNoteColumns(db, kind, "pos_left=?, pos_top=?, pos_width=?, pos_height=?",
                        {p.pos_left, p.pos_top, p.pos_width, p.pos_height}, c.local_note_id);
}

// Stores the flag as the caller gives it; the change's new_value and the note's id are the parts
// used, and other members are ignored.
bool SetEdgeHide(DataDB& db, const NoteKindFacts& kind, const UserNoteFlagChange& c) {
  return SetNoteColumns(db, kind, "edge_hide=?", {c.new_value}, c.local_note_id);
}

bool SetFixed(DataDB& db, const NoteKindFacts& kind, const UserNoteFlagChange& c) {
  return SetNoteColumns(db, kind, "fixed=?", {c.new_value}, c.local_note_id);
}

bool PlaceInLocalSort(DataDB& db, const NoteKindFacts& kind, const std::u16string& local_note_id,
                      int64_t local_sort, bool increase) {
  // Shifting and placing must succeed together, or the order would keep a gap or have two notes at
  // one place.
  return WriteAllOrNothing(db, [&] {
    // The four kinds are mixed in one manual order, so room has to be made in every table,
    // whichever kind is being placed.
    for (const NoteKindFacts* each : kUserNoteKinds) {
      if (!(db.*each->shift_local_sorts)(local_sort, increase)) return false;
    }
    // Comes after the shift, which may have moved this note as well. Set first, a note placed at 5
    // with increase would be pushed on to 6 by its own shift.
    return (db.*kind.set_local_sort)(local_note_id, local_sort);
  });
}

// Reads.

template <class R>
using RowReader = void (*)(const ndb::SQLiteStatement&, R&);

template <class R>
bool GetNote(DataDB& db, const NoteKindFacts& kind, RowReader<R> reader, const char* id_column,
             const std::u16string& id, R* note, bool include_deleted) {
  // Table and column names cannot be bound as values, so they are put into the text; both come
  // from this code. The id is bound.
  const std::string sql = std::string("SELECT * FROM ") + kind.table + " WHERE " + id_column +
                          "=?" + (include_deleted ? "" : " AND delete_at=0");
  const std::u16string failure = TableMessage(kind.name, kReadFailedTail);
  // The row is read into a local record first. When nothing is found or the read fails, the
  // caller's note keeps what it held before.
  R found;
  if (!db.ReadRow(sql, {id}, [&](const ndb::SQLiteStatement& row) { reader(row, found); },
                  {failure, {id}})) {
    return false;
  }
  *note = std::move(found);
  return true;
}

template <class R>
bool GetNotes(DataDB& db, const NoteKindFacts& kind, RowReader<R> reader, const std::string& where,
              const SqlValues& values, std::vector<R>* notes) {
  // The query has no ORDER BY, so callers must not rely on the order of the result. The condition
  // is text from this file with its values bound separately, and rows are added to whatever the
  // list already contains.
  return db.ReadRows(std::string("SELECT * FROM ") + kind.table + " WHERE " + where, values,
                     AppendEachRow(notes, reader), {TableMessage(kind.name, kListReadFailedTail)});
}

template <class R>
bool GetNotesShown(DataDB& db, const NoteKindFacts& kind, RowReader<R> reader, bool single_show,
                   std::vector<R>* notes) {
  const AppConstants& c = Constants();
  // Passing false asks for the notes whose single_show is off; it does not lift the condition.
  // Visible and live are required in both cases, so the two calls together give the visible notes
  // whose flag holds one of the two settings.
  return GetNotes(db, kind, reader, "single_show=? AND visibility=? AND delete_at=0",
                  {single_show ? c.setting_on : c.setting_off, c.setting_on}, notes);
}

template <class R>
bool GetNotesByPrivacy(DataDB& db, const NoteKindFacts& kind, RowReader<R> reader,
                       std::vector<R>* notes) {
  // Selects by the stored setting text. Notes marked deleted stay out, whatever their privacy.
  return GetNotes(db, kind, reader, "privacy=? AND delete_at=0", {Constants().setting_on}, notes);
}

template <class R>
bool GetNotesOfFolder(DataDB& db, const NoteKindFacts& kind, RowReader<R> reader,
                      const std::u16string& local_folder_id, std::vector<R>* notes) {
  // An empty folder id is a real argument here: it selects the notes at the top level, which are
  // stored with an empty local_folder_id.
  return GetNotes(db, kind, reader, "local_folder_id=? AND delete_at=0", {local_folder_id}, notes);
}

// The condition of the live notes of any of the folders, and its values.
std::string InFoldersWhere(const std::vector<std::u16string>& local_folder_ids, SqlValues* values) {
  // Three ids give "local_folder_id IN (?,?,?) AND delete_at=0" and three values. The values are
  // appended, so a caller that adds further conditions has to put them behind this text, and their
  // values behind these, to keep both in step.
  std::string marks;
  for (const std::u16string& id : local_folder_ids) {
    marks += marks.empty() ? "?" : ",?";
    values->emplace_back(id);
  }
  return "local_folder_id IN (" + marks + ") AND delete_at=0";
}

template <class R>
bool GetNotesOfFolders(DataDB& db, const NoteKindFacts& kind, RowReader<R> reader,
                       const std::vector<std::u16string>& local_folder_ids, std::vector<R>* notes) {
  // No folders means no notes, which is a success that leaves the list as it was. It also keeps an
  // empty IN list out of the statement.
  if (local_folder_ids.empty()) return true;
  SqlValues values;
  const std::string where = InFoldersWhere(local_folder_ids, &values);
  return GetNotes(db, kind, reader, where, values, notes);
}

// In the order of UserNoteListRow's members.
constexpr const char* kListRowColumns =
    "rowid, local_note_id, title, theme, custom_theme, custom_bg_color, custom_style, visibility, "
    "single_show, privacy, create_at, top_at, fold_at, local_sort";

// The texts are converted here from the stored UTF-8: sqlite's own UTF-16
// conversion allocates a buffer per column.
void ReadListRow(const ndb::SQLiteStatement& row, UserNoteListRow& out) {
  // Columns are read by position: 0 is the rowid, 1 to 4 are texts, 5 the colour, 6 to 9 texts
  // again and 10 to 13 numbers. A change in kListRowColumns must be repeated here in the same
  // place, since a shifted column would be read without an error.
  out.rowid = row.GetInt64Field(0);
  int column = 1;
  for (std::u16string* text : {&out.local_note_id, &out.title, &out.theme, &out.custom_theme}) {
    *text = nbase::Utf8ToWide(row.GetTextView(column++));
  }
  out.custom_bg_color = row.GetInt64Field(column++);
  // The counter runs on from the first loop, so the order of the members in these lists is the
  // order of the columns.
  for (std::u16string* text :
       {&out.custom_style, &out.visibility, &out.single_show, &out.privacy}) {
    *text = nbase::Utf8ToWide(row.GetTextView(column++));
  }
  for (int64_t* number : {&out.create_at, &out.top_at, &out.fold_at, &out.local_sort}) {
    *number = row.GetInt64Field(column++);
  }
}

// Creation.

// Inserts |notes| and then |items| with the kind's helpers, and one log row
// naming every note and then every item as created.
template <class R, class Item>
bool WriteNewNotes(DataDB& db, const NoteKindFacts& kind, ConstantText operation,
                   bool (DataDB::*insert_note)(const R&), const std::vector<R>& notes,
                   bool (DataDB::*insert_item)(const Item&), const std::vector<Item>& items,
                   const std::function<std::u16string()>& details, const std::u16string& operater) {
  return WriteChange(
      db,
      [&] {
        // The first insert that fails ends the loop and fails the change. Notes come before items,
        // so an item is never stored ahead of the note it belongs to.
        for (const R& note : notes) {
          if (!(db.*insert_note)(note)) return false;
        }
        for (const Item& item : items) {
          if (!(db.*insert_item)(item)) return false;
        }
        return true;
      },
      [&] {
        // The ids are collected from the very lists that were inserted, so the log row names what
        // was stored, each kind of entry in insertion order.
        std::vector<std::u16string> note_ids;
        std::vector<std::u16string> item_ids;
        for (const R& note : notes) note_ids.push_back(note.local_note_id);
        for (const Item& item : items) item_ids.push_back(item.local_item_id);
        // The details are a callable, so the payload is turned into JSON only when the log row is
        // built.
        return NoteChangeLog(kind, operation, details(), kOprCreate, note_ids, item_ids);
      },
      operater);
}

// A normal note has no items; this stands in for the item insert.
struct NoItem {
  // The one member is there because the shared code reads local_item_id from its item type. The
  // list of NoItem is always empty, so the null insert pointer passed with it is never called.
  std::u16string local_item_id;
};

std::u16string FolderOf(const auto& payload) {
  // The folder of a payload has a meaning only when has_folder is set; otherwise the note starts
  // at the top level, with an empty id.
  return payload.has_folder ? payload.folder.local_folder_id : std::u16string();
}

template <class Payload, class R, class Row, class Item>
bool NewNoteWithItems(DataDB& db, const NoteKindFacts& kind, const Payload& payload, R note,
                      void (*build_item)(const Row&, const std::u16string&, const std::u16string&,
                                         Item&),
                      bool (DataDB::*insert_note)(const R&),
                      bool (DataDB::*insert_item)(const Item&), const std::u16string& operater) {
  // The items are created at full length and then filled by index, so items[i] comes from
  // payload.items[i] and keeps the order the user sees. No items is a valid case and stores just
  // the note.
  std::vector<Item> items(payload.items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    // The item learns its note through payload.local_note_id. The note record was built from the
    // same payload, which is what ties the two rows together.
    build_item(payload.items[i], operater, payload.local_note_id, items[i]);
  }
  // Creating one note is treated as a batch of one, so single notes and imports go through the
  // same inserts and the same way of logging.
  return WriteNewNotes(
      db, kind, kind.opr_new, insert_note, std::vector<R>{std::move(note)}, insert_item, items,
      [&] { return payload.ToJson(); }, operater);
}

// What every record of an import batch must be: the operater's, new and live.
template <class R>
bool IsNewNoteOf(const R& note, const std::u16string& operater) {
  // Empty remote ids are what marks a note as not yet uploaded; one that carries an id would be
  // taken for a note the server already has. The folder's remote id must be empty too, though a
  // local folder id is allowed.
  return note.user_id == operater && !note.local_note_id.empty() && note.remote_note_id.empty() &&
         note.remote_folder_id.empty() && note.create_at > 0 && note.fold_at > 0 &&
         note.delete_at <= 0;
}

bool IsNewNormalNoteOf(const UserNormalNoteRecord& note, const std::u16string& operater) {
  // A normal note consists of its content, so an empty one is refused, while for kinds with items
  // the content is in the items. Zero is accepted for local_at.
  return IsNewNoteOf(note, operater) && !note.content.empty() && note.local_at >= 0;
}

template <class Item>
bool IsNewItemOf(const Item& item, const std::u16string& operater) {
  // Mirrors the check for notes, with one addition: an item without content is refused.
  return item.user_id == operater && !item.local_item_id.empty() && item.remote_item_id.empty() &&
         !item.content.empty() && item.create_at > 0 && item.delete_at <= 0;
}

template <class R, class Item>
bool NewBatch(DataDB& db, const NoteKindFacts& kind, const NoteDatasNewDetailsOf<R, Item>& details,
              bool (DataDB::*insert_note)(const R&), bool (DataDB::*insert_item)(const Item&),
              const std::u16string& operater) {
  // One of the two lists may be empty, for example when a batch brings only notes without items.
  // With both empty there would be a log row about nothing.
  if (details.notes.empty() && details.items.empty()) return false;
  // The whole batch is checked before the first write, so a bad record in tenth place is found
  // while nothing has been stored.
  for (const R& note : details.notes) {
    if (!IsNewNoteOf(note, operater)) return false;
  }
  for (const Item& item : details.items) {
    if (!IsNewItemOf(item, operater)) return false;
  }
  // The batch becomes a single log row under the kind's import operation, with the complete
  // details and an entry per note and item.
  return WriteNewNotes(
      db, kind, kind.opr_datas_new, insert_note, details.notes, insert_item, details.items,
      [&] { return details.ToJson(); }, operater);
}

// Downloads.

template <class R>
bool SaveFromServer(DataDB& db, const NoteKindFacts& kind,
                    bool (DataDB::*insert)(const std::vector<R>&), bool (DataDB::*update)(const R&),
                    const std::vector<R>& inserts, const std::vector<R>& updates,
                    const std::vector<R>& deletes) {
  // Writes what the server sent. No log row is made, since the sync uploads from the log and would
  // send the same changes straight back.
  return WriteAllOrNothing(db, [&] {
    // New notes go in as one list, whereas changed ones are written one at a time below, because
    // the update takes a single record.
    if (!(db.*insert)(inserts)) return false;
    for (const R& note : updates) {
      if (!(db.*update)(note)) return false;
    }
    for (const R& note : deletes) {
      // The row is really removed here, whereas a deletion by the user only marks it: the server
      // has already dropped the note, so nothing is left to upload. Only the local id of the
      // record is used.
      if (!(db.*kind.delete_note)(note.local_note_id)) return false;
      // A removed note's items go with it, or they would go on reminding.
      if (kind.delete_items_of_note != nullptr &&
          !(db.*kind.delete_items_of_note)(note.local_note_id)) {
        return false;
      }
    }
    return true;
  });
}

}  // namespace

// The change writers and setters of each kind, each a forward to the shared
// code over the kind's row of the kind table.
bool DataDB::UserNormalNoteModifyTheme(const UserNoteModifyThemeDetails& details,
                                       const std::u16string& operater) {
  // The kind constant decides table, operation name and messages at once, so the function name and
  // the constant must agree; a wrong constant would still compile.
  return ModifyTheme(*this, kUserNormalNoteKind, details, operater);
}
bool DataDB::UserNormalNoteModifyPrivacy(const UserNoteModifyPrivacyDetails& details,
                                         const std::u16string& operater) {
  return ModifyPrivacy(*this, kUserNormalNoteKind, details, operater);
}
bool DataDB::UserNormalNoteModifyTitle(const UserNoteModifyTitleDetails& details,
                                       const std::u16string& operater) {
  return ModifyTitle(*this, kUserNormalNoteKind, details, operater);
}
bool DataDB::UserNormalNoteModifyVisibility(const UserNoteModifyVisibilityDetails& details,
                                            const std::u16string& operater) {
  return ModifyVisibility(*this, kUserNormalNoteKind, details, operater);
}
bool DataDB::UserNormalNoteModifyTop(const UserNoteModifyTopDetails& details,
                                     const std::u16string& operater) {
  return ModifyTop(*this, kUserNormalNoteKind, details, operater);
}
// Covers both destinations: a folder when the details name one, or the top level when the folder
// id is empty.
bool DataDB::UserNormalNoteMoveToUser(const UserNoteMoveDetails& details,
                                      const std::u16string& operater) {
  return MoveNote(*this, kUserNormalNoteKind, details, operater);
}
// For this kind the deletion ends with the note's own row, as there are no items to mark.
bool DataDB::UserNormalNoteDelete(const UserNoteDeleteDetails& details,
                                  const std::u16string& operater) {
  return DeleteNote(*this, kUserNormalNoteKind, details, operater);
}
// The setters from here to the fixed flag differ from the writers above in what they leave out: no
// operater is asked for, as there is no log row to attribute.
bool DataDB::SetUserNormalNoteSingleShow(const UserNoteFlagChange& change) {
  return SetSingleShow(*this, kUserNormalNoteKind, change);
}
bool DataDB::SetUserNormalNotePosition(const UserNotePositionChange& change) {
  return SetPosition(*this, kUserNormalNoteKind, change);
}
bool DataDB::SetUserNormalNoteEdgeHide(const UserNoteFlagChange& change) {
  return SetEdgeHide(*this, kUserNormalNoteKind, change);
}
bool DataDB::SetUserNormalNoteFixed(const UserNoteFlagChange& change) {
  return SetFixed(*this, kUserNormalNoteKind, change);
}
// Although only a normal note is placed, the sorts of the other three kinds are shifted too.
bool DataDB::PlaceUserNormalNoteInLocalSort(const std::u16string& local_note_id, int64_t local_sort,
                                            bool increase) {
  return PlaceInLocalSort(*this, kUserNormalNoteKind, local_note_id, local_sort, increase);
}

bool DataDB::UserTodoNoteModifyTheme(const UserNoteModifyThemeDetails& details,
                                     const std::u16string& operater) {
  return ModifyTheme(*this, kUserTodoNoteKind, details, operater);
}
bool DataDB::UserTodoNoteModifyPrivacy(const UserNoteModifyPrivacyDetails& details,
                                       const std::u16string& operater) {
  return ModifyPrivacy(*this, kUserTodoNoteKind, details, operater);
}
bool DataDB::UserTodoNoteModifyTitle(const UserNoteModifyTitleDetails& details,
                                     const std::u16string& operater) {
  return ModifyTitle(*this, kUserTodoNoteKind, details, operater);
}
bool DataDB::UserTodoNoteModifyVisibility(const UserNoteModifyVisibilityDetails& details,
                                          const std::u16string& operater) {
  return ModifyVisibility(*this, kUserTodoNoteKind, details, operater);
}
bool DataDB::UserTodoNoteModifyTop(const UserNoteModifyTopDetails& details,
                                   const std::u16string& operater) {
  return ModifyTop(*this, kUserTodoNoteKind, details, operater);
}
bool DataDB::UserTodoNoteMoveToUser(const UserNoteMoveDetails& details,
                                    const std::u16string& operater) {
  return MoveNote(*this, kUserTodoNoteKind, details, operater);
}
bool DataDB::UserTodoNoteDelete(const UserNoteDeleteDetails& details,
                                const std::u16string& operater) {
  return DeleteNote(*this, kUserTodoNoteKind, details, operater);
}
bool DataDB::SetUserTodoNoteSingleShow(const UserNoteFlagChange& change) {
  return SetSingleShow(*this, kUserTodoNoteKind, change);
}
bool DataDB::SetUserTodoNotePosition(const UserNotePositionChange& change) {
  return SetPosition(*this, kUserTodoNoteKind, change);
}
bool DataDB::SetUserTodoNoteEdgeHide(const UserNoteFlagChange& change) {
  return SetEdgeHide(*this, kUserTodoNoteKind, change);
}
bool DataDB::SetUserTodoNoteFixed(const UserNoteFlagChange& change) {
  return SetFixed(*this, kUserTodoNoteKind, change);
}
bool DataDB::PlaceUserTodoNoteInLocalSort(const std::u16string& local_note_id, int64_t local_sort,
                                          bool increase) {
  return PlaceInLocalSort(*this, kUserTodoNoteKind, local_note_id, local_sort, increase);
}

// The remind note follows the same pattern over its own table and operation names, so a log reader
// can tell the kinds apart.
bool DataDB::UserRemindNoteModifyTheme(const UserNoteModifyThemeDetails& details,
                                       const std::u16string& operater) {
  return ModifyTheme(*this, kUserRemindNoteKind, details, operater);
}
bool DataDB::UserRemindNoteModifyPrivacy(const UserNoteModifyPrivacyDetails& details,
                                         const std::u16string& operater) {
  return ModifyPrivacy(*this, kUserRemindNoteKind, details, operater);
}
bool DataDB::UserRemindNoteModifyTitle(const UserNoteModifyTitleDetails& details,
                                       const std::u16string& operater) {
  return ModifyTitle(*this, kUserRemindNoteKind, details, operater);
}
bool DataDB::UserRemindNoteModifyVisibility(const UserNoteModifyVisibilityDetails& details,
                                            const std::u16string& operater) {
  return ModifyVisibility(*this, kUserRemindNoteKind, details, operater);
}
bool DataDB::UserRemindNoteModifyTop(const UserNoteModifyTopDetails& details,
                                     const std::u16string& operater) {
  return ModifyTop(*this, kUserRemindNoteKind, details, operater);
}
bool DataDB::UserRemindNoteMoveToUser(const UserNoteMoveDetails& details,
                                      const std::u16string& operater) {
  return MoveNote(*this, kUserRemindNoteKind, details, operater);
}
// Marking the items together with the note matters most for this kind, since a remind item left
// live would outlast the note it belongs to.
bool DataDB::UserRemindNoteDelete(const UserNoteDeleteDetails& details,
                                  const std::u16string& operater) {
  return DeleteNote(*this, kUserRemindNoteKind, details, operater);
}
bool DataDB::SetUserRemindNoteSingleShow(const UserNoteFlagChange& change) {
  return SetSingleShow(*this, kUserRemindNoteKind, change);
}
bool DataDB::SetUserRemindNotePosition(const UserNotePositionChange& change) {
  return SetPosition(*this, kUserRemindNoteKind, change);
}
bool DataDB::SetUserRemindNoteEdgeHide(const UserNoteFlagChange& change) {
  return SetEdgeHide(*this, kUserRemindNoteKind, change);
}
bool DataDB::SetUserRemindNoteFixed(const UserNoteFlagChange& change) {
  return SetFixed(*this, kUserRemindNoteKind, change);
}
bool DataDB::PlaceUserRemindNoteInLocalSort(const std::u16string& local_note_id, int64_t local_sort,
                                            bool increase) {
  return PlaceInLocalSort(*this, kUserRemindNoteKind, local_note_id, local_sort, increase);
}

// The time-axis note repeats the set once more. Its reading direction is an extra column with a
// setter of its own further down.
bool DataDB::UserTimeAxisNoteModifyTheme(const UserNoteModifyThemeDetails& details,
                                         const std::u16string& operater) {
  return ModifyTheme(*this, kUserTimeAxisNoteKind, details, operater);
}
bool DataDB::UserTimeAxisNoteModifyPrivacy(const UserNoteModifyPrivacyDetails& details,
                                           const std::u16string& operater) {
  return ModifyPrivacy(*this, kUserTimeAxisNoteKind, details, operater);
}
bool DataDB::UserTimeAxisNoteModifyTitle(const UserNoteModifyTitleDetails& details,
                                         const std::u16string& operater) {
  return ModifyTitle(*this, kUserTimeAxisNoteKind, details, operater);
}
bool DataDB::UserTimeAxisNoteModifyVisibility(const UserNoteModifyVisibilityDetails& details,
                                              const std::u16string& operater) {
  return ModifyVisibility(*this, kUserTimeAxisNoteKind, details, operater);
}
bool DataDB::UserTimeAxisNoteModifyTop(const UserNoteModifyTopDetails& details,
                                       const std::u16string& operater) {
  return ModifyTop(*this, kUserTimeAxisNoteKind, details, operater);
}
bool DataDB::UserTimeAxisNoteMoveToUser(const UserNoteMoveDetails& details,
                                        const std::u16string& operater) {
  return MoveNote(*this, kUserTimeAxisNoteKind, details, operater);
}
bool DataDB::UserTimeAxisNoteDelete(const UserNoteDeleteDetails& details,
                                    const std::u16string& operater) {
  return DeleteNote(*this, kUserTimeAxisNoteKind, details, operater);
}
bool DataDB::SetUserTimeAxisNoteSingleShow(const UserNoteFlagChange& change) {
  return SetSingleShow(*this, kUserTimeAxisNoteKind, change);
}
bool DataDB::SetUserTimeAxisNotePosition(const UserNotePositionChange& change) {
  return SetPosition(*this, kUserTimeAxisNoteKind, change);
}
bool DataDB::SetUserTimeAxisNoteEdgeHide(const UserNoteFlagChange& change) {
  return SetEdgeHide(*this, kUserTimeAxisNoteKind, change);
}
bool DataDB::SetUserTimeAxisNoteFixed(const UserNoteFlagChange& change) {
  return SetFixed(*this, kUserTimeAxisNoteKind, change);
}
bool DataDB::PlaceUserTimeAxisNoteInLocalSort(const std::u16string& local_note_id,
                                              int64_t local_sort, bool increase) {
  return PlaceInLocalSort(*this, kUserTimeAxisNoteKind, local_note_id, local_sort, increase);
}

// The reads and the saving of downloads of each kind.
bool DataDB::GetUserNormalNote(const std::u16string& local_note_id, UserNormalNoteRecord* note,
                               bool include_deleted) {
  // The column name is given as a literal, which lets one function look notes up by the local or
  // by the remote id.
  return GetNote(*this, kUserNormalNoteKind, &ReadUserNormalNoteRow, "local_note_id", local_note_id,
                 note, include_deleted);
}
// A note that has not been uploaded has an empty remote id, so this is meant for ids received from
// the server. With include_deleted a note in the recycle bin is found as well, which tells a
// deleted note from an unknown one.
bool DataDB::GetUserNormalNoteByRemoteId(const std::u16string& remote_note_id,
                                         UserNormalNoteRecord* note, bool include_deleted) {
  return GetNote(*this, kUserNormalNoteKind, &ReadUserNormalNoteRow, "remote_note_id",
                 remote_note_id, note, include_deleted);
}
bool DataDB::GetUserNormalNotesShown(bool single_show, std::vector<UserNormalNoteRecord>* notes) {
  return GetNotesShown(*this, kUserNormalNoteKind, &ReadUserNormalNoteRow, single_show, notes);
}
bool DataDB::GetUserNormalNotesByPrivacy(std::vector<UserNormalNoteRecord>* notes) {
  return GetNotesByPrivacy(*this, kUserNormalNoteKind, &ReadUserNormalNoteRow, notes);
}
bool DataDB::GetUserNormalNotesOfFolder(const std::u16string& local_folder_id,
                                        std::vector<UserNormalNoteRecord>* notes) {
  return GetNotesOfFolder(*this, kUserNormalNoteKind, &ReadUserNormalNoteRow, local_folder_id,
                          notes);
}
// The three lists are applied in the order inserts, updates, deletes within one transaction.
// Sorting the downloaded notes into these lists is up to the caller.
bool DataDB::SaveUserNormalNotesFromServer(const std::vector<UserNormalNoteRecord>& inserts,
                                           const std::vector<UserNormalNoteRecord>& updates,
                                           const std::vector<UserNormalNoteRecord>& deletes) {
  return SaveFromServer(*this, kUserNormalNoteKind, &DataDB::InsertUserNormalNotes,
                        &DataDB::UpdateUserNormalNote, inserts, updates, deletes);
}

bool DataDB::GetUserTodoNote(const std::u16string& local_note_id, UserTodoNoteRecord* note,
                             bool include_deleted) {
  return GetNote(*this, kUserTodoNoteKind, &ReadUserTodoNoteRow, "local_note_id", local_note_id,
                 note, include_deleted);
}
bool DataDB::GetUserTodoNoteByRemoteId(const std::u16string& remote_note_id,
                                       UserTodoNoteRecord* note, bool include_deleted) {
  return GetNote(*this, kUserTodoNoteKind, &ReadUserTodoNoteRow, "remote_note_id", remote_note_id,
                 note, include_deleted);
}
bool DataDB::GetUserTodoNotesShown(bool single_show, std::vector<UserTodoNoteRecord>* notes) {
  return GetNotesShown(*this, kUserTodoNoteKind, &ReadUserTodoNoteRow, single_show, notes);
}
bool DataDB::GetUserTodoNotesByPrivacy(std::vector<UserTodoNoteRecord>* notes) {
  return GetNotesByPrivacy(*this, kUserTodoNoteKind, &ReadUserTodoNoteRow, notes);
}
// Reads the notes only. The items of each note have to be fetched separately.
bool DataDB::GetUserTodoNotesOfFolder(const std::u16string& local_folder_id,
                                      std::vector<UserTodoNoteRecord>* notes) {
  return GetNotesOfFolder(*this, kUserTodoNoteKind, &ReadUserTodoNoteRow, local_folder_id, notes);
}
bool DataDB::SaveUserTodoNotesFromServer(const std::vector<UserTodoNoteRecord>& inserts,
                                         const std::vector<UserTodoNoteRecord>& updates,
                                         const std::vector<UserTodoNoteRecord>& deletes) {
  return SaveFromServer(*this, kUserTodoNoteKind, &DataDB::InsertUserTodoNotes,
                        &DataDB::UpdateUserTodoNote, inserts, updates, deletes);
}

bool DataDB::GetUserRemindNote(const std::u16string& local_note_id, UserRemindNoteRecord* note,
                               bool include_deleted) {
  return GetNote(*this, kUserRemindNoteKind, &ReadUserTodoNoteRow, "local_note_id", local_note_id,
                 note, include_deleted);
}
bool DataDB::GetUserRemindNoteByRemoteId(const std::u16string& remote_note_id,
                                         UserRemindNoteRecord* note, bool include_deleted) {
  return GetNote(*this, kUserRemindNoteKind, &ReadUserTodoNoteRow, "remote_note_id", remote_note_id,
                 note, include_deleted);
}
bool DataDB::GetUserRemindNotesShown(bool single_show, std::vector<UserRemindNoteRecord>* notes) {
  return GetNotesShown(*this, kUserRemindNoteKind, &ReadUserTodoNoteRow, single_show, notes);
}
bool DataDB::GetUserRemindNotesByPrivacy(std::vector<UserRemindNoteRecord>* notes) {
  return GetNotesByPrivacy(*this, kUserRemindNoteKind, &ReadUserTodoNoteRow, notes);
}
bool DataDB::GetUserRemindNotesOfFolder(const std::u16string& local_folder_id,
                                        std::vector<UserRemindNoteRecord>* notes) {
  return GetNotesOfFolder(*this, kUserRemindNoteKind, &ReadUserTodoNoteRow, local_folder_id, notes);
}
// A note in the deletes takes its remind items with it, through the kind table.
bool DataDB::SaveUserRemindNotesFromServer(const std::vector<UserRemindNoteRecord>& inserts,
                                           const std::vector<UserRemindNoteRecord>& updates,
                                           const std::vector<UserRemindNoteRecord>& deletes) {
  return SaveFromServer(*this, kUserRemindNoteKind, &DataDB::InsertUserRemindNotes,
                        &DataDB::UpdateUserRemindNote, inserts, updates, deletes);
}

bool DataDB::GetUserTimeAxisNote(const std::u16string& local_note_id, UserTimeAxisNoteRecord* note,
                                 bool include_deleted) {
  // This kind has its own reader, so columns peculiar to it, such as the direction, can be read
  // without touching the other kinds.
  return GetNote(*this, kUserTimeAxisNoteKind, &ReadUserTimeAxisNoteRow, "local_note_id",
                 local_note_id, note, include_deleted);
}
bool DataDB::GetUserTimeAxisNoteByRemoteId(const std::u16string& remote_note_id,
                                           UserTimeAxisNoteRecord* note, bool include_deleted) {
  return GetNote(*this, kUserTimeAxisNoteKind, &ReadUserTimeAxisNoteRow, "remote_note_id",
                 remote_note_id, note, include_deleted);
}
bool DataDB::GetUserTimeAxisNotesShown(bool single_show,
                                       std::vector<UserTimeAxisNoteRecord>* notes) {
  return GetNotesShown(*this, kUserTimeAxisNoteKind, &ReadUserTimeAxisNoteRow, single_show, notes);
}
bool DataDB::GetUserTimeAxisNotesByPrivacy(std::vector<UserTimeAxisNoteRecord>* notes) {
  return GetNotesByPrivacy(*this, kUserTimeAxisNoteKind, &ReadUserTimeAxisNoteRow, notes);
}
bool DataDB::GetUserTimeAxisNotesOfFolder(const std::u16string& local_folder_id,
                                          std::vector<UserTimeAxisNoteRecord>* notes) {
  return GetNotesOfFolder(*this, kUserTimeAxisNoteKind, &ReadUserTimeAxisNoteRow, local_folder_id,
                          notes);
}
bool DataDB::SaveUserTimeAxisNotesFromServer(const std::vector<UserTimeAxisNoteRecord>& inserts,
                                             const std::vector<UserTimeAxisNoteRecord>& updates,
                                             const std::vector<UserTimeAxisNoteRecord>& deletes) {
  return SaveFromServer(*this, kUserTimeAxisNoteKind, &DataDB::InsertUserTimeAxisNotes,
                        &DataDB::UpdateUserTimeAxisNote, inserts, updates, deletes);
}

// These four read the notes of several folders with one query each, in place of a query per
// folder. They are free functions that take the database as an argument, and they add to the list.
bool GetUserNormalNotesOfFolders(DataDB& db, const std::vector<std::u16string>& local_folder_ids,
                                 std::vector<UserNormalNoteRecord>* notes) {
  return GetNotesOfFolders(db, kUserNormalNoteKind, &ReadUserNormalNoteRow, local_folder_ids,
                           notes);
}
bool GetUserTodoNotesOfFolders(DataDB& db, const std::vector<std::u16string>& local_folder_ids,
                               std::vector<UserTodoNoteRecord>* notes) {
  return GetNotesOfFolders(db, kUserTodoNoteKind, &ReadUserTodoNoteRow, local_folder_ids, notes);
}
bool GetUserRemindNotesOfFolders(DataDB& db, const std::vector<std::u16string>& local_folder_ids,
                                 std::vector<UserRemindNoteRecord>* notes) {
  return GetNotesOfFolders(db, kUserRemindNoteKind, &ReadUserTodoNoteRow, local_folder_ids, notes);
}
bool GetUserTimeAxisNotesOfFolders(DataDB& db, const std::vector<std::u16string>& local_folder_ids,
                                   std::vector<UserTimeAxisNoteRecord>* notes) {
  return GetNotesOfFolders(db, kUserTimeAxisNoteKind, &ReadUserTimeAxisNoteRow, local_folder_ids,
                           notes);
}

// The live notes of a kind across all folders. The condition has no placeholder, so the list of
// values is empty.
bool DataDB::GetUserTodoNotes(std::vector<UserTodoNoteRecord>* notes) {
  return GetNotes(*this, kUserTodoNoteKind, &ReadUserTodoNoteRow, "delete_at=0", {}, notes);
}
bool DataDB::GetUserRemindNotes(std::vector<UserRemindNoteRecord>* notes) {
  return GetNotes(*this, kUserRemindNoteKind, &ReadUserTodoNoteRow, "delete_at=0", {}, notes);
}
bool DataDB::GetUserTimeAxisNotes(std::vector<UserTimeAxisNoteRecord>* notes) {
  return GetNotes(*this, kUserTimeAxisNoteKind, &ReadUserTimeAxisNoteRow, "delete_at=0", {}, notes);
}

// Also stamps update_at, unlike the window setters, yet it remains a plain setter: one UPDATE and
// no log row.
bool DataDB::SetUserTimeAxisNoteReversed(const UserNoteFlagChange& change) {
  return SetNoteColumns(*this, kUserTimeAxisNoteKind, "reversed=?, update_at=?",
                        {change.new_value, change.update_at}, change.local_note_id);
}

bool DataDB::UserNormalNoteModifyContent(const UserNormalNoteModifyContentDetails& details,
                                         const std::u16string& operater) {
  // The content is stored twice: as it is in the body column, and as plain text in the text
  // column, derived in the same UPDATE so that the two cannot drift apart. The typed empty string
  // and int64_t{0} make sure that original_content becomes text and its time a number.
  const auto& m = details.modify_info;
  // The change drops any kept earlier version.
  return ModifyNote(*this, kUserNormalNoteKind, &AppConstants::opr_user_normal_note_modify_content,
                    "body=?, local_at=?, original_content=?, original_content_save_at=?, text=?, "
                    "update_at=?",
                    {m.content, m.local_at, std::u16string(), int64_t{0},
                     PlainTextOfContent(m.content), details.update_at},
                    details, operater);
}

bool DataDB::SaveUserNormalNoteOriginalContent(const UserNormalNoteOriginalContentChange& change) {
  const NoteOriginalContent& n = change.new_value;
  // Stores a body together with the version to be kept. A save time other than 0 is the sign that
  // a version is kept, so the caller must supply one, or the restore below finds nothing to bring
  // back.
  return SetNoteColumns(
      *this, kUserNormalNoteKind, "body=?, original_content=?, original_content_save_at=?",
      {n.body, n.original_content, n.original_content_save_at}, change.local_note_id);
}

bool DataDB::RestoreUserNormalNoteOriginalContent(const std::u16string& local_note_id) {
  std::u16string message;
  const FailureLog failure = UpdateFailure(kUserNormalNoteKind, local_note_id, &message);
  // The statement reads original_content and empties it at once. That works because SQL evaluates
  // the right-hand sides of SET against the row as it was before the update, so body receives the
  // old text. When no version is kept, no row matches and the result is still true.
  return WriteAllOrNothing(*this, [&] {
    // With nothing kept there is nothing to restore; copying would empty the body.
    return RunWrite(
        "UPDATE user_normal_notes SET body=original_content, original_content=?, "
        "original_content_save_at=? WHERE local_note_id=? AND original_content_save_at<>0",
        {std::u16string(), int64_t{0}, local_note_id}, failure, false);
  });
}

// A view state only: neither update_at nor the log is touched, so scrolling never makes the note
// look edited.
bool DataDB::SetUserNormalNoteVscrollPos(const std::u16string& local_note_id, int64_t vscroll_pos) {
  std::u16string message;
  return RunWrite(UpdateSql(kUserNormalNoteKind, "vscroll_pos=?"), {vscroll_pos, local_note_id},
                  UpdateFailure(kUserNormalNoteKind, local_note_id, &message), false);
}

bool DataDB::UserNormalNoteNew(const UserNormalNoteNewDetails& details,
                               const std::u16string& operater) {
  UserNormalNoteRecord note;
  // The shared builder fills what the normal note has in common with the others, from the payload,
  // the operater and the folder. The lines after it add the fields special to this kind.
  BuildUserNormalNoteRecord(details, operater, FolderOf(details), note);
  note.content = details.content;
  note.local_at = details.local_at;
  // A new note has no earlier version. The 0 matters most, since the restore tests the time and
  // not the text.
  note.original_content.clear();
  note.original_content_save_at = 0;
  note.vscroll_pos = details.vscroll_pos;
  // The cast null pointer tells the template which item type to use, as an empty brace list alone
  // gives the compiler nothing to deduce it from. With no items the pointer is not called.
  return WriteNewNotes(
      *this, kUserNormalNoteKind, kUserNormalNoteKind.opr_new, &DataDB::InsertUserNormalNote,
      {note}, static_cast<bool (DataDB::*)(const NoItem&)>(nullptr), {},
      [&] { return details.ToJson(); }, operater);
}

bool DataDB::UserTodoNoteNew(const UserTodoNoteNewDetails& details,
                             const std::u16string& operater) {
  UserTodoNoteRecord note;
  BuildUserTodoNoteRecord(details, operater, FolderOf(details), note);
  // The note is complete at this point, and the items are built next from the same payload.
  // Builder, note insert and item insert must belong to one kind; here their types let the
  // compiler check that they fit.
  return NewNoteWithItems(*this, kUserTodoNoteKind, details, std::move(note),
                          &BuildUserTodoItemRecord, &DataDB::InsertUserTodoNote,
                          &DataDB::InsertUserTodoItem, operater);
}

bool DataDB::UserRemindNoteNew(const UserRemindNoteNewDetails& details,
                               const std::u16string& operater) {
  UserRemindNoteRecord note;
  BuildUserTodoNoteRecord(details, operater, FolderOf(details), note);
  return NewNoteWithItems(*this, kUserRemindNoteKind, details, std::move(note),
                          &BuildUserRemindItemRecord, &DataDB::InsertUserRemindNote,
                          &DataDB::InsertUserRemindItem, operater);
}

bool DataDB::UserTimeAxisNoteNew(const UserTimeAxisNoteNewDetails& details,
                                 const std::u16string& operater) {
  UserTimeAxisNoteRecord note;
  BuildUserTimeAxisNoteRecord(details, operater, FolderOf(details), note);
  // The direction of a new time-axis note comes from the application constants, not from the
  // payload, and it has to be set after the builder has filled the record.
  note.reversed = gAppConstants->new_timeaxis_note_reversed;
  return NewNoteWithItems(*this, kUserTimeAxisNoteKind, details, std::move(note),
                          &BuildUserTimeAxisItemRecord, &DataDB::InsertUserTimeAxisNote,
                          &DataDB::InsertUserTimeAxisItem, operater);
}

bool DataDB::UserNormalDatasNew(const UserNormalDatasNewDetails& details,
                                const std::u16string& operater) {
  // Has its own check in place of NewBatch, because this kind has no items and asks more of its
  // notes. An empty import is refused here as well.
  if (details.notes.empty()) return false;
  for (const UserNormalNoteRecord& note : details.notes) {
    if (!IsNewNormalNoteOf(note, operater)) return false;
  }
  // The records are inserted as imported, without a builder, which is why they were checked one by
  // one first.
  return WriteNewNotes(
      *this, kUserNormalNoteKind, kUserNormalNoteKind.opr_datas_new, &DataDB::InsertUserNormalNote,
      details.notes, static_cast<bool (DataDB::*)(const NoItem&)>(nullptr), {},
      [&] { return details.ToJson(); }, operater);
}

// Imports notes with their items. The records are complete already, so the items must name their
// note by its local id.
bool DataDB::UserTodoDatasNew(const UserTodoDatasNewDetails& details,
                              const std::u16string& operater) {
  return NewBatch(*this, kUserTodoNoteKind, details, &DataDB::InsertUserTodoNote,
                  &DataDB::InsertUserTodoItem, operater);
}

bool DataDB::UserRemindDatasNew(const UserRemindDatasNewDetails& details,
                                const std::u16string& operater) {
  return NewBatch(*this, kUserRemindNoteKind, details, &DataDB::InsertUserRemindNote,
                  &DataDB::InsertUserRemindItem, operater);
}

bool DataDB::UserTimeAxisDatasNew(const UserTimeAxisDatasNewDetails& details,
                                  const std::u16string& operater) {
  return NewBatch(*this, kUserTimeAxisNoteKind, details, &DataDB::InsertUserTimeAxisNote,
                  &DataDB::InsertUserTimeAxisItem, operater);
}

namespace {

// The personal kind whose note type is |note_type|, or nullptr.
const NoteKindFacts* FindUserNoteKind(const std::u16string& note_type) {
  // A type that is not known gives no kind, and the list reads below turn the null pointer into a
  // failure. The address is that of a row in the kind table, so no copy is made.
  const std::optional<NoteKindId> kind = NoteKindOfKey(note_type);
  return kind ? &NoteKindOf(*kind, NoteOwner::kUser) : nullptr;
}

}  // namespace

// Reads the short rows a note list needs instead of whole records, which spares loading the
// bodies. The rows are added to the list in no promised order, so the caller sorts them.
bool GetUserNoteListRowsOfFolders(DataDB& db, const std::u16string& note_type,
                                  const std::vector<std::u16string>& local_folder_ids,
                                  std::vector<UserNoteListRow>* rows,
                                  const std::vector<int64_t>* only_rowids) {
  const NoteKindFacts* kind = FindUserNoteKind(note_type);
  if (!kind) return false;
  // A null only_rowids means no restriction, whereas an empty list means that no row is wanted.
  // The latter is answered without a query, as is an empty list of folders.
  if (local_folder_ids.empty() || (only_rowids && only_rowids->empty())) return true;
  SqlValues values;
  std::string from = kind->table;
  std::string where = InFoldersWhere(local_folder_ids, &values);
  // Used to refresh single rows, for instance those reported by GetUserNoteListChangesSince. The
  // folder condition stays in force, so a note that was moved out of these folders or deleted is
  // simply missing from the answer.
  if (only_rowids) {
    std::string marks;
    // The rowids are bound after the folder ids, matching their place in the text. Each takes one
    // placeholder, and sqlite limits how many a statement may have, so the list should stay as
    // short as a page.
    for (int64_t rowid : *only_rowids) {
      marks += marks.empty() ? "?" : ",?";
      values.emplace_back(rowid);
    }
    where += " AND rowid IN (" + marks + ")";
    // Sought by rowid: sqlite would take the folder index and visit every
    // row of the folders (20 ms for a page's briefs at 100,000 notes).
    from += " NOT INDEXED";
  } else {
    // The folder index finds the rows, which are then read in the table's
    // order: read in the index's, each row was a seek to a page of its own,
    // and a table larger than the page cache was read again page by page
    // (4.5 us a note at 100,000 notes where 2.1 at 10,000).
    where = std::string("rowid IN (SELECT rowid FROM ") + kind->table + " WHERE " + where + ")";
    // Applies to the outer table only. NOT INDEXED still allows the lookup by rowid, and the inner
    // SELECT remains free to use the folder index.
    from += " NOT INDEXED";
  }
  return db.ReadRows(std::string("SELECT ") + kListRowColumns + " FROM " + from + " WHERE " + where,
                     values, AppendEachRow(rows, &ReadListRow),
                     {TableMessage(kind->name, kListReadFailedTail)});
}

namespace {

// In the order of UserNoteTabRow's members, the row last.
constexpr const char* kTabRowColumns =
    "local_note_id, visibility, single_show, create_at, top_at, fold_at, local_sort, rowid";

// Positions 0 to 7 follow kTabRowColumns. The page read below appends the kind as column 8 and
// relies on these eight staying in front of it.
void ReadTabRow(const ndb::SQLiteStatement& row, UserNoteTabRow& out) {
  out.local_note_id = nbase::Utf8ToWide(row.GetTextView(0));
  out.visibility = nbase::Utf8ToWide(row.GetTextView(1));
  out.single_show = nbase::Utf8ToWide(row.GetTextView(2));
  out.create_at = row.GetInt64Field(3);
  out.top_at = row.GetInt64Field(4);
  out.fold_at = row.GetInt64Field(5);
  out.local_sort = row.GetInt64Field(6);
  out.rowid = row.GetInt64Field(7);
}

}  // namespace

bool GetUserNoteTabRowsOfFolders(DataDB& db, const std::u16string& note_type,
                                 const std::vector<std::u16string>& local_folder_ids,
                                 bool only_visible, std::vector<UserNoteTabRow>* rows) {
  // An unknown type is an error, while no folders is an empty success, so a caller can tell a
  // wrong argument from an empty list.
  const NoteKindFacts* kind = FindUserNoteKind(note_type);
  if (!kind) return false;
  if (local_folder_ids.empty()) return true;
  SqlValues values;
  std::string where = InFoldersWhere(local_folder_ids, &values);
  if (only_visible) {
    where += " AND visibility=?";
    // The value goes behind the folder ids, as its condition was appended behind theirs.
    values.emplace_back(Constants().setting_on);
  }
  return db.ReadRows(
      std::string("SELECT ") + kTabRowColumns + " FROM " + kind->table + " WHERE " + where, values,
      AppendEachRow(rows, &ReadTabRow), {TableMessage(kind->name, kListReadFailedTail)});
}

namespace {

// Under this many rows the folders' rows are read from the tab index (led by
// the folder) and sorted. From it on, a walk in the list's order stops after
// the page, having passed at most limit / kWalkInOrderFrom of the table's
// rows of other folders. The plans are named: without statistics sqlite
// reads the folders' index and sorts whatever the list's length.
constexpr int64_t kWalkInOrderFrom = 2048;

}  // namespace

// Fetches the first page of a list that mixes several kinds, and the full number of notes for the
// same selection. The total comes from kept counts and the page from at most two limited reads, so
// the cost does not grow with reading every note.
bool GetFirstUserNoteTabRowsOfFolders(DataDB& db, const std::vector<std::u16string>& note_types,
                                      const std::vector<std::u16string>& local_folder_ids,
                                      bool only_visible, bool by_local_sort, bool reverse,
                                      size_t limit, std::vector<UserNoteKindTabRow>* rows,
                                      size_t* total) {
  // One kind's share of the query: its table, its condition and the values bound to it. The type
  // is a pointer into the caller's list, which outlives the arms.
  struct Arm {
    std::string table;
    const std::u16string* note_type;
    std::string where;
    SqlValues values;
  };
  std::vector<Arm> arms;
  std::string tables;
  SqlValues count_values;
  for (const std::u16string& note_type : note_types) {
    const NoteKindFacts* kind = FindUserNoteKind(note_type);
    if (!kind) return false;
    // Skips building, but not the check above, so an unknown type fails even when there are no
    // folders. With no folders the list of arms stays empty.
    if (local_folder_ids.empty()) continue;
    // The reference is valid until the next arm is added, because the vector may then move its
    // elements; it is used only within this pass of the loop.
    Arm& arm = arms.emplace_back(Arm{kind->table, &note_type, {}, {}});
    arm.where = InFoldersWhere(local_folder_ids, &arm.values);
    if (only_visible) {
      arm.where += " AND visibility=?";
      arm.values.emplace_back(Constants().setting_on);
    }
    // Text and values for the count grow together, one placeholder per table. The table names are
    // bound as ordinary values here, since user_note_counts stores them in a column.
    tables += tables.empty() ? "?" : ",?";
    count_values.emplace_back(arm.table);
  }
  // Reached without types or without folders. The result is replaced by an empty page, not
  // appended to, as it also is at the end.
  if (arms.empty()) {
    rows->clear();
    *total = 0;
    return true;
  }
  // The count kept per folder (user_note_counts), not counted here.
  std::string counted = "note_table IN (" + tables + ") AND local_folder_id IN (";
  // Folder ids are bound after the table names, in the order the two lists have in the text.
  // Swapping the loops would compare folders with table names.
  for (size_t i = 0; i < local_folder_ids.size(); ++i) {
    counted += i ? ",?" : "?";
    count_values.emplace_back(local_folder_ids[i]);
  }
  // The counts tell visible notes apart, so the total follows the same filter as the rows.
  counted += only_visible ? ") AND visible=1" : ")";
  int64_t count = 0;
  // A sum over no rows is NULL in SQL; coalesce turns it into 0, so folders without a count give
  // an empty list, not a failed read.
  if (!db.ReadRows("SELECT coalesce(sum(n), 0) FROM user_note_counts WHERE " + counted,
                   count_values,
                   [&](const ndb::SQLiteStatement& row) { count = row.GetInt64Field(0); },
                   {TableMessage(u"便签", kListReadFailedTail)})) {
    return false;
  }
  // The size of the selection picks the plan for both parts: 2047 notes are read through the
  // folder index and sorted, 2048 are found by walking an index that is already in order.
  const bool walk = count >= kWalkInOrderFrom;
  std::vector<UserNoteKindTabRow> read;
  // The arms ordered by result columns alone: each is cut on its own (a
  // walk in order sorts only the rows of equal keys, the kind being the
  // same) and the compound merges them.
  const auto read_part = [&](const char* index, const char* also, const std::string& order,
                             size_t most) {
    std::string sql;
    SqlValues values;
    // Each kind contributes one SELECT, joined with UNION ALL, which removes nothing: the tables
    // hold different notes, and looking for duplicates would cost time.
    for (const Arm& arm : arms) {
      // The index name is the table's name plus a suffix, such as _tab_index. INDEXED BY makes
      // sqlite refuse the statement if that index is missing or unusable, so every personal note
      // table needs each of these indexes, and renaming one in the schema means changing it here.
      sql += (sql.empty() ? "" : " UNION ALL ") + ("SELECT " + std::string(kTabRowColumns)) +
             ", ? AS kind FROM " + arm.table + " INDEXED BY " + arm.table +
             (walk ? index : "_tab_index") + " WHERE " + arm.where + also;
      // The kind is bound first because its placeholder stands in the column list, ahead of the
      // WHERE condition. Each arm therefore adds its kind and then its own values.
      values.emplace_back(*arm.note_type);
      values.insert(values.end(), arm.values.begin(), arm.values.end());
    }
    // LIMIT is the last placeholder and applies to the merged result, not to each kind.
    values.emplace_back(static_cast<int64_t>(most));
    return db.ReadRows(
        sql + " ORDER BY " + order + " LIMIT ?", values,
        [&](const ndb::SQLiteStatement& row) {
          // Both parts append to the same list, so pinned notes stay in front of the rest.
          UserNoteKindTabRow& out = read.emplace_back();
          ReadTabRow(row, out);
          const std::u16string kind = nbase::Utf8ToWide(row.GetTextView(8));
          // Turns the type back into its position in note_types. It is always found there, since
          // the value was bound from that same list.
          out.kind = static_cast<size_t>(std::find(note_types.begin(), note_types.end(), kind) -
                                         note_types.begin());
        },
        {TableMessage(u"便签", kListReadFailedTail)});
  };
  const char* rest = reverse ? " DESC" : "";
  std::string order;
  // Builds the whole ORDER BY. In reverse by manual order it reads "local_sort DESC, create_at
  // DESC, kind DESC, local_note_id DESC". Kind and id at the end settle ties, so equal times do
  // not let notes change places between two reads.
  for (const char* key :
       {by_local_sort ? "local_sort" : "fold_at", "create_at", "kind", "local_note_id"}) {
    order += std::string(order.empty() ? "" : ", ") + key + rest;
  }
  // Without the manual order the pinned notes come first, by their own order.
  if (!by_local_sort && !read_part("_pinned_index", " AND top_at>0",
                                   "top_at DESC, create_at, kind, local_note_id", limit)) {
    return false;
  }
  // Fills what the pinned notes left free: with a limit of 50 and 12 pinned notes, 38 more are
  // asked for. A page full of pinned notes needs no second read. In manual order nothing was read
  // before, so this part delivers the full page, with pinned notes in their manual place.
  if (read.size() < limit &&
      !read_part(by_local_sort ? "_manual_order_index" : "_fold_order_index",
                 by_local_sort ? "" : " AND NOT top_at>0", order, limit - read.size())) {
    return false;
  }
  *rows = std::move(read);
  *total = static_cast<size_t>(count);
  // The caller's rows and total are set just before this, after both reads have succeeded; an
  // earlier failure leaves them as they were.
  return true;
}

namespace {

// Watched and asked for under the same name in two functions, so the name is kept in one place.
constexpr const char* kUserFoldersTable = "user_folders";

}  // namespace

void WatchUserNoteLists(ndb::RowChangeJournal& journal) {
  // Registers the tables whose changes can alter a note list. This has to happen before the first
  // mark is taken, as changes in tables that are not watched cannot be reported. Folders are
  // included because they decide where notes appear.
  journal.Watch(kUserFoldersTable);
  for (const NoteKindFacts* kind : kUserNoteKinds) journal.Watch(kind->table);
}

ndb::RowChangeJournal::Mark MarkUserNoteLists(DataDB& db) {
  // A mark taken under the lock cannot fall into the middle of another thread's write. Taken
  // before a list is read, it covers changes made during the reading; taken afterwards, it could
  // miss them.
  std::lock_guard<std::recursive_mutex> hold(db.lock());
  return db.db().row_changes().Now();
}

// Answers which note rows changed after a mark, so that a list can reread those instead of
// everything. It gives row numbers, not contents.
bool GetUserNoteListChangesSince(DataDB& db, const ndb::RowChangeJournal::Mark& mark,
                                 UserNoteListChanges* out) {
  std::vector<ndb::RowChangeJournal::Change> changes;
  ndb::RowChangeJournal& journal = db.row_changes();
  {
    std::lock_guard<std::recursive_mutex> hold(db.lock());
    // When the journal cannot answer for this mark, the result is false and *out stays untouched.
    // The caller then knows nothing about the changes and has to read its list anew.
    if (!journal.ChangesSince(mark, &changes)) return false;
  }
  UserNoteListChanges found;
  // Called again for the number under which the journal keeps the table; the changes carry this
  // number and no name. This relies on a repeated Watch giving the same number.
  const int folders = journal.Watch(kUserFoldersTable);
  for (const NoteKindFacts* kind : kUserNoteKinds) {
    const int table = journal.Watch(kind->table);
    std::vector<int64_t> rowids;
    // The lock has been released by now, because the changes were copied. The journal's list mixes
    // the tables, so each kind picks out its own.
    for (const ndb::RowChangeJournal::Change& change : changes) {
      if (change.table == table) rowids.push_back(change.rowid);
    }
    // Kinds without a change get no entry, so found.rows names only tables where something
    // happened.
    if (rowids.empty()) continue;
    std::sort(rowids.begin(), rowids.end());
    // A note written several times appears once: 7, 3, 7 becomes 3, 7. Sorting comes first because
    // std::unique removes only neighbours. It also keeps the number of placeholders down when the
    // rowids are used in a query.
    rowids.erase(std::unique(rowids.begin(), rowids.end()), rowids.end());
    found.rows.emplace_back(Constants().*kind->note_type, std::move(rowids));
  }
  // For folders a flag is enough: any change there may alter the tree as a whole, so the single
  // rows are not listed.
  found.folders_changed = std::any_of(changes.begin(), changes.end(),
                                      [&](const auto& change) { return change.table == folders; });
  *out = std::move(found);
  return true;
}

}  // namespace zettrapad
