#include "src/gui/base/note_search_pages.h"

#include "kit/base/thread_checker.h"
#include "src/gui/base/note_form_business_base.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/db/data_db.h"
#include "src/runtime/runtime.h"
#include "src/utils/content_text.h"

namespace zettrapad {

bool NoteSearchPages::Start(const std::u16string& text, std::vector<SearchHitRecord>* hits) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  text_ = text;
  refills_ = Runtime::GetInstance().data_db().SearchIndexRefills();
  next_ = 0;
  more_ = true;
  return Next(hits);
}

bool NoteSearchPages::Next(std::vector<SearchHitRecord>* hits) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A page whose notes are all gone adds no row, and a list that gains no
  // row is not scrolled again: read on until one is kept or the list ends.
  const size_t before = hits->size();
  while (more_ && hits->size() == before) {
    size_t read = 0;
    if (!NoteFormBusinessBase::SearchNotesPage(text_, next_, kPageRows, hits, &read)) {
      more_ = false;
      return false;
    }
    next_ += read;
    more_ = read == kPageRows;
  }
  return true;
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
