// The export writers against the libraries' own speed: the archive against
// RapidJSON writing the same document plus libzip writing the same entries,
// the spreadsheet against libxlsxwriter writing the same cells. The archive
// import of that archive against libzip extracting every entry, RapidJSON
// parsing text.json and FreeImage reading each picture. Each reports its
// longest gap between progress calls.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <stdlib.h>
#include <xlsxwriter.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "kit/base/string_util.h"
#include "kit/base/zip_archive.h"
#include "src/core/app_constants.h"
#include "src/module/compatible/export/export_archive.h"
#include "src/module/compatible/export/export_xlsx.h"
#include "src/module/compatible/import/import_archive.h"
#include "src/module/thumbnail/thumbnail.h"
#include "src/tool/media/image_file.h"
#include "src/utils/content_text.h"
#include "src/utils/json_accessors.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace {

// Four kinds at 2500 notes each make 10,000 notes, and the three kinds that have items hold 2500 *
// 5 = 12,500 items apiece.
constexpr int kNotesPerKind = 2500;
constexpr int kItemsPerNote = 5;
// Must not exceed kNotesPerKind: the first kPictures normal notes name one picture each, so
// further files would be written to the image folder without a note that names them.
constexpr int kPictures = 500;

std::u16string Num(int i) { return nbase::Utf8ToWide(std::to_string(i)); }

// Builds the content JSON by plain concatenation, without escaping. The caller must pass text that
// is already valid inside a JSON string; that is why the fixture writes a line break as a
// backslash followed by n. An empty |picture| leaves the text element alone in the array.
std::u16string TextContent(const std::u16string& text, const std::u16string& picture = u"") {
  std::u16string content =
      u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"" + text + u"\"}";
  if (!picture.empty()) content += u",{\"type\":1,\"filepath\":\"" + picture + u"\"}";
  return content + u"]}";
}

struct Fixture {
  Fixture() {
    UseTestAppConstants();
    folder = (std::filesystem::temp_directory_path() / "zp_export_bench_XXXXXX").string();
    // mkdtemp replaces the six X's in place and needs them at the very end of the path, so the
    // slash can be appended only afterwards.
    if (!mkdtemp(folder.data())) abort();
    folder += "/";
    images = folder + "images/";
    out = folder + "out/";
    std::filesystem::create_directories(images);
    std::filesystem::create_directories(out);
    // The fixed seed gives the same bytes on every run, so timings can be compared. Random bytes
    // hardly compress, which keeps the 500 files of 100 KiB at about 49 MiB inside the archive
    // too.
    std::mt19937 random(7);
    for (int i = 0; i < kPictures; ++i) {
      std::string bytes(100 * 1024, '\0');
      for (char& c : bytes) c = static_cast<char>(random());
      std::ofstream(images + "p" + std::to_string(i) + ".png", std::ios::binary) << bytes;
    }
    const std::u16string body(600, u'文');
    for (int i = 0; i < kNotesPerKind; ++i) {
      UserNormalNoteRecord normal;
      // The prefixes n, t, r and x keep the ids of the four kinds apart for the same i. Items
      // extend their note's id: item 3 of to-do note 7 is t7-3.
      normal.local_note_id = u"n" + Num(i);
      normal.title = u"普通" + Num(i);
      // Each body is 600 characters of three UTF-8 bytes, so a normal note carries about 3600
      // bytes of text in two lines.
      normal.content =
          TextContent(body + u"\\n" + body, i < kPictures ? u"p" + Num(i) + u".png" : u"");
      data.user_normal_notes.push_back(normal);
      UserTodoNoteRecord todo;
      todo.local_note_id = u"t" + Num(i);
      todo.title = u"待办" + Num(i);
      data.user_todo_notes.push_back(todo);
      UserRemindNoteRecord remind;
      remind.local_note_id = u"r" + Num(i);
      remind.title = u"提醒" + Num(i);
      data.user_remind_notes.push_back(remind);
      UserTimeAxisNoteRecord axis;
      axis.local_note_id = u"x" + Num(i);
      axis.title = u"时间轴" + Num(i);
      data.user_timeaxis_notes.push_back(axis);
      for (int k = 0; k < kItemsPerNote; ++k) {
        const std::u16string text = u"事项" + Num(k) + std::u16string(80, u'项');
        UserTodoItemRecord t;
        t.local_note_id = todo.local_note_id;
        t.local_item_id = todo.local_note_id + u"-" + Num(k);
        t.content = TextContent(text);
        t.done = t.closed = u"off";
        t.create_at = 1700000000000000;
        data.user_todo_items.push_back(t);
        UserRemindItemRecord r;
        r.local_note_id = remind.local_note_id;
        r.local_item_id = remind.local_note_id + u"-" + Num(k);
        r.content = TextContent(text);
        r.remind_pattern = u"every_week";
        r.remind_days_of_week = 0x55;
        data.user_remind_items.push_back(r);
        UserTimeAxisItemRecord x;
        x.local_note_id = axis.local_note_id;
        x.local_item_id = axis.local_note_id + u"-" + Num(k);
        x.content = TextContent(text);
        x.remind_year = 2024;
        x.remind_month = 3;
        x.remind_day = 5;
        data.user_timeaxis_items.push_back(x);
      }
    }
    // Keeps the document and picture names that the export's own builder makes from this data, so
    // that the floor benchmark writes the same text.json and the same entries.
    std::vector<std::u16string> names;
    BuildArchiveText(data, &json, &names);
    for (const std::u16string& name : names) pictures.push_back(nbase::WideToUtf8(name));
  }
  ~Fixture() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  // Empties only the output folder. The source pictures and the archive written by
  // ArchiveOfFixture lie outside it and must survive for the next iteration. It is const because
  // it changes the disk, not the members.
  void Clear() const {
    for (const auto& entry : std::filesystem::directory_iterator(out)) {
      std::filesystem::remove(entry.path());
    }
  }

