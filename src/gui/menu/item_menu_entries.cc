#include "src/gui/menu/item_menu_entries.h"

#include <set>

#include "kit/base/format.h"
#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "src/gui/base/menu_bases.h"
#include "src/gui/menu/priority_menu.h"
#include "src/module/data/limit_data/item_checks.h"
#include "src/module/data/limit_data/note_checks.h"
#include "src/module/data/user_data/personal_settings.h"

namespace zettrapad {
namespace {

constexpr int kPriorityLevels = 4;
constexpr char16_t kHowTo[] = u"icon_how_to";
constexpr char16_t kTipSlot[] = u"control_icon_tip";

void LogMissingOnce(const std::u16string& layout, const std::u16string& name) {
  static auto* logged = new std::set<std::u16string>;
  if (!logged->insert(layout + u"#" + name).second) return;
  ZLOG_APP(u"菜单缺少控件: {0} {1}") << layout << name;
}

}  // namespace

ItemMenuEntries::ItemMenuEntries(ui::CMenuWnd* menu, const std::u16string& layout,
                                 const std::u16string& area, int scale, MultiMenuWnd* multi,
                                 ItemMenuValueChoice choice)
    : menu_(menu),
      layout_(layout),
      entries_(menu, area, scale, kDefaultHoverSlots),
      choice_(std::move(choice)) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (multi) entries_.RegisterWith(multi);
}

ui::Control* ItemMenuEntries::Find(const std::u16string& name) {
  ui::Control* control = FindMenuItem(menu_, name);
  if (!control) LogMissingOnce(layout_, name);
  return control;
}

void ItemMenuEntries::Pair(const std::u16string& name, const ItemEntryIcons& icons,
                           EntryState state, int value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string twin_name = name + u"_disabled";
  ui::Control* entry = Find(name);
  ui::Control* twin = Find(twin_name);
  if (icons.prefixed) {
    entries_.SetUpPrefixed(name, icons.stem);
    entries_.SetUpPrefixed(twin_name, icons.stem + u"disabled_");
    if (state != EntryState::kKeep) {
      if (entry) entry->SetVisible(state == EntryState::kLive);
      if (twin) twin->SetVisible(state == EntryState::kGreyed);
    }
  } else {
    entries_.SetUp(name, icons.stem, false, state);
  }
  if (icons.tip_on_entry) entries_.SetIcon(name, kTipSlot, kHowTo);
  if (icons.tip_on_twin) entries_.SetIcon(twin_name, kTipSlot, kHowTo);
  entries_.Bind(name, choice_, value);
}

void ItemMenuEntries::Single(const std::u16string& name, const std::u16string& stem, bool tip,
                             bool shown, int value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* entry = Find(name);
  if (!entry) return;
  entries_.SetUp(name, stem, false, shown ? EntryState::kLive : EntryState::kHidden);
  if (tip) entries_.SetIcon(name, kTipSlot, kHowTo);
  entries_.Bind(name, choice_, value);
}

void ItemMenuEntries::Move() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!Find(u"bb_move")) return;
  entries_.SetUp(u"bb_move", u"move", false, EntryState::kLive);
  entries_.SetSubMenuArrow(u"bb_move");
}

void ItemMenuEntries::Priorities(const std::u16string& key, int first_value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int current = PriorityLevelOf(key);
  for (int level = 1; level <= kPriorityLevels; ++level) {
    const std::u16string rest_name = nbase::FormatWideString(u"me_priority_%d_default", level);
    const std::u16string selected_name = nbase::FormatWideString(u"me_priority_%d_selected", level);
    ui::Control* rest = Find(rest_name);
    ui::Control* selected = Find(selected_name);
    if (!rest || !selected) continue;
    const std::u16string tip = GetPriorityNameAt(level - 1);
    rest->SetToolTipText(tip);
    selected->SetToolTipText(tip);
    entries_.SetUpPrefixed(rest_name, nbase::FormatWideString(u"opt_priority%d_", level));
    const std::u16string chosen = nbase::FormatWideString(u"opt_priority%d_select", level);
    entries_.SetIcon(selected_name, u"control_icon_default", chosen);
    entries_.SetIcon(selected_name, u"control_icon_hover", chosen);
    rest->SetVisible(level != current);
    selected->SetVisible(level == current);
    // A plain click: pointing at the row leaves the move child open.
    const ui::EventCallback handler = MenuChoiceHandler(choice_, first_value + level - 1);
    rest->AttachClick(handler);
    selected->AttachClick(handler);
  }
}

bool CanDoOnItem(int kind, const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ItemOperationInfoType request;
  MakeItemOperation(&request, kind, item);
  return LimitData::CanDoItemOperation(request);
}

bool CanAddItemTo(const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ItemOperationInfoType request;
  MakeItemOperationForNote(&request, note);
  return LimitData::CanDoItemOperation(request);
}

bool CanDoOnNote(int kind, const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteMoveTargetInfoType request;
  MakeNoteMoveTarget(&request, kind, note);
  return LimitData::CanDoNoteOperation(request);
}

NoteIdInfoExType RealNoteOf(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteIdInfoExType real;
  real.note = note;
  return real;
}

std::function<void()> ItemMenuCloser(ui::CMenuWnd* menu) {
  SubMenuCloser closer = MakeMenuCloser(menu);
  return [closer]() mutable {
    if (closer) closer(1);
  };
}

}  // namespace zettrapad
