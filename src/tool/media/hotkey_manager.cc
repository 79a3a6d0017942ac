/*
 * Turns a key combination into a text such as Ctrl+Shift+F5 and uses that text to link a slot's
 * registration with the key press that arrives later. Setting a slot drops the old grab, checks
 * and stores the combination, then asks the grabber for the keys and records the text if it
 * agrees. A press travels the other way: its modifier bits and key are formatted again, the text
 * is looked up, and that slot's callback runs. Both directions depend on the same name table and
 * the same formatting.
 */
#include "src/tool/media/hotkey_manager.h"

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"

namespace zettrapad {
namespace {

constexpr uint32_t kEnterKey = 13;

// Register and Unregister must get the same bits for a slot, and HandleHotkey decodes a press with
// the same masks.
uint32_t ModifierBits(const HotkeySlot& slot) {
  return (slot.ctrl ? platform::kHotkeyModControl : 0) |
         (slot.shift ? platform::kHotkeyModShift : 0) | (slot.alt ? platform::kHotkeyModAlt : 0);
}

// Ctrl+C is valid but reserved, so it fails here, while Ctrl+Shift+C passes.
bool IsUsable(bool ctrl, bool shift, bool alt, uint32_t key) {
  return IsValidHotkey(ctrl, shift, alt, key) && !IsReservedHotkey(ctrl, shift, alt, key);
}

// Keys 111 and 191 share the name "/", so a text does not always stand for one key.
std::map<uint32_t, std::u16string> BuildKeyNames() {
  std::map<uint32_t, std::u16string> names = {
      {9, u"TAB"},    {13, u"ENTER"}, {20, u"CAPITAL"}, {32, u"SPACE"},  {33, u"PRIOR"},
      {34, u"NEXT"},  {35, u"END"},   {36, u"HOME"},    {37, u"LEFT"},   {38, u"UP"},
      {39, u"RIGHT"}, {40, u"DOWN"},  {45, u"INSERT"},  {46, u"DELETE"}, {106, u"NUM*"},
      {107, u"NUM+"}, {109, u"NUM-"}, {111, u"/"},      {186, u";"},     {187, u"="},
      {188, u","},    {189, u"-"},    {190, u"."},      {191, u"/"},     {192, u"`"},
      {219, u"["},    {220, u"\\"},   {221, u"]"},      {222, u"'"}};
  // The character codes of digits and upper-case letters equal their virtual-key codes, so c
  // serves as both key and name.
  for (char16_t c = u'0'; c <= u'9'; ++c) names[c] = std::u16string(1, c);
  for (char16_t c = u'A'; c <= u'Z'; ++c) names[c] = std::u16string(1, c);
  for (uint32_t i = 0; i <= 9; ++i) names[96 + i] = u"NUM" + std::u16string(1, u'0' + i);
  // F1 is 112, so 111 + i fills 112 to 123.
  for (uint32_t i = 1; i <= 12; ++i) names[111 + i] = u"F" + nbase::Utf8ToWide(std::to_string(i));
  return names;
}

}  // namespace

const std::map<uint32_t, std::u16string>& GetHotkeyKeyNames() {
  static const std::map<uint32_t, std::u16string> names = BuildKeyNames();
  return names;
}

// The fixed order Ctrl, Shift, Alt gives a combination one spelling, which the lookup of
// registered texts relies on: ctrl and alt with key 65 give "Ctrl+Alt+A".
std::u16string FormatHotkeyText(bool ctrl, bool shift, bool alt, uint32_t key) {
  auto it = GetHotkeyKeyNames().find(key);
  if (it == GetHotkeyKeyNames().end()) return {};
  std::u16string text;
  if (ctrl) text += u"Ctrl+";
  if (shift) text += u"Shift+";
  if (alt) text += u"Alt+";
  return text + it->second;
}

bool IsValidHotkey(bool ctrl, bool shift, bool alt, uint32_t key) {
  const bool bare = !ctrl && !shift && !alt;
  // Shift alone is enough of a modifier: Shift+A is accepted. A bare F5 is too, as only digits and
  // letters need one.
  if (bare && ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))) return false;
  return GetHotkeyKeyNames().count(key) > 0;
}

bool IsReservedHotkey(bool ctrl, bool shift, bool alt, uint32_t key) {
  // Shift or Alt takes a combination out of the reserved set, so Alt+Enter and Ctrl+Shift+V stay
  // usable.
  if (shift || alt) return false;
  return key == kEnterKey || (ctrl && (key == 'C' || key == 'V'));
}

HotkeyManager& HotkeyManager::GetInstance() {
  static HotkeyManager instance;
  return instance;
}

HotkeyManager::HotkeyManager() : slots_(kHotkeySlotCount) {}

HotkeyManager::~HotkeyManager() = default;

void HotkeyManager::SetHotkeyGrabber(std::unique_ptr<platform::HotkeyGrabber> grabber) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  grabber_ = std::move(grabber);
  if (grabber_) {
    grabber_->SetHandler([this](uint32_t modifiers, uint32_t key, uint32_t pressed_millis) {
      HandleHotkey(modifiers, key, pressed_millis);
    });
  }
}

HotkeySlot* HotkeyManager::FindSlot(int slot) {
  if (slot < 1 || slot > static_cast<int>(slots_.size())) return nullptr;
  return &slots_[slot - 1];
}

