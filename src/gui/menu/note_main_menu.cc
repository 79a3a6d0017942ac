#include "src/gui/menu/note_main_menu.h"

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/core/operation_records.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/menu/account_menu_parts.h"
#include "src/module/data/limit_data/note_checks.h"
#include "src/module/data/note_data/combined_windows.h"

namespace zettrapad {
namespace {

constexpr char16_t kMainMenuArea[] = u"main/note/";
constexpr char16_t kNoteMoreId[] = u"STRID_SUB_MENU_NOTE_MORE";
constexpr char16_t kMoreId[] = u"STRID_SUB_MENU_MORE";

bool CanDo(int32_t kind, const NoteIdInfoExType& note) {
  NoteMoveTargetInfoType info;
  MakeNoteMoveTarget(&info, kind, note);
  return LimitData::CanDoNoteOperation(info);
}

// Copy, export and history of the shown note.
class NoteMainNoteMoreChildMenu : public ChildMenuWnd {
 public:
  NoteMainNoteMoreChildMenu(HWND parent, int scale, NoteIdInfoType note, NoteMainMenuChoice choice)
      : ChildMenuWnd(parent), scale_(scale), note_(std::move(note)), choice_(std::move(choice)) {}

  void InitWindow() override {
    ChildMenuWnd::InitWindow();
    NoteIdInfoExType target;
    target.note = note_;
    MenuEntries entries(this, kMainMenuArea, scale_, kDefaultHoverSlots);
    entries.SetUp(u"me_create_copy", u"create_copy", false,
                  EntryStateOf(true, CanDo(kNoteOprCreateCopy, target)));
    entries.SetUp(u"me_export", u"export", false,
                  EntryStateOf(true, CanDo(kNoteOprExport, target)));
    entries.SetUp(u"me_history", u"history", false,
                  EntryStateOf(true, CanDo(kNoteOprOpenBackups, target)));
    entries.Bind(u"me_create_copy", choice_, 19);
    entries.Bind(u"me_export", choice_, 20);
    entries.Bind(u"me_history", choice_, 21);
  }

 private:
  int scale_;
  NoteIdInfoType note_;
  NoteMainMenuChoice choice_;
};

// The program's windows, pages, logout and exit.
class NoteMainMoreChildMenu : public ChildMenuWnd {
 public:
  NoteMainMoreChildMenu(HWND parent, int scale, NoteMainMenuChoice choice)
      : ChildMenuWnd(parent), scale_(scale), choice_(std::move(choice)) {}

  void InitWindow() override {
    ChildMenuWnd::InitWindow();
    const bool logged_in = !IsLoggedOut();
    MenuEntries entries(this, kMainMenuArea, scale_, kDefaultHoverSlots);
    struct Entry {
      const char16_t* name;
      const char16_t* stem;
      EntryState state;
      int value;
    };
    const Entry table[] = {
        {u"me_notice_center", u"notice_center", EntryState::kKeep, 22},
        {u"me_recycle", u"recycle", EntryState::kKeep, 24},
        {u"me_sync", u"sync", EntryStateOf(logged_in, true), 14},
        {u"me_login_device", u"login_device", EntryStateOf(logged_in, true), 23},
        {u"me_my_share", u"share", EntryState::kLive, 11},
        {u"me_import", u"import", EntryState::kLive, 27},
        {u"me_use_guide", u"use_guide", EntryState::kKeep, 28},
        {u"me_usage", u"usage", EntryState::kKeep, 29},
        {u"me_app_download", u"app_download", EntryState::kKeep, 30},
        {u"me_update", u"update", EntryState::kKeep, 31},
        {u"me_about", u"about", EntryState::kKeep, 32},
        {u"me_contact_us", u"contact_us", EntryState::kKeep, 33},
        {u"me_setting", u"setting", EntryState::kKeep, 34},
        {u"me_logout", u"logout", EntryStateOf(logged_in, true), 35},
        {u"me_exit", u"exit", EntryState::kKeep, 36},
    };
    for (const Entry& entry : table) {
      entries.SetUp(entry.name, entry.stem, entry.value == 14, entry.state);
    }
    SetNoticeRedPoint(&entries, u"me_notice_center");
    SetUpdateRedPoint(&entries, u"me_update");
    for (const Entry& entry : table) entries.Bind(entry.name, choice_, entry.value);
  }

 private:
  int scale_;
  NoteMainMenuChoice choice_;
};

class NoteMainMenu : public NoteMultiMenuEx {
 public:
  NoteMainMenu(const NoteEntryInfo& selection, int scale, NoteMainMenuChoice choice,
               FolderTargetCallback on_move, FolderTargetCallback on_copy, MenuCallback on_shown,
               MenuCallback on_closed)
      : NoteMultiMenuEx(selection, std::move(on_move), std::move(on_copy), std::move(on_shown),
                        std::move(on_closed)),
        scale_(scale),
        choice_(std::move(choice)) {}

