// A transport for the team note frame's batch chain that answers at once, as
// the caller scripts it, and the batch traits of team normal notes over it.
// Shared by the frame's tests and its benchmark.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "src/module/decision/team_note_frame.h"

namespace zettrapad::test {

struct ScriptedBatchClient {
  enum class Mode { kAsSent, kReversed, kShort, kSecondRefused };
  Mode mode = Mode::kAsSent;
  int calls = 0;
  std::vector<size_t> sizes;

  // Each note answered under "<local id>@<call>", so every call makes new ids.
  int32_t Post(PostTeamCommonNotesOpcsRequest request,
               ApiCallback<PostTeamCommonNotesOpcsRequest, PostTeamCommonNotesOpcsResponse> done) {
    ++calls;
    sizes.push_back(request.notes.size());
    PostTeamCommonNotesOpcsResponse answer;
    answer.code = kCodeOperationSuccess;
    if (mode == Mode::kSecondRefused && calls == 2) {
      answer.code = u"OperationFailed";
      answer.msg = u"满了";
    } else {
      for (const auto& note : request.notes) {
        auto& one = answer.notes.emplace_back();
        one.note_id = note.local_note_id + u"@" + nbase::Utf8ToWide(std::to_string(calls));
        one.team_id = request.team_id;
        one.local_note_id = note.local_note_id;
        one.title = note.title;
        one.content = note.content;
      }
      if (mode == Mode::kReversed) std::reverse(answer.notes.begin(), answer.notes.end());
      if (mode == Mode::kShort) answer.notes.pop_back();
    }
    done(calls, request, answer);
    return calls;
  }
};
inline ScriptedBatchClient g_batch_client;

struct ScriptedBatch {
  using Entry = TeamNormalNoteImportEntry;
  using Request = PostTeamCommonNotesOpcsRequest;
  using Response = PostTeamCommonNotesOpcsResponse;
  using Answer = APIResponseTeamCommonNoteInfoWithLocalId;
  static ScriptedBatchClient& Client() { return g_batch_client; }
  static constexpr auto kCall = &ScriptedBatchClient::Post;
  static void Fill(const Entry& entry, Request* request) {
    auto& note = request->notes.emplace_back();
    note.title = entry.title;
    note.content = entry.content;
    note.local_note_id = entry.local_note_id;
  }
  static const std::vector<Answer>& Answers(const Response& response) { return response.notes; }
  static const std::u16string& LocalId(const Entry& entry) { return entry.local_note_id; }
  static const std::u16string& AnswerLocalId(const Answer& answer) { return answer.local_note_id; }
  static const std::u16string& RemoteId(const Answer& answer) { return answer.note_id; }
  static TeamNormalNoteRecord Row(const Entry& entry, const APIResponseTeamCommonNoteInfo& answer) {
    TeamNormalNoteRecord row = CommonNoteRowFromApi<TeamNormalNoteRecord>(answer, 0);
    static_cast<NoteWindowData&>(row) = entry;
    row.single_show = entry.single_show;
    row.local_sort = entry.local_sort;
    row.title = entry.title;  // the entry's own: a wrong pairing shows
    return row;
  }
  static bool Store(DataDB& db, const Entry& entry, const Answer& answer) {
    return db.InsertTeamNormalNote(Row(entry, answer));
  }
};

}  // namespace zettrapad::test