  std::string folder, images, out, json;
  std::vector<std::string> pictures;
  ExportDataSet data;
};

const Fixture& F() {
  // Built on the first call and kept for the whole program. The benchmarks call F() before their
  // timing loop, so building the data is not measured.
  static const Fixture* fixture = new Fixture;
  return *fixture;
}

// The longest time between two progress calls, in seconds.
struct GapMeter {
  // Starts the clock, so the wait before the first progress call counts as a gap. The returned
  // function holds a pointer to this meter, which must therefore stay in place until the run is
  // over.
  ExportProgress Progress() {
    last = std::chrono::steady_clock::now();
    return [this](int64_t, int64_t) {
      const auto now = std::chrono::steady_clock::now();
      longest = std::max(longest, std::chrono::duration<double>(now - last).count());
      last = now;
    };
  }
  // Counts the stretch after the last progress call. With calls at 0.2 s and 0.5 s and an end at
  // 1.1 s the gaps are 0.2, 0.3 and 0.6, so longest becomes 0.6. Without any call it is the whole
  // run.
  void Finish() {
    longest = std::max(
        longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - last).count());
  }
  std::chrono::steady_clock::time_point last;
  double longest = 0;
};

// Runs |run| (given the progress function) once per iteration, the output
// folder emptied between runs untimed, and reports the longest progress gap.
template <class Run>
void RunWithGaps(benchmark::State& state, Run run) {
  const Fixture& f = F();
  double longest = 0;
  for (auto _ : state) {
    GapMeter gaps;
    if (!run(gaps.Progress())) state.SkipWithError("export failed");
    gaps.Finish();
    longest = std::max(longest, gaps.longest);
    state.PauseTiming();
    f.Clear();
    state.ResumeTiming();
  }
  state.counters["longest_progress_gap_s"] = longest;
}

void BM_ExportToArchive(benchmark::State& state) {
  const Fixture& f = F();
  RunWithGaps(state, [&f](const ExportProgress& progress) {
    std::u16string message;
    return ExportToArchive(nbase::Utf8ToWide(f.out), nbase::Utf8ToWide(f.images), f.data, &message,
                           progress);
  });
}

