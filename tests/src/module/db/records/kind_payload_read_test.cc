// The payload shapes that the remind, time-axis and to-do kinds share, read
// from damaged texts once for every kind that uses them: which keys gate the
// rest, which elements are skipped or kept, which lists are all or nothing.
#include <gtest/gtest.h>

#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_item_define.h"
#include "src/module/db/records/user_todo_note_define.h"
#include "tests/src/module/db/records/golden_texts.h"
#include "tests/src/module/db/records/records_test_util.h"

namespace zettrapad {
namespace {

// Binds one payload type to its intact text, so a typed test body runs once per kind with T taken
// from Type and the text from Golden(). The text is a template argument, which has to be a named
// constant with static storage; a string literal cannot stand there.
template <class T, const char16_t* kGolden>
struct Shape {
  using Type = T;
  static const char16_t* Golden() { return kGolden; }
};

// |golden| with member |key| of element |index| of the array |array| removed
// (|key| null: the element replaced by a bare string).
std::u16string DamageElement(const char16_t* golden, const char16_t* array,
                             rapidjson::SizeType index, const char16_t* key,
                             const char16_t* parent = nullptr) {
  // With |parent| the array is looked up one level down: parent modify_info, array items and index
  // 0 edit d[modify_info][items][0]. RapidJSON's operator[] expects the member to exist, so the
  // names passed must occur in |golden|.
  return Edited(golden, [=](JsonDocument& d, JsonAllocator&) {
    JsonValue& element = (parent ? d[parent][array] : d[array])[index];
    if (key) {
      element.EraseMember(key);
    } else {
      // The literal is stored by reference, so no allocator is needed. The element stays in the
      // array, which keeps its length and the indexes of its neighbours.
      element.SetString(u"bare");
    }
  });
}

std::u16string WithValue(const char16_t* golden, const char16_t* key,
                         const std::function<void(JsonValue&)>& set) {
  // |set| receives no allocator, so it can only store what needs none, such as numbers and string
  // literals.
  return Edited(golden, [=](JsonDocument& d, JsonAllocator&) { set(d[key]); });
}

template <class S>
class DatasNewTest : public testing::Test {};
using DatasNewShapes =
    testing::Types<Shape<UserRemindDatasNewDetails, golden::kUserRemindDatasNewDetails>,
                   Shape<UserTimeAxisDatasNewDetails, golden::kUserTimeAxisDatasNewDetails>,
                   Shape<UserTodoDatasNewDetails, golden::kUserTodoDatasNewDetails>>;
TYPED_TEST_SUITE(DatasNewTest, DatasNewShapes);

TYPED_TEST(DatasNewTest, NotesGateTheItemsAndBadRecordsAreSkipped) {
  using T = typename TypeParam::Type;
  const char16_t* text = TypeParam::Golden();
  // Expectations start from the read of the undamaged text, so each case states only what its
  // damage changes.
  const T golden = FromGolden<T>(text);
  EXPECT_EQ(Narrow(T().ToJson()), "{\"notes\":[],\"items\":[]}");
  // The gate is the presence of the notes array, not the quality of its records. Without the key
  // the items are left unread and the target stays as it started, while a bad note is dropped and
  // the items still arrive.
  ExpectReads<T>(
      T(),
      {
          {"items without notes", Without(text, u"notes"), false, nullptr},
          {"the first item lacks user_id", DamageElement(text, u"items", 0, u"user_id"), false,
           [&](T& d) {
             d.notes = golden.notes;
             // A skipped record leaves no gap: items a, b, c with a damaged are expected as b, c.
             d.items.assign(golden.items.begin() + 1, golden.items.end());
           }},
          {"the note lacks remote_note_id", DamageElement(text, u"notes", 0, u"remote_note_id"),
           false, [&](T& d) { d.items = golden.items; }},
      });
}

template <class S>
class FullModifyTest : public testing::Test {};
using FullModifyShapes = testing::Types<
    Shape<UserRemindNoteFullModifyDetails, golden::kUserRemindNoteFullModifyDetails>,
    Shape<UserTimeAxisNoteFullModifyDetails, golden::kUserTimeAxisNoteFullModifyDetails>>;
TYPED_TEST_SUITE(FullModifyTest, FullModifyShapes);

// Order matters in this shape: the note has to read completely before any list is read, and a
// missing item array stops the lists after it.
TYPED_TEST(FullModifyTest, NoteAndItemArraysGateTheRest) {
  using T = typename TypeParam::Type;
  const char16_t* text = TypeParam::Golden();
  const T golden = FromGolden<T>(text);
  // Only the tail is compared, because the note written before it has different members in each
  // kind.
  EXPECT_TRUE(
      Narrow(T().ToJson())
          .ends_with("\"created_items\":[],\"modified_items\":[],\"deleted_local_item_ids\":[]}"));
  T start;
  // The starting id makes an untouched list distinguishable from one that was emptied.
  start.deleted_local_item_ids = {u"kept"};
  // In the first case the note keeps only local_note_id, the member read before the missing one.
  // No list is reached, so the starting id also survives.
  ExpectReads<T>(
      start,
      {
          {"the note lacks remote_note_id",
           Edited(text, [](JsonDocument& d,
                           JsonAllocator&) { d[u"note"].EraseMember(u"remote_note_id"); }),
           false, [&](T& d) { d.note.local_note_id = golden.note.local_note_id; }},
          {"a created item lacks user_id", DamageElement(text, u"created_items", 0, u"user_id"),
           false,
           [&](T& d) {
             d = golden;
             // One bad created item costs only itself; the modified items and the deleted ids
             // behind it are still expected in full.
             d.created_items.erase(d.created_items.begin());
           }},
          {"no modified_items", Without(text, u"modified_items"), false,
           [&](T& d) {
             // What was read before the missing array stays. The id list comes after it and keeps
             // its starting value, although its own text is intact.
             d.note = golden.note;
             d.created_items = golden.created_items;
           }},
          {"partial id list", DamageElement(text, u"deleted_local_item_ids", 0, nullptr), false,
           [&](T& d) {
             d = golden;
             // Ids are all or nothing: one bare string discards the good ids too, and the list
             // keeps its old content instead of being cleared.
             d.deleted_local_item_ids = {u"kept"};
           }},
      });
}

template <class S>
class RecoverTest : public testing::Test {};
using RecoverShapes =
    testing::Types<Shape<UserRemindNoteRecoverDetails, golden::kUserRemindNoteRecoverDetails>,
                   Shape<UserTimeAxisNoteRecoverDetails, golden::kUserTimeAxisNoteRecoverDetails>,
                   Shape<UserTodoNoteRecoverDetails, golden::kUserTodoNoteRecoverDetails>>;
TYPED_TEST_SUITE(RecoverTest, RecoverShapes);

TYPED_TEST(RecoverTest, ItemsBeforeGateTheItemsAfter) {
  using T = typename TypeParam::Type;
  const char16_t* text = TypeParam::Golden();
  const T golden = FromGolden<T>(text);
  // Expected whenever the items before the change cannot be read: the two leading members are
  // filled and both groups keep their defaults, even though modify_info is intact in the text.
  auto ids_only = [&](T& d) {
    d.local_note_id = golden.local_note_id;
    d.update_at = golden.update_at;
  };
  ExpectReads<T>(
      T(), {
               {"no pre_modify_info", Without(text, u"pre_modify_info"), false, ids_only},
               {"pre_modify_info without items",
                Edited(text, [](JsonDocument& d,
                                JsonAllocator&) { d[u"pre_modify_info"].EraseMember(u"items"); }),
                false, ids_only},
               {"no modify_info", Without(text, u"modify_info"), false,
                [&](T& d) {
                  d = golden;
                  // The group before was already read when modify_info turns out to be missing, so
                  // only the group after falls back to its default.
                  d.modify_info = {};
                }},
               {"a bare row keeps its place",
                DamageElement(text, u"items", 0, nullptr, u"modify_info"), false,
                [&](T& d) {
                  d = golden;
                  // Unlike the created items of a full modify, a bad row is not dropped here. It
                  // becomes a default row at index 0, and the rows after it keep their indexes.
                  d.modify_info.items[0] = {};
                }},
           });
}

template <class S>
class ModifyAllTest : public testing::Test {};
using ModifyAllShapes =
    testing::Types<Shape<UserRemindItemModifyAllDetails, golden::kUserRemindItemModifyAllDetails>,
                   Shape<UserTimeAxisItemModifyDetails, golden::kUserTimeAxisItemModifyDetails>,
                   Shape<UserTodoItemModifyAllDetails, golden::kUserTodoItemModifyAllDetails>>;
TYPED_TEST_SUITE(ModifyAllTest, ModifyAllShapes);

// The strict read of an item stops at next_remind_at: it and what follows stay 0.
template <class Item>
void ClearFromNextRemindAt(Item& item) {
  item.next_remind_at = 0;
  // Not every item type has complete_at. The constexpr test discards the assignment for those that
  // lack it, so the template still compiles for them.
  if constexpr (requires { item.complete_at; }) item.complete_at = 0;
}

TYPED_TEST(ModifyAllTest, ItemBeforeMustReadCompletely) {
  using T = typename TypeParam::Type;
  const char16_t* text = TypeParam::Golden();
  const T golden = FromGolden<T>(text);
  // Damages the same member in whichever group is named, so the two cases differ only in which
  // side of the change is incomplete.
  auto without = [&](const char16_t* group) {
    return Edited(text, [group](JsonDocument& d, JsonAllocator&) {
      d[group].EraseMember(u"next_remind_at");
    });
  };
  // The item before acts as a gate even when it is partly readable: what was read of it is kept,
  // but the item after is not touched. If it is no object at all, only update_at is filled.
  ExpectReads<T>(
      T(), {
               {"item before lacks next_remind_at", without(u"pre_modify_info"), false,
                [&](T& d) {
                  d.update_at = golden.update_at;
                  d.pre_modify_info = golden.pre_modify_info;
                  ClearFromNextRemindAt(d.pre_modify_info);
                }},
               {"item after lacks next_remind_at", without(u"modify_info"), false,
                [&](T& d) {
                  d = golden;
                  // Nothing follows the item after, so its own tail is the only loss.
                  ClearFromNextRemindAt(d.modify_info);
                }},
               {"item before a string",
                WithValue(text, u"pre_modify_info", [](JsonValue& v) { v.SetString(u"x"); }), false,
                [&](T& d) { d.update_at = golden.update_at; }},
           });
}

template <class S>
class NoteNewTest : public testing::Test {};
using NoteNewShapes =
    testing::Types<Shape<UserRemindNoteNewDetails, golden::kUserRemindNoteNewDetails>,
                   Shape<UserTimeAxisNoteNewDetails, golden::kUserTimeAxisNoteNewDetails>,
                   Shape<UserTodoNoteNewDetails, golden::kUserTodoNoteNewDetails>>;
TYPED_TEST_SUITE(NoteNewTest, NoteNewShapes);

TYPED_TEST(NoteNewTest, HasFolderDecidesTheFolderAndGatesTheItems) {
  using T = typename TypeParam::Type;
  const char16_t* text = TypeParam::Golden();
  const T golden = FromGolden<T>(text);
  // The intact form of a note without a folder: the flag is false and the folder key is left out,
  // so items directly follows has_folder in the text.
  T no_folder = golden;
  no_folder.has_folder = false;
  no_folder.folder = {};
  EXPECT_NE(Narrow(no_folder.ToJson()).find("\"has_folder\":false,\"items\":[{"),
            std::string::npos);
  // The flag was read as true, but the folder it announces is missing or no object. The flag stays
  // true and the items are not read.
  auto header_only = [&](T& d) {
    d = golden;
    d.folder = {};
    d.items.clear();
  };
  // A flag that is not a JSON boolean counts as false and is not converted. The folder in the text
  // is then ignored and the items are still read, but the result is reported as incomplete.
  auto folder_unread = [&](T& d) {
    d = golden;
    d.has_folder = false;
    d.folder = {};
  };
  ExpectReads<T>(
      T(),
      {
          {"folder missing", Without(text, u"folder"), false, header_only},
          {"folder a string", WithValue(text, u"folder", [](JsonValue& v) { v.SetString(u"f"); }),
           false, header_only},
          {"has_folder the number 1",
           WithValue(text, u"has_folder", [](JsonValue& v) { v.SetInt(1); }), false, folder_unread},
          {"has_folder the string true",
           WithValue(text, u"has_folder", [](JsonValue& v) { v.SetString(u"true"); }), false,
           folder_unread},
          {"has_folder false", no_folder.ToJson(), true, [&](T& d) { d = no_folder; }},
          {"a row with only its id",
           Edited(text,
                  [](JsonDocument& d, JsonAllocator& a) {
                    JsonValue& row = d[u"items"][0];
                    // The id is copied out first, because SetObject throws away the members of the
                    // row.
                    JsonValue id(row[u"local_item_id"], a);
                    row.SetObject();
                    row.AddMember(u"local_item_id", id, a);
                  }),
           false,
           [&](T& d) {
             d = golden;
             // The row stays in the list with what was read before the first missing member; it is
             // not skipped.
             d.items[0] = {};
             d.items[0].local_item_id = golden.items[0].local_item_id;
           }},
      });
}

}  // namespace
}  // namespace zettrapad
