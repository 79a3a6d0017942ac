/*
 * Compares what is on screen with what is stored and answers only whether they differ, writing
 * nothing when they agree. For the placement, the frame is first brought to 100 % units, then
 * compared and, if changed, written. For item lists, one template walks the rows and sets the mark
 * kept in each row's binding against a fresh read of its item. The caller passes in the time, so a
 * whole walk is judged by the same instant, and redrawing is left to the caller.
 */
#include "src/gui/base/note_form_periodic.h"

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/gui/base/item_list_helpers.h"
#include "src/module/data/note_data/combined_windows.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

template <class Fields>
int64_t RemindSeconds(const Fields& f) {
  // The seconds are fixed at 0, so an item falls due at the start of its minute.
  return MakeSecondsFromLocalTime(static_cast<int>(f.remind_year), static_cast<int>(f.remind_month),
                                  static_cast<int>(f.remind_day), static_cast<int>(f.remind_hour),
                                  static_cast<int>(f.remind_minute), 0);
}

// A time that does not form a date is never due.
template <class Fields>
bool TimeHasCome(const Fields& f, int64_t now) {
  const int64_t at = RemindSeconds(f);
  // Without the test for 0, a time that forms no date would count as long past.
  return at != 0 && at <= now;
}

template <class Binding, class Item, class Read, class Past>
bool RowsNeedReload(ui::ListBox* list, int64_t now, Read read, Past past) {
  if (!list) return false;
  for (int i = 0; i < list->GetCount(); ++i) {
    Binding* b = BindingOf<Binding>(list->GetItemAt(static_cast<size_t>(i)));
    if (!b) return false;
    Item item;
    if (!read(b->item_id, &item)) continue;
    // A mismatch counts both ways: an item that has just fallen due, and a marked one that was
    // moved to later. The first is enough.
    if (past(item, now) != b->due) return true;
  }
  return false;
}

}  // namespace

NotePosition StoredPlacementOfFrame(const ui::UiRect& frame, int scale_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Keeps the divisor below above zero.
  const int scale = scale_percent > 0 ? scale_percent : 100;
  return {frame.left, frame.top, ui::MulDiv(frame.GetWidth(), 100, scale),
          ui::MulDiv(frame.GetHeight(), 100, scale)};
}

PlacementSave SaveNoteWindowPlacement(const NoteWindowKey& key, const ui::UiRect& frame,
                                      int scale_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteWindowPlacement stored;
  if (!GetNoteWindowPlacement(key, &stored)) return PlacementSave::kNotRead;
  const NotePosition now = StoredPlacementOfFrame(frame, scale_percent);
  // Compared in stored units: a width of 300 at 150 % and one of 200 at 100 % both give 200, so a
  // mere change of scale need not cause a write.
  if (now == stored.position) return PlacementSave::kUnchanged;
  return SetNoteWindowPosition(key, stored.position, now) ? PlacementSave::kWritten
                                                          : PlacementSave::kFailed;
}

bool IsRemindItemPast(const RemindItemData::ItemCommonData& item, int64_t now) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A reminder with another pattern is never past, whatever its stored time.
  return item.remind_pattern == gAppConstants->remind_pattern_once && TimeHasCome(item, now);
}

bool IsTimeAxisItemPast(const TimeAxisItemData::ItemCommonData& item, int64_t now) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return TimeHasCome(item, now);
}

bool IsTimeAxisItemCompleted(const TimeAxisItemData::ItemCommonData& item, int64_t now) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return now >= item.complete_at;
}

bool RemindRowsNeedReload(ui::ListBox* list, int64_t now) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return RowsNeedReload<RemindItemNodeBindData, RemindItemData::ItemCommonData>(
      list, now,
      [](const ItemIdInfoType& id, RemindItemData::ItemCommonData* out) {
        return GetRemindItemData(id, out);
      },
      IsRemindItemPast);
}

bool TimeAxisRowsNeedReload(ui::ListBox* list, int64_t now) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The binding's due flag stands for completed in this list, so the walk must get
  // IsTimeAxisItemCompleted. IsTimeAxisItemPast would judge the rows by the reminder time instead.
  return RowsNeedReload<TimeAxisItemNodeBindData, TimeAxisItemData::ItemCommonData>(
      list, now,
      [](const ItemIdInfoType& id, TimeAxisItemData::ItemCommonData* out) {
        return GetTimeAxisItemData(id, out);
      },
      IsTimeAxisItemCompleted);
}

}  // namespace zettrapad
