// The cipher VFS: a shim over another SQLite VFS that encrypts, page by page,
// the main database file, its rollback journal and its write-ahead log of
// every connection that was given a key (PageCipher gives the page format).
// Without a key a file passes through unchanged, so plain databases work too.
//
// Temporary files (statement journals, temporary tables, sorter spill) are not
// encrypted: a keyed connection is switched to in-memory temporary storage.
// The checksums SQLite keeps in journal records and WAL frames cover the plain
// pages; a file at rest, after its last connection closed, is a plain
// SQLCipher-format database that other SQLCipher readers open.
//
// Functions are thread-safe; a connection is used as SQLite allows.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "kit/db/cipher_params.h"

namespace ndb {

inline constexpr char kCipherVfsName[] = "zp-cipher";

// Registers a cipher VFS named |name| over |root| (nullptr: SQLite's default
// VFS) unless one of that name exists. Never the default VFS. SQLITE_OK or the
// registration's error.
int RegisterCipherVfs(const char* name = kCipherVfsName, sqlite3_vfs* root = nullptr);

// Applies |passphrase| to database |schema| of |db|, which must have been
// opened through a cipher VFS and not read yet. An empty passphrase leaves the
// database plain. An empty file becomes a new encrypted database. Otherwise
// page 1 must authenticate with the derived keys: SQLITE_NOTADB when it does
// not (wrong key, plain file, other parameters) and the database stays unkeyed.
// The key is judged before the engine reads the journal or WAL: by page 1,
// or, when a crash tore it, by another of the first pages or the WAL's first
// frame. An empty file beside a journal or WAL is refused too. A file made in
// the other page mode (SQLCipher or GCM) of the same parameters is opened in
// its own mode, which its pages keep until the file is rewritten.
// SQLITE_MISUSE when the database is not on a cipher VFS or already keyed.
int CipherKey(sqlite3* db, const char* schema, std::string_view passphrase,
              const CipherParams& params);

// Keys |schema| of |db| with the keys |source_schema| of |source| holds,
// without deriving them again: for a file made under another name and then
// linked into place. Page 1 must carry the same salt and authenticate, so a
// different file at that path gets SQLITE_NOTADB and stays unkeyed.
// SQLITE_MISUSE as for CipherKey, or when |source| holds no keys.
int CipherKeyFrom(sqlite3* db, const char* schema, sqlite3* source, const char* source_schema);

// True when |schema| of |db| was keyed.
bool CipherIsKeyed(sqlite3* db, const char* schema);

// True when |schema| of |db| is keyed with pages that carry an HMAC (the
// SQLCipher forms): every read of such a page from the file costs the hash.
bool CipherPagesCarryHmac(sqlite3* db, const char* schema);

// True when |schema| of |db| holds a file that is not a plain database and
// that no key has opened yet. Until one does, the connection sees neither
// the file's journal nor its WAL and writes, truncates or removes nothing:
// a refused key leaves every file as it lies.
bool CipherIsSealed(sqlite3* db, const char* schema);

// Writes a compacted copy of |schema| of |db| into the new file |target|
// (which must not exist), encrypted with |passphrase| and |params|, or plain
// when the passphrase is empty. Fails when |db| cannot be read (a database
// whose key was not given). The copy is not synced to disk.
int CipherExport(sqlite3* db, const char* schema, const std::string& target,
                 std::string_view passphrase, const CipherParams& params);

// Writes a compacted copy of |schema| of |db| into the new file |target|
// under the keys the database holds (its salt too, so its passphrase and
// parameters open the copy), or plain for a plain database. The copy is one
// read transaction: every commit, those still in the WAL included. No key
// derivation; not synced to disk.
int CipherCopy(sqlite3* db, const char* schema, const std::string& target);

}  // namespace ndb
