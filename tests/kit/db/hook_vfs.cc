/*
 * Wraps the default SQLite VFS under a new name so that a test's hooks see opens and writes before
 * the real file does, then registers a cipher VFS on top. Get finds or makes the wrapper for a
 * name. Open puts a HookFile in front of the real file and installs kMethods, through which later
 * calls on the file are forwarded. Only Open and Write consult a hook.
 */
#include "hook_vfs.h"

#include <map>
#include <memory>
#include <mutex>

#include "kit/db/cipher_vfs.h"

namespace ndb::test {

namespace {

// |base| must stay first: SQLite passes a sqlite3_file*, which the methods cast back to HookFile.
struct HookFile {
  sqlite3_file base;
  sqlite3_file* real;
  const HookVfs* owner;
};

sqlite3_file* RealOf(sqlite3_file* f) { return reinterpret_cast<HookFile*>(f)->real; }

int Write(sqlite3_file* f, const void* buf, int amt, sqlite3_int64 off) {
  // Looked up at each write through the owner, so one hook serves all files of this VFS. Without a
  // hook the write goes straight through.
  const HookVfs::WriteHook& hook = reinterpret_cast<HookFile*>(f)->owner->on_write();
  return hook ? hook(RealOf(f), buf, amt, off) : HookVfs::WriteThrough(RealOf(f), buf, amt, off);
}
// Frees nothing: the real file's memory is part of the block SQLite allocated for the wrapper.
int Close(sqlite3_file* f) { return RealOf(f)->pMethods->xClose(RealOf(f)); }
int Read(sqlite3_file* f, void* b, int a, sqlite3_int64 o) {
  return RealOf(f)->pMethods->xRead(RealOf(f), b, a, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 s) {
  return RealOf(f)->pMethods->xTruncate(RealOf(f), s);
}
int Sync(sqlite3_file* f, int fl) { return RealOf(f)->pMethods->xSync(RealOf(f), fl); }
int FileSize(sqlite3_file* f, sqlite3_int64* s) {
  return RealOf(f)->pMethods->xFileSize(RealOf(f), s);
}
int Lock(sqlite3_file* f, int l) { return RealOf(f)->pMethods->xLock(RealOf(f), l); }
int Unlock(sqlite3_file* f, int l) { return RealOf(f)->pMethods->xUnlock(RealOf(f), l); }
int Check(sqlite3_file* f, int* o) { return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), o); }
int Control(sqlite3_file* f, int op, void* a) {
  return RealOf(f)->pMethods->xFileControl(RealOf(f), op, a);
}
int Sector(sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); }
int Device(sqlite3_file* f) { return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f)); }
int ShmMap(sqlite3_file* f, int r, int s, int e, void volatile** o) {
  return RealOf(f)->pMethods->xShmMap(RealOf(f), r, s, e, o);
}
int ShmLock(sqlite3_file* f, int o, int n, int fl) {
  return RealOf(f)->pMethods->xShmLock(RealOf(f), o, n, fl);
}
void ShmBarrier(sqlite3_file* f) { RealOf(f)->pMethods->xShmBarrier(RealOf(f)); }
int ShmUnmap(sqlite3_file* f, int d) { return RealOf(f)->pMethods->xShmUnmap(RealOf(f), d); }

// Entries follow the order of sqlite3_io_methods. Version 2 includes the shared-memory calls a
// write-ahead log needs; the two nulls are the version 3 memory-mapping calls, which SQLite does
// not make at version 2.
const sqlite3_io_methods kMethods = {
    2,       Close,  Read,   Write,  Truncate, Sync,       FileSize, Lock,    Unlock, Check,
    Control, Sector, Device, ShmMap, ShmLock,  ShmBarrier, ShmUnmap, nullptr, nullptr};

struct AppData {
  sqlite3_vfs* root;
  const HookVfs* owner;
};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* out) {
  auto* data = static_cast<AppData*>(vfs->pAppData);
  HookFile* f = reinterpret_cast<HookFile*>(file);
  // The real file starts right behind the HookFile, in the room szOsFile reserves for it.
  f->real = reinterpret_cast<sqlite3_file*>(f + 1);
  f->owner = data->owner;
  // Runs before the real open, so it also hears of opens that then fail. SQLite passes a null name
  // for temporary files.
  if (const HookVfs::OpenHook& hook = data->owner->on_open()) hook(name, flags);
  int rc = data->root->xOpen(data->root, name, f->real, flags, out);
  // Null methods tell SQLite there is nothing to close after a failed open.
  file->pMethods = rc == SQLITE_OK ? &kMethods : nullptr;
  return rc;
}

// Pass-through calls of the VFS itself find the root through the app data.
sqlite3_vfs* Root(sqlite3_vfs* v) { return static_cast<AppData*>(v->pAppData)->root; }

}  // namespace

HookVfs& HookVfs::Get(const std::string& name) {
  static std::mutex mutex;
  // Never destroyed, as SQLite keeps pointers to the registered VFS objects until the process
  // ends.
  static auto* all = new std::map<std::string, std::unique_ptr<HookVfs>>;
  std::lock_guard<std::mutex> hold(mutex);
  std::unique_ptr<HookVfs>& entry = (*all)[name];
  if (!entry) entry.reset(new HookVfs(name));
  return *entry;
}

HookVfs::HookVfs(std::string name) : name_(std::move(name)), cipher_name_(name_ + "-cipher") {
  sqlite3_vfs* root = sqlite3_vfs_find(nullptr);
  // Copying the root keeps its version, path limit and the calls not replaced below.
  vfs_ = *root;
  vfs_.pNext = nullptr;
  // Points into name_, so the object must not move while registered; the map holds it by pointer.
  vfs_.zName = name_.c_str();
  vfs_.pAppData = new AppData{root, this};
  // Room for both files in one block. With 64-bit pointers HookFile takes 24 bytes, so a root that
  // needs 120 makes this 144.
  vfs_.szOsFile = static_cast<int>(sizeof(HookFile)) + root->szOsFile;
  vfs_.xOpen = Open;
  // The root's functions get the root's own pointer, since the copy's pAppData holds AppData
  // instead of the root's data.
  vfs_.xDelete = [](sqlite3_vfs* v, const char* n, int s) {
    return Root(v)->xDelete(Root(v), n, s);
  };
  vfs_.xAccess = [](sqlite3_vfs* v, const char* n, int fl, int* o) {
    return Root(v)->xAccess(Root(v), n, fl, o);
  };
  vfs_.xFullPathname = [](sqlite3_vfs* v, const char* n, int size, char* o) {
    return Root(v)->xFullPathname(Root(v), n, size, o);
  };
  // 0 leaves the default VFS as it was, so other connections and later wrappers still reach the
  // real one.
  sqlite3_vfs_register(&vfs_, 0);
  RegisterCipherVfs(cipher_name_.c_str(), &vfs_);
}

}  // namespace ndb::test
