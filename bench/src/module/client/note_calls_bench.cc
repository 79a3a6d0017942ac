// The note calls' two speed goals, run in a release build:
//   - reading a 5 MB personal note-list answer (2,000 notes with content)
//     against a bare RapidJSON parse of the same text (the ratio is the figure);
//   - paging 10,000 notes from the stand-in, 1,000 a page, without images.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <string>

#include "kit/base/string_util.h"
#include "kit/base/thread.h"
#include "src/module/client/common_note_client.h"
#include "tests/support/standin_fixture.h"

namespace zettrapad {
namespace {

// About 2,500 characters of note content.
std::u16string NoteContent(int n) {
  std::u16string text;
  // The length is tested before each append, so the text ends at 2,400 or slightly above. For n =
  // 7 a piece has 14 characters, and 172 of them give 2,408.
  while (text.size() < 2400)
    text += u"第" + nbase::Utf8ToWide(std::to_string(n)) + u"条便签的正文 text ";
  return u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"" + text + u"\"}]}";
}

std::u16string ListAnswer() {
  GetUserCommonNotesResponse answer;
  answer.code = u"OperationSuccess";
  answer.limit = 2000;
  answer.more = u"off";
  for (int n = 0; n < 2000; ++n) {
    APIResponseUserCommonNoteInfo note;
    note.user_id = u"u1";
    note.note_id = nbase::Utf8ToWide("note-" + std::to_string(n));
    note.note_type = u"common_note";
    note.title = u"便签";
    note.content = NoteContent(n);
    note.top = u"off";
    note.update_at = n;
    answer.notes.push_back(std::move(note));
  }
  JsonDocument data;
  data.SetObject();
  WriteJsonFields(answer, data, data.GetAllocator());
  // The notes are written through the field table of the response type, and the envelope around
  // them is added by hand.
  return uR"({"code":"OperationSuccess","msg":"","data":)" + SerializeJson(data) + u"}";
}

// Built at the first call and then shared, so that the reader and the bare parse get the very same
// text. It is never deleted, so no destructor runs at exit.
const std::u16string& Answer() {
  static const std::u16string* text = new std::u16string(ListAnswer());
  return *text;
}

void BM_ReadNoteListAnswer(benchmark::State& state) {
  const std::u16string& text = Answer();
  for (auto _ : state) {
    GetUserCommonNotesResponse response;
    // The count is checked as well as the result, so an answer read only in part can't pass as a
    // fast one.
    if (!response.FromJson(text) || response.notes.size() != 2000) state.SkipWithError("unread");
    benchmark::DoNotOptimize(response);
  }
  // size() counts UTF-16 units of two bytes, hence the factor 2: a text of one million units is
  // reported as two million bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * 2));
  state.counters["answer_MB"] = static_cast<double>(text.size() * 2) / 1e6;
}

void BM_BareRapidJsonParse(benchmark::State& state) {
  const std::u16string& text = Answer();
  for (auto _ : state) {
    // A new document in every round, so its memory is allocated anew each time, as with the new
    // response object in the reader's benchmark.
    JsonDocument document;
    document.Parse(text.c_str());
    if (document.HasParseError()) state.SkipWithError("unparsed");
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * 2));
}

// The stand-in with 10,000 notes of user u1, and the Service thread.
struct Paging {
  testing::StandInFixture standin;
  nbase::NumberedThread service{4, "service"};
  std::u16string session;

  Paging() {
    std::string error;
    if (!standin.Start(&error)) {
      std::fprintf(stderr, "stand-in: %s\n", error.c_str());
      // There is no benchmark state to report to in a constructor, so a failed setup ends the
      // process.
      std::abort();
    }
    // Started before the first Send below, which blocks until its callback has run.
    service.Start();
    standin.server().SeedUser("u1", "u@x", "p", "n");
    session = nbase::Utf8ToWide(standin.server().SeedSession("u1"));
    for (int batch = 0; batch < 10; ++batch) {
      PostUserCommonDatasRecursiveCreateRequest create;
      create.session_id = session;
      for (int n = 0; n < 1000; ++n) {
        APIRequestCreateUserCommonNoteWithLocalId note;
        // Ids run from 0 to 9999 without repeats across the batches: batch 3, n = 7 gives 3007.
        note.local_note_id = nbase::Utf8ToWide(std::to_string(batch * 1000 + n));
        note.title = u"便签";
        note.content =
            u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"一条没有图片的便签\"}]}";
        create.notes.push_back(std::move(note));
      }
      if (Send(&ApiClientForUserCommonNote::PostUserCommonDatasRecursiveCreate, create).code !=
          u"OperationSuccess") {
        std::fprintf(stderr, "seeding failed\n");
        std::abort();
      }
    }
  }

  // Turns a call that answers by callback into a blocking one. The promise is held by a shared_ptr
  // because a promise can't be copied, and so that it lives as long as the callback does. There is
  // no timeout, and it must not be called on the thread that runs the callback, which would then
  // wait for itself. If the callback is destroyed without running, get() throws a broken-promise
  // error.
  template <class Request, class Response>
  static Response Send(
      int32_t (ApiClientForUserCommonNote::*method)(Request, ApiCallback<Request, Response>),
      Request request) {
    auto promise = std::make_shared<std::promise<Response>>();
    std::future<Response> future = promise->get_future();
    (ApiClientForUserCommonNote::GetInstance().*method)(
        std::move(request), [promise](int64_t, Request, Response response) {
          promise->set_value(std::move(response));
        });
    return future.get();
  }
};

Paging& GetPaging() {
  static Paging* paging = new Paging();
  return *paging;
}

void BM_PageTenThousandNotes(benchmark::State& state) {
  Paging& paging = GetPaging();
  for (auto _ : state) {
    GetUserCommonNotesRequest page;
    page.session_id = paging.session;
    page.limit = 1000;
    size_t notes = 0;
    // The first request has no cursor set; each later one carries the cursor of the answer before
    // it. Anything but "on" in more ends the paging. With full pages of 1,000 that takes ten
    // requests.
    for (;;) {
      const GetUserCommonNotesResponse got =
          Paging::Send(&ApiClientForUserCommonNote::GetUserCommonNotes, page);
      if (got.code != u"OperationSuccess") {
        state.SkipWithError("page refused");
        break;
      }
      notes += got.notes.size();
      if (got.more != u"on") break;
      page.cursor = got.next_cursor;
    }
    // Catches pages that were lost or delivered twice, which would make the time meaningless.
    if (notes != 10000) state.SkipWithError("not all notes");
  }
}

BENCHMARK(BM_ReadNoteListAnswer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareRapidJsonParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// A fixed number of rounds, instead of letting the library search for one, as each round is
// already ten or so requests.
BENCHMARK(BM_PageTenThousandNotes)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
