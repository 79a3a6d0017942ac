// Two headless clients signed in to one account work on notes, folders and
// the items inside notes, also offline, makes and deletes notes before they go up, loses its
// push connection for a while, restores notes from its bin and types into the notes of the
// account's team (offline: drafts), while the stand-in delays, drops, fails, garbles and
// repeats requests; a client is also killed or quits and starts again, signs out and in with
// changes still waiting, loses the answer to a create the service applied and is killed before it
// sends the create again, and moves notes into folders it renames, moves or deletes while a
// download is under way. Then both sync until quiet and the run is checked: both data folders and
// the stand-in hold the same live rows, no edit (nor team draft) is lost, nothing deleted comes
// back, nothing vanishes and nothing is applied twice.
//
// The seeds are fixed, so a failing seed runs again the same way
// (ZP_SYNC_E2E_SEED=N runs one alone, ZP_SYNC_E2E_SEEDS=FROM-TO, A,B,C or both
// mixed others, a seed named twice twice; any other form is refused,
// ZP_SYNC_E2E_TRACE=1 prints every command). A text of an object the other
// computer deleted without having held that text is lost when it is kept on
// one computer only (ZP_SYNC_E2E_BOTH_SIDES=0 counts it a conflict). With
// ZP_SYNC_E2E_KEEP=DIR a seed that found a problem, and every seed once the
// run has a failure, is copied to DIR: both clients' data folders and logs,
// its commands with their answers, and the stand-in's requests with their
// answers and accepted changes.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/tool/password_cipher.h"
#include "src/utils/json_accessors.h"
#include "tests/e2e/sync_client_process.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/support/secret_constants.h"
#include "tests/support/standin_fixture.h"

namespace zettrapad::test {
namespace {

constexpr char kNoteCreatePath[] = "/api/v1/user/common_note/create";
constexpr char kUser[] = "0123456789abcdef0123456789abcdef";
constexpr char kUsername[] = "13900000001";
constexpr const char* kKinds[] = {"normal", "remind", "timeaxis", "todo"};
// The stand-in's note types of the kinds that hold items.
constexpr const char* kItemKinds[][2] = {
    {"remind_note", "remind"}, {"timeline_note", "timeaxis"}, {"todo_note", "todo"}};

struct Totals {
  int commands = 0, operations = 0, restarts = 0, lost_answers = 0, sign_outs = 0;
  int push_drops = 0;
  int delay = 0, drop = 0, http500 = 0, malformed = 0, duplicate = 0;
  int conflicts = 0, lost = 0, twice = 0, diverged = 0;
  // Texts of objects the other computer deleted kept on one computer only:
  // lost, or a conflict with ZP_SYNC_E2E_BOTH_SIDES=0.
  int one_sided = 0;
  int restores = 0, team_drafts = 0;  // entries restored from a bin, team texts refused
  std::vector<std::string> problems;  // what each lost, twice or diverged was

  void Add(const Totals& o) {
    for (auto [mine, theirs] : {std::pair{&commands, o.commands},
                                {&operations, o.operations},
                                {&restarts, o.restarts},
                                {&lost_answers, o.lost_answers},
                                {&sign_outs, o.sign_outs},
                                {&push_drops, o.push_drops},
                                {&delay, o.delay},
                                {&drop, o.drop},
                                {&http500, o.http500},
                                {&malformed, o.malformed},
                                {&duplicate, o.duplicate},
                                {&conflicts, o.conflicts},
                                {&lost, o.lost},
                                {&twice, o.twice},
                                {&diverged, o.diverged},
                                {&one_sided, o.one_sided},
                                {&restores, o.restores},
                                {&team_drafts, o.team_drafts}}) {
      *mine += theirs;
    }
    problems.insert(problems.end(), o.problems.begin(), o.problems.end());
  }

  std::string Line() const {
    const int faults = delay + drop + http500 + malformed + duplicate;
    return "sync_e2e: " + std::to_string(commands) + " commands, " + std::to_string(operations) +
           " operations, " + std::to_string(restarts) + " restarts (" +
           std::to_string(lost_answers) + " after a lost create answer), " +
           std::to_string(sign_outs) + " sign-outs, " + std::to_string(push_drops) +
           " push connections lost and back, " + std::to_string(restores) + " restores, " +
           std::to_string(team_drafts) + " team drafts, " + std::to_string(faults) +
           " faults (delay " + std::to_string(delay) + ", drop " + std::to_string(drop) +
           ", http500 " + std::to_string(http500) + ", malformed " + std::to_string(malformed) +
           ", duplicate " + std::to_string(duplicate) + "), conflicts " +
           std::to_string(conflicts) + ", lost " + std::to_string(lost) + " (" +
           std::to_string(one_sided) +
           " kept on one computer only, the other having deleted it), twice " +
           std::to_string(twice) + ", diverged " + std::to_string(diverged);
  }
};

std::string Text(const JsonValue& object, std::u16string_view key) {
  std::u16string text;
  GetJsonString(object, key, &text);
  return nbase::WideToUtf8(text);
}

// One row of a client's dump.
struct Row {
  std::string kind;  // "folder", the note kind, or "item " and the item kind
  std::string local;
  std::string remote;
  std::string title;  // a folder's name, an item's text
  std::string body;
  std::string folder;        // remote id of the note's folder, a folder's parent, an item's note
  std::string local_folder;  // notes: the local id of their folder
  std::string local_note;    // items: the local id of their note
  bool done = false;         // to-do items
  bool deleted = false;
  int64_t create_at = 0;  // as its create went up
  bool operator==(const Row& o) const {
    return kind == o.kind && remote == o.remote && title == o.title && body == o.body &&
           folder == o.folder && done == o.done;
  }
};

// The plain text of an item's content document.
std::string ContentText(const std::string& content) {
  JsonDocument json;
  const JsonValue* runs = nullptr;
  if (!ParseJsonUtf8(content, json) || !json.IsObject() || !GetJsonArray(json, u"content", &runs)) {
    return content;
  }
  std::string text;
  for (const JsonValue& run : runs->GetArray()) {
    if (run.IsObject()) text += Text(run, u"text");
  }
  return text;
}

struct Dump {
  bool ok = false;
  int64_t pending = -1;
  std::vector<Row> rows;
  std::vector<std::string> failed;  // operations given up on: name, why, details
  // Live rows by remote id (rows not sent yet under "local:<id>").
  std::map<std::string, Row> Live() const {
    std::map<std::string, Row> live;
    for (const Row& row : rows) {
      if (!row.deleted) live[row.remote.empty() ? "local:" + row.local : row.remote] = row;
    }
    return live;
  }
};

Dump ParseDump(const std::string& line) {
  Dump dump;
  JsonDocument json;
  if (!ParseJsonUtf8(line, json) || !json.IsObject()) return dump;
  dump.pending = GetJsonInt64Or(json, u"pending", -1);
  for (const char16_t* list : {u"folders", u"notes", u"items"}) {
    const JsonValue* rows = nullptr;
    if (!GetJsonArray(json, list, &rows)) return dump;
    const std::u16string_view name = list;
    for (const JsonValue& item : rows->GetArray()) {
      Row row;
      row.local = Text(item, u"local");
      row.remote = Text(item, u"remote");
      row.deleted = GetJsonInt64Or(item, u"deleted", 0) != 0;
      row.create_at = GetJsonInt64Or(item, u"create_at", 0);
      if (name == u"folders") {
        row.kind = "folder";
        row.title = Text(item, u"name");
        row.folder = Text(item, u"parent");
      } else if (name == u"notes") {
        row.kind = Text(item, u"kind");
        row.title = Text(item, u"title");
        row.body = Text(item, u"body");
        row.folder = Text(item, u"folder");
        row.local_folder = Text(item, u"local_folder");
      } else {
        row.kind = "item " + Text(item, u"kind");
        row.title = ContentText(Text(item, u"body"));
        row.folder = Text(item, u"note");
        row.local_note = Text(item, u"local_note");
        row.done = GetJsonInt64Or(item, u"done", 0) != 0;
      }
      dump.rows.push_back(std::move(row));
    }
  }
  const JsonValue* failed = nullptr;
  if (GetJsonArray(json, u"failed", &failed)) {
    for (const JsonValue& row : failed->GetArray()) {
      dump.failed.push_back(Text(row, u"operation") + " (" + Text(row, u"why") + ") " +
                            Text(row, u"details"));
    }
  }
  dump.ok = true;
  return dump;
}

// One seed's run: the stand-in, two clients, the workload and the checks.
// What a run does besides the edits under faults.
struct Workload {
  int steps = 50;
  bool restarts = false;  // kills, quits, sign-outs, lost create answers, folder storms
  bool restores_and_team_drafts = false;  // restores from a bin, a team's drafts
  bool unsent_and_push_drops = false;     // notes made and deleted unsent, push channels lost
};

// A seed given up: a client that gave no answer in time.
// A seed list as ZP_SYNC_E2E_SEEDS takes it: seeds and FROM-TO ranges
// joined by commas ("27", "1-40", "3,8-10,3"), each seed once a time it is
// named. Anything else is refused with |error| set, |seeds| left as it was.
inline bool ParseSeedList(std::string_view text, std::vector<uint32_t>* seeds, std::string* error) {
  constexpr size_t kMostRuns = 10'000;
  std::vector<uint32_t> parsed;
  const auto number = [&](std::string_view part, uint32_t* out) {
    if (part.empty() || part.size() > 9 ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      *error = "\"" + std::string(part) + "\" is not a seed";
      return false;
    }
    *out = static_cast<uint32_t>(std::stoul(std::string(part)));
    return true;
  };
  for (size_t at = 0; at <= text.size();) {
    const size_t comma = std::min(text.find(',', at), text.size());
    const std::string_view part = text.substr(at, comma - at);
    const size_t dash = part.find('-');
    uint32_t from = 0, to = 0;
    if (!number(part.substr(0, dash), &from)) return false;
    to = from;
    if (dash != std::string_view::npos && !number(part.substr(dash + 1), &to)) return false;
    if (to < from) {
      *error = "the range " + std::string(part) + " runs backwards";
      return false;
    }
    if (to - from >= kMostRuns - parsed.size()) {
      *error = "more than " + std::to_string(kMostRuns) + " runs";
      return false;
    }
    for (uint32_t seed = from;; ++seed) {
      parsed.push_back(seed);
      if (seed == to) break;
    }
    at = comma + 1;
  }
  *seeds = std::move(parsed);
  return true;
}

struct SeedAbandoned {
  std::string what;
};

class SeedRun {
 public:
  SeedRun(uint32_t seed, const std::string& folder, const Workload& workload, Totals* totals)
      : seed_(seed), folder_(folder), workload_(workload), totals_(totals), random_(seed) {}

