// RemindFormManager: one reminder pop-up per due item. A second reminder of
// an item refreshes its open pop-up instead of opening another; each pop-up
// has a window id of its own and is found only through the registry. A due
// item pops up once for each next reminder time it reports, so an item whose
// next time could not be stored is not shown (or sounded) again every tick.
//
// It also carries "remind me later". A snooze is stored in the account's
// database (a misc_string row per item: the wall-clock second it is due, the
// user, the to-do occurrence) and shows at the earlier of its own delayed
// task (which a clock change does not move) and the first reminder tick past
// that second, also after a restart. The row goes when it is shown or its
// item is gone, so each snooze shows once. The reminder time a pop-up was
// given for is stored too, so that no restart gives it again.
//
// The registry does not own the pop-ups (the kit does); a pop-up leaves it
// when it reports its closing. The pop-up window itself is made by the
// creator its own code installs (`SetPopupCreator`).
//
// Thread: UI thread, except RemindLater (any thread; it only posts).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kit/base/callback.h"
#include "src/core/id_info.h"

namespace ui {
class Window;
}

namespace zettrapad {

// What a reminder pop-up shows.
struct RemindExFormData {
  bool is_private = false;  // the item's note is private
  bool is_locked = false;   // ... and locked now
  ItemIdInfoExType item;    // the key
  std::u16string datetime_info;
  std::u16string content;      // note-content JSON
  std::u16string constant_at;  // to-do items: the occurrence shown
};

// What the registry asks of a pop-up.
class RemindPopupBase {
 public:
  virtual ~RemindPopupBase() = default;
  // Not yet created; the registry creates it.
  virtual ui::Window* GetPopupWindow() = 0;
  virtual void SetData(const RemindExFormData& data) = 0;
  // Runs once when the pop-up closes, by any path.
  virtual void SetCloseCallback(std::function<void()> on_closed) = 0;
};

// One stored snooze.
struct RemindSnoozeRow {
  int64_t due_at = 0;  // wall-clock seconds
  std::u16string user_id;
  std::u16string constant_at;
  ItemIdInfoExType item;
};
inline constexpr char16_t kRemindSnoozePrefix[] = u"remind_snooze:";
std::u16string RemindSnoozeKey(const ItemIdInfoExType& item);
// The misc_string row that keeps the last reminder time an item was given
// (its decimal wall-clock second), so that a restart gives none twice.
inline constexpr char16_t kRemindGivenPrefix[] = u"remind_given:";
std::u16string RemindGivenKey(const ItemIdInfoExType& item);
std::u16string FormatRemindSnoozeRow(const RemindSnoozeRow& row);
// False for a value that is not one this program wrote.
bool ParseRemindSnoozeRow(const std::u16string& value, RemindSnoozeRow* row);

class RemindFormManager : public nbase::SupportWeakCallback {
 public:
  // Makes a pop-up with the window id |window_id|.
  using PopupCreator = std::function<RemindPopupBase*(const std::u16string& window_id)>;

  static RemindFormManager& GetInstance();

  void SetPopupCreator(PopupCreator creator) { creator_ = std::move(creator); }
  bool HasPopupCreator() const { return static_cast<bool>(creator_); }

  // Shows |data|, refreshing an open pop-up of its item; false when nothing
  // could be shown.
  bool ShowRemindForm(const RemindExFormData& data);
  // A due item whose next reminder time is |next_remind_at|: shown unless it
  // was shown for that time already or cannot be built. True when shown.
  bool ShowDueReminder(const ItemIdInfoExType& item, int64_t next_remind_at);
  void OnRemindFormClosed(const ItemIdInfoExType& item);

  // The pop-up's snooze choice: stores the row and posts its delayed task.
  // Nothing for |minutes| <= 0.
  void Snooze(int minutes, const RemindExFormData& data);
  // The delayed task of the snooze due at |due_at|: to the UI thread.
  void RemindLater(const std::u16string& user_id, const ItemIdInfoExType& item, int64_t due_at);
  // Shows the stored snooze of |item| if it is still the one due at |due_at|
  // (0: whatever is stored) and |user_id| is signed in.
  void RemindAgain(const std::u16string& user_id, const ItemIdInfoExType& item, int64_t due_at);
  // A reminder check: every stored snooze whose second has passed; answers
  // the second of the earliest one still ahead, 0 for none.
  int64_t ShowDueSnoozes(int64_t now);

  RemindPopupBase* FindPopup(const ItemIdInfoExType& item) const;
  size_t Count() const { return popups_.size(); }
  // Forgets which reminder times were shown, the stored ones too (tests).
  void ForgetShownTimes();

 private:
  RemindFormManager() = default;

  std::map<ItemIdInfoExType, RemindPopupBase*, ItemIdInfoExOrder> popups_;
  std::map<ItemIdInfoExType, int64_t, ItemIdInfoExOrder> shown_at_;
  PopupCreator creator_;
};

}  // namespace zettrapad
