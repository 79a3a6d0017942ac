/*
 * Builds the tray menu, the main window's user menu with its "more" child menu, and the insert
 * menu of a normal note. They share one pattern: a table pairs entry names with the values to
 * report, SetUpAll prepares the entries' looks and states, and BindAll ties them to the caller's
 * callback. The tray and note menus are filled from outside once their window is open, while the
 * user menu and its child fill themselves in InitWindow. Login states are read as a table is
 * built, so an open menu does not follow a later login.
 */
#include "src/gui/menu/app_menus.h"

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "src/gui/base/menu_bases.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/menu/account_menu_parts.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

using Choice = std::function<void(int)>;

struct Entry {
  const char16_t* name;
  int value;
  EntryState state = EntryState::kKeep;
};

// "icon_<name without me_>_default" and "_hover".
void SetUpAll(MenuEntries* entries, const std::vector<Entry>& table) {
  for (const Entry& entry : table) {
    const std::u16string name = entry.name;
    // The first three characters are cut off without a check, so a name needs a prefix of that
    // length: me_sync becomes sync. That entry is also the one that gets true for the third
    // argument.
    entries->SetUp(name, name.substr(3), name == u"me_sync", entry.state);
  }
}

void BindAll(MenuEntries* entries, const Choice& choice, const std::vector<Entry>& table) {
  for (const Entry& entry : table) entries->Bind(entry.name, choice, entry.value);
}

EntryState WhileLoggedIn() { return EntryStateOf(!IsLoggedOut(), true); }

// Update, contact us, about, logout and exit.
class MainFormUserMoreChildMenu : public ChildMenuWnd {
 public:
  MainFormUserMoreChildMenu(HWND parent, int scale, Choice choice)
      : ChildMenuWnd(parent), scale_(scale), choice_(std::move(choice)) {}

  void InitWindow() override {
    ChildMenuWnd::InitWindow();
    MenuEntries entries(this, u"main/main_form_user/", scale_, kDefaultHoverSlots);
    const std::vector<Entry> table = {
        {u"me_update", kUserMenuUpdate}, {u"me_contact_us", kUserMenuContactUs},
        {u"me_about", kUserMenuAbout},   {u"me_logout", kUserMenuLogout, WhileLoggedIn()},
        {u"me_exit", kUserMenuExit},
    };
    SetUpAll(&entries, table);
    // As this runs when the child menu is built, opening the user menu alone does not ask for a
    // newer version; entering bb_more does, while none is known.
    SetUpdateRedPoint(&entries, u"me_update");
    BindAll(&entries, choice_, table);
  }

 private:
  int scale_;
  Choice choice_;
};

class MainFormUserMenu : public MultiMenuWnd {
 public:
  MainFormUserMenu(int scale, Choice choice)
      : MultiMenuWnd(nullptr, nullptr, nullptr), scale_(scale), choice_(std::move(choice)) {}

  void InitWindow() override {
    MultiMenuWnd::InitWindow();
    MenuEntries entries(this, u"main/main_form_user/", scale_, kDefaultHoverSlots);
    entries.RegisterWith(this);
    FillAccountHeader(this, &entries);
    const std::vector<Entry> table = {
        {u"bb_header", kUserMenuAvatar},
        {u"me_sync", kUserMenuSync, WhileLoggedIn()},
        {u"me_classic_mode", kUserMenuClassicMode},
        {u"me_notice_center", kUserMenuNoticeCenter},
        {u"me_login_device", kUserMenuLoginDevices, WhileLoggedIn()},
        {u"me_use_guide", kUserMenuUseGuide},
        {u"me_usage", kUserMenuUsageHelp},
        {u"me_setting", kUserMenuSettings},
        {u"me_app_download", kUserMenuAppDownload},
    };
    // bb_header has to stay first in the table: it is skipped here, as it gets no icon or state
    // from SetUpAll, but BindAll below still takes the whole table and binds it to
    // kUserMenuAvatar.
    SetUpAll(&entries, {table.begin() + 1, table.end()});
    SetNoticeRedPoint(&entries, u"me_notice_center");
    entries.SetUp(u"bb_more", u"more", false, EntryState::kKeep);
    entries.SetSubMenuArrow(u"bb_more");
    AttachMenuItemEnter(ToWeakCallback([this](ui::EventArgs* args) { return OnMoreEnter(args); }),
                        this, u"bb_more");
    // me_account is not in the table because its value depends on the login: kUserMenuLogin while
    // logged out, kUserMenuAccount otherwise.
    BindAccountEntry(&entries, choice_, kUserMenuLogin, kUserMenuAccount);
    BindAll(&entries, choice_, table);
  }