  void InitWindow() override {
    NoteMultiMenuEx::InitWindow();
    const NoteEntryInfo& s = selection();
    const NoteIdInfoExType& note = s.note;
    const bool single = !s.is_container && !note.is_virtual;
    const NoteViewRecord& record = s.record;
    auto checked = [&](bool shown, int32_t kind) {
      return shown ? EntryStateOf(true, CanDo(kind, note)) : EntryState::kHidden;
    };
    const bool super_combined = IsSuperCombinedOn();
    const bool single_show = IsSettingOn(record.single_show);
    const bool is_private = IsSettingOn(record.privacy);
    MenuEntries entries(this, kMainMenuArea, scale_, kDefaultHoverSlots);
    entries.RegisterWith(this);
    FillAccountHeader(this, &entries);
    entries.SetUp(u"me_pro_mode", u"pro_mode", false, EntryState::kKeep);
    entries.SetUp(u"me_rename", u"rename", false, checked(single, kNoteOprRename));
    entries.SetUp(u"me_combine_super", u"combine_super", true, EntryStateOf(!super_combined, true));
    entries.SetUp(u"me_combine_type", u"combine_type", true, EntryStateOf(super_combined, true));
    entries.SetUp(u"me_set_single", u"set_single", false,
                  EntryStateOf(single && !single_show, true));
    entries.SetUp(u"me_set_combine", u"set_combine", true,
                  EntryStateOf(single && single_show, true));
    entries.SetUp(u"me_hide_virtual_note", u"hide", true,
                  EntryStateOf(!s.is_container && IsVirtualTodoListNote(note), true));
    entries.SetUp(u"me_set_privacy", u"set_privacy", true,
                  checked(single && !is_private, kNoteOprMakePrivate));
    entries.SetUp(u"me_set_not_privacy", u"set_not_privacy", true,
                  checked(single && is_private, kNoteOprMakePrivate));
    for (const char16_t* picker : {u"bb_move", u"bb_copy"}) {
      const std::u16string name = picker;
      entries.SetUp(name, name.substr(3), false, EntryState::kKeep);
      entries.SetSubMenuArrow(name);
      if (!single) entries.SetUp(name, u"", false, EntryState::kHidden);
    }
    entries.SetUp(u"me_share", u"share", false, checked(single, kNoteOprShare));
    entries.SetUp(u"me_hide", u"hide", false, EntryStateOf(single, true));
    entries.SetUp(u"me_delete", u"delete", false, checked(single, kNoteOprDelete));
    entries.SetUp(u"me_auto_hide", u"auto_hide", false, EntryStateOf(!s.auto_hide, true));
    entries.SetUp(u"me_cancel_auto_hide", u"cancel_auto_hide", false,
                  EntryStateOf(s.auto_hide, true));
    entries.SetUp(u"bb_note_more", u"more", false, EntryStateOf(single, true));
    entries.SetSubMenuArrow(u"bb_note_more");
    entries.SetUp(u"me_hide_box", u"hide_box", false, EntryState::kKeep);
    entries.SetUp(u"me_contact_manage", u"contact_manage", false, EntryState::kKeep);
    entries.SetUp(u"bb_more", u"more", false, EntryState::kKeep);
    entries.SetSubMenuArrow(u"bb_more");

    AttachMenuItemEnter(
        ToWeakCallback([this](ui::EventArgs* args) { return OnNoteMoreEnter(args); }), this,
        u"bb_note_more");
    AttachMenuItemEnter(ToWeakCallback([this](ui::EventArgs* args) { return OnMoreEnter(args); }),
                        this, u"bb_more");

    BindAccountEntry(&entries, choice_, 0, 1);
    const struct {
      const char16_t* name;
      int value;
    } binds[] = {{u"bb_header", 2},
                 {u"me_pro_mode", 3},
                 {u"me_rename", 4},
                 {u"me_combine_super", 15},
                 {u"me_combine_type", 16},
                 {u"me_set_single", 5},
                 {u"me_set_combine", 6},
                 {u"me_hide_virtual_note", 7},
                 {u"me_set_privacy", 17},
                 {u"me_set_not_privacy", 18},
                 {u"me_share", 8},
                 {u"me_hide", 9},
                 {u"me_delete", 10},
                 {u"me_auto_hide", 25},
                 {u"me_cancel_auto_hide", 26},
                 {u"me_hide_box", 12},
                 {u"me_contact_manage", 13}};
    for (const auto& bind : binds) entries.Bind(bind.name, choice_, bind.value);
  }

 private:
  bool OnNoteMoreEnter(ui::EventArgs* args) {
    if (args && args->pSender) {
      ShowChildMenu<NoteMainNoteMoreChildMenu>(
          u"menu/main/note/vqx_note_main_note_more_child_menu.xml", kNoteMoreId,
          ChildMenuAnchor(this, args->pSender), scale_, selection().note.note, choice_);
    }
    return true;
  }
  bool OnMoreEnter(ui::EventArgs* args) {
    if (args && args->pSender) {
      ShowChildMenu<NoteMainMoreChildMenu>(u"menu/main/note/vqx_note_main_more_child_menu.xml",
                                           kMoreId, ChildMenuAnchor(this, args->pSender), scale_,
                                           choice_);
    }
    return true;
  }

  int scale_;
  NoteMainMenuChoice choice_;
};

}  // namespace

void ShowNoteMainMenu(ui::UiPoint point, int scale, const NoteEntryInfo& selection,
                      NoteMainMenuChoice choice, FolderTargetCallback on_move,
                      FolderTargetCallback on_copy, ui::CMenuWnd::MenuCallback on_shown,
                      ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new NoteMainMenu(selection, scale, std::move(choice), std::move(on_move),
                                std::move(on_copy), std::move(on_shown), std::move(on_closed));
  if (!OpenMenuWindow(menu, u"menu/main/note/vqx_note_main_menu.xml", point)) return;
  menu->Show();
}

}  // namespace zettrapad
