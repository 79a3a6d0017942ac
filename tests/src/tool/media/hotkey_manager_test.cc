/*
 * Checks the rules for hotkey text, validity and reserved combinations as plain functions, then
 * HotkeyManager on top of a fake grabber. SetHotkey and RegisterHotkeySlot grab a combination
 * through the grabber, which records it in the fixture's held_ set. A simulated press goes through
 * the handler the manager installed and ends in the callback of the matching slot. Tests read the
 * outcome back through Text(), the callback counters and held_. Slots are numbered from 1, while
 * FindHotkeySlot answers 0 for slot 1.
 */
#include "src/tool/media/hotkey_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "kit/base/string_util.h"

namespace zettrapad {
namespace {

using platform::kHotkeyModAlt;
using platform::kHotkeyModControl;
using platform::kHotkeyModShift;

// kNumDivide and kSlash are different keys that share the name "/", which is what the tests on
// "Ctrl+/" rest on.
constexpr uint32_t kEscape = 27, kEnter = 13, kF1 = 112, kF10 = 121, kNum5 = 101, kNumDivide = 111,
                   kSlash = 191, kSpace = 32;

struct Combo {
  bool ctrl, shift, alt;
  uint32_t key;
};

TEST(HotkeyTextTest, KeyNameTableHasItsEightySevenKeys) {
  const auto& names = GetHotkeyKeyNames();
  EXPECT_EQ(names.size(), 87u);
  const std::pair<uint32_t, const char16_t*> samples[] = {
      {9, u"TAB"},   {20, u"CAPITAL"}, {33, u"PRIOR"}, {48, u"0"},   {90, u"Z"},
      {96, u"NUM0"}, {105, u"NUM9"},   {106, u"NUM*"}, {112, u"F1"}, {123, u"F12"},
      {111, u"/"},   {191, u"/"},      {192, u"`"},    {220, u"\\"}, {222, u"'"}};
  for (auto [key, name] : samples) EXPECT_EQ(names.at(key), name) << key;
  // Looked up with count because at() would throw for a missing key. Key 27 having no name is why
  // Ctrl with Escape formats to an empty text further down.
  for (uint32_t unnamed : {27u, 8u, 19u, 44u, 91u, 92u, 110u, 124u, 108u}) {
    EXPECT_EQ(names.count(unnamed), 0u) << unnamed;
  }
}

TEST(HotkeyTextTest, FormatsModifiersThenTheKeyName) {
  // Modifiers come out in the fixed order Ctrl, Shift, Alt. A key without a name empties the whole
  // text instead of leaving a dangling "Ctrl+".
  const std::pair<Combo, const char16_t*> cases[] = {
      {{true, true, true, kF10}, u"Ctrl+Shift+Alt+F10"},
      {{false, false, true, kNum5}, u"Alt+NUM5"},
      {{true, false, false, kEscape}, u""},
      {{false, true, false, 'A'}, u"Shift+A"},
      {{false, false, false, kSpace}, u"SPACE"},
      {{true, false, false, kNumDivide}, u"Ctrl+/"},
      {{true, false, false, kSlash}, u"Ctrl+/"},
  };
  for (const auto& [c, text] : cases) {
    EXPECT_EQ(FormatHotkeyText(c.ctrl, c.shift, c.alt, c.key), text) << nbase::WideToUtf8(text);
  }
}

// The two answers are independent: Ctrl+C is valid yet reserved. A letter or digit needs a
// modifier, while F1, SPACE and Enter stand alone, and Escape stays invalid even with Ctrl.
// Reservation looks at the exact modifiers, so Ctrl+C is reserved but Ctrl+Shift+C is not, and
// Enter is reserved bare or with Ctrl but not with Alt or Shift.
TEST(HotkeyTextTest, ValidityAndReservedKeys) {
  struct Case {
    const char* name;
    Combo combo;
    bool valid;
    bool reserved;
  } cases[] = {
      {"bare A", {false, false, false, 'A'}, false, false},
      {"bare 7", {false, false, false, '7'}, false, false},
      {"bare F1", {false, false, false, kF1}, true, false},
      {"bare SPACE", {false, false, false, kSpace}, true, false},
      {"Ctrl+A", {true, false, false, 'A'}, true, false},
      {"Ctrl+Escape", {true, false, false, kEscape}, false, false},
      {"Ctrl+C", {true, false, false, 'C'}, true, true},
      {"Ctrl+V", {true, false, false, 'V'}, true, true},
      {"Enter", {false, false, false, kEnter}, true, true},
      {"Ctrl+Enter", {true, false, false, kEnter}, true, true},
      {"Ctrl+Shift+C", {true, true, false, 'C'}, true, false},
      {"Alt+Enter", {false, false, true, kEnter}, true, false},
      {"Shift+Enter", {false, true, false, kEnter}, true, false},
      {"bare C", {false, false, false, 'C'}, false, false},
  };
  for (const Case& c : cases) {
    const Combo& k = c.combo;
    EXPECT_EQ(IsValidHotkey(k.ctrl, k.shift, k.alt, k.key), c.valid) << c.name;
    EXPECT_EQ(IsReservedHotkey(k.ctrl, k.shift, k.alt, k.key), c.reserved) << c.name;
  }
}

// Holds combinations like a desktop would: each once, some held by others.
class FakeGrabber : public platform::HotkeyGrabber {
 public:
  // The set is borrowed from the test, which can thus see what is held without asking the manager.
  // It must outlive the grabber.
  explicit FakeGrabber(std::set<std::pair<uint32_t, uint32_t>>* held) : held_(held) {}
  bool Register(uint32_t modifiers, uint32_t key) override {
    // insert reports false for a pair already present, so a second grab of the same combination is
    // refused, whoever made the first.
    return held_->insert({modifiers, key}).second;
  }
  void Unregister(uint32_t modifiers, uint32_t key) override { held_->erase({modifiers, key}); }
  void SetHandler(Handler handler) override { handler_ = std::move(handler); }
  // Calls the handler without looking at held_, so it is left to the manager to ignore a
  // combination that no slot registered. A handler must have been set first.
  void Press(uint32_t modifiers, uint32_t key, uint32_t pressed_millis = 0) {
    handler_(modifiers, key, pressed_millis);
  }

