// A large note in the rich edit: loading 100,000 characters in styled runs
// with 50 pictures and laying them out, and one keystroke at the end of it
// (typing, the new layout of that paragraph and the repaint of the view).
// The same keystroke in one long paragraph of 10,000 or 100,000 characters,
// at its end and in its middle, costs about what it costs in a short one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "kit/backend/headless/headless_backend.h"
#include "kit/base/message_loop.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/window.h"

namespace {

constexpr int kCharacters = 100000;
constexpr int kPictures = 50;

cairo_surface_t* SolidPicture(const std::u16string&) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 128, 85);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.2, 0.5, 0.8);
  cairo_paint(cr);
  cairo_destroy(cr);
  return s;
}

// Fills |edit| with paragraphs of mixed Chinese and Latin text, every third
// run bold, and a picture after every 2,000 characters.
void LoadNote(ui::RichEdit* edit) {
  const std::u16string piece = u"便签内容 note text 混排 with Latin words，";
  edit->SetText(u"");
  int written = 0;
  int run = 0;
  while (written < kCharacters) {
    CHARFORMAT2W cf;
    cf.dwMask = CFM_BOLD;
    cf.dwEffects = run % 3 == 0 ? CFE_BOLD : 0;
    edit->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    std::u16string text = piece + piece;
    if (run % 4 == 3) text += u"\n";
    edit->ReplaceSel(text);
    written += static_cast<int>(text.size());
    if (run % 25 == 24 && written / 2000 <= kPictures) {
      ui::RichImageObject picture;
      picture.image_file = u"/bench/thumbnail_" + std::u16string(1, u'a' + run % 26) + u".png";
      picture.face_index = 2;
      picture.width = 128;
      picture.height = 85;
      edit->InsertObject(picture);
    }
    ++run;
  }
  edit->SendMessage(EM_EMPTYUNDOBUFFER);
}

struct Fixture {
  Fixture() {
    ui::Backend::Install(std::make_unique<ui::HeadlessBackend>());
    loop.BindToCurrentThread();
    ui::RichEdit::SetImageDecoderForTesting(&SolidPicture);
    window = std::make_unique<ui::Window>();
    window->Create(100, nullptr, u"bench", WS_POPUP, 0, false, ui::UiRect(0, 0, 600, 800));
    auto* root = new ui::VBox;
    edit = new ui::RichEdit;
    root->Add(edit);
    window->AttachDialog(root);
    window->PaintNow();
    window->SetFocus(edit);
  }
  ~Fixture() {
    window->DestroyWindow();
    loop.RunUntilIdle();
    ui::RichEdit::SetImageDecoderForTesting(nullptr);
    ui::Backend::Install(nullptr);
  }
  nbase::MessageLoop loop;
  std::unique_ptr<ui::Window> window;
  ui::RichEdit* edit = nullptr;
};

void BM_LoadAndLayOutLargeNote(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    LoadNote(f.edit);
    benchmark::DoNotOptimize(f.edit->GetRichLayout().GetHeight());
  }
  state.counters["characters"] = f.edit->GetTextLength();
}
BENCHMARK(BM_LoadAndLayOutLargeNote)->Unit(benchmark::kMillisecond);

void BM_KeystrokeAtTheEndOfLargeNote(benchmark::State& state) {
  Fixture f;
  LoadNote(f.edit);
  f.edit->SetSel(f.edit->GetTextLength(), f.edit->GetTextLength());
  f.edit->EndDown();
  f.window->PaintNow();
  HWND hwnd = f.window->GetHWND();
  auto* backend = static_cast<ui::HeadlessBackend*>(ui::Backend::Get());
  for (auto _ : state) {
    backend->SendMessageTo(hwnd, WM_CHAR, u'字', 1);
    f.window->PaintNow();
  }
}
BENCHMARK(BM_KeystrokeAtTheEndOfLargeNote)->Unit(benchmark::kMicrosecond);

// One paragraph of |length| characters of mixed text in styled runs.
void LoadParagraph(ui::RichEdit* edit, int length) {
  const std::u16string piece = u"便签内容 note text 混排 with Latin words，";
  edit->SetText(u"");
  int run = 0;
  while (edit->GetTextLength() < length) {
    CHARFORMAT2W cf;
    cf.dwMask = CFM_BOLD;
    cf.dwEffects = run % 3 == 0 ? CFE_BOLD : 0;
    edit->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    edit->ReplaceSel(
        piece.substr(0, std::min<size_t>(piece.size(), length - edit->GetTextLength())));
    ++run;
  }
  edit->SendMessage(EM_EMPTYUNDOBUFFER);
}

// range(0): paragraph length; range(1): where the caret types, in percent of it.
void BM_KeystrokeInOneLongParagraph(benchmark::State& state) {
  Fixture f;
  LoadParagraph(f.edit, static_cast<int>(state.range(0)));
  int at = static_cast<int>(f.edit->GetTextLength() * state.range(1) / 100);
  f.edit->SetSel(at, at);
  f.edit->ScrollCaret();
  f.window->PaintNow();
  HWND hwnd = f.window->GetHWND();
  auto* backend = static_cast<ui::HeadlessBackend*>(ui::Backend::Get());
  for (auto _ : state) {
    backend->SendMessageTo(hwnd, WM_CHAR, u'字', 1);
    f.window->PaintNow();
  }
  state.counters["characters"] = f.edit->GetTextLength();
}
BENCHMARK(BM_KeystrokeInOneLongParagraph)
    ->Args({1000, 100})
    ->Args({10000, 100})
    ->Args({100000, 100})
    ->Args({100000, 50})
    ->Args({100000, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