// Call it while the slot is not registered, because UnregisterHotkeySlot finds the grab through
// the fields overwritten here. Window and callback are stored even when the default key is
// unusable; the combination then stays as it was.
void HotkeyManager::InitHotkeySlot(int slot, uint32_t default_key, HotkeyWindow window,
                                   std::function<void()> callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  HotkeySlot* s = FindSlot(slot);
  if (!s) return;
  s->window = window;
  s->callback = std::move(callback);
  if (IsUsable(false, false, true, default_key)) {
    s->ctrl = false;
    s->shift = false;
    s->alt = true;
    s->key = default_key;
  }
}

bool HotkeyManager::SetHotkey(int slot, bool ctrl, bool shift, bool alt, uint32_t key,
                              bool register_now) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  HotkeySlot* s = FindSlot(slot);
  if (!s) return false;
  // Has to come before the fields change: the old modifiers and key identify the grab and the text
  // to release.
  UnregisterHotkeySlot(slot);
  const bool usable = IsUsable(ctrl, shift, alt, key);
  // An unusable combination writes false and 0 throughout, so nothing of the old one remains.
  // Window and callback are kept for a later call.
  s->ctrl = usable && ctrl;
  s->shift = usable && shift;
  s->alt = usable && alt;
  s->key = usable ? key : 0;
  if (!usable) return false;
  if (register_now) RegisterHotkeySlot(slot);
  return true;
}

void HotkeyManager::RegisterHotkeySlot(int slot) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  HotkeySlot* s = FindSlot(slot);
  // A registered slot keeps its grab: registering it twice would lose track of it.
  if (!s || s->state == kHotkeyRegistered) return;
  // A cleared slot stops here, since key 0 has no name; its state is left alone.
  if (!IsUsable(s->ctrl, s->shift, s->alt, s->key)) return;
  const std::u16string text = FormatHotkeyText(s->ctrl, s->shift, s->alt, s->key);
  if (text.empty() || !s->window || s->key == 0) return;
  // The id is taken before the grab is tried, and a refusal releases it again, so uses counts
  // registered slots only.
  const int32_t id = AddTextId(text);
  if (grabber_ && grabber_->Register(ModifierBits(*s), s->key)) {
    s->id = id;
    s->state = kHotkeyRegistered;
    // emplace does not overwrite: if another slot already holds this text, its entry stays and
    // presses go to that slot.
    registered_texts_.emplace(text, slot - 1);
  } else {
    ReleaseTextId(text);
    s->state = kHotkeyRefused;
  }
}

void HotkeyManager::UnregisterHotkeySlot(int slot) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  HotkeySlot* s = FindSlot(slot);
  if (!s) return;
  // A refused slot holds neither a grab nor a text id, so only its state is reset.
  if (s->state == kHotkeyRegistered) {
    if (grabber_) grabber_->Unregister(ModifierBits(*s), s->key);
    const std::u16string text = FormatHotkeyText(s->ctrl, s->shift, s->alt, s->key);
    ReleaseTextId(text);
    // Another slot may hold the same text (Ctrl+/ of either slash key); its entry stays.
    auto it = registered_texts_.find(text);
    if (it != registered_texts_.end() && it->second == slot - 1) registered_texts_.erase(it);
    s->id = 0;
  }
  s->state = kHotkeyNotRegistered;
}

void HotkeyManager::GetHotkeyText(int slot, std::u16string* text, int* state) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (slot < 1 || slot > static_cast<int>(slots_.size())) return;
  const HotkeySlot& s = slots_[slot - 1];
  *text = FormatHotkeyText(s.ctrl, s.shift, s.alt, s.key);
  *state = s.state;
}

std::optional<int> HotkeyManager::FindHotkeySlot(const std::u16string& text) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto it = registered_texts_.find(text);
  if (it == registered_texts_.end()) return std::nullopt;
  return it->second;
}

void HotkeyManager::HandleHotkey(uint32_t modifiers, uint32_t key,
                                 std::optional<uint32_t> pressed_millis) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const bool ctrl = modifiers & platform::kHotkeyModControl;
  const bool shift = modifiers & platform::kHotkeyModShift;
  const bool alt = modifiers & platform::kHotkeyModAlt;
  if (!IsValidHotkey(ctrl, shift, alt, key)) return;
  // With Alt+A registered in slot 1, key 65 with the Alt bit formats to "Alt+A" and finds index 0.
  // Reserved keys need no test here, since they are never registered.
  std::optional<int> index = FindHotkeySlot(FormatHotkeyText(ctrl, shift, alt, key));
  if (!index) return;
  // A copy: the callback may change the slots.
  std::function<void()> callback = slots_[*index].callback;
  if (!callback) return;
  // Restored after: a callback may run a nested loop that hears another press.
  const std::optional<uint32_t> outer = handled_press_millis_;
  handled_press_millis_ = pressed_millis;
  callback();
  handled_press_millis_ = outer;
}

// The first text gets id 1 and one use; adding it again returns 1 and raises uses to 2. After its
// last release a text gets a new number.
int32_t HotkeyManager::AddTextId(const std::u16string& text) {
  auto [it, added] = text_ids_.try_emplace(text, TextId{next_text_id_, 0});
  if (added) ++next_text_id_;
  ++it->second.uses;
  return it->second.id;
}

void HotkeyManager::ReleaseTextId(const std::u16string& text) {
  auto it = text_ids_.find(text);
  if (it != text_ids_.end() && --it->second.uses == 0) text_ids_.erase(it);
}

}  // namespace zettrapad