 private:
  std::set<std::pair<uint32_t, uint32_t>>* held_;
  Handler handler_;
};

class HotkeyManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    auto grabber = std::make_unique<FakeGrabber>(&held_);
    // Taken before the move, since the unique_ptr is empty afterwards. The manager owns the
    // grabber from then on and this pointer only serves to simulate presses.
    grabber_ = grabber.get();
    manager_.SetHotkeyGrabber(std::move(grabber));
    manager_.InitHotkeySlot(1, kHotkeySlot1DefaultKey, kWindow, [this] {
      ++pressed_[1];
      // Read inside the callback because the manager reports a press time only while a callback
      // runs.
      heard_at_ = manager_.handled_press_millis();
    });
    manager_.InitHotkeySlot(2, kHotkeySlot2DefaultKey, kWindow, [this] { ++pressed_[2]; });
  }
  // Reads a slot's text and state. The starting values are ones a real answer would not give, so
  // getting them back means that GetHotkeyText wrote nothing.
  std::pair<std::u16string, int> Text(int slot) {
    std::u16string text = u"untouched";
    int state = -1;
    manager_.GetHotkeyText(slot, &text, &state);
    return {text, state};
  }

  static inline const HotkeyWindow kWindow = reinterpret_cast<HotkeyWindow>(0x10);
  // Declared before manager_ and so destroyed after it, which keeps the grabber's pointer valid
  // for as long as the manager exists.
  std::set<std::pair<uint32_t, uint32_t>> held_;
  FakeGrabber* grabber_ = nullptr;
  HotkeyManager manager_;
  // Indexed by slot number; element 0 is unused.
  int pressed_[3] = {};
  std::optional<uint32_t> heard_at_;  // what slot 1's callback saw
};