 private:
  bool OnMoreEnter(ui::EventArgs* args) {
    if (args && args->pSender) {
      // The child gets the same scale_ and choice_, so a choice made in it reaches the callback
      // given to ShowMainFormUserMenu.
      ShowChildMenu<MainFormUserMoreChildMenu>(
          u"menu/main/main_form_user/vqx_main_form_user_more_child_menu.xml",
          u"STRID_SUB_MENU_MORE", ChildMenuAnchor(this, args->pSender), scale_, choice_);
    }
    return true;
  }

  int scale_;
  Choice choice_;
};

}  // namespace

void ShowTrayMenu(ui::UiPoint point, Choice choice) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new ui::CMenuWnd(nullptr, nullptr, nullptr);
  if (!OpenMenuWindow(menu, u"menu/tray/vqx_tray_menu.xml", point)) return;
  menu->SetText(kTrayMenuTitle);
  const EntryState logged_out = EntryStateOf(IsLoggedOut(), true);
  // The numbers are what the caller's callback receives, so they must keep their meaning there
  // when entries are added or moved. me_login has the opposite condition to me_sync,
  // me_login_device and me_logout.
  const std::vector<Entry> table = {
      {u"me_login", 0, logged_out},
      {u"me_sync", 1, WhileLoggedIn()},
      {u"me_notice_center", 2},
      {u"me_hide_box", 3},
      {u"me_my_share", 4},
      {u"me_recycle", 5},
      {u"me_use_guide", 6},
      {u"me_usage", 7},
      {u"me_app_download", 8},
      {u"me_login_device", 9, WhileLoggedIn()},
      {u"me_update", 10},
      {u"me_about", 11},
      {u"me_contact_us", 12},
      {u"me_setting", 13},
      {u"me_logout", 14, WhileLoggedIn()},
      {u"me_exit", 15},
  };
  MenuEntries entries(menu, u"tray/", menu->GetScalePercent(), kDefaultHoverSlots);
  SetUpAll(&entries, table);
  SetNoticeRedPoint(&entries, u"me_notice_center");
  SetUpdateRedPoint(&entries, u"me_update");
  BindAll(&entries, choice, table);
  menu->Show();
}

void ShowMainFormUserMenu(ui::UiPoint point, int scale, Choice choice) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // InitWindow fills this menu, so the scale and the callback go in through the constructor,
  // before the window is opened.
  auto* menu = new MainFormUserMenu(scale, std::move(choice));
  if (!OpenMenuWindow(menu, u"menu/main/main_form_user/vqx_main_form_user_menu.xml", point)) {
    return;
  }
  menu->Show();
}

void ShowNormalNoteMoreMenu(ui::UiPoint point, int scale,
                            const NormalNoteMoreMenuCallbacks& callbacks) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new NoFocusMenuWnd(nullptr, nullptr, nullptr);
  if (!menu->Init(u"menu/main/normal_note/vqx_normal_note_more_menu.xml", point,
                  ui::CMenuWnd::kPopupUp, true)) {
    return;
  }
  menu->SetText(kAutoCloseMenuTitle);
  const std::vector<Entry> table = {
      {u"me_insert_emoji", kNormalNoteMoreInsertEmoji},
      {u"me_insert_link", kNormalNoteMoreInsertLink},
      {u"me_insert_sheet", kNormalNoteMoreInsertSheet},
      {u"me_insert_spliter", kNormalNoteMoreInsertSpliter},
  };
  MenuEntries entries(menu, u"main/normal_note/", scale, kDefaultHoverSlots);
  SetUpAll(&entries, table);
  BindAll(&entries, callbacks.on_choice, table);
  menu->Show();
  if (callbacks.on_created) {
    SubMenuCloser closer = MakeMenuCloser(menu);
    // The callback is told in a task of its own, not from within this call. It is copied into the
    // task because the callbacks reference need not outlive this function, and it receives a
    // closer without arguments that passes IDOK on.
    nbase::PostTaskToThread(kUiThreadNumber, [created = callbacks.on_created, closer] {
      created([closer] { closer(IDOK); });
    });
  }
}

}  // namespace zettrapad