  void Run() {
    try {
      Steps();
    } catch (const SeedAbandoned&) {
      Keep(true);
      throw;
    }
    Keep();
  }

 private:
  void Steps() {
    std::filesystem::create_directories(folder_);
    std::string error;
    ASSERT_TRUE(standin_.Start(&error)) << error;
    // Small pages, so that lists span pages as a large account's do.
    standin_.server().state().SetDefaultPageSize(8);
    ASSERT_TRUE(standin_.server().SeedUser(
        kUser, kUsername, nbase::WideToUtf8(EncryptPasswordDigest(u"pw")), "nick"));
    for (int n = 0; n < 2; ++n) {
      ASSERT_NO_FATAL_FAILURE(StartClient(n));
      Sync(n);
    }
    if (workload_.restores_and_team_drafts) MakeTeam();
    for (int step = 0; step < workload_.steps; ++step) {
      ASSERT_NO_FATAL_FAILURE(Step(step));
    }
    SettleAndCheck();
    for (Side& side : sides_) EXPECT_EQ(side.process.Stop(), 0) << "a client ended badly";
    standin_.Stop();
  }

  // What a failure is traced with, under ZP_SYNC_E2E_KEEP.
  void Keep(bool abandoned = false) {
    const char* keep = std::getenv("ZP_SYNC_E2E_KEEP");
    const std::string mine = "seed " + std::to_string(seed_) + ":";
    const bool found = std::any_of(totals_->problems.begin(), totals_->problems.end(),
                                   [&](const std::string& p) { return p.rfind(mine, 0) == 0; });
    if (!keep || (!abandoned && !found && !::testing::Test::HasFailure())) return;
    {
      std::ofstream requests(folder_ + "/requests.log");
      for (const standin::LoggedRequest& r : standin_.server().RequestLog()) {
        requests << "=== " << r.method << " " << r.target << " " << r.status;
        for (const char* header : {"DeviceId", "Operation-Id"}) {
          const auto value = r.headers.find(header);
          if (value != r.headers.end()) requests << " " << header << ": " << value->second;
        }
        requests << "\n> " << r.body << "\n< " << r.answer << "\n";
      }
      std::ofstream accepted(folder_ + "/accepted.log");
      for (const standin::AcceptedChange& c : standin_.server().AcceptedChanges()) {
        accepted << c.at << " " << c.path << " " << c.operation_id << " " << c.body << "\n";
      }
      std::ofstream problems(folder_ + "/problems.log");
      for (const std::string& p : totals_->problems) problems << p << "\n";
    }
    commands_.close();
    std::error_code ec;
    const std::string to = std::string(keep) + "/" +
                           std::filesystem::path(folder_).filename().string() + "." +
                           std::to_string(::getpid());
    std::filesystem::create_directories(to, ec);
    std::filesystem::copy(folder_, to, std::filesystem::copy_options::recursive, ec);
  }

  struct Side {
    SyncClientProcess process;
    bool offline = false;
    bool push_down = false;            // its push connection lost and unreachable
    std::vector<std::string> folders;  // live local folder ids
    std::vector<std::pair<std::string, std::string>> notes;  // (kind, local id)
    struct Item {
      std::string kind;
      std::string local;
      std::string note;  // local id
      bool done = false;
    };
    std::vector<Item> items;                       // live
    std::map<std::string, std::string> remote_of;  // local id -> remote id, ever seen
    // local id -> what its row is ("folder", "note" or "item") and its create_at
    std::map<std::string, std::pair<std::string, int64_t>> created_as;
    Dump last;
  };
  struct Edit {
    int side;
    std::string local;
    std::string field;  // "title" or "body"
    std::string text;
  };
  struct Deletion {
    int side;
    std::string local;
    // The texts its computer held of it (a note's items too) when its user
    // deleted it.
    std::string held;
  };
  struct Completion {
    int side;
    std::string local;
  };

  size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  std::string Name(const char* prefix, int step) {
    // The end mark keeps "N1.2" from being found in "N1.25".
    return std::string(prefix) + std::to_string(seed_) + "." + std::to_string(step) + "!";
  }

  // Starts client |n| on its data folder and signs it in; the login rebuilds
  // what waited from before.
  void StartClient(int n) {
    Side& side = sides_[n];
    const std::string home = folder_ + "/client" + std::to_string(n);
    ASSERT_TRUE(side.process.Start(
        std::string(ZP_BUILD_DIR) + "/tests/e2e/zettrapad_sync_client",
        {"--home", home, "--api", standin_.server().base_address(), "--ca", standin_.ca_file(),
         "--push-port", std::to_string(standin_.server().push_port())},
        home + ".stderr"))
        << "client " << n << " did not start, see " << home << ".stderr";
    side.offline = false;
    side.push_down = false;
    LogIn(n);
  }
  // The injected faults hit the login too; the user tries again, also past
  // ten tries while faults that piled up meanwhile are still to come, and
  // once more after the try that met the last of them.
  void LogIn(int n) {
    std::string answer;
    size_t faults_before = 0;
    for (int attempt = 0;
         answer.rfind("ok", 0) != 0 && (attempt < 10 || (attempt < 200 && faults_before > 0));
         ++attempt) {
      faults_before = standin_.server().PendingFaults();
      answer = Ask(n, std::string("login ") + kUsername + " pw", false);
    }
    ASSERT_EQ(answer.rfind("ok", 0), 0u) << "client " << n << " did not sign in: " << answer;
  }