TEST_F(HotkeyManagerTest, InstalledSlotsStartAsAltAAndAltZUnregistered) {
  EXPECT_EQ(Text(1), std::make_pair(std::u16string(u"Alt+A"), kHotkeyNotRegistered));
  EXPECT_EQ(Text(2), std::make_pair(std::u16string(u"Alt+Z"), kHotkeyNotRegistered));
  // Slot 3 was never set up but is in range, so its text is overwritten with an empty one. An
  // out-of-range slot leaves the caller's values alone, as the next test shows.
  EXPECT_EQ(Text(3), std::make_pair(std::u16string(), kHotkeyNotRegistered));
  EXPECT_TRUE(held_.empty());
}

TEST_F(HotkeyManagerTest, SlotNumbersOutOfRangeChangeNothing) {
  // 0 and 11 lie out of range at either end; -1 covers a negative number. Each call has to return
  // without touching a slot or the grabber.
  for (int slot : {0, 11, -1}) {
    manager_.InitHotkeySlot(slot, 'Q', kWindow, [] {});
    EXPECT_FALSE(manager_.SetHotkey(slot, true, false, false, 'Q', true));
    manager_.RegisterHotkeySlot(slot);
    manager_.UnregisterHotkeySlot(slot);
    EXPECT_EQ(Text(slot), std::make_pair(std::u16string(u"untouched"), -1));
  }
  EXPECT_TRUE(held_.empty());
}

TEST_F(HotkeyManagerTest, RegisteredHotkeyRunsItsSlotsCallback) {
  // The last argument asks for the grab at once. With false the combination is only stored.
  ASSERT_TRUE(manager_.SetHotkey(1, true, true, false, kF10, true));
  EXPECT_EQ(Text(1), std::make_pair(std::u16string(u"Ctrl+Shift+F10"), kHotkeyRegistered));
  EXPECT_EQ(manager_.FindHotkeySlot(u"Ctrl+Shift+F10"), 0);
  EXPECT_NE(manager_.slot_for_testing(1).id, 0);
  grabber_->Press(kHotkeyModControl | kHotkeyModShift, kF10, 4321);
  // F10 with Ctrl alone must not match Ctrl+Shift+F10: the modifiers have to be equal, not merely
  // included.
  grabber_->Press(kHotkeyModControl, kF10);  // not registered
  EXPECT_EQ(pressed_[1], 1);
  EXPECT_EQ(pressed_[2], 0);
  // The callback knows when the key was pressed, and only while it runs.
  EXPECT_EQ(heard_at_, 4321u);
  EXPECT_EQ(manager_.handled_press_millis(), std::nullopt);
  // Called directly and without a time, so the callback sees no value and heard_at_ goes from 4321
  // back to empty.
  manager_.HandleHotkey(kHotkeyModControl | kHotkeyModShift, kF10);
  EXPECT_EQ(pressed_[1], 2);
  EXPECT_EQ(heard_at_, std::nullopt) << "a press without a time";
}

TEST_F(HotkeyManagerTest, ReservedCombinationClearsTheSlot) {
  ASSERT_TRUE(manager_.SetHotkey(1, false, false, true, 'A', true));
  // A failed SetHotkey is not a no-op: the earlier Alt+A is released and its text erased along
  // with the refusal.
  EXPECT_FALSE(manager_.SetHotkey(1, true, false, false, 'V', true));
  EXPECT_EQ(Text(1), std::make_pair(std::u16string(), kHotkeyNotRegistered));
  EXPECT_TRUE(held_.empty());
  EXPECT_FALSE(manager_.FindHotkeySlot(u"Alt+A"));
  // A bare digit is invalid rather than reserved, and gets the same answer.
  EXPECT_FALSE(manager_.SetHotkey(1, false, false, false, '7', true));
  manager_.RegisterHotkeySlot(1);  // a cleared slot registers nothing
  EXPECT_TRUE(held_.empty());
}

TEST_F(HotkeyManagerTest, CombinationHeldElsewhereIsRefusedButAccepted) {
  ASSERT_TRUE(manager_.SetHotkey(1, false, false, true, 'Q', true));
  // True here says that the combination is acceptable, not that it was grabbed. Whether the grab
  // worked is told by the state alone.
  EXPECT_TRUE(manager_.SetHotkey(2, false, false, true, 'Q', true));
  EXPECT_EQ(Text(2), std::make_pair(std::u16string(u"Alt+Q"), kHotkeyRefused));
  EXPECT_EQ(manager_.slot_for_testing(2).id, 0);
  EXPECT_EQ(manager_.FindHotkeySlot(u"Alt+Q"), 0);
  // held_ is keyed by combination, not by slot. Passing this release on to the grabber would
  // remove the Alt+Q that slot 1 holds, so a refused slot must give up its state only.
  manager_.UnregisterHotkeySlot(2);  // refused -> not registered, slot 1 untouched
  EXPECT_EQ(Text(2).second, kHotkeyNotRegistered);
  EXPECT_EQ(Text(1).second, kHotkeyRegistered);
  EXPECT_EQ(held_.size(), 1u);
}

