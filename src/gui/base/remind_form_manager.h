// RemindFormManager: one reminder pop-up per due item. A second reminder of
// an item refreshes its open pop-up instead of opening another; each pop-up
// has a window id of its own and is found only through the registry. It also
// carries "remind me later": the snooze waits on thread 2 and then shows the
// reminder again, on the UI thread, if the same user is still signed in and
// the item can still be read.
//
// The registry does not own the pop-ups (the kit does); a pop-up leaves it
// when it reports its closing. The pop-up window itself is made by the
// creator its own code installs (`SetPopupCreator`).
//
// Thread: UI thread, except RemindLater (any thread; it only posts).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "kit/base/callback.h"
#include "src/core/id_info.h"

namespace ui {
class Window;
}

namespace zettrapad {

// What a reminder pop-up shows.
struct RemindExFormData {
  ItemIdInfoExType item;  // the key
  std::u16string note_title;
  std::u16string content;
  // What the pop-up last showed of its own; a reminder shown again keeps it.
  std::u16string last_text;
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

class RemindFormManager : public nbase::SupportWeakCallback {
 public:
  // Makes a pop-up with the window id |window_id|.
  using PopupCreator = std::function<RemindPopupBase*(const std::u16string& window_id)>;

  static RemindFormManager& GetInstance();

  void SetPopupCreator(PopupCreator creator) { creator_ = std::move(creator); }

  void ShowRemindForm(const RemindExFormData& data);
  void OnRemindFormClosed(const ItemIdInfoExType& item);
  void RemindLater(const std::u16string& user_id, const RemindExFormData& data);
  void RemindAgain(const std::u16string& user_id, const RemindExFormData& data);

  // Posts RemindLater to thread 2 after |minutes|: the pop-up's snooze.
  void PostRemindLater(int minutes, const RemindExFormData& data);

  RemindPopupBase* FindPopup(const ItemIdInfoExType& item) const;
  size_t Count() const { return popups_.size(); }

 private:
  RemindFormManager() = default;

  std::map<ItemIdInfoExType, RemindPopupBase*, ItemIdInfoExOrder> popups_;
  PopupCreator creator_;
};

}  // namespace zettrapad