  // Killed (or quit) and started again.
  void Restart(int n, bool kill) {
    Side& side = sides_[n];
    if (kill) {
      side.process.Kill();
    } else {
      EXPECT_EQ(side.process.Stop(), 0) << "client " << n << " ended badly";
    }
    ++totals_->restarts;
    ASSERT_NO_FATAL_FAILURE(StartClient(n));
    Refresh(n);
  }

  // Signs out with whatever waits, and in again.
  void SignOutAndIn(int n) {
    Side& side = sides_[n];
    Refresh(n);
    EXPECT_EQ(Ask(n, "logout", false), "ok");
    if (side.offline) {
      Ask(n, "online", false);
      side.offline = false;
    }
    ++totals_->sign_outs;
    ASSERT_NO_FATAL_FAILURE(LogIn(n));
    Refresh(n);
  }

  // A note made at the top; the service applies its create, its answer is
  // held back, and the client is killed before it can send the create again.
  // A create that went up before the hold (the client's own upload, while it
  // made the note) or that the sync never sends leaves the shape unbuilt: the
  // sync's answer is read, and the seed goes on from it.
  void LostCreateAnswer(int n, int step) {
    Side& side = sides_[n];
    if (side.offline) {
      Ask(n, "online", false);
      side.offline = false;
    }
    const auto applied = [&] {
      size_t count = 0;
      for (const auto& change : standin_.server().AcceptedChanges()) {
        if (change.path == kNoteCreatePath) ++count;
      }
      return count;
    };
    const size_t before = applied();
    const std::string title = Name("N", step);
    const std::string answer = Ask(n, "create-note normal - " + title);
    if (answer.rfind("ok ", 0) != 0) return;
    side.notes.emplace_back("normal", answer.substr(3));
    edits_.push_back({n, answer.substr(3), "title", title});
    if (applied() != before) return;
    standin::Fault hold;
    hold.kind = standin::Fault::Kind::kDelay;
    hold.path = kNoteCreatePath;
    hold.after_handler = true;
    hold.delay_ms = 2000;
    standin_.server().AddFault(hold);
    ++totals_->commands;
    ASSERT_TRUE(side.process.Send("sync"));
    // The create is applied before its answer is held.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    bool answered = false;
    while (applied() == before && !(answered = side.process.HasAnswer()) &&
           std::chrono::steady_clock::now() < end) {
      ::poll(nullptr, 0, 5);
    }
    if (applied() != before) {
      ++totals_->lost_answers;
      ASSERT_NO_FATAL_FAILURE(Restart(n, true));
      return;
    }
    if (!answered) {
      // Its answer may still come: every later answer would be read one late.
      throw SeedAbandoned{"seed " + std::to_string(seed_) + ": client " + std::to_string(n) +
                          " neither sent the create of " + title +
                          " nor answered \"sync\" within 120 s; the seed ends"};
    }
    const std::string synced = side.process.Read();
    if (synced.rfind("error eof", 0) == 0) {
      throw SeedAbandoned{"seed " + std::to_string(seed_) + ": client " + std::to_string(n) +
                          " ended at \"sync\"; the end of its output:\n" +
                          side.process.EndOfOutput()};
    }
  }

  // A note moved into a folder that is then renamed, moved or deleted, while
  // an upload and a download run.
  void FolderStorm(int n, int step) {
    Side& side = sides_[n];
    if (side.folders.empty() || side.notes.empty()) return;
    if (!side.offline) Ask(n, "sync-start", false);
    const std::string folder = side.folders[Pick(side.folders.size())];
    const auto [kind, note] = side.notes[Pick(side.notes.size())];
    Ask(n, "move-note " + kind + " " + note + " " + folder);
    switch (Pick(3)) {
      case 0:
        Ask(n, "rename-folder " + folder + " " + Name("R", step));
        break;
      case 1: {
        const std::string top = AnyFolder(side);
        if (!top.empty()) Ask(n, "move-folder " + folder + " " + top);
        break;
      }
      default:
        DeleteFolder(n, folder);
    }
    Refresh(n);
  }

  void DeleteFolder(int n, const std::string& local) {
    Side& side = sides_[n];
    const auto notes_before = side.notes;
    const auto items_before = side.items;
    const auto folders_before = side.folders;
    if (Ask(n, "delete-folder " + local).rfind("ok", 0) == 0) {
      deletions_.push_back({n, local, HeldBy(n, local)});
      std::erase(side.folders, local);
      Refresh(n);  // its notes and sub-folders went with it
      // A folder's delete takes its notes without a copy in the bin: what
      // was typed into them before is gone by this user's own hand.
      for (const auto& note : notes_before) {
        if (std::find(side.notes.begin(), side.notes.end(), note) == side.notes.end()) {
          deleted_by_own_folder_[{n, note.second}] = edits_.size();
        }
      }
      for (const Side::Item& item : items_before) {
        if (std::none_of(side.items.begin(), side.items.end(),
                         [&](const Side::Item& live) { return live.local == item.local; })) {
          deleted_by_own_folder_[{n, item.local}] = edits_.size();
        }
      }
      // A note whose create's answer was lost has no id there yet: it is
      // looked up at the end, as the answers are read.
      for (const auto& note : notes_before) {
        if (std::find(side.notes.begin(), side.notes.end(), note) != side.notes.end()) continue;
        const std::string remote = RemoteOf(n, note.second);
        if (!remote.empty()) went_with_folder_.insert(remote);
        notes_gone_with_folder_.push_back({n, note.second});
      }
      // A sub-folder may not be on the service yet: its id there is looked
      // up at the end.
      for (const std::string& folder : folders_before) {
        if (folder == local ||
            std::find(side.folders.begin(), side.folders.end(), folder) != side.folders.end()) {
          continue;
        }
        folders_gone_with_folder_.push_back({n, folder, {}});
      }
    }
  }

  // Asks |side|; a data change answered "ok" counts as an operation.
  std::string Ask(int side, const std::string& line, bool operation = true) {
    ++totals_->commands;
    const std::string answer = sides_[side].process.Ask(line);
    if (std::getenv("ZP_SYNC_E2E_TRACE")) {
      std::cerr << side << "> " << line << "\n" << side << "< " << answer << "\n";
    }
    if (std::getenv("ZP_SYNC_E2E_KEEP")) {
      if (!commands_.is_open()) commands_.open(folder_ + "/commands.log");
      commands_ << side << "> " << line << "\n" << side << "< " << answer << std::endl;
    }
    if (answer.rfind("error timeout", 0) == 0) {
      // Nothing after an unanswered question can be trusted: the seed ends with
      // this one message instead of a check that reads it as lost data.
      throw SeedAbandoned{"seed " + std::to_string(seed_) + ": client " + std::to_string(side) +
                          " gave no answer to \"" + line + "\" (" + answer + "); the seed ends"};
    }
    if (answer.rfind("error eof", 0) == 0) {
      // A client that ended answers nothing more; what it said last tells why.
      throw SeedAbandoned{"seed " + std::to_string(seed_) + ": client " + std::to_string(side) +
                          " ended at \"" + line + "\"; the end of its output:\n" +
                          sides_[side].process.EndOfOutput()};
    }
    if (operation && answer.rfind("ok", 0) == 0) ++totals_->operations;
    return answer;
  }

  void Sync(int n) {
    Ask(n, "sync", false);
    Refresh(n);
  }
  void Refresh(int n) {
    Side& side = sides_[n];
    side.last = ParseDump(Ask(n, "dump", false));
    EXPECT_TRUE(side.last.ok);
    side.folders.clear();
    side.notes.clear();
    side.items.clear();
    for (const Row& row : side.last.rows) {
      if (!row.remote.empty()) side.remote_of[row.local] = row.remote;
      if (row.create_at > 0) side.created_as[row.local] = {ObjectOf(row.kind), row.create_at};
      // A note in a folder not sent yet is known by that folder's local id.
      if (!row.remote.empty()) {
        last_row_[row.remote] = row.kind + " " + row.title + " (client " + std::to_string(n) + ")";
        last_folder_[row.remote] = row.folder.empty() && !row.local_folder.empty()
                                       ? "local:" + row.local_folder
                                       : row.folder;
        seen_folders_[row.remote].insert(last_folder_[row.remote]);
      }
      if (row.deleted) continue;
      if (row.kind == "folder") {
        side.folders.push_back(row.local);
      } else if (row.kind.rfind("item ", 0) == 0) {
        side.items.push_back({row.kind.substr(5), row.local, row.local_note, row.done});
        // Items the other computer made too: deleting their note here is this
        // user's own act on what was typed into them.
        if (!row.local_note.empty()) note_of_[{n, row.local}] = row.local_note;
      } else {
        side.notes.emplace_back(row.kind, row.local);
      }
    }
  }