TEST_F(HotkeyManagerTest, EitherSlashKeyFindsTheFirstToRegister) {
  ASSERT_TRUE(manager_.SetHotkey(1, true, false, false, kNumDivide, true));
  ASSERT_TRUE(manager_.SetHotkey(2, true, false, false, kSlash, true));
  EXPECT_EQ(Text(2).second, kHotkeyRegistered);
  // Both slots read "Ctrl+/" and share an id, although keys 111 and 191 are separate grabs. Hence
  // a press of 191, the key of slot 2, runs the callback of slot 1.
  EXPECT_EQ(manager_.slot_for_testing(1).id, manager_.slot_for_testing(2).id);
  grabber_->Press(kHotkeyModControl, kSlash);
  EXPECT_EQ(pressed_[1], 1);
  EXPECT_EQ(pressed_[2], 0);
  // Clearing the second leaves the first one's text in place.
  manager_.UnregisterHotkeySlot(2);
  EXPECT_EQ(manager_.FindHotkeySlot(u"Ctrl+/"), 0);
}

TEST_F(HotkeyManagerTest, StatesMoveThroughNotRegistered) {
  manager_.RegisterHotkeySlot(1);
  EXPECT_EQ(Text(1).second, kHotkeyRegistered);
  // FakeGrabber refuses a duplicate, so a manager that simply grabbed again would show the slot as
  // refused.
  manager_.RegisterHotkeySlot(1);  // already held: stays registered, grab not lost
  EXPECT_EQ(Text(1).second, kHotkeyRegistered);
  manager_.UnregisterHotkeySlot(1);
  EXPECT_EQ(Text(1), std::make_pair(std::u16string(u"Alt+A"), kHotkeyNotRegistered));
  EXPECT_EQ(manager_.slot_for_testing(1).id, 0);
  EXPECT_TRUE(held_.empty());
  // Releasing a slot that holds nothing leaves it as it was.
  manager_.UnregisterHotkeySlot(1);
  EXPECT_EQ(Text(1).second, kHotkeyNotRegistered);
  // Stored but not registered until asked.
  ASSERT_TRUE(manager_.SetHotkey(1, false, true, true, 'Y', false));
  EXPECT_EQ(Text(1), std::make_pair(std::u16string(u"Shift+Alt+Y"), kHotkeyNotRegistered));
  EXPECT_TRUE(held_.empty());
}

// The two obstacles are reported differently. Without a window no grab is attempted and the slot
// stays not registered; with a window but no grabber the attempt counts as refused.
TEST(HotkeyManagerBareTest, NoWindowOrGrabberRegistersNothing) {
  HotkeyManager manager;
  manager.InitHotkeySlot(1, 'A', nullptr, [] {});
  manager.RegisterHotkeySlot(1);
  std::u16string text;
  int state = -1;
  manager.GetHotkeyText(1, &text, &state);
  EXPECT_EQ(state, kHotkeyNotRegistered);
  // A window but no grabber (no desktop): refused.
  manager.InitHotkeySlot(2, 'Z', reinterpret_cast<HotkeyWindow>(1), [] {});
  manager.RegisterHotkeySlot(2);
  manager.GetHotkeyText(2, &text, &state);
  EXPECT_EQ(state, kHotkeyRefused);
  // A default key that cannot be a hotkey leaves the combination cleared.
  manager.InitHotkeySlot(3, 27, reinterpret_cast<HotkeyWindow>(1), [] {});
  manager.GetHotkeyText(3, &text, &state);
  EXPECT_EQ(text, u"");
}

}  // namespace
}  // namespace zettrapad
