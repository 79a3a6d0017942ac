// API replies as the calls read them, for the fuzz loops.
#pragma once

#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/client/account_records.h"
#include "src/module/client/common_note_records.h"

namespace zettrapad::fuzz {

// Supplies three whole replies as starting points for mutation, a note page, a signed-in user and
// a bare refusal, and runs each input through three answer readers.
inline std::vector<std::string> ReplyCorpus() {
  return {R"({"code":"Success","msg":"ok","data":{"limit":2,"cursor":"","next_cursor":"x",)"
          R"("more":"on","notes":[{"note_id":"n","folder_id":"","title":"t","content":"c",)"
          R"("create_at":1,"update_at":2,"top_at":0,"privacy":"off"}]}})",
          R"({"code":"Success","msg":"ok","data":{"user_id":"u","username":"1","nickname":"n",)"
          R"("avatar":"a","create_at":1,"max_folder_num":3,"session_id":"s"}})",
          R"({"code":"SessionExpired","msg":"m"})"};
}

// The FromJson results are dropped because a mutated body may rightly be refused; a run passes
// when the three readers simply return.
inline void FuzzReply(const std::string& bytes) {
  const std::u16string body = nbase::Utf8ToWide(bytes);
  GetUserCommonNotesResponse notes;
  notes.FromJson(body);
  GetUserResponse user;
  user.FromJson(body);
  PostLoginResponse login;
  login.FromJson(body);
}

}  // namespace zettrapad::fuzz
