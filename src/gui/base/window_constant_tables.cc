/*
 * Builds each fixed list of choices or state names once, on the first call of its function, and
 * hands out a const reference to that one object from then on. The choice functions go through
 * MakeTable, or through MakeSelfLabelled where the stored value is also the text shown. FindChoice
 * and ChoiceAt translate between a stored value and its position, which is simply the index in the
 * value list, so reordering a list changes what a position means.
 */
#include "src/gui/base/window_constant_tables.h"

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"

namespace zettrapad {
namespace {

// Pairs values and labels by index, so the two lists of a call must stay in step: in
// RemindSnoozeChoices the value 60 sits at index 3 and gets the fourth label. The loop ends with
// the shorter list, so a value beyond the labels stays in the list without a label entry. A
// repeated value would keep its first label, since emplace does not overwrite.
ChoiceTable MakeTable(ValueList values, const ValueList& labels) {
  ChoiceTable table;
  table.values = std::move(values);
  for (size_t i = 0; i < table.values.size() && i < labels.size(); ++i) {
    table.labels.emplace(table.values[i], labels[i]);
  }
  return table;
}

ChoiceTable MakeSelfLabelled(ValueList values) {
  // The copy has to be taken before the move below, which may leave values empty.
  ValueList labels = values;
  return MakeTable(std::move(values), labels);
}

}  // namespace

const ChoiceTable& RemindSnoozeChoices() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The values are minutes, as the labels show: 1440 is 24 times 60, the same time tomorrow.
  static const ChoiceTable table = MakeTable(
      {u"10", u"20", u"30", u"60", u"120", u"180", u"1440"},
      {u"10分钟后 再次提醒", u"20分钟后 再次提醒", u"30分钟后 再次提醒", u"1小时后 再次提醒",
       u"2小时后 再次提醒", u"3小时后 再次提醒", u"明天此时 再次提醒"});
  return table;
}

const ChoiceTable& RemindPatternChoices() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static const ChoiceTable table = MakeTable(
      {u"once", u"loop", u"every_day", u"every_week", u"every_month", u"every_solar_year",
       u"every_lunar_year"},
      {u"提醒模式：单次提醒", u"提醒模式：循环提醒", u"提醒模式：每天提醒", u"提醒模式：每周提醒",
       u"提醒模式：每月提醒", u"提醒模式：每年阳历", u"提醒模式：每年农历"});
  return table;
}

const ChoiceTable& HotkeyModifierChoices() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static const ChoiceTable table =
      MakeTable({u"alt", u"alt+shift", u"ctrl+alt"}, {u"Alt", u"Alt+Shift", u"Ctrl+Alt"});
  return table;
}

const ChoiceTable& HotkeyLetterChoices() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static const ChoiceTable table = [] {
    ValueList letters;
    for (char16_t c = u'A'; c <= u'Z'; ++c) letters.push_back(std::u16string(1, c));
    return MakeSelfLabelled(std::move(letters));
  }();
  return table;
}

const ChoiceTable& RemindSoundChoices() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static const ChoiceTable table =
      MakeTable({u"jingdian.wav", u"xiaoxi.wav", u"dingding.wav", u"qiaomen.wav", u"shaosheng.wav",
                 u"wanju.wav", u"daozhang.wav"},
                {u"默认", u"消息", u"叮叮", u"敲门", u"哨声", u"玩具", u"到账"});
  return table;
}

const ChoiceTable& RemindSoundVolumeChoices() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static const ChoiceTable table = MakeTable({u"0", u"20", u"40", u"60", u"80", u"100"},
                                             {u"无", u"微小", u"小", u"正常", u"大", u"超大"});
  return table;
}

const ChoiceTable& DefaultFontNameChoices() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static const ChoiceTable table = MakeSelfLabelled({u"微软雅黑", u"宋体", u"楷体", u"仿宋"});
  return table;
}

// Shown as stored, the sizes the note's own font size menu names: a stored
// 14 shown as 10 would read as another size than the notes are written in.
const ChoiceTable& DefaultFontSizeChoices() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static const ChoiceTable table =
      MakeSelfLabelled({u"12", u"13", u"14", u"16", u"18", u"20", u"22", u"24"});
  return table;
}

const ChoiceTable& TabCharNumChoices() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static const ChoiceTable table =
      MakeSelfLabelled({u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10"});
  return table;
}

// Compares whole strings and returns the first match: in TabCharNumChoices the value 4 gives 2,
// while 04 gives -1.
int FindChoice(const ChoiceTable& table, const std::u16string& value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (size_t i = 0; i < table.values.size(); ++i) {
    if (table.values[i] == value) return static_cast<int>(i);
  }
  return -1;
}

bool ChoiceAt(const ChoiceTable& table, int position, std::u16string* value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Also turns down the -1 that FindChoice returns for an unknown value; the output string is then
  // left untouched. Testing the sign first means the cast sees only numbers from zero up.
  if (position < 0 || static_cast<size_t>(position) >= table.values.size()) {
    ZLOG_ERR(u"内部错误");
    return false;
  }
  *value = table.values[position];
  return true;
}

const ValueList& NoteDockSides() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static const ValueList sides = {u"top", u"left", u"right"};
  return sides;
}

const ValueList& NoteEdgeHideStates() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static const ValueList states = {u"none",
                                   u"decreasing",
                                   u"decreased",
                                   u"counting_for_increasing",
                                   u"increasing",
                                   u"increased",
                                   u"counting_for_decreasing"};
  return states;
}

// Gives 14 names: none, required, then shake_1 to shake_12, so shake_n sits at index n + 1.
const ValueList& NoteShakeStates() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static const ValueList states = [] {
    ValueList names = {u"none", u"required"};
    for (int i = 1; i <= 12; ++i) {
      std::u16string name = u"shake_";
      // std::to_string yields ASCII digits, so widening char by char keeps them: 12 appends 1 and
      // then 2.
      for (char c : std::to_string(i)) name.push_back(static_cast<char16_t>(c));
      names.push_back(name);
    }
    return names;
  }();
  return states;
}

const ValueList& NoteFormCaptionExcludedControls() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static const ValueList names = {u"bb_collection",           u"bb_note_type",
                                  u"btn_team_for_header",     u"btn_locked_for_header",
                                  u"btn_unlocked_for_header", u"hbox_header_buttons"};
  return names;
}

}  // namespace zettrapad
