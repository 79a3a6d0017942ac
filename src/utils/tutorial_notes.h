// The built-in notes that a database without notes receives on first run: a
// normal note of numbered tips, a to-do note and a time-axis note whose items
// are tips, and a remind note without items. The business layer creates the
// notes; this unit supplies their titles, lines and content JSON.
// Constants and pure functions; any thread (the website host comes from the
// constants object).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zettrapad {

inline constexpr char16_t kTutorialNormalNoteTitle[] = u"普通便签windows端教程";
inline constexpr char16_t kTutorialTodoNoteTitle[] = u"待办windows端教程";
inline constexpr char16_t kTutorialRemindNoteTitle[] = u"默认提醒便签";
inline constexpr char16_t kTutorialTimeAxisNoteTitle[] = u"时间轴windows端教程";

// The fourteen lines of the normal note, each ended by CR LF; the last names the
// website's host (|website| may carry a scheme, which is not shown).
std::vector<std::u16string> GetTutorialNormalNoteLines(const std::u16string& website);
// The eight to-do items and the six time-axis items, without line ends.
const std::vector<std::u16string>& GetTutorialTodoNoteLines();
const std::vector<std::u16string>& GetTutorialTimeAxisNoteLines();

// One text run of all normal-note lines in |font_size| (the size content runs
// are written in) and the default text colour; the website is the constants'
// website host.
std::u16string MakeTutorialNormalNoteContent(int64_t font_size);
// One text run of |line|, without font or colour.
std::u16string MakeTutorialItemContent(const std::u16string& line);

}  // namespace zettrapad
