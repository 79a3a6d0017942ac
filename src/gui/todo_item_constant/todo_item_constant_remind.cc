// The reminder section of the repeat editor: time, advances, channels and a
// team item's recipients.
#include <map>

#include "kit/base/format.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/core/language_table.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/todo_item_constant/constant_menus.h"
#include "src/gui/todo_item_constant/todo_item_constant_form.h"

namespace zettrapad {

namespace {

const AppConstants& RemindConstants() { return GetAppConstants(); }

// Builds the language table key from an advance's key. Only a to z are raised, so digits and
// underscores pass unchanged: "min_5" asks for STRID_TODO_CONSTANT_FORM_AHEAD_MIN_5_TEXT. A new
// advance key needs a table entry of that form.
std::u16string AheadLabel(const std::u16string& key) {
  std::u16string upper;
  for (char16_t ch : key) upper += (ch >= u'a' && ch <= u'z') ? char16_t(ch - u'a' + u'A') : ch;
  return ui::LanguageTable::GetText(u"STRID_TODO_CONSTANT_FORM_AHEAD_" + upper + u"_TEXT");
}

// Compares the key with the two popup constants. Every other key falls through to the SMS text, so
// a new channel needs its own branch above the last return.
std::u16string ChannelLabel(const std::u16string& key) {
  const AppConstants& c = RemindConstants();
  if (key == c.remind_way_desktop_popup) {
    return ui::LanguageTable::GetText(u"STRID_TODO_CONSTANT_FORM_REMIND_ACTION_DESKTOP_PUPUP");
  }
  if (key == c.remind_way_mobile_popup) {
    return ui::LanguageTable::GetText(u"STRID_TODO_CONSTANT_FORM_REMIND_ACTION_MOBILE_PUPUP");
  }
  return ui::LanguageTable::GetText(u"STRID_TODO_CONSTANT_FORM_REMIND_ACTION_SMS");
}

constexpr char16_t kRemindUserItemLayout[] =
    u"todo_item_constant/vqx_todo_item_constant_form_remind_user_item.xml";

}  // namespace

// Wires the section's controls. Each handler changes state_ first and then calls the Refresh
// method for that part, so state_ holds the truth and the controls only show it. Menus are built
// at click time and so open with the values of that moment. A control the layout lacks is skipped.
void TodoItemConstantForm::InitRemindControls() {
  for (bool hour : {true, false}) {
    auto* edit = dynamic_cast<ui::RichEdit*>(
        FindControl(hour ? u"re_constant_remind_hour" : u"re_constant_remind_minute"));
    if (!edit) continue;
    // With the old value selected on focus, the first digit typed replaces it instead of being
    // added to it.
    edit->AttachSetFocus([edit](ui::EventArgs*) {
      edit->SetSelAll();
      return true;
    });
    edit->AttachTextChange([this, hour](ui::EventArgs*) {
      OnTimeTyped(hour);
      return true;
    });
  }
  // The click handler outlives this function, so it keeps its own copies of open and the button
  // pointer. A capture by reference would dangle.
  auto bind = [this](const char16_t* name, std::function<void(ui::Control*)> open) {
    if (ui::Control* button = FindControl(name)) {
      button->AttachClick([open, button](ui::EventArgs*) {
        open(button);
        return true;
      });
    }
  };
  bind(u"btn_constant_remind_select_time_menu", [this](ui::Control* button) {
    // The menu reports hour and minute together. RefreshRemindTime then writes both boxes with
    // writing_time_ set, so the pick is not taken for typing.
    auto* menu = new ConstantRemindSelectTimeMenu(state_.hour, state_.minute,
                                                  ToWeakCallback([this](int hour, int minute) {
                                                    state_.hour = hour;
                                                    state_.minute = minute;
                                                    RefreshRemindTime();
                                                  }));
    if (menu->Init(kConstantTimeMenuLayout, MenuPointAbove(button, 170), ui::CMenuWnd::kPopupUp)) {
      menu->Show();
    }
  });
  bind(u"btn_constant_remind_select_ahead_menu", [this](ui::Control* button) {
    // The first callback adds a key and the second removes one. The label is rebuilt from all of
    // state_.aheads each time, so no old text has to be edited.
    auto* menu = new ConstantRemindSelectAheadMenu(
        state_.aheads, ToWeakCallback([this](const std::u16string& key) {
          state_.aheads.insert(key);
          RefreshRemindAheadText();
        }),
        ToWeakCallback([this](const std::u16string& key) {
          state_.aheads.erase(key);
          RefreshRemindAheadText();
        }));
    if (menu->Init(kConstantAheadMenuLayout, MenuPointAbove(button, 186), ui::CMenuWnd::kPopupUp)) {
      menu->Show();
    }
  });
  bind(u"btn_constant_remind_select_action_menu", [this](ui::Control* button) {
    // Same pattern as the advances: insert on the first callback, erase on the second, then
    // rebuild the label from the whole of state_.channels.
    ZP_OPEN(ShowRemindWayMenu, MenuPointAbove(button, 170), true, state_.channels,
            ToWeakCallback([this](const std::u16string& way) {
              state_.channels.insert(way);
              RefreshRemindActionText();
            }),
            ToWeakCallback([this](const std::u16string& way) {
              state_.channels.erase(way);
              RefreshRemindActionText();
            }));
  });
  bind(u"bb_constant_remind_select_users_menu", [this](ui::Control* button) {
    // Changes one candidate by id. An id that is not among the candidates changes nothing, but the
    // tiles are still redrawn.
    auto mark = [this](const std::u16string& id, bool on) {
      auto it = state_.candidates.find(id);
      if (it != state_.candidates.end()) it->second.selected = on;
      RefreshRemindUsers();
    };
    // Sets the flag on all candidates before the single redraw, rather than redrawing once per
    // user.
    auto all = [this](bool on) {
      for (auto& [id, user] : state_.candidates) user.selected = on;
      RefreshRemindUsers();
    };
    // The callbacks outlive this click, so they hold mark and all by value. Both work on
    // state_.candidates, the same flags a click on a tile clears.
    auto* menu = new ConstantRemindSelectUsersMenu(
        state_.my_team_role, state_.candidates,
        ToWeakCallback([mark](const ConstantRemindUser& u) { mark(u.user_id, true); }),
        ToWeakCallback([mark](const ConstantRemindUser& u) { mark(u.user_id, false); }),
        ToWeakCallback([all] { all(true); }), ToWeakCallback([all] { all(false); }));
    if (menu->Init(kConstantUsersMenuLayout, MenuPointAbove(button, 194), ui::CMenuWnd::kPopupUp)) {
      menu->Show();
    }
  });
}

// Runs on a text change in either box: it parses the text, stores the number in state_ and writes
// the formatted number back to the same box. The other box is left alone.
void TodoItemConstantForm::OnTimeTyped(bool hour) {
  // Writing the value back raises the text change again.
  if (writing_time_) return;
  auto* edit = dynamic_cast<ui::RichEdit*>(
      FindControl(hour ? u"re_constant_remind_hour" : u"re_constant_remind_minute"));
  if (!edit) return;
  int value = ParseConstantTimeField(edit->GetText());
  (hour ? state_.hour : state_.minute) = value;
  writing_time_ = true;
  edit->SetText(FormatConstantTimeField(value));
  // The next key goes after the two digits, so the last two typed are kept.
  const int end = edit->GetTextLength();
  edit->SetSel(end, end);
  writing_time_ = false;
}

// Brings the whole section in line with state_. The parts are refreshed even while hidden, so they
// are already right when the section is switched on.
void TodoItemConstantForm::RefreshRemindSection() {
  auto shown = [this](const char16_t* name, bool on) {
    if (ui::Control* control = FindControl(name)) control->SetVisible(on);
  };
  shown(u"vb_constant_remind", state_.remind_on);
  shown(u"hbox_select_remind_users", state_.team);
  // The hint needs both flags off. For a team item with the reminder off, the recipient row stays
  // and this hint is hidden; for a personal item with the reminder off, only the hint is shown of
  // these three.
  shown(u"vbox_no_remind", !state_.team && !state_.remind_on);
  RefreshRemindTime();
  RefreshRemindAheadText();
  RefreshRemindActionText();
  RefreshRemindUsers();
}

void TodoItemConstantForm::RefreshRemindTime() {
  // Covers both writes below. Without it each SetText would run OnTimeTyped, which would parse the
  // text, write it again and move the caret.
  writing_time_ = true;
  for (auto [name, value] : {std::pair{u"re_constant_remind_hour", state_.hour},
                             std::pair{u"re_constant_remind_minute", state_.minute}}) {
    if (auto* edit = dynamic_cast<ui::RichEdit*>(FindControl(name))) {
      edit->SetText(FormatConstantTimeField(value));
    }
  }
  writing_time_ = false;
}

void TodoItemConstantForm::RefreshRemindAheadText() {
  SetWindowControlText(this, u"label_constant_remind_ahead",
                       JoinAheadLabels(state_.aheads, AheadLabel));
}

void TodoItemConstantForm::RefreshRemindActionText() {
  SetWindowControlText(this, u"label_constant_remind_action",
                       JoinChannelLabels(state_.channels, ChannelLabel));
}

// Draws the chosen recipients from state_.candidates. Tiles are pooled: existing ones are
// refilled, missing ones are created and spare ones are hidden. No tile already in the panel is
// deleted here, which matters because a tile's own click handler calls this method and its button
// must still exist when the call returns.
void TodoItemConstantForm::RefreshRemindUsers() {
  if (ui::Control* panel = FindControl(u"box_remind_users_panel")) panel->SetVisible(state_.team);
  // The panel was hidden just above for a personal item, so neither tiles nor avatars are needed.
  if (!state_.team) return;
  std::vector<ConstantRemindUser> chosen = SortedSelectedRecipients(state_.candidates);
  SetWindowControlText(this, u"label_constant_remind_users_count",
                       RecipientCountText(state_.candidates));
  auto* tiles = dynamic_cast<ui::Box*>(FindControl(u"tilebox_constant_remind_users"));
  // Counts the tiles filled so far and is also the index of the next one. With 3 tiles and 2
  // chosen users, tiles 0 and 1 are refilled and tile 2 is hidden below; with 4 chosen users, a
  // fourth tile is added at index 3.
  size_t drawn = 0;
  if (tiles) {
    for (const ConstantRemindUser& user : chosen) {
      ui::Box* item = drawn < static_cast<size_t>(tiles->GetCount())
                          ? dynamic_cast<ui::Box*>(tiles->GetItemAt(drawn))
                          : nullptr;
      if (!item) {
        item = ui::CreateBoxFromLayout(kRemindUserItemLayout, {}, GetScalePercent());
        if (!item) break;
        ApplyRemindUserItemTheme(item);
        ui::Control* button = item->FindSubControl(u"bb_constant_remind_user");
        // Until tiles->Add the new item belongs to this code, so it must be deleted here when it
        // cannot be used.
        if (!button) {
          delete item;
          break;
        }
        tiles->Add(item);
        // Attached once, when the tile is created. The user id is read from the button at click
        // time, because a pooled tile may show another user by then.
        button->AttachClick([this, button](ui::EventArgs*) {
          auto it = state_.candidates.find(button->GetDataID());
          if (it != state_.candidates.end()) it->second.selected = false;
          RefreshRemindUsers();
          return true;
        });
      }
      ui::Control* button = item->FindSubControl(u"bb_constant_remind_user");
      if (!button) break;
      item->SetVisible(true);
      if (auto* name = dynamic_cast<ui::Box*>(button)) {
        if (auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(
                name->FindSubControl(u"label_name"))) {
          label->SetText(GetMemberDisplayName(user, state_.my_team_role));
        }
      }
      // This id ties the tile to its user, both for the click handler and for OnRemindUserAvatars.
      button->SetDataID(user.user_id);
      ++drawn;
    }
    // Spare tiles stay in the panel for the next redraw. Their id is overwritten so that a late
    // avatar answer does not match a user who is no longer shown.
    for (size_t i = drawn; i < static_cast<size_t>(tiles->GetCount()); ++i) {
      ui::Control* item = tiles->GetItemAt(i);
      item->SetVisible(false);
      if (auto* box = dynamic_cast<ui::Box*>(item)) {
        if (ui::Control* button = box->FindSubControl(u"bb_constant_remind_user")) {
          button->SetDataID(u"");
        }
      }
    }
  }
  // Exactly one of these two boxes is visible, depending on whether anyone is chosen.
  if (ui::Control* some = FindControl(u"vbox_remind_users")) some->SetVisible(!chosen.empty());
  if (ui::Control* none = FindControl(u"vbox_no_remind_users")) none->SetVisible(chosen.empty());
  SetWindowControlText(this, u"label_no_remind_users_tips",
                       state_.remind_on ? u"请选择指派对象" : u"暂未选择指派对象");
  std::vector<AvatarData::GetAvatarParam> avatars;
  for (const ConstantRemindUser& user : chosen) avatars.push_back({user.user_id, user.avatar});
  if (avatars.empty()) return;
  // One callback serves success and failure; its first argument tells them apart.
  auto fetched = ToWeakCallback([this](bool ok, const std::u16string& message,
                                       const std::vector<AvatarData::AvatarDataInfo>& results) {
    OnRemindUserAvatars(ok, message, results);
  });
  AvatarData::GetMembersAvatars(avatars, fetched, fetched);
}

// The answer comes later, when the selection may have changed. Pictures are therefore matched to
// tiles by user id and not by position in the request.
void TodoItemConstantForm::OnRemindUserAvatars(
    bool ok, const std::u16string& message,
    const std::vector<AvatarData::AvatarDataInfo>& avatars) {
  if (!ok) {
    ShowTip(message);
    return;
  }
  // If a user id occurs twice in the answer, the later entry wins.
  std::map<std::u16string, AvatarData::AvatarDataInfo> by_id;
  for (const AvatarData::AvatarDataInfo& avatar : avatars) by_id[avatar.user_id] = avatar;
  auto* tiles = dynamic_cast<ui::Box*>(FindControl(u"tilebox_constant_remind_users"));
  if (!tiles) return;
  for (int i = 0; i < tiles->GetCount(); ++i) {
    auto* item = dynamic_cast<ui::Box*>(tiles->GetItemAt(i));
    ui::Control* button = item ? item->FindSubControl(u"bb_constant_remind_user") : nullptr;
    // Filled tiles come first in the panel, so the first one without an id ends the walk.
    if (!button || button->GetDataID().empty()) break;
    auto it = by_id.find(button->GetDataID());
    // This user is not in the answer, for example because the tile was filled after the request.
    // The tile keeps its present picture.
    if (it == by_id.end()) continue;
    ui::Control* plain = item->FindSubControl(u"control_default_header");
    ui::Control* custom = item->FindSubControl(u"control_custom_header");
    if (plain) plain->SetVisible(it->second.is_default);
    // The thumbnail is set only for a user with a picture of their own; otherwise the default
    // header is the visible one.
    if (custom) {
      custom->SetVisible(!it->second.is_default);
      if (!it->second.is_default) custom->SetBkImage(it->second.thumbnail_path);
    }
  }
}

// Called once per tile, before it joins the panel. Images are chosen for the form's current scale.
void TodoItemConstantForm::ApplyRemindUserItemTheme(ui::Box* item) {
  const std::u16string folder = GetThemeFreeFolder() + u"item_setting/";
  SetSubButtonStateImages(item, u"bb_constant_remind_user", GetScalePercent(), folder,
                          u"btn_remind_user_");
  SetSubControlBkImage(item, u"control_default_header", GetScalePercent(), folder,
                       u"icon_default_user_header");
}

}  // namespace zettrapad