void BM_ExportArchiveFloor(benchmark::State& state) {
  const Fixture& f = F();
  rapidjson::Document document;
  // Parsed once before the loop, so the timed part holds the JSON writing but not the parsing.
  document.Parse(f.json.c_str(), f.json.size());
  for (auto _ : state) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    nbase::ZipWriter zip;
    zip.Create(f.out + "floor.zip", gAppConstants->export_archive_password);
    zip.AddBuffer("text.json", std::string(buffer.GetString(), buffer.GetSize()));
    std::vector<std::string> seen;
    for (const std::string& name : f.pictures) {
      // A picture named by several notes goes into the archive once.
      if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
      seen.push_back(name);
      zip.AddFile(name, f.images + name);
    }
    // libzip reads the added files and writes the archive when it is closed, so this call belongs
    // in the timed part.
    if (!zip.Close()) state.SkipWithError("zip failed");
    state.PauseTiming();
    f.Clear();
    state.ResumeTiming();
  }
}

void BM_ExportToXlsx(benchmark::State& state) {
  const Fixture& f = F();
  RunWithGaps(state, [&f](const ExportProgress& progress) {
    std::u16string message;
    return ExportToXlsx(nbase::Utf8ToWide(f.out), f.data, &message, progress);
  });
}

// The same cells, their texts made beforehand.
void BM_ExportXlsxFloor(benchmark::State& state) {
  const Fixture& f = F();
  struct CellText {
    const char* sheet;
    lxw_row_t row;
    lxw_col_t column;
    std::string text;
  };
  std::vector<CellText> cells;
  const char* sheets[] = {"普通便签", "待办便签", "提醒便签", "时间轴便签"};
  lxw_row_t row = 0;
  for (const UserNormalNoteRecord& note : f.data.user_normal_notes) {
    cells.push_back({sheets[0], row, 0, nbase::WideToUtf8(u"便签名：" + note.title)});
    cells.push_back({sheets[0], row, 1, "内容"});
    std::vector<std::u16string> lines;
    ContentJsonToLines(note.content, &lines);
    for (const std::u16string& line : lines) {
      // Lines go below the heading, and the next note starts four rows after the last one. With
      // two lines a note at row 0 fills rows 1 and 2, and the next begins at row 6.
      cells.push_back({sheets[0], ++row, 1, nbase::WideToUtf8(line)});
    }
    row += 4;
  }
  for (int kind = 1; kind < 4; ++kind) {
    row = 0;
    for (int n = 0; n < kNotesPerKind; ++n) {
      cells.push_back({sheets[kind], row, 0, "便签名：标题"});
      // To-do sheets have five columns, the other two kinds three.
      for (lxw_col_t c = 0; c < (kind == 1 ? 5 : 3); ++c)
        cells.push_back({sheets[kind], row + 1, c, "表头"});
      for (int k = 1; k <= kItemsPerNote; ++k) {
        for (lxw_col_t c = 0; c < (kind == 1 ? 5 : 3); ++c) {
          // For a note at row 0 the headings are in row 1 and the items in rows 2 to 6; the next
          // title follows at row 10. The last column takes the long text, near the length of a
          // fixture item, and the others a short one.
          cells.push_back({sheets[kind], row + 1 + k, c,
                           c + 1 == (kind == 1 ? 5 : 3)
                               ? nbase::WideToUtf8(std::u16string(85, u'项'))
                               : "2024-03-05"});
        }
      }
      row += 1 + kItemsPerNote + 4;
    }
  }
  for (auto _ : state) {
    lxw_workbook* book = workbook_new((f.out + "floor.xlsx").c_str());
    lxw_worksheet* sheet = nullptr;
    const char* current = nullptr;
    for (const CellText& cell : cells) {
      // Compares pointers, not names. This works because every cell takes its pointer from
      // |sheets| and the cells are grouped by sheet; a return to an earlier sheet would ask for a
      // second one of the same name. The null start makes the first cell add its sheet before
      // anything is written.
      if (cell.sheet != current) {
        current = cell.sheet;
        sheet = workbook_add_worksheet(book, current);
      }
      worksheet_write_string(sheet, cell.row, cell.column, cell.text.c_str(), nullptr);
    }
    // Closing writes the file and frees the workbook, so it is timed and each iteration needs a
    // new book.
    if (workbook_close(book) != LXW_NO_ERROR) state.SkipWithError("close failed");
    state.PauseTiming();
    f.Clear();
    state.ResumeTiming();
  }
}

