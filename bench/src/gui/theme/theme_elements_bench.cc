// What a note window spends on its look: the note-area set and the three
// item-row sets of one note, per look, and one image description.
#include <benchmark/benchmark.h>

#include "kit/ui/core/global_manager.h"
#include "src/gui/base/theme/item_row_elements.h"
#include "src/gui/base/theme/note_theme_elements.h"
#include "src/gui/base/theme/theme_colors.h"

namespace zettrapad::bench {
namespace {

const ThemeElementInput kLooks[] = {{u"on", 10, u"off", 0, u"black", u"theme1"},
                                    {u"off", 10, u"on", 0xFF336699LL, u"white", u"theme1"},
                                    {u"off", 10, u"on", 0xFFEEDDCCLL, u"black", u"theme1"},
                                    {u"off", 10, u"off", 0, u"white", u"theme16"}};

void BM_NoteLook(benchmark::State& state) {
  const ThemeElementInput& look = kLooks[state.range(0)];
  NoteThemeElementSet note;
  TodoItemRowElementSet todo;
  RemindItemRowElementSet remind;
  TimeAxisItemRowElementSet timeaxis;
  for (auto _ : state) {
    bool ok = BuildNoteThemeElementSet(150, look, &note) &&
              BuildTodoItemRowElements(150, look, &todo) &&
              BuildRemindItemRowElements(150, look, &remind) &&
              BuildTimeAxisItemRowElements(150, look, &timeaxis);
    benchmark::DoNotOptimize(ok);
  }
  ui::GlobalManager::RemoveAllTextColors();
}
// 0 transparent, 1 custom "white", 2 custom "black", 3 built-in theme 16.
BENCHMARK(BM_NoteLook)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_BuildImageAttribute(benchmark::State& state) {
  const std::u16string folder = u"../public/theme_element_dark/note_header/";
  const std::u16string image = u"btn_search_text_clear_default";
  const std::u16string extension = u".png";
  for (auto _ : state) {
    benchmark::DoNotOptimize(BuildImageAttribute(150, folder, image, extension, {}, {}));
  }
}
BENCHMARK(BM_BuildImageAttribute);

}  // namespace
}  // namespace zettrapad::bench

BENCHMARK_MAIN();
