// One keystroke in a normal note of the main window that holds 29,990
// characters: the key filter and the length check, the edit, the counter and
// the undo buttons, and the repaint of the window.
#include <benchmark/benchmark.h>

#include "bench/src/module/data/bench_account.h"
#include "kit/backend/headless/headless_backend.h"
#include "kit/base/message_loop.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/richedit/rich_edit.h"
#include "resources/skin_archive.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/main/main_form.h"
#include "src/gui/main/normal_note_editor.h"
#include "src/gui/main/note_bars.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

constexpr int kLength = 29990;

struct Desktop {
  Desktop() {
    loop.BindToCurrentThread();
    nbase::ThreadManager::RegisterThread(kUiThreadNumber);
    auto headless = std::make_unique<ui::HeadlessBackend>();
    backend = headless.get();
    ui::Backend::Install(std::move(headless));
    ui::RegisterRichEditControls();
    ui::RegisterProgramControls();
    InstallNormalNoteEditor();
    InstallNoteBars();
    std::string_view zip = GetSkinArchive();
    ok = account.opened && ui::GlobalManager::OpenResZip(zip.data(), zip.size(), "") &&
         ui::GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN", true);
    UserNormalNoteRecord note;
    note.local_note_id = u"long";
    note.user_id = u"me";
    note.title = u"长便签";
    note.theme = u"theme1";
    note.custom_theme = u"off";
    note.visibility = u"on";
    note.privacy = u"off";
    note.single_show = u"off";
    // Older than the limit's cut-off and longer than 10,000: 30,000 allowed.
    note.create_at = 1700000000000000;
    std::u16string text;
    for (int i = 0; text.size() < kLength; ++i) text += (i % 40 == 39) ? u"\\n" : u"字";
    note.content = u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"" + text + u"\"}]}";
    ok = ok && bench::Db().InsertUserNormalNote(note);
    if (ok) form = ShowMainFormOnMonitor(nullptr, kMainWindowId);
    ok = ok && form;
    if (!ok) return;
    loop.RunUntilIdle();
    NoteIdInfoExType shown;
    MakeUserNoteIdInfo(gAppConstants->note_type_normal, u"long", &shown.note);
    form->ShowNoteInPanel(NoteRefInfoType{false, shown});
    loop.RunUntilIdle();
    form->PaintNow();
    content = form->GetContentRichEdit();
    ok = content != nullptr;
    if (ok) {
      content->SetFocus();
      content->SetSel(-1, -1);
    }
  }
  bench::BenchAccount account;
  nbase::MessageLoop loop;
  ui::HeadlessBackend* backend = nullptr;
  MainForm* form = nullptr;
  ui::RichEdit* content = nullptr;
  bool ok = false;
};

Desktop& Shared() {
  static Desktop desktop;
  return desktop;
}

// A character typed and then deleted, each with its repaint: two keystrokes.
void BM_KeystrokeInALongNote(benchmark::State& state) {
  Desktop& d = Shared();
  if (!d.ok) return state.SkipWithError("setup failed");
  const HWND hwnd = d.form->GetHWND();
  // The editor takes the key (a refused or lost key would time nothing).
  const int before = d.content->GetTextLength();
  d.backend->SendMessageTo(hwnd, WM_CHAR, u'a', 0);
  if (d.content->GetTextLength() != before + 1) return state.SkipWithError("key not taken");
  d.backend->KeyPress(hwnd, VK_BACK);
  for (auto _ : state) {
    d.backend->SendMessageTo(hwnd, WM_CHAR, u'a', 0);
    d.form->PaintNow();
    d.backend->KeyPress(hwnd, VK_BACK);
    d.form->PaintNow();
  }
  state.counters["chars"] = d.content->GetTextLength();
  state.counters["ms_per_key"] =
      benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KeystrokeInALongNote)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad
BENCHMARK_MAIN();
