// NoticeCenterForm: the notices kept for the account (reminders that fell
// due, events of the user's teams) in two tabs, unread and read, newest
// first, with a counter of the unread ones. Selecting a row marks its notice
// read and shows it on the detail page of its kind; the reminder page shows
// the item's content, masked while its note is private and locked, and
// opens the item. The user can mark all read, clear the read ones and delete
// a reminder notice.
//
// The window keeps no copy of the notices: every row carries its notice's
// id as its data text, and a selection reads the notice again. Rows are
// reused and never removed while the window lives. It does not follow new
// notices; lists load when a tab is selected (every opening selects the
// unread tab) and after a delete or clear.
//
// One window at most (its id is fixed). Thread: UI thread only; database
// calls are synchronous, the password check and the confirmation's answer
// come back as weak callbacks of the window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/gui/base/scale_form_base.h"
#include "src/gui/base/window_names.h"
#include "src/module/db/records/notice_define.h"

namespace ui {
class Box;
class ListBox;
class TabBox;
}  // namespace ui

namespace zettrapad {

struct WindowOpeners;

// The item a reminder notice names: a to-do, remind or time-axis item with
// its ids (a team item needs its team and remote id, a personal one its
// local id); false, |out| untouched, otherwise.
bool MakeItemIdFromNoticeDetails(const NoticeItemDetails& details, ItemIdInfoExType* out);

class NoticeCenterForm : public PopupFormBase {
 public:
  std::u16string GetSkinFolder() override { return u"notice_center"; }
  std::u16string GetSkinFile() override { return u"notice_center.xml"; }
  std::u16string GetWindowId() const override { return kNoticeCenterWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;

  // The read (true) or unread notices into the list; the newest one is
  // selected, and so marked read.
  void LoadNoticeList(bool read);
  void RefreshUnreadCount();
  void ShowNoticeDetails(const NoticeV1Record& record);
  void ShowTip(const std::u16string& text);

  bool IsPrivacyUnlocked() const { return privacy_unlocked_; }

 private:
  void FillNoticeList(const std::vector<NoticeV1Record>& records);
  bool RefreshNoticeRow(ui::Control* row, int64_t id);
  bool OnNoticeRowSelected(ui::EventArgs* args);
  void OnMarkAllReadClicked();
  void OnClearAllReadClicked();
  void AskThen(const std::u16string& question, std::function<void()> on_confirmed);
  bool OnWindowEvent(ui::EventArgs* args);
  void ApplyDetailImages();

  // Detail pages.
  void ShowContentDetails(ui::Box* page, const NoticeV1Record& record);
  void ShowLocalRemindDetails(ui::Box* page, const NoticeV1Record& record);
  void ClearLocalRemindPage(ui::Box* page);
  void BindPrivateMask(ui::Box* page);
  void OnOpenItemClicked(const ItemIdInfoExType& item);
  void OnContentDoubleClicked(ui::EventArgs* args);
  void OnDeleteNoticeClicked(const NoticeV1Record& record);
  void OnUnlocked();

  ui::ListBox* list_ = nullptr;
  ui::TabBox* details_ = nullptr;
  bool privacy_unlocked_ = false;
};

// Creates the window or brings it forward on |monitor|, then selects the
// unread tab with its event, which loads the unread list.
NoticeCenterForm* OpenNoticeCenterForm(HMONITOR monitor);
// ShowNoticeCenterForm.
void FillNoticeCenterOpeners(WindowOpeners* openers);

}  // namespace zettrapad
