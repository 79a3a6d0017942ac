// What the loopback sync benchmarks share: the stand-in seeded through the
// real client, and counts read back from the account database.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>

#include "kit/base/string_util.h"
#include "src/module/client/common_note_client.h"

namespace zettrapad::bench {

[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// Normal notes |from| to |to| of the session's account, a thousand a request.
inline void SeedNotes(const std::u16string& session, int from, int to) {
  for (int batch = from; batch < to; batch += 1000) {
    PostUserCommonDatasRecursiveCreateRequest create;
    create.session_id = session;
    for (int n = batch; n < std::min(to, batch + 1000); ++n) {
      APIRequestCreateUserCommonNoteWithLocalId note;
      note.local_note_id = nbase::Utf8ToWide(std::to_string(n));
      note.title = u"便签";
      note.content =
          u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"一条便签的正文\"}]}";
      create.notes.push_back(std::move(note));
    }
    std::promise<std::u16string> code;
    ApiClientForUserCommonNote::GetInstance().PostUserCommonDatasRecursiveCreate(
        std::move(create),
        [&code](int64_t, auto, auto response) { code.set_value(response.code); });
    if (code.get_future().get() != u"OperationSuccess") Fail("seeding failed");
  }
}

// The one number |sql| selects, or -1.
inline int64_t CountRows(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  const int64_t count = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
  sqlite3_finalize(stmt);
  return count;
}

}  // namespace zettrapad::bench
