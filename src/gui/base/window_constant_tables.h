// The choice lists and state names the windows share: each value list keeps
// the order a combo box shows, and its label table maps every value to the
// text shown for it. Built on first use, never changed afterwards.
//
// Thread: UI thread (the tables themselves are immutable once built).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace zettrapad {

using ValueList = std::vector<std::u16string>;
using LabelTable = std::unordered_map<std::u16string, std::u16string>;

struct ChoiceTable {
  ValueList values;
  LabelTable labels;
};

const ChoiceTable& RemindSnoozeChoices();
const ChoiceTable& RemindPatternChoices();
const ChoiceTable& HotkeyModifierChoices();
const ChoiceTable& HotkeyLetterChoices();
const ChoiceTable& RemindSoundChoices();
const ChoiceTable& RemindSoundVolumeChoices();
const ChoiceTable& DefaultFontNameChoices();
const ChoiceTable& DefaultFontSizeChoices();
const ChoiceTable& TabCharNumChoices();

// The position of |value| in |table|'s list; -1 when it is not there (the
// combo box then selects nothing).
int FindChoice(const ChoiceTable& table, const std::u16string& value);
// The value at |position|; false (and a log line) for a position outside.
bool ChoiceAt(const ChoiceTable& table, int position, std::u16string* value);

// Note window state names.
const ValueList& NoteDockSides();
const ValueList& NoteEdgeHideStates();
const ValueList& NoteShakeStates();
// The header controls of a note window that are not its drag area.
const ValueList& NoteFormCaptionExcludedControls();

}  // namespace zettrapad
