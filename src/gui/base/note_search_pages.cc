#include "src/gui/base/note_search_pages.h"

#include <exception>
#include <utility>

#include "kit/backend/backend.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "src/gui/base/note_form_business_base.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/db/data_db.h"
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
      NoteFormBusinessBase::KeepLiveHits(&read, &hits);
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
  const bool posted = nbase::PostTaskToThread(kDatabaseThreadNumber, [search, done] {
    auto read = std::make_shared<std::vector<SearchHitRecord>>();
    const bool ok = search(read.get());
    // Its rows wait for the frame the keys asked for: a key's echo never
    // waits for a search's answer either.
    nbase::PostTaskToThread(kUiThreadNumber, [done, ok, read] {
      ui::Backend::BehindDrawing([done, ok, read] { done(ok, std::move(*read)); });
    });
  });
  if (!posted) {
    std::vector<SearchHitRecord> read;
    const bool ok = search(&read);
    done(ok, std::move(read));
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