// The archive the export writes, once.
const std::string& ArchiveOfFixture() {
  static const std::string* path = [] {
    const Fixture& f = F();
    auto* written = new std::string;
    std::u16string message;
    // Written to the fixture's root rather than its output folder, so that neither Clear nor
    // ClearRestored removes it. Both import benchmarks read this one file.
    if (!ExportToArchive(nbase::Utf8ToWide(f.folder), nbase::Utf8ToWide(f.images), f.data, &message,
                         nullptr, written)) {
      abort();
    }
    return written;
  }();
  return *path;
}

// Also serves as the first set-up: removing a folder that does not exist does nothing, and the
// folder is then created.
void ClearRestored(const std::string& folder) {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder);
}

void BM_ImportArchive(benchmark::State& state) {
  const Fixture& f = F();
  const std::string& archive = ArchiveOfFixture();
  const std::string restored = f.folder + "restored/";
  ClearRestored(restored);
  double longest = 0;
  for (auto _ : state) {
    GapMeter gaps;
    // Declared inside the loop, so each import fills an empty set, and freeing the records at the
    // end of the body falls into the timed part again.
    ExportDataSet data;
    std::u16string message;
    if (!ImportArchiveFile(nbase::Utf8ToWide(archive), nbase::Utf8ToWide(restored), &data, &message,
                           gaps.Progress())) {
      state.SkipWithError("import failed");
    }
    gaps.Finish();
    longest = std::max(longest, gaps.longest);
    state.PauseTiming();
    ClearRestored(restored);
    state.ResumeTiming();
  }
  state.counters["longest_progress_gap_s"] = longest;
}

// What the libraries do for the same archive: every entry extracted, text.json
// parsed to UTF-16, each picture read by FreeImage and thumbnailed when it decodes.
void BM_ImportArchiveFloor(benchmark::State& state) {
  const Fixture& f = F();
  const std::string& archive = ArchiveOfFixture();
  const std::string restored = f.folder + "restored/";
  ClearRestored(restored);
  for (auto _ : state) {
    nbase::ZipReader zip;
    if (!zip.Open(archive, gAppConstants->export_archive_password)) state.SkipWithError("open");
    for (const std::string& name : zip.Names()) {
      if (name == "text.json") {
        std::string text;
        zip.Read(name, &text);
        JsonDocument document;
        ParseJsonUtf8(text, document);
        continue;
      }
      const std::string path = restored + name;
      zip.Extract(name, path);
      const int format = DetectLoadableImageFormat(path);
      if (format >= 0 && IsSupportedImageFormat(format)) {
        // The prefix keeps the thumbnail from replacing the picture just extracted to the same
        // folder.
        RunImageToolIntoPlace(nbase::Utf8ToWide(path), nbase::Utf8ToWide(restored + "t_" + name),
                              128, 128, format == 25, false);
      }
    }
    state.PauseTiming();
    ClearRestored(restored);
    state.ResumeTiming();
  }
}

// The iteration count is fixed at three, so the library does not choose one from the measured
// time. Each benchmark is registered next to its floor.
BENCHMARK(BM_ImportArchive)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportArchiveFloor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportToArchive)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportArchiveFloor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportToXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportXlsxFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace zettrapad

// With a filter that selects a single benchmark, only the data it asks for is built, since the
// fixture and the archive are made on first use.
BENCHMARK_MAIN();
