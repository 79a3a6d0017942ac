// The built-in first-run notes: the templates the personal managers store
// them from, and whether a stored personal note is still one of them as it
// was made (the guest data merge leaves those behind).
//
// A note is recognised by the MD5 of a compact JSON fingerprint of its header
// and items. The items go into it sorted by their own JSON text, so the order
// the rows are read back in does not matter (six time-axis items made in one
// moment have no order of their own).
//
// Thread: the UI thread.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "kit/base/callback.h"
#include "src/core/item_fields.h"
#include "src/core/todo_item_fields.h"

namespace zettrapad {

class DataDB;

struct DefaultNoteHeader {
  std::u16string custom_theme;
  int64_t custom_bg_color = 0;
  std::u16string custom_style;
  std::u16string theme;
  std::u16string title;
};

// The header fields from any record that has them to any other.
template <class From, class To>
void CopyNoteHeader(const From& from, To* to) {
  to->custom_theme = from.custom_theme;
  to->custom_bg_color = from.custom_bg_color;
  to->custom_style = from.custom_style;
  to->theme = from.theme;
  to->title = from.title;
}

struct DefaultNormalNote : DefaultNoteHeader {
  std::u16string content;
};

struct DefaultTodoItem : TodoItemDoneData, TodoItemCreaterData, TodoItemNotifyData {
  std::u16string content;
  std::u16string priority;
  int64_t top_at = 0;
  int64_t sort = 0;
  bool deleted = false;
};

struct DefaultTodoNote : DefaultNoteHeader {
  std::vector<DefaultTodoItem> items;
};

// Of a remind item only whether it is deleted counts.
struct DefaultRemindNote : DefaultNoteHeader {
  std::vector<bool> items;
};

struct DefaultTimeAxisItem : TimeAxisItemRemindData {
  std::u16string content;
  std::u16string priority;
  bool deleted = false;
};

struct DefaultTimeAxisNote : DefaultNoteHeader {
  std::vector<DefaultTimeAxisItem> items;
};

class DecisionManagerForDefaultNote : public virtual nbase::SupportWeakCallback {
 public:
  static DecisionManagerForDefaultNote& GetInstance();

  // Each overwrites |note| with the built-in note of its kind.
  void GetDefaultNormalNote(DefaultNormalNote* note);
  void GetDefaultTodoNote(DefaultTodoNote* note);
  void GetDefaultRemindNote(DefaultRemindNote* note);
  void GetDefaultTimeAxisNote(DefaultTimeAxisNote* note);

  // True when the live personal note |local_note_id| of kind |note_type| in
  // |db| is a built-in note that was never changed; false for anything else,
  // an unknown kind included.
  bool IsDefaultNoteUnchanged(DataDB& db, const std::u16string& note_type,
                              const std::u16string& local_note_id);

  // The Operation-Id of the create of the built-in note of kind |note_type|
  // for |account_id|: the same on every computer, so that of two computers of
  // a new account that make them at once the service applies one create and
  // answers the other's with it. In UUID form; empty when no digest could be
  // made.
  static std::u16string MakeCreateOperationId(const std::u16string& account_id,
                                              const std::u16string& note_type);

  // The fingerprints: 32 lower-case hexadecimal digits, empty when no digest
  // could be made.
  static std::u16string MakeNormalNoteFingerprint(const DefaultNormalNote& note);
  static std::u16string MakeTodoNoteFingerprint(const DefaultTodoNote& note);
  static std::u16string MakeRemindNoteFingerprint(const DefaultRemindNote& note);
  static std::u16string MakeTimeAxisNoteFingerprint(const DefaultTimeAxisNote& note);

 private:
  bool IsDefaultNormalNoteUnchanged(DataDB& db, const std::u16string& local_note_id);
  bool IsDefaultTodoNoteUnchanged(DataDB& db, const std::u16string& local_note_id);
  bool IsDefaultRemindNoteUnchanged(DataDB& db, const std::u16string& local_note_id);
  bool IsDefaultTimeAxisNoteUnchanged(DataDB& db, const std::u16string& local_note_id);

  // The fingerprints a kind's unchanged built-in note may have, made once.
  const std::set<std::u16string>& GetNormalNoteFingerprints();
  const std::set<std::u16string>& GetTodoNoteFingerprints();
  const std::set<std::u16string>& GetRemindNoteFingerprints();
  const std::set<std::u16string>& GetTimeAxisNoteFingerprints();
};

}  // namespace zettrapad
