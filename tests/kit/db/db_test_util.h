// Helpers of the database layer's tests: a scratch folder, raw connections
// through the cipher VFS, and a program runner for interop checks.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "kit/db/cipher_params.h"

namespace ndb::test {

// A fresh folder, removed with its contents when the object goes.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Leaves the folder in place when the object goes.
  void Keep() { path_.clear(); }

 private:
  std::string path_;
};

// A fresh folder for state that lives as long as the test program (a database that stays
// open); removed when the program exits, by the process that made it.
const ScratchDir& NewProgramScratchDir();

// Version-3 and version-4 layouts with few key-derivation rounds, for tests
// that open many files.
CipherParams FastParams(const CipherParams& base);

// Opens |path| through |vfs| and keys it (an empty key: plain). Null on failure;
// *rc receives the failing code.
sqlite3* OpenKeyed(const std::string& path, const std::string& key, const CipherParams& params,
                   int* rc = nullptr, const char* vfs = nullptr);
// Runs |sql| and returns every row as "a|b|c", or "ERROR <code>" as its only row.
std::vector<std::string> Rows(sqlite3* db, const std::string& sql);
int Exec(sqlite3* db, const std::string& sql);

// Runs |argv| (no shell) and returns its standard output; *status gets the
// exit status.
std::string RunProgram(const std::vector<std::string>& argv, int* status);

std::string ReadFileBytes(const std::string& path);
// Inverts the lowest bit of the byte at |offset| of |path|.
void FlipByte(const std::string& path, long offset);

}  // namespace ndb::test
