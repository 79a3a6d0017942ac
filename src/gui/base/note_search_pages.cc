#include "src/gui/base/note_search_pages.h"

#include <exception>
#include <utility>

#include "kit/backend/backend.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "src/module/data/note_data/item_identity.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/db/data_db.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/utils/content_text.h"

namespace zettrapad {

void NoteSearchPages::StartAside(const std::u16string& text, Answer answer) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  text_ = text;
  refills_ = Runtime::GetInstance().data_db().SearchIndexRefills();
  next_ = 0;
  more_ = false;
  ReadAside(++*current_, std::move(answer));
}

bool NoteSearchPages::NextAside(Answer answer) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!more_ || reading_) return false;
  ReadAside(*current_, std::move(answer));
  return true;
}

void NoteSearchPages::ReadAside(uint64_t mine, Answer answer) {
  reading_ = true;
  const std::u16string text = text_;
  const size_t first = next_;
  const bool include_team = !Runtime::GetInstance().IsGuest();
  std::weak_ptr<std::atomic<uint64_t>> current = current_;
  auto done = [this, current, mine, answer](bool ok, std::vector<SearchHitRecord> read) {
    auto now = current.lock();
    if (!now || *now != mine) return;
    reading_ = false;
    std::vector<SearchHitRecord> hits;
    if (ok) {
      next_ += read.size();
      more_ = read.size() == kPageRows;
      hits = LiveSearchHits(std::move(read));
      // A page whose notes are all gone adds no row, and a list that gains
      // no row is not scrolled again: read on until one is kept or it ends.
      if (hits.empty() && more_) {
        ReadAside(mine, answer);
        return;
      }
    }
    answer(ok, std::move(hits));
  };
  auto search = [current, mine, text, first, include_team](std::vector<SearchHitRecord>* read) {
    const std::function<bool()> stop = [current, mine] {
      auto now = current.lock();
      return !now || *now != mine;
    };
    try {
      return Runtime::GetInstance().data_db().SearchNotesPage(text, include_team, first, kPageRows,
                                                              read, stop);
    } catch (const std::exception&) {
      return false;
    }
  };
  // The rows wait for the frame the keys asked for, on a later turn of the UI
  // loop: a key's echo never waits for a search's answer either. |here| is
  // whether the page is read on the UI thread itself, which alone may answer
  // at once when that loop takes no task.
  auto read_then_answer = [search, done](bool here) {
    auto read = std::make_shared<std::vector<SearchHitRecord>>();
    const bool ok = search(read.get());
    auto answer_now = [done, ok, read] { done(ok, std::move(*read)); };
    const bool later = nbase::PostTaskToThread(
        kUiThreadNumber, [answer_now] { ui::Backend::BehindDrawing(answer_now); });
    if (!later && here) answer_now();
  };
  // Where no database thread runs (a window without the program's threads)
  // the page is read here, and answered as in the program.
  if (!nbase::PostTaskToThread(kDatabaseThreadNumber,
                               [read_then_answer] { read_then_answer(false); })) {
    read_then_answer(true);
  }
}

void NoteSearchPages::Drop() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ++*current_;
  more_ = false;
  reading_ = false;
}

bool NoteSearchPages::Outdated() const {
  // Asked twice a second while a list shows: never waits for a lent database.
  Runtime& runtime = Runtime::GetInstance();
  return !runtime.IsDataDBLent() && runtime.data_db().SearchIndexRefills() != refills_;
}

namespace {

// Whether the note, item or team a hit names still exists.
bool HitStillExists(const SearchHitRecord& hit) {
  if (!hit.is_note) return IsItemAvailable(hit.item);
  if (!hit.note.is_virtual) return IsNoteAvailable(hit.note.note);
  if (hit.note.virtual_note.is_team) {
    TeamDataRecord team;
    return GetTeamRecord(hit.note.virtual_note.team_id, &team);
  }
  return true;
}

}  // namespace

std::vector<SearchHitRecord> LiveSearchHits(std::vector<SearchHitRecord> hits) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<SearchHitRecord> live;
  for (SearchHitRecord& hit : hits) {
    if (HitStillExists(hit)) live.push_back(std::move(hit));
  }
  return live;
}

bool SearchAllLiveNotes(const std::u16string& text, std::vector<SearchHitRecord>* results) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<SearchHitRecord> hits;
  const bool include_team = !Runtime::GetInstance().IsGuest();
  if (!Runtime::GetInstance().data_db().SearchAllNotes(text, include_team, &hits)) return false;
  *results = LiveSearchHits(std::move(hits));
  return true;
}

std::u16string SearchHitRowText(const SearchHitRecord& hit) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (hit.field == u"title") return OneLineText(hit.text);
  std::u16string line = HitBodyLine(hit.text);
  std::u16string title;
  if (line.empty() && hit.is_note && GetNoteTitle(hit.note.note, &title)) {
    line = OneLineText(title);
  }
  return line;
}

}  // namespace zettrapad
