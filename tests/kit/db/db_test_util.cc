/*
 * Makes scratch folders, opens keyed SQLite connections through the cipher VFS, runs SQL and child
 * programs, and reads or alters raw file bytes. A handle from OpenKeyed feeds Rows and Exec and
 * stays the caller's to close. These three report failure by value (null, an ERROR row, a result
 * code), so a test asserts on what it gets back.
 */
#include "db_test_util.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <sstream>

#include "kit/db/cipher_vfs.h"

extern char** environ;

namespace ndb::test {

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zp-db-XXXXXX").string();
  // mkdtemp fills in the X's within the buffer it is given, hence the mutable string; on success
  // it returns that same buffer.
  char* made = mkdtemp(pattern.data());
  path_ = made ? made : pattern;
}

ScratchDir::~ScratchDir() {
  // Empty after Keep(): the folder stays.
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

const ScratchDir& NewProgramScratchDir() {
  // Destroyed after every later-made static (the database and runtime that use the folder).
  struct Held {
    pid_t owner = getpid();
    // A list, because callers hold references to its elements and adding to a list moves none of
    // them.
    std::list<ScratchDir> dirs;
    ~Held() {
      // A forked child that exits normally must not take its parent's folders.
      if (getpid() != owner) {
        // The list is destroyed after this body runs, so clearing the paths here leaves its
        // elements nothing to remove.
        for (ScratchDir& dir : dirs) dir.Keep();
      }
    }
  };
  static Held held;
  return held.dirs.emplace_back();
}

CipherParams FastParams(const CipherParams& base) {
  CipherParams params = base;
  // The round count goes into the derived key, so a file made with these parameters must be opened
  // with them too.
  params.kdf_iterations = 16;
  return params;
}

sqlite3* OpenKeyed(const std::string& path, const std::string& key, const CipherParams& params,
                   int* rc, const char* vfs) {
  RegisterCipherVfs();
  sqlite3* db = nullptr;
  int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             vfs ? vfs : kCipherVfsName);
  if (code == SQLITE_OK) code = CipherKey(db, "main", key, params);
  if (rc) *rc = code;
  if (code != SQLITE_OK) {
    // SQLite can hand back a handle even when the open failed, and it must still be closed; a null
    // one is accepted.
    sqlite3_close_v2(db);
    return nullptr;
  }
  return db;
}

std::vector<std::string> Rows(sqlite3* db, const std::string& sql) {
  std::vector<std::string> rows;
  sqlite3_stmt* stmt = nullptr;
  // Only the first statement of |sql| is run, as the tail is not asked for. A failed prepare skips
  // the loop.
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    if ((rc = sqlite3_step(stmt)) != SQLITE_ROW) break;
    std::string row;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      if (i) row += "|";
      const unsigned char* text = sqlite3_column_text(stmt, i);
      // NULL and empty text look the same in a row.
      row += text ? reinterpret_cast<const char*>(text) : "";
    }
    rows.push_back(row);
  }
  sqlite3_finalize(stmt);
  // An error midway drops the rows already read. A query without rows gives an empty vector, so a
  // caller that takes [0] needs a query that yields one.
  if (rc != SQLITE_DONE) return {"ERROR " + std::to_string(rc)};
  return rows;
}

int Exec(sqlite3* db, const std::string& sql) {
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

std::string RunProgram(const std::vector<std::string>& argv, int* status) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end has to go, or the read loop below would never see end of file.
  close(pipe_fds[1]);
  std::string out;
  char buf[4096];
  ssize_t n;
  while (rc == 0 && (n = read(pipe_fds[0], buf, sizeof(buf))) > 0) out.append(buf, n);
  close(pipe_fds[0]);
  int wait_status = -1;
  // Waiting comes after the output is drained: a child blocked on a full pipe would never exit.
  if (rc == 0) waitpid(pid, &wait_status, 0);
  *status = (rc == 0 && WIFEXITED(wait_status)) ? WEXITSTATUS(wait_status) : -1;
  return out;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void FlipByte(const std::string& path, long offset) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekg(offset);
  char b = 0;
  f.read(&b, 1);
  b ^= 0x01;
  // The read moved the position on by one, so seek back before writing. A second flip at the same
  // offset restores the byte (0x41 to 0x40 to 0x41).
  f.seekp(offset);
  f.write(&b, 1);
}

}  // namespace ndb::test
