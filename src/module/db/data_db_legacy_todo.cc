// The open's repair of legacy to-do items and the default window rectangles.
#include <mutex>
#include <vector>

#include "kit/base/format.h"
#include "kit/base/string_util.h"
#include "kit/db/sqlite_statement.h"
#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "src/module/db/legacy_todo_item_record.h"
#include "src/module/db/table_helpers.h"

namespace zettrapad {

namespace {

std::mutex g_screen_mutex;
std::function<std::pair<int32_t, int32_t>()>& ScreenSizeSource() {
  static auto* source = new std::function<std::pair<int32_t, int32_t>()>;
  return *source;
}

std::pair<int32_t, int32_t> ScreenSize() {
  std::lock_guard<std::mutex> hold(g_screen_mutex);
  return ScreenSizeSource() ? ScreenSizeSource()() : std::pair<int32_t, int32_t>{0, 0};
}

int Number(const std::u16string& text) { return static_cast<int>(nbase::ParseLeadingInt64(text)); }

// Left edges of the normal, to-do, remind and time-axis windows, and their top.
void DefaultPositions(int64_t lefts[4], int64_t* top) {
  const AppConstants& c = *gAppConstants;
  const int64_t w = c.note_form_default_width;
  const int64_t h = c.note_form_default_height;
  const auto [screen_width, screen_height] = ScreenSize();
  *top = (screen_height - h) / 2;
  if (*top < 0) *top = c.note_form_default_y;
  const int64_t x = (screen_width - 3 * w - 20) / 2;
  if (x < 0) {
    for (int i = 0; i < 4; ++i) lefts[i] = c.note_form_default_x;
    return;
  }
  lefts[0] = x;
  lefts[1] = x + w + 10;
  lefts[2] = lefts[3] = x + 2 * w + 20;
}

}  // namespace

void DataDB::SetScreenSizeSource(std::function<std::pair<int32_t, int32_t>()> source) {
  std::lock_guard<std::mutex> hold(g_screen_mutex);
  ScreenSizeSource() = std::move(source);
}

std::array<NoteFormRect, 4> DataDB::ComputeDefaultNoteFormRects() {
  int64_t lefts[4];
  int64_t top = 0;
  DefaultPositions(lefts, &top);
  std::array<NoteFormRect, 4> rects;
  for (int i = 0; i < 4; ++i) {
    rects[i] = {lefts[i], top, gAppConstants->note_form_default_width,
                gAppConstants->note_form_default_height};
  }
  return rects;
}

std::array<WindowRect, 4> DataDB::ComputeDefaultCombinedWindowRects() {
  std::array<WindowRect, 4> rects;
  const std::array<NoteFormRect, 4> forms = ComputeDefaultNoteFormRects();
  for (int i = 0; i < 4; ++i) {
    const NoteFormRect& f = forms[i];
    rects[i] = {static_cast<int32_t>(f.left), static_cast<int32_t>(f.top),
                static_cast<int32_t>(f.left + f.width), static_cast<int32_t>(f.top + f.height)};
  }
  return rects;
}

bool DataDB::PatchLegacyTodoItemNotify() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  std::vector<LegacyTodoItemRecord> records;
  // A short list would leave items unpatched for good: the open stops instead.
  if (!ReadRows(
          "SELECT * FROM todo_items WHERE (remind_sms=? OR remind_popup=?) AND delete_at=0",
          {gAppConstants->setting_on, gAppConstants->setting_on},
          [&](const ndb::SQLiteStatement& row) {
            ReadLegacyTodoItemRow(row, &records.emplace_back());
          },
          {}, false)) {
    return false;
  }
  return WriteAllOrNothing(*this, [&] {
    for (const LegacyTodoItemRecord& r : records) {
      if (!r.constant_pattern.empty()) continue;
      if (!RunWrite("UPDATE todo_items SET notify_sms=?, notify_popup=?, notify_year=?, "
                    "notify_month=?, notify_day=?, notify_hour=?, notify_minute=?, "
                    "notify_user_ids=?, notify_predefined_aheads=?, constant_pattern=?, "
                    "constant_at=? WHERE local_item_id=?",
                    {r.remind_sms, r.remind_popup, r.remind_year, r.remind_month, r.remind_day,
                     r.remind_hour, r.remind_minute, r.remind_user_ids, u"right", u"once",
                     nbase::FormatWideString(u"%04d-%02d-%02d %02d:%02d:00", Number(r.notify_year),
                                             Number(r.notify_month), Number(r.notify_day),
                                             Number(r.notify_hour), Number(r.notify_minute)),
                     r.local_item_id},
                    {u"待办事项：更新数据出现错误，错误码为{0}，ID为{1}", {r.local_item_id}},
                    false)) {
        return false;
      }
    }
    return true;
  });
}

}  // namespace zettrapad
