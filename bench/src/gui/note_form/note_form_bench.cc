// The note window of a normal note on the headless desktop: opening a long
// note with pictures, a typed character until the window is painted again,
// the save when the editor loses the focus, and the journal row written
// half a second after the last change.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <filesystem>
#include <string>

#include "bench/src/gui/headless_desktop.h"
#include "bench/src/module/data/bench_account.h"
#include "kit/base/thread.h"
#include "kit/base/time.h"
#include "src/config/global_config.h"
#include "src/gui/base/note_form_manager.h"
#include "src/gui/base/note_text_color.h"
#include "src/gui/base/window_hooks.h"
#include "src/gui/note/note_form.h"
#include "src/module/data/normal_note_data/normal_note_data.h"
#include "src/module/db/table_layouts.h"
#include "src/module/thumbnail/thumbnail.h"
#include "src/utils/rich/rich_content_writer.h"
#include "tests/src/module/data/table_backed_managers.h"

namespace zettrapad {
namespace {

constexpr int kPictures = 50;
constexpr int kLongNoteCharacters = 100000;
// The most an old note takes (30,000 characters), less room for the typing.
constexpr int kEditableCharacters = 29000;

std::u16string Number(int i) { return nbase::Utf8ToWide(std::to_string(i)); }

// |characters| of text in lines of 50, with |pictures| pictures spread
// through it.
std::u16string NoteContent(int characters, int pictures, bool one_paragraph) {
  std::u16string json = u"{\"version\":\"101\",\"content\":[";
  const int runs = pictures + 1;
  for (int r = 0; r < runs; ++r) {
    std::u16string text;
    for (int c = 0; c < characters / runs; ++c) {
      text += (!one_paragraph && c % 50 == 49) ? u"\\n" : (c % 3 ? u"字" : u"a");
    }
    if (r) json += u",";
    json += u"{\"type\":0,\"text\":\"" + text + u"\",\"font_size\":16,\"color\":\"#000000\"}";
    if (r < pictures) json += u",{\"type\":1,\"filepath\":\"p" + Number(r) + u".png\"}";
  }
  return json + u"]}";
}

struct Desktop {
  Desktop() {
    nbase::SetClockForTesting(&clock);
    ok = account.opened && bench::StartHeadlessDesktop(&loop);
    // As in the program, thumbnails are made off the UI thread.
    thumbnails.Start();
    GlobalConfig::ResetToDefaults(&GlobalConfig::GetInstance());
    InstallWindowHooks();
    RegisterDecisionManagerPort(&normal_manager);
    NoteFormManager::GetInstance().SetFormCreator([]() -> NoteFormBase* { return new NoteForm; });
    const std::string images = Runtime::GetInstance().GetSession()->account_image_folder;
    std::filesystem::create_directories(images);
    for (int i = 0; i < kPictures; ++i) {
      cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 320, 200);
      const std::string name = "p" + std::to_string(i) + ".png";
      ok = ok && cairo_surface_write_to_png(png, (images + name).c_str()) == CAIRO_STATUS_SUCCESS;
      cairo_surface_destroy(png);
      // Their thumbnails, as the note's first opening leaves them.
      MakeThumbnail(nbase::Utf8ToWide(images + name),
                    nbase::Utf8ToWide(images + "thumbnail_" + name), false);
    }
    ok = ok && Store(u"long", NoteContent(kLongNoteCharacters, kPictures, false)) &&
         Store(u"editable", NoteContent(kEditableCharacters, kPictures, false),
               gAppConstants->normal_note_limit_cutoff_micros - 1) &&
         Store(u"short", NoteContent(200, 0, false)) &&
         Store(u"paragraph", NoteContent(5000, 0, true));
  }
  bool Store(const std::u16string& id, const std::u16string& content,
             int64_t create_at = 1800000000000000) {
    UserNormalNoteRecord row;
    row.local_note_id = id;
    row.user_id = Runtime::GetInstance().GetAccountId();
    row.title = id;
    row.content = content;
    row.theme = u"theme1";
    row.custom_theme = u"off";
    row.display = u"solo";
    row.visibility = u"on";
    row.privacy = u"off";
    row.edge_hide = u"auto";
    row.fixed = u"off";
    row.single_show = u"on";
    row.create_at = row.update_at = create_at;
    row.pos_left = row.pos_top = 100;
    row.pos_width = 340;
    row.pos_height = 400;
    return bench::Db().InsertUserNormalNote(row);
  }
  NoteForm* Open(const std::u16string& id) {
    NoteForm* form = OpenToFirstPicture(id);
    loop.RunUntilIdle();
    if (form) form->PaintNow();
    return form;
  }
  // Returns once the new window first presented, with what its loop has not
  // run by then (the lines laid out after the first paint) still waiting.
  NoteForm* OpenToFirstPicture(const std::u16string& id) {
    CollectionIdInfoType all;
    all.is_personal_node = true;
    NoteIdInfoType note;
    note.note_type = u"normal_note";
    note.local_note_id = id;
    NoteFormManager::GetInstance().CreateSingleNoteForm(all, note);
    auto forms = NoteFormManager::GetInstance().GetForms();
    auto* form = forms.empty() ? nullptr : dynamic_cast<NoteForm*>(forms.back());
    if (!form) return nullptr;
    while (backend()->GetPresentCount(form->GetHWND()) == 0) {
      if (loop.DoWork() != 0) {
        form->PaintNow();
        break;
      }
    }
    return form;
  }
  void Close(NoteForm* form) {
    NoteFormManager::GetInstance().CloseNoteForm(form->GetWindowKey());
    loop.RunUntilIdle();
  }
  // A press on the text without a move: the editor takes the focus.
  bool StartEditing(NoteForm* form) {
    form->PaintNow();
    const ui::UiRect rc = form->FindControl(u"box_content_for_normal_note")->GetPos();
    const ui::UiPoint p{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    const ui::UiRect window = form->GetPos();
    backend()->SetCursorPos({window.left + p.x, window.top + p.y});
    backend()->SendMessageTo(form->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    backend()->SendMessageTo(form->GetHWND(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    loop.RunUntilIdle();
    return form->IsEditingContent();
  }
  void Type(NoteForm* form, char16_t c) {
    backend()->SendMessageTo(form->GetHWND(), WM_CHAR, c, 0);
  }
  // Types |c| in place of the character typed before it (at |*at|, -1 for
  // none), so the note keeps its size through any number of passes: grown
  // by a character a pass, it reached the limit of an old note after some
  // hundreds, and later passes then typed, journalled and saved nothing.
  void Retype(NoteForm* form, char16_t c, LONG* at) {
    auto* edit = dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_content_for_normal_note"));
    if (*at >= 0) {
      edit->SetSel(*at, *at + 1);
      edit->ReplaceSel(u"", false);
    }
    LONG end = 0;
    edit->GetSel(*at, end);
    Type(form, c);
  }
  void LeaveEditor(NoteForm* form) {
    backend()->SendMessageTo(form->GetHWND(), WM_NCLBUTTONDOWN, 0, 0);
    loop.RunUntilIdle();
  }
  static ui::HeadlessBackend* backend() {
    return static_cast<ui::HeadlessBackend*>(ui::Backend::Get());
  }

  nbase::ManualClock clock;
  bench::BenchAccount account;
  nbase::MessageLoop loop;
  nbase::NumberedThread thumbnails{kThumbnailThreadNumber, "Thumbnail Thread"};
  test::TableBackedUserNormalManager normal_manager;
  bool ok = false;
};

Desktop& Shared() {
  static Desktop desktop;
  return desktop;
}

// Until the window first shows the note; the lines below the view are laid
// out after that, untimed.
void BM_NoteWindowOpenLongNoteWithPictures(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  int shown = 0;
  for (auto _ : state) {
    NoteForm* form = desktop.OpenToFirstPicture(u"long");
    if (!form) return state.SkipWithError("no window");
    state.PauseTiming();
    auto* edit = dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_content_for_normal_note"));
    shown = edit ? edit->GetTextLength() : 0;
    desktop.loop.RunUntilIdle();
    desktop.Close(form);
    state.ResumeTiming();
  }
  state.counters["characters"] = kLongNoteCharacters;
  state.counters["pictures"] = kPictures;
  // The text was in the editor when the window first showed.
  state.counters["shown_units"] = shown;
}
BENCHMARK(BM_NoteWindowOpenLongNoteWithPictures)->Unit(benchmark::kMillisecond);

// The same open until the loop is idle: the whole text laid out, the lines
// after the first paint included.
void BM_NoteWindowOpenLongNoteWithPicturesLaidOut(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  for (auto _ : state) {
    NoteForm* form = desktop.Open(u"long");
    if (!form) return state.SkipWithError("no window");
    state.PauseTiming();
    desktop.Close(form);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NoteWindowOpenLongNoteWithPicturesLaidOut)->Unit(benchmark::kMillisecond);

// range(0): 0 a short note, 1 a single paragraph of 5,000 characters.
void BM_NoteWindowKeystroke(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  NoteForm* form = desktop.Open(state.range(0) ? u"paragraph" : u"short");
  if (!form || !desktop.StartEditing(form)) return state.SkipWithError("not editing");
  auto* edit = dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_content_for_normal_note"));
  edit->SetSel(-1, -1);
  int typed = 0;
  for (auto _ : state) {
    desktop.Type(form, u'a');
    form->PaintNow();
    if (++typed == 200) {
      // Keep the note near its size: the typing goes again.
      state.PauseTiming();
      const int end = edit->GetTextLength();
      edit->SetSel(end - typed, end);
      edit->ReplaceSel(u"", false);
      typed = 0;
      state.ResumeTiming();
    }
  }
  desktop.LeaveEditor(form);
  desktop.Close(form);
}
BENCHMARK(BM_NoteWindowKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The save of a note of 29,000 characters and 50 pictures after a change,
// from the focus loss to the row, with the repaint of the window that
// leaves editing.
void BM_NoteWindowSave(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  NoteForm* form = desktop.Open(u"editable");
  if (!form) return state.SkipWithError("no window");
  LONG typed_at = -1;
  int passes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!desktop.StartEditing(form)) return state.SkipWithError("not editing");
    // Another character each pass: each save has a change to write.
    desktop.Retype(form, passes++ % 2 ? u'b' : u'a', &typed_at);
    desktop.loop.RunUntilIdle();
    form->PaintNow();
    state.ResumeTiming();
    desktop.LeaveEditor(form);
  }
  NoteIdInfoType note;
  note.note_type = u"normal_note";
  note.local_note_id = u"editable";
  NoteDataRecordEx stored;
  state.counters["saved"] =
      GetNormalNoteFullData(note, &stored) &&
              stored.content != NoteContent(kEditableCharacters, kPictures, false)
          ? 1
          : 0;
  desktop.Close(form);
}
BENCHMARK(BM_NoteWindowSave)->Unit(benchmark::kMillisecond);

// The journal row of the same note, half a second after a change.
void BM_NoteWindowJournalWrite(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  NoteForm* form = desktop.Open(u"editable");
  if (!form || !desktop.StartEditing(form)) return state.SkipWithError("not editing");
  LONG typed_at = -1;
  int passes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    desktop.Retype(form, passes++ % 2 ? u'b' : u'a', &typed_at);
    desktop.loop.RunUntilIdle();
    // The typed character is painted before the journal's turn comes.
    form->PaintNow();
    desktop.clock.Advance(nbase::TimeDelta::FromMilliseconds(kNoteEditJournalDelayMs));
    state.ResumeTiming();
    desktop.loop.RunUntilIdle();
  }
  NoteIdInfoType note;
  note.note_type = u"normal_note";
  note.local_note_id = u"editable";
  std::u16string row;
  state.counters["journal_row"] =
      bench::Db().GetMiscString(NoteEditJournalKey(note), &row) && !row.empty() ? 1 : 0;
  desktop.LeaveEditor(form);
  desktop.Close(form);
}
BENCHMARK(BM_NoteWindowJournalWrite)->Unit(benchmark::kMillisecond);

// What the journal's turn does without the repaints that come due with it:
// the editor's content as styled JSON into its row.
void BM_NoteWindowJournalRowAlone(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  NoteForm* form = desktop.Open(u"editable");
  if (!form) return state.SkipWithError("no window");
  auto* edit = dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_content_for_normal_note"));
  NoteIdInfoType note;
  note.note_type = u"normal_note";
  note.local_note_id = u"editable";
  size_t bytes = 0;
  for (auto _ : state) {
    StyledContentOptions options;
    options.dpi_y = 96;
    options.zoom = form->GetScalePercent();
    PickNoteDefaultTextColor(form->GetScalePercent(), form->GetShownNoteTheme(),
                             &options.light_text, &options.theme_color, &options.default_color);
    std::u16string json;
    RichEditToStyledContentJson(edit, options, &json);
    if (!bench::Db().PutMiscString(NoteEditJournalKey(note), json)) {
      return state.SkipWithError("write failed");
    }
    bytes = json.size() * 2;
  }
  state.counters["json_bytes"] = static_cast<double>(bytes);
  desktop.Close(form);
}
BENCHMARK(BM_NoteWindowJournalRowAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad
BENCHMARK_MAIN();