  void InjectFault() {
    standin::Fault fault;
    fault.after_handler = Chance(0.5);
    switch (Pick(5)) {
      case 0:
        fault.kind = standin::Fault::Kind::kDelay;
        fault.delay_ms = 20 + static_cast<int64_t>(Pick(80));
        ++totals_->delay;
        break;
      case 1:
        fault.kind = standin::Fault::Kind::kDrop;
        fault.drop_after_bytes = static_cast<int64_t>(Pick(40));
        ++totals_->drop;
        break;
      case 2:
        fault.kind = standin::Fault::Kind::kStatus;
        fault.status = 500;
        ++totals_->http500;
        break;
      case 3: {
        const standin::Fault::Kind garbled[] = {standin::Fault::Kind::kTruncated,
                                                standin::Fault::Kind::kNonObject,
                                                standin::Fault::Kind::kDeepBody};
        fault.kind = garbled[Pick(3)];
        fault.depth = 2000;
        ++totals_->malformed;
        break;
      }
      default:
        // A request delivered twice (and its push sent twice), or a record
        // repeated in a list or on the list's next page.
        fault.kind = !fault.after_handler ? standin::Fault::Kind::kDuplicate
                     : Chance(0.5)        ? standin::Fault::Kind::kRepeatRecord
                                          : standin::Fault::Kind::kRepeatAcrossPages;
        ++totals_->duplicate;
        break;
    }
    standin_.server().AddFault(fault);
  }

  std::string AnyFolder(const Side& side) {
    if (side.folders.empty() || Chance(0.3)) return "-";
    return side.folders[Pick(side.folders.size())];
  }

  // A note made, typed into and deleted before it could go up: offline (the
  // upload tried meanwhile), or online at once. Its user's own deletion.
  void MadeAndDeleted(int n, int step) {
    Side& side = sides_[n];
    const bool go_offline = !side.offline && Chance(0.7);
    if (go_offline) Ask(n, "offline", false);
    const std::string kind = kKinds[Pick(4)];
    const std::string title = Name("N", step);
    const std::string answer = Ask(n, "create-note " + kind + " " + AnyFolder(side) + " " + title);
    if (answer.rfind("ok ", 0) == 0) {
      const std::string local = answer.substr(3);
      edits_.push_back({n, local, "title", title});
      const std::string text = Name(kind == "normal" ? "C" : "I", step);
      const std::string typed = kind == "normal"
                                    ? Ask(n, "edit-content " + local + " " + text)
                                    : Ask(n, "create-item " + kind + " " + local + " " + text);
      if (typed.rfind("ok", 0) == 0) {
        const std::string object = kind == "normal" ? local : typed.substr(3);
        if (kind != "normal") note_of_[{n, object}] = local;
        edits_.push_back({n, object, kind == "normal" ? "body" : "title", text});
      }
      if (side.offline || go_offline) Ask(n, "wait 1100", false);
      Refresh(n);
      if (Ask(n, "delete-note " + kind + " " + local).rfind("ok", 0) == 0) {
        deletions_.push_back({n, local, HeldBy(n, local)});
      }
    }
    if (go_offline) Ask(n, "online", false);
    Refresh(n);
  }

  // The push connection lost (as a computer that left the network) or back.
  void TogglePushChannel(int n) {
    Side& side = sides_[n];
    side.push_down = !side.push_down;
    Ask(n, side.push_down ? "push-down" : "push-up", false);
    if (!side.push_down) ++totals_->push_drops;
  }

  void Step(int step) {
    const int n = static_cast<int>(Pick(2));
    Side& side = sides_[n];
    if (Chance(0.35)) InjectFault();
    if (workload_.unsent_and_push_drops) {
      if (Chance(0.03)) return MadeAndDeleted(n, step);
      if (Chance(0.03)) return TogglePushChannel(n);
    }
    if (workload_.restarts) {
      if (Chance(0.02)) return Restart(n, Chance(0.5));
      if (Chance(0.01)) return LostCreateAnswer(n, step);
      if (Chance(0.015)) return SignOutAndIn(n);
      if (Chance(0.04)) return FolderStorm(n, step);
    }
    if (workload_.restores_and_team_drafts) {
      if (Chance(0.04)) return RestoreStep(n);
      if (Chance(0.08)) return TeamDraftStep(n, step);
    }
    const size_t choice = Pick(100);
    if (choice < 6) {
      side.offline = !side.offline;
      Ask(n, side.offline ? "offline" : "online", false);
    } else if (choice < 14) {
      if (!side.offline) Sync(n);
    } else if (choice < 22) {
      // Some inside a top-level folder, for the folder moves.
      const std::string parent = Chance(0.3) ? AnyFolder(side) : std::string();
      const std::string answer =
          Ask(n, "create-folder " + (parent.empty() ? "-" : parent) + " " + Name("F", step));
      if (answer.rfind("ok ", 0) == 0) side.folders.push_back(answer.substr(3));
    } else if (choice < 38) {
      const std::string kind = kKinds[Pick(4)];
      const std::string title = Name("N", step);
      const std::string answer =
          Ask(n, "create-note " + kind + " " + AnyFolder(side) + " " + title);
      if (answer.rfind("ok ", 0) == 0) {
        side.notes.emplace_back(kind, answer.substr(3));
        edits_.push_back({n, answer.substr(3), "title", title});
      }
    } else if (choice < 72) {
      NoteStep(n, step, choice);
    } else if (choice < 76) {
      FolderStep(n, step);
    } else {
      ItemStep(n, step, choice);
    }
  }

  void NoteStep(int n, int step, size_t choice) {
    Side& side = sides_[n];
    if (side.notes.empty()) return;
    if (choice < 50) {
      const auto& [kind, local] = side.notes[Pick(side.notes.size())];
      const std::string title = Name("E", step);
      if (Ask(n, "edit-note " + kind + " " + local + " " + title).rfind("ok", 0) == 0) {
        edits_.push_back({n, local, "title", title});
      }
    } else if (choice < 58) {
      std::vector<std::string> normal;
      for (const auto& [kind, local] : side.notes) {
        if (kind == "normal") normal.push_back(local);
      }
      if (normal.empty()) return;
      const std::string local = normal[Pick(normal.size())];
      const std::string text = Name("C", step);
      if (Ask(n, "edit-content " + local + " " + text).rfind("ok", 0) == 0) {
        edits_.push_back({n, local, "body", text});
      }
    } else if (choice < 65) {
      const auto& [kind, local] = side.notes[Pick(side.notes.size())];
      Ask(n, "move-note " + kind + " " + local + " " + AnyFolder(side));
    } else {
      const size_t at = Pick(side.notes.size());
      const auto [kind, local] = side.notes[at];
      if (Ask(n, "delete-note " + kind + " " + local).rfind("ok", 0) == 0) {
        deletions_.push_back({n, local, HeldBy(n, local)});
        side.notes.erase(side.notes.begin() + static_cast<std::ptrdiff_t>(at));
        std::erase_if(side.items, [&](const Side::Item& item) { return item.note == local; });
      }
    }
  }

  void FolderStep(int n, int step) {
    Side& side = sides_[n];
    if (side.folders.empty()) return;
    const size_t at = Pick(side.folders.size());
    const std::string local = side.folders[at];
    if (Chance(0.5)) {
      Ask(n, "rename-folder " + local + " " + Name("R", step));
    } else {
      DeleteFolder(n, local);
    }
  }

