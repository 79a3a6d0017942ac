// A pass-through VFS over SQLite's default one whose file writes go through a
// hook first, with a cipher VFS over it: what fault and crash tests build on.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <string>

namespace ndb::test {

class HookVfs {
 public:
  // Writes of every file opened through the VFS; |real| is the file below.
  using WriteHook =
      std::function<int(sqlite3_file* real, const void* buf, int amt, sqlite3_int64 off)>;

  // The VFS named |name| and the cipher VFS "<name>-cipher" over it, made on
  // first use and kept for the process.
  static HookVfs& Get(const std::string& name);

  const char* name() const { return name_.c_str(); }
  const char* cipher_name() const { return cipher_name_.c_str(); }
  // Empty: writes pass through.
  void set_on_write(WriteHook hook) { on_write_ = std::move(hook); }
  const WriteHook& on_write() const { return on_write_; }
  // Told of every file opened through the VFS (its name, null for a temporary
  // one, and SQLite's open flags) before it opens.
  using OpenHook = std::function<void(const char* name, int flags)>;
  void set_on_open(OpenHook hook) { on_open_ = std::move(hook); }
  const OpenHook& on_open() const { return on_open_; }

  // Writes to the file below the hook.
  static int WriteThrough(sqlite3_file* real, const void* buf, int amt, sqlite3_int64 off) {
    return real->pMethods->xWrite(real, buf, amt, off);
  }

 private:
  explicit HookVfs(std::string name);

  std::string name_;
  std::string cipher_name_;
  sqlite3_vfs vfs_{};
  WriteHook on_write_;
  OpenHook on_open_;
};

}  // namespace ndb::test