  // Items: made in a note of a kind that holds them, edited, done, deleted.
  void ItemStep(int n, int step, size_t choice) {
    Side& side = sides_[n];
    if (choice < 86 || side.items.empty()) {
      std::vector<std::pair<std::string, std::string>> holders;
      for (const auto& note : side.notes) {
        if (note.first != "normal") holders.push_back(note);
      }
      if (holders.empty()) return;
      const auto [kind, note] = holders[Pick(holders.size())];
      const std::string text = Name("I", step);
      const std::string answer = Ask(n, "create-item " + kind + " " + note + " " + text);
      if (answer.rfind("ok ", 0) == 0) {
        side.items.push_back({kind, answer.substr(3), note});
        note_of_[{n, answer.substr(3)}] = note;
        edits_.push_back({n, answer.substr(3), "title", text});
      }
      return;
    }
    const size_t at = Pick(side.items.size());
    Side::Item& item = side.items[at];
    if (choice < 91) {
      const std::string text = Name("J", step);
      if (Ask(n, "edit-item " + item.kind + " " + item.local + " " + text).rfind("ok", 0) == 0) {
        edits_.push_back({n, item.local, "title", text});
      }
    } else if (choice < 96) {
      if (item.kind != "todo" || item.done) return;
      if (Ask(n, "complete-item " + item.local).rfind("ok", 0) == 0) {
        item.done = true;
        completions_.push_back({n, item.local});
      }
    } else if (Ask(n, "delete-item " + item.kind + " " + item.local).rfind("ok", 0) == 0) {
      deletions_.push_back({n, item.local, HeldBy(n, item.local)});
      side.items.erase(side.items.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }

  // The titles and texts of |n|'s live personal notes and items.
  std::string LiveTexts(int n) {
    std::string texts;
    for (const char* sql : kLiveTextQueries) {
      for (const std::string& row : RowsOf(n, sql)) texts += row + "\n";
    }
    return texts;
  }

  // The rows a "rows" question answers.
  std::vector<std::string> RowsOf(int n, const std::string& sql) {
    std::vector<std::string> rows;
    JsonDocument json;
    const JsonValue* array = nullptr;
    if (!ParseJsonUtf8(Ask(n, "rows " + sql, false), json) ||
        !GetJsonArray(json, u"rows", &array)) {
      return rows;
    }
    for (const JsonValue& row : array->GetArray()) {
      if (row.IsString()) rows.push_back(nbase::WideToUtf8(row.GetString()));
    }
    return rows;
  }

  // Restores an entry of |n|'s recycle bin as a new note, while the other
  // computer may still be typing into what it held of it.
  void RestoreStep(int n) {
    const std::vector<std::string> entries =
        RowsOf(n, "SELECT recycle_id FROM recycles_v1 WHERE state='wait_recover'");
    if (entries.empty()) return;
    const auto before = sides_[n].notes;
    if (Ask(n, "restore " + entries[Pick(entries.size())]).rfind("ok", 0) == 0) {
      ++restores_;
      ++totals_->restores;
    }
    Refresh(n);
    // Its user may retitle it before it goes up, so it is known by id too.
    for (const auto& note : sides_[n].notes) {
      if (std::find(before.begin(), before.end(), note) == before.end()) {
        restored_notes_.push_back({n, note.second});
      }
    }
  }

  // Team notes of a team of the account's own (both computers are its
  // creator): made, typed into (offline the text is refused and stays the
  // draft) and deleted, so that a draft meets the other computer's delete.
  // The account's team with a note, made by 0 and known to 1; again at a team
  // step when a fault refused it.
  void MakeTeam() {
    const std::string created = Ask(0, "create-team T" + std::to_string(seed_));
    if (created.rfind("ok ", 0) != 0) return;
    team_ = created.substr(3, created.find(' ', 3) - 3);
    Ask(0, "team-create-note normal " + team_ + " - " + Name("T", 0));
    if (!sides_[1].offline) Sync(1);
  }
  void TeamDraftStep(int n, int step) {
    if (team_.empty()) MakeTeam();
    if (team_.empty()) return;
    const std::vector<std::string> notes =
        RowsOf(n, "SELECT remote_note_id FROM team_normal_notes WHERE delete_at=0 AND team_id='" +
                      team_ + "'");
    const size_t choice = Pick(10);
    if (notes.empty() || choice < 2) {
      Ask(n, "team-create-note normal " + team_ + " - " + Name("T", step));
    } else if (choice < 8) {
      const std::string text = Name("D", step);
      const std::string note = notes[Pick(notes.size())];
      // Refused (offline, or the note deleted there): the draft, checked. Half
      // the texts of a computer online are typed in a spell offline.
      const bool spell = !sides_[n].offline && Chance(0.5);
      if (spell) Ask(n, "offline", false);
      const bool refused =
          Ask(n, "team-edit-content normal " + note + " " + text).rfind("error", 0) == 0;
      if (spell) Ask(n, "online", false);
      team_edits_.push_back({n, note, refused ? "draft" : "saved", text});
      if (refused) ++totals_->team_drafts;
    } else {
      Ask(n, "team-delete-note normal " + notes[Pick(notes.size())]);
    }
  }

  // Every draft of a team note (a text the service refused) is in a live
  // team note, a recycle bin or a note's history on one computer at least,
  // unless the same computer typed over it in that note later.
  void CheckTeamDrafts() {
    std::string kept;
    for (int n = 0; n < 2; ++n) {
      for (const std::string& row :
           RowsOf(n, "SELECT body FROM team_normal_notes WHERE delete_at=0")) {
        kept += row + "\n";
      }
      kept += kept_[n];
    }
    for (size_t i = 0; i < team_edits_.size(); ++i) {
      const Edit& edit = team_edits_[i];
      bool typed_over = false;
      for (size_t j = i + 1; j < team_edits_.size() && !typed_over; ++j) {
        typed_over = team_edits_[j].side == edit.side && team_edits_[j].local == edit.local;
      }
      if (edit.field != "draft" || typed_over || kept.find(edit.text) != std::string::npos) {
        continue;
      }
      Problem(&totals_->lost, "team text " + edit.text + " of " + edit.local + " typed on " +
                                  std::to_string(edit.side) + " is kept nowhere");
    }
  }

  // Both online, faults off, sync in turns until nothing is pending and the
  // stand-in accepted nothing new in a whole round.
  void SettleAndCheck() {
    standin_.server().ClearFaults();
    for (int n = 0; n < 2; ++n) Ask(n, "online", false);
    for (int n = 0; n < 2; ++n) {
      if (sides_[n].push_down) TogglePushChannel(n);
    }
    size_t accepted = static_cast<size_t>(-1);
    for (int round = 0; round < 6; ++round) {
      Sync(0);
      Sync(1);
      const size_t now = standin_.server().AcceptedChanges().size();
      if (now == accepted && sides_[0].last.pending == 0 && sides_[1].last.pending == 0) break;
      accepted = now;
    }
    Check();
  }

  void Problem(int* counter, const std::string& what) {
    ++*counter;
    totals_->problems.push_back("seed " + std::to_string(seed_) + ": " + what);
  }

  // The stand-in's live notes and folders of the account, as dump rows.
  std::map<std::string, Row> ServiceLive() {
    std::map<std::string, Row> live;
    standin::StandInState& state = standin_.server().state();
    std::vector<standin::SqlRow> rows;
    auto lock = state.Lock();
    state.Select(
        "SELECT note_id, coalesce(json_extract(header, '$.title'), ''), folder_id FROM notes "
        "WHERE user_id = ? AND team_id = '' AND delete_at = 0",
        {std::string(kUser)}, &rows);
    for (const auto& r : rows)
      live[r[0]] = Row{"note", "", r[0], r[1], "", r[2], "", "", false, false};
    rows.clear();
    state.Select(
        "SELECT folder_id, folder_name, parent_folder_id FROM folders WHERE user_id = ? AND "
        "team_id = '' AND delete_at = 0",
        {std::string(kUser)}, &rows);
    for (const auto& r : rows)
      live[r[0]] = Row{"folder", "", r[0], r[1], "", r[2], "", "", false, false};
    rows.clear();
    state.Select(
        "SELECT i.chunk_id, i.kind, i.note_id, json_extract(i.wire, '$.content'), "
        "coalesce(json_extract(i.wire, '$.done'), '') FROM items i JOIN notes n ON n.note_id = "
        "i.note_id WHERE n.user_id = ? AND n.team_id = '' AND n.delete_at = 0 AND i.delete_at = 0",
        {std::string(kUser)}, &rows);
    for (const auto& r : rows) {
      std::string kind = r[1];
      for (const auto& [type, name] : kItemKinds) {
        if (r[1] == type) kind = name;
      }
      live[r[0]] =
          Row{"item " + kind, "", r[0], ContentText(r[3]), "", r[2], "", "", r[4] == "on", false};
    }
    return live;
  }

  void Check() {
    const auto a = sides_[0].last.Live();
    const auto b = sides_[1].last.Live();
    const auto service = ServiceLive();
    for (int n = 0; n < 2; ++n) {
      if (sides_[n].last.pending != 0) {
        Problem(&totals_->diverged, "client " + std::to_string(n) + " still has " +
                                        std::to_string(sides_[n].last.pending) + " pending rows");
      }
    }
    std::set<std::string> keys;
    for (const auto* live : {&a, &b, &service}) {
      for (const auto& [key, row] : *live) keys.insert(key);
    }
    for (const std::string& key : keys) {
      const auto in_a = a.find(key);
      const auto in_b = b.find(key);
      const auto in_service = service.find(key);
      const bool same_clients = in_a != a.end() && in_b != b.end() && in_a->second == in_b->second;
      const bool same_service = in_service != service.end() && in_a != a.end() &&
                                in_service->second.title == in_a->second.title &&
                                in_service->second.folder == in_a->second.folder &&
                                in_service->second.done == in_a->second.done;
      if (!same_clients || !same_service) {
        Problem(&totals_->diverged,
                "row " + key + " differs: client 0 " +
                    (in_a != a.end() ? in_a->second.title : "-") + ", client 1 " +
                    (in_b != b.end() ? in_b->second.title : "-") + ", service " +
                    (in_service != service.end() ? in_service->second.title : "-") + GivenUp(key));
      }
    }
    for (int n = 0; n < 2; ++n) {
      kept_[n] =
          Ask(n, "rows SELECT object_details FROM recycles_v1 WHERE state='wait_recover'", false) +
          Ask(n, "rows SELECT object_details FROM backups_v1", false);
      // A note restored from the bin holds what its entry kept, under a new id;
      // what its user typed over in it since, or deleted, was the user's own
      // act, as the entry shows.
      if (restores_ > 0) {
        kept_[n] +=
            LiveTexts(n) +
            Ask(n, "rows SELECT object_details FROM recycles_v1 WHERE state='recovered'", false);
      }
    }
    LearnRemotesFromCreateAnswers();
    CheckEdits(a);
    CheckTeamDrafts();
    CheckCompletions(a);
    CheckDeletions(a, b, service);
    CheckAppliedOnce();
  }

  // The operations either client gave up on that name |key|'s object.
  std::string GivenUp(const std::string& key) {
    const std::string id = key.rfind("local:", 0) == 0 ? key.substr(6) : key;
    std::string text;
    for (int n = 0; n < 2; ++n) {
      for (const std::string& failed : sides_[n].last.failed) {
        if (failed.find(id) != std::string::npos) {
          text += "; client " + std::to_string(n) + " gave up on " + failed;
        }
      }
    }
    return text;
  }

  static std::string ObjectOf(const std::string& kind) {
    if (kind == "folder") return kind;
    return kind.rfind("item", 0) == 0 ? "item" : "note";
  }
  // The service's ids of notes and folders no dump showed with one: a row
  // deleted while its create was under way goes before its computer writes
  // the answer. An applied create's answer names each object it made with its
  // create_at; one met under two ids is left out, and so are items: one
  // restored from a bin keeps the create_at of the item it copies, which may
  // never have gone up.
  void LearnRemotesFromCreateAnswers() {
    std::map<std::pair<std::string, int64_t>, std::string> made;
    std::set<std::pair<std::string, int64_t>> twice;
    const std::function<void(const JsonValue&)> walk = [&](const JsonValue& value) {
      if (value.IsArray()) {
        for (const JsonValue& element : value.GetArray()) walk(element);
        return;
      }
      if (!value.IsObject()) return;
      const int64_t create_at = GetJsonInt64Or(value, u"create_at", 0);
      const std::string chunk = Text(value, u"chunk_id"), note = Text(value, u"note_id"),
                        folder = Text(value, u"folder_id");
      const std::pair<std::string, std::string> object =
          !chunk.empty()  ? std::pair<std::string, std::string>{"item", chunk}
          : !note.empty() ? std::pair<std::string, std::string>{"note", note}
                          : std::pair<std::string, std::string>{"folder", folder};
      if (create_at > 0 && !object.second.empty()) {
        const auto key = std::make_pair(object.first, create_at);
        const auto [at, inserted] = made.emplace(key, object.second);
        if (!inserted && at->second != object.second) twice.insert(key);
      }
      for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member) {
        walk(member->value);
      }
    };
    for (const standin::LoggedRequest& r : standin_.server().RequestLog()) {
      if (r.method != "POST" || !r.path.starts_with("/api/v1/user/") ||
          !r.path.ends_with("/create") ||
          r.answer.find("\"OperationSuccess\"") == std::string::npos) {
        continue;
      }
      JsonDocument json;
      if (ParseJsonUtf8(r.answer, json)) walk(json);
    }
    for (Side& side : sides_) {
      for (const auto& [local, created] : side.created_as) {
        if (created.first == "item" || side.remote_of.count(local) > 0 ||
            twice.count(created) > 0) {
          continue;
        }
        if (const auto it = made.find(created); it != made.end())
          side.remote_of[local] = it->second;
      }
    }
  }

  std::string RemoteOf(int side, const std::string& local) {
    const auto& known = sides_[side].remote_of;
    auto it = known.find(local);
    return it == known.end() ? std::string() : it->second;
  }

  // The service's id of the note whose create carried |text| and was
  // applied, as its answer gave it; empty when none was. Its own computer
  // may never have shown the note under that id: with the answer lost, the
  // note it downloaded takes the place of its row.
  std::string NoteIdOfAppliedCreate(const std::string& text) {
    constexpr std::string_view kKey = "\"note_id\":\"";
    for (const standin::LoggedRequest& r : standin_.server().RequestLog()) {
      if (!r.path.ends_with("_note/create") || r.body.find(text) == std::string::npos ||
          r.answer.find("\"OperationSuccess\"") == std::string::npos) {
        continue;
      }
      const size_t at = r.answer.find(kKey);
      if (at == std::string::npos) continue;
      const size_t from = at + kKey.size();
      return r.answer.substr(from, r.answer.find('"', from) - from);
    }
    return {};
  }

  // The index of the first accepted change carrying |text|, or -1 (later
  // requests may carry it again, a whole row for instance).
  int AcceptedAt(const std::string& text) {
    const auto changes = standin_.server().AcceptedChanges();
    for (size_t i = 0; i < changes.size(); ++i) {
      if (changes[i].body.find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  }

  // The other edits of the object of |edit|, for the report of a lost one.
  std::string History(const Edit& edit, const std::string& remote) {
    std::string text;
    for (const Edit& other : edits_) {
      if (other.field != edit.field) continue;
      if ((other.side == edit.side && other.local == edit.local) ||
          (!remote.empty() && RemoteOf(other.side, other.local) == remote)) {
        text += "; " + other.text + " on " + std::to_string(other.side) + " accepted at " +
                std::to_string(AcceptedAt(other.text));
      }
    }
    return text;
  }

  // Every edit is in the final state, or another edit of the same field of
  // the same object was accepted after it (or, when it never went up, after
  // the later edit on its side that replaced it); an edit of an object
  // deleted meanwhile is a conflict.
  void CheckEdits(const std::map<std::string, Row>& final_rows) {
    for (size_t i = 0; i < edits_.size(); ++i) {
      const Edit& edit = edits_[i];
      std::string remote = RemoteOf(edit.side, edit.local);
      // An item's text in a note's create is an item of that note (a restored
      // note's, say), not the note.
      const bool item = note_of_.count({edit.side, edit.local}) > 0;
      if (remote.empty() && !item) remote = NoteIdOfAppliedCreate(edit.text);
      auto row = remote.empty() ? final_rows.end() : final_rows.find(remote);
      if (row != final_rows.end() &&
          (edit.field == "title" ? row->second.title : row->second.body).find(edit.text) !=
              std::string::npos) {
        continue;
      }
      const int accepted = AcceptedAt(edit.text);
      bool superseded = false;
      for (size_t j = 0; j < edits_.size() && !superseded; ++j) {
        const Edit& other = edits_[j];
        if (j == i || other.field != edit.field) continue;
        const bool same_side_later = other.side == edit.side && other.local == edit.local && j > i;
        const bool same_object =
            same_side_later || (!remote.empty() && RemoteOf(other.side, other.local) == remote);
        if (!same_object) continue;
        const int other_at = AcceptedAt(other.text);
        superseded = other_at >= 0 && (accepted >= 0 ? other_at > accepted : same_side_later);
      }
      if (superseded) continue;
      if (row == final_rows.end()) {
        // The object was deleted meanwhile: deletion wins, and the text is
        // in a recycle bin or a note's history on one computer at least,
        // unless its own computer's user typed over it before or deleted its
        // folder after (a folder's delete keeps no copy of its notes), across
        // restarts and sign-outs too.
        bool typed_over = false;
        const auto own = deleted_by_own_folder_.find({edit.side, edit.local});
        if (own != deleted_by_own_folder_.end() && i < own->second) {
          ++totals_->conflicts;  // its own computer's user deleted its folder
          continue;
        }
        // An item deleted elsewhere first leaves its text in its note's
        // history here, which that folder's delete takes with the note.
        if (const auto note = note_of_.find({edit.side, edit.local}); note != note_of_.end()) {
          const auto own_note = deleted_by_own_folder_.find({edit.side, note->second});
          if (own_note != deleted_by_own_folder_.end() && i < own_note->second) {
            ++totals_->conflicts;
            continue;
          }
        }
        for (size_t j = i + 1; j < edits_.size() && !typed_over; ++j) {
          typed_over = edits_[j].side == edit.side && edits_[j].local == edit.local &&
                       edits_[j].field == edit.field;
        }
        const bool here = kept_[edit.side].find(edit.text) != std::string::npos;
        const bool there = kept_[1 - edit.side].find(edit.text) != std::string::npos;
        if (!typed_over && !here && !there) {
          Problem(&totals_->lost, "edit " + edit.text + " of deleted " + remote +
                                      " is in no bin or history" + History(edit, remote));
          continue;
        }
        // The other computer deleted it: the text is on both.
        if (!typed_over && !(here && there) && DeletedByTheOther(edit, remote)) {
          ++totals_->one_sided;
          const char* both_sides = std::getenv("ZP_SYNC_E2E_BOTH_SIDES");
          if (!both_sides || std::string_view(both_sides) != "0") {
            Problem(&totals_->lost, "edit " + edit.text + " of " + remote +
                                        ", deleted by the other computer, is kept on computer " +
                                        std::to_string(here ? edit.side : 1 - edit.side) + " only" +
                                        History(edit, remote));
            continue;
          }
        }
        ++totals_->conflicts;
        continue;
      }
      Problem(&totals_->lost, "edit " + edit.text + " of " + remote + " is lost, final " +
                                  (edit.field == "title" ? row->second.title : row->second.body) +
                                  " (accepted at " + std::to_string(accepted) + ")" +
                                  History(edit, remote));
    }
  }

  // The texts of |local| (and of a note's items) in client |n|'s last dump,
  // read before its deletion: what arrived since is not counted as held.
  std::string HeldBy(int n, const std::string& local) const {
    std::string held;
    for (const Row& row : sides_[n].last.rows) {
      if (!row.deleted && (row.local == local || row.local_note == local)) {
        held += row.title + "\n" + row.body + "\n";
      }
    }
    return held;
  }

  // The computer that did not make |edit| deleted its object (an item's
  // note too) without having held that text, and the computer that made it
  // did not delete it. A text the deleting computer held was its user's to
  // delete: its bin keeps it, as an item deleted elsewhere leaves no copy
  // on the other computer unless a change of it waited there.
  bool DeletedByTheOther(const Edit& edit, const std::string& remote) {
    std::set<std::string> objects = {remote};
    std::set<std::string> own = {edit.local};  // by local id: one never sent has no other
    const auto note = note_of_.find({edit.side, edit.local});
    if (note != note_of_.end()) {
      objects.insert(RemoteOf(edit.side, note->second));
      own.insert(note->second);
    }
    objects.erase("");
    bool by_other = false;
    for (const Deletion& deletion : deletions_) {
      if (deletion.side == edit.side && own.count(deletion.local) > 0) return false;
      if (objects.count(RemoteOf(deletion.side, deletion.local)) == 0) continue;
      if (deletion.side == edit.side) return false;
      if (deletion.held.find(edit.text) != std::string::npos) return false;
      by_other = true;
    }
    return by_other;
  }

  // A to-do item done on either side stays done, unless it is gone.
  void CheckCompletions(const std::map<std::string, Row>& final_rows) {
    for (const Completion& completion : completions_) {
      const std::string remote = RemoteOf(completion.side, completion.local);
      auto row = remote.empty() ? final_rows.end() : final_rows.find(remote);
      if (row == final_rows.end()) {
        ++totals_->conflicts;  // deleted meanwhile
      } else if (!row->second.done) {
        Problem(&totals_->lost, "item " + remote + " was done and is open again");
      }
    }
  }

  // Nothing deleted is live anywhere; nothing live before is gone unless it
  // was deleted or its folder was.
  void CheckDeletions(const std::map<std::string, Row>& a, const std::map<std::string, Row>& b,
                      const std::map<std::string, Row>& service) {
    std::set<std::string> deleted;
    for (const Deletion& deletion : deletions_) {
      const std::string remote = RemoteOf(deletion.side, deletion.local);
      const auto& mine = deletion.side == 0 ? a : b;
      if (remote.empty()) {
        if (mine.count("local:" + deletion.local) > 0) {
          Problem(&totals_->diverged, "deleted " + deletion.local + " is back");
        }
        deleted.insert("local:" + deletion.local);
        continue;
      }
      deleted.insert(remote);
      if (a.count(remote) + b.count(remote) + service.count(remote) > 0) {
        Problem(&totals_->diverged, "deleted " + remote + " is back");
      }
    }
    std::set<std::string> went_with_folder = went_with_folder_;
    for (const auto& [side, local] : notes_gone_with_folder_) {
      went_with_folder.insert(RemoteOf(side, local));
    }
    for (const Deletion& folder : folders_gone_with_folder_) {
      went_with_folder.insert(RemoteOf(folder.side, folder.local));
    }
    for (const auto& [remote, folder] : last_folder_) {
      if (a.count(remote) > 0 || deleted.count(remote) > 0) continue;
      if (went_with_folder.count(remote) > 0) {
        ++totals_->conflicts;  // deleted with a folder on one side
        continue;
      }
      if (deleted.count(folder) > 0 || (!folder.empty() && a.count(folder) == 0)) {
        ++totals_->conflicts;  // it went with its folder
        continue;
      }
      // Moved out of a folder the other side deleted with it before the move
      // went up: whichever reached the service first stands.
      const auto& seen = seen_folders_[remote];
      if (std::any_of(seen.begin(), seen.end(), [&](const std::string& was) {
            return deleted.count(was) > 0 || (!was.empty() && a.count(was) == 0);
          })) {
        ++totals_->conflicts;
        continue;
      }
      Problem(&totals_->lost, remote + " vanished: " + last_row_[remote] + " in " + folder);
    }
  }

  // Each operation reached its endpoint once, and no object was created twice
  // from one local row.
  void CheckAppliedOnce() {
    for (const auto& [operation, count] : standin_.server().OperationApplications()) {
      if (count > 1)
        Problem(&totals_->twice,
                "operation " + operation + " applied " + std::to_string(count) + " times");
    }
    std::map<std::string, int> created;
    for (const standin::AcceptedChange& change : standin_.server().AcceptedChanges()) {
      if (change.path.find("create") == std::string::npos) continue;
      for (const char* key : {"\"local_note_id\":\"", "\"local_folder_id\":\""}) {
        std::set<std::string> in_this;
        for (size_t at = change.body.find(key); at != std::string::npos;
             at = change.body.find(key, at + 1)) {
          const size_t from = at + std::strlen(key);
          in_this.insert(change.body.substr(from, change.body.find('"', from) - from));
        }
        for (const std::string& local : in_this) {
          if (!local.empty()) ++created[local];  // empty: the top level
        }
      }
    }
    for (const auto& [local, count] : created) {
      if (count > 1)
        Problem(&totals_->twice, local + " created " + std::to_string(count) + " times");
    }
    // Every text the workload writes is new, so two live notes or items with
    // one of them are one object made twice (the starter items of each
    // client's first notes are alike and do not count).
    std::set<std::string> written;
    for (const Edit& edit : edits_) written.insert(edit.text);
    std::set<std::string> restored;
    for (const auto& [side, local] : restored_notes_) restored.insert(RemoteOf(side, local));
    std::map<std::string, int> texts;
    const std::map<std::string, Row> live = ServiceLive();
    for (const auto& [remote, row] : live) {
      // A note restored from a bin is a copy its user made, with its items.
      const auto note = live.find(row.folder);
      if (row.kind.rfind("item", 0) == 0 && note != live.end() &&
          (note->second.title.rfind("恢复-", 0) == 0 || restored.count(row.folder) > 0)) {
        continue;
      }
      if (written.count(row.title) > 0) ++texts[row.kind.substr(0, 4) + " " + row.title];
    }
    for (const auto& [text, count] : texts) {
      if (count > 1)
        Problem(&totals_->twice, text + " is there " + std::to_string(count) + " times");
    }
  }

  uint32_t seed_;
  std::string folder_;
  std::ofstream commands_;  // under ZP_SYNC_E2E_KEEP
  Workload workload_;
  Totals* totals_;
  std::mt19937 random_;
  testing::StandInFixture standin_;
  Side sides_[2];
  std::vector<Edit> edits_;
  // What each computer keeps of deleted notes and replaced texts (its recycle
  // bin and note histories), read at the check.
  std::string kept_[2];
  // (side, local id) of notes and items that went with a folder their side
  // deleted → how many edits were made before.
  std::map<std::pair<int, std::string>, size_t> deleted_by_own_folder_;
  std::vector<Deletion> deletions_;
  std::map<std::pair<int, std::string>, std::string> note_of_;  // (side, item) -> its note
  std::vector<Completion> completions_;
  std::map<std::string, std::string> last_folder_;  // remote id -> its folder when last seen
  std::map<std::string, std::string> last_row_;     // remote id -> what it was, for reports
  std::map<std::string, std::set<std::string>> seen_folders_;  // remote id -> its folders seen
  std::set<std::string> went_with_folder_;  // remote ids of notes deleted with a folder
  // The same notes by (side, local id), for those with no id there yet.
  std::vector<std::pair<int, std::string>> notes_gone_with_folder_;
  std::vector<Deletion> folders_gone_with_folder_;  // sub-folders deleted with their parent
  int restores_ = 0;                                // entries restored from a bin
  std::vector<std::pair<int, std::string>> restored_notes_;  // (side, local id) they made
  std::string team_;                                         // the account's team, once made
  std::vector<Edit> team_edits_;  // texts typed into its notes (by remote id), "draft" or "saved"
};

class SyncE2ETest : public ::testing::Test {
 protected:
  // The constants with the same secrets as the clients, so the stand-in's
  // password digest is the one they send.
  static void SetUpTestSuite() {
    static const ndb::test::ScratchDir* dir = &ndb::test::NewProgramScratchDir();
    ASSERT_TRUE(InitConstantsWithSecrets(dir->path()));
  }

  static size_t UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
  }
  // A seed's two sanitized clients hold up to 2 GB together. The gigabytes
  // are those ctest gave this entry (CTEST_RESOURCE_GROUP_0_MEMORY_GB,
  // "id:0,slots:N"), or else what the machine has free: more seeds than
  // memory holds starve every process on it, not only this test's.
  static size_t SeedsMemoryHolds() {
    constexpr long kGigabytesPerSeed = 2;
    long gigabytes = 0;
    if (const char* given = std::getenv("CTEST_RESOURCE_GROUP_0_MEMORY_GB")) {
      if (const char* slots = std::strstr(given, "slots:")) gigabytes = std::atol(slots + 6);
    } else if (FILE* info = std::fopen("/proc/meminfo", "r")) {
      char line[128];
      while (std::fgets(line, sizeof line, info)) {
        long kib = 0;
        if (std::sscanf(line, "MemAvailable: %ld kB", &kib) == 1) gigabytes = kib / (1024 * 1024);
      }
      std::fclose(info);
    }
    return static_cast<size_t>(std::max(1L, gigabytes / kGigabytesPerSeed));
  }
  // Every seed of |seeds| (or ZP_SYNC_E2E_SEED's or ZP_SYNC_E2E_SEEDS'), each
  // with its own stand-in and clients, side by side when |together|; the
  // totals' line goes to standard output.
  void RunSeeds(const std::vector<uint32_t>& seeds, const Workload& workload,
                bool together = false) {
    std::vector<uint32_t> chosen = seeds;
    for (const char* name : {"ZP_SYNC_E2E_SEED", "ZP_SYNC_E2E_SEEDS"}) {
      const char* given = std::getenv(name);
      if (!given) continue;
      std::string error;
      ASSERT_TRUE(ParseSeedList(given, &chosen, &error)) << name << "=" << given << ": " << error;
    }
    // A seed named twice runs twice, each run in a folder of its own.
    std::vector<std::string> folders;
    std::map<uint32_t, int> runs;
    for (uint32_t seed : chosen) {
      const int run = ++runs[seed];
      folders.push_back(dir_.path() + "/seed" + std::to_string(seed) +
                        (run > 1 ? "." + std::to_string(run) : ""));
    }
    std::vector<Totals> each(chosen.size());
    const auto run = [&](size_t i) {
      SCOPED_TRACE("seed " + std::to_string(chosen[i]));
      try {
        SeedRun(chosen[i], folders[i], workload, &each[i]).Run();
      } catch (const SeedAbandoned& abandoned) {
        ADD_FAILURE() << abandoned.what;
      }
    };
    if (together) {
      // As many seeds at once as this process may use cores and memory
      // holds: each seed's clients and stand-in wait on the clock, and more
      // seeds than cores stretch those waits until retries pile up on a
      // small machine.
      std::atomic<size_t> next{0};
      const auto worker = [&] {
        for (size_t i; (i = next.fetch_add(1)) < chosen.size();) run(i);
      };
      std::vector<std::thread> threads;
      const size_t at_once = std::min({chosen.size(), UsableCores(), SeedsMemoryHolds()});
      for (size_t i = 0; i < at_once; ++i) threads.emplace_back(worker);
      for (std::thread& thread : threads) thread.join();
    } else {
      for (size_t i = 0; i < chosen.size(); ++i) run(i);
    }
    Totals totals;
    for (const Totals& t : each) totals.Add(t);
    for (const std::string& problem : totals.problems) ADD_FAILURE() << problem;
    EXPECT_EQ(totals.lost, 0);
    EXPECT_EQ(totals.twice, 0);
    EXPECT_EQ(totals.diverged, 0);
    std::cout << totals.Line() << std::endl;
  }

  ndb::test::ScratchDir dir_;
};

}  // namespace
}  // namespace zettrapad::test
