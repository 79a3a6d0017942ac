/*
 * Saves edits to an encrypted file beside the database and reads them back. A write serialises the
 * edits, cuts the text into page bodies, encrypts them, and puts magic, salt and pages into the
 * temporary file before renaming it. A read checks the same layers in turn and hands out entries
 * only when all of them hold. AddToEditRecovery joins the two: it reads what is there, appends it
 * to the new edits and rewrites the whole file. A successful write's rename uses up the reserved
 * temporary file, so room for a later write has to be reserved again.
 */
#include "src/runtime/edit_recovery_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "kit/base/crypto_library.h"
#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "kit/db/page_cipher.h"
#include "src/runtime/account_database_files.h"

namespace zettrapad {
namespace {

// Eight bytes with no terminating zero, so it is copied and compared by its size, never as a C
// string.
constexpr char kMagic[8] = {'Z', 'P', 'R', 'E', 'C', 'V', '0', '1'};
constexpr size_t kHeaderSize = sizeof(kMagic) + ndb::PageCipher::kSaltSize;
// Page 1 of a database holds the salt in its clear start; these pages never do.
constexpr uint32_t kFirstPage = 2;

std::string TempPath(const std::string& database_path) {
  return EditRecoveryPath(database_path) + ".tmp";
}

// Reads errno, so it has to run before close or unlink, either of which may change it.
std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Null when the options hold no key; the write and the read both fail then rather than go on
// without encryption.
std::unique_ptr<ndb::PageCipher> MakeCipher(const uint8_t* salt) {
  const DataDBOptions options = AccountDatabaseOptions();
  if (options.cipher_key.empty()) return nullptr;
  return ndb::PageCipher::Create(options.cipher_key, salt, options.cipher);
}

// The plain text: a count, then each entry's three texts as a length and
// UTF-8 bytes; all numbers 4 bytes, little endian.
void PutNumber(std::string* out, size_t n) {
  // Lowest byte first: 300 is 0x12c and goes out as 2c 01 00 00.
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((n >> (8 * i)) & 0xff));
}
bool TakeNumber(std::string_view* in, size_t* n) {
  if (in->size() < 4) return false;
  *n = 0;
  // The cast through uint8_t matters where char is signed: a byte of 0x80 or more would otherwise
  // be sign-extended and set all the higher bits.
  for (int i = 0; i < 4; ++i) *n |= static_cast<size_t>(static_cast<uint8_t>((*in)[i])) << (8 * i);
  in->remove_prefix(4);
  return true;
}
bool TakeText(std::string_view* in, std::u16string* text) {
  size_t size = 0;
  // The length is checked against what is left before it is used. On false the number may already
  // be taken from |in|, so the caller has to give up the whole read.
  if (!TakeNumber(in, &size) || size > in->size()) return false;
  *text = nbase::Utf8ToWide(in->substr(0, size));
  in->remove_prefix(size);
  return true;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as failure too, so the loop cannot spin without progress.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string EditRecoveryPath(const std::string& database_path) {
  return database_path + "-recovery";
}

bool ReserveEditRecoveryRoom(const std::string& database_path) {
  const std::string temp = TempPath(database_path);
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // The mode given to open applies only to a file it creates; this sets it on a leftover one as
  // well.
  fchmod(fd, 0600);
  // posix_fallocate returns the error number itself instead of setting errno, so zero is its only
  // success.
  const bool reserved = posix_fallocate(fd, 0, kEditRecoveryRoomBytes) == 0;
  close(fd);
  if (!reserved) unlink(temp.c_str());
  return reserved;
}

void ReleaseEditRecoveryRoom(const std::string& database_path) {
  unlink(TempPath(database_path).c_str());
}

bool WriteEditRecovery(const std::string& database_path, const std::vector<RecoveredEdit>& edits,
                       std::string* failure) {
  // Drawn anew for each write and stored unencrypted in the header, since the reader needs it to
  // build the same cipher.
  uint8_t salt[ndb::PageCipher::kSaltSize];
  if (!nbase::libcrypto::RandomBytes(salt, sizeof(salt))) {
    *failure = "no random bytes";
    return false;
  }
  std::unique_ptr<ndb::PageCipher> cipher = MakeCipher(salt);
  if (!cipher) {
    *failure = "no database key";
    return false;
  }
  std::string plain;
  PutNumber(&plain, edits.size());
  for (const RecoveredEdit& edit : edits) {
    for (const std::u16string* text : {&edit.key, &edit.json, &edit.label}) {
      const std::string utf8 = nbase::WideToUtf8(*text);
      PutNumber(&plain, utf8.size());
      plain += utf8;
    }
  }
  const int page_size = cipher->params().page_size;
  // The reserved tail of a page belongs to the cipher, and only the rest carries text. With pages
  // of 4096 bytes and 80 reserved, a body is 4016 bytes, so a stream of 5000 takes two pages with
  // 984 bytes in the second.
  const size_t body = static_cast<size_t>(page_size - cipher->params().reserve_size());
  std::string file(kMagic, sizeof(kMagic));
  file.append(reinterpret_cast<const char*>(salt), sizeof(salt));
  std::string page(static_cast<size_t>(page_size), '\0');
  std::string out(static_cast<size_t>(page_size), '\0');
  // The first page's body starts with the plain text's length.
  std::string stream;
  // The length lets the reader drop the zero padding of the last page. An empty list still gives 8
  // bytes, the length and a count of 0, so there is always at least one page; the reader refuses a
  // file with none.
  PutNumber(&stream, plain.size());
  stream += plain;
  nbase::libcrypto::Cleanse(plain.data(), plain.size());
  uint32_t pgno = kFirstPage;
  for (size_t at = 0; at < stream.size(); at += body, ++pgno) {
    // Without this, a short last page would carry the end of the page before it as padding.
    std::fill(page.begin(), page.end(), '\0');
    std::memcpy(page.data(), stream.data() + at, std::min(body, stream.size() - at));
    if (!cipher->Encrypt(pgno, reinterpret_cast<const uint8_t*>(page.data()),
                         reinterpret_cast<uint8_t*>(out.data()))) {
      *failure = "encryption failed";
      return false;
    }
    file += out;
  }
  nbase::libcrypto::Cleanse(stream.data(), stream.size());
  nbase::libcrypto::Cleanse(page.data(), page.size());
  // Into the room kept under the temporary name (no O_TRUNC: its blocks stay
  // allocated), cut to size, synced, then renamed over the final name.
  const std::string temp = TempPath(database_path);
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    *failure = Reason(temp.c_str());
    return false;
  }
  fchmod(fd, 0600);
  // Without the cut, what remains of the reserved room would follow the last page and be read as
  // more pages. The sync comes before the rename so that the final name does not come to stand for
  // data not yet on disk.
  const bool written =
      WriteAll(fd, file) && ftruncate(fd, static_cast<off_t>(file.size())) == 0 && fsync(fd) == 0;
  if (!written) *failure = Reason(temp.c_str());
  close(fd);
  if (!written) {
    unlink(temp.c_str());
    return false;
  }
  const std::string path = EditRecoveryPath(database_path);
  if (rename(temp.c_str(), path.c_str()) != 0) {
    *failure = Reason(path.c_str());
    unlink(temp.c_str());
    return false;
  }
  // The rename changes the folder, which needs a sync of its own to outlast a power loss.
  nbase::SyncFolderOf(path);
  return true;
}

EditRecoveryRead ReadEditRecovery(const std::string& database_path,
                                  std::vector<RecoveredEdit>* edits, std::string* failure) {
  edits->clear();
  const std::string path = EditRecoveryPath(database_path);
  // With O_NOFOLLOW a symbolic link at this name fails to open and is reported as unreadable, not
  // as absent.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0 && errno == ENOENT) return EditRecoveryRead::kNone;
  if (fd < 0) {
    *failure = Reason(path.c_str());
    return EditRecoveryRead::kUnreadable;
  }
  struct stat info = {};
  std::string file;
  bool read_ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  // Checked before the resize below, so an oversized file never causes a large allocation.
  if (read_ok && info.st_size > kEditRecoveryMaxBytes) {
    close(fd);
    *failure = path + ": larger than " + std::to_string(kEditRecoveryMaxBytes) + " bytes";
    return EditRecoveryRead::kUnreadable;
  }
  if (read_ok) {
    file.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (read_ok && done < file.size()) {
      const ssize_t n = pread(fd, file.data() + done, file.size() - done, done);
      if (n < 0 && errno == EINTR) continue;
      // Zero here means the file ended before the size fstat gave, which is a failed read.
      read_ok = n > 0;
      if (read_ok) done += static_cast<size_t>(n);
    }
  }
  if (!read_ok) *failure = Reason(path.c_str());
  close(fd);
  if (!read_ok) return EditRecoveryRead::kUnreadable;
  // Clears the list as well, so a failure halfway through the entries does not leave the caller a
  // partial result.
  const auto unreadable = [&](const char* why) {
    *failure = path + ": " + why;
    edits->clear();
    return EditRecoveryRead::kUnreadable;
  };
  // The size test comes first: it guarantees that the magic compared here and the salt passed on
  // below lie within the file.
  if (file.size() < kHeaderSize || std::memcmp(file.data(), kMagic, sizeof(kMagic)) != 0) {
    return unreadable("not a recovery file");
  }
  std::unique_ptr<ndb::PageCipher> cipher =
      MakeCipher(reinterpret_cast<const uint8_t*>(file.data() + sizeof(kMagic)));
  if (!cipher) return unreadable("no database key");
  const size_t page_size = static_cast<size_t>(cipher->params().page_size);
  const size_t body = page_size - static_cast<size_t>(cipher->params().reserve_size());
  const size_t pages_bytes = file.size() - kHeaderSize;
  // Only whole pages are accepted: with pages of 4096 bytes, 10000 bytes after the header leave
  // 1808 over and are refused.
  if (pages_bytes == 0 || pages_bytes % page_size != 0) return unreadable("cut short");
  std::string stream;
  std::string page(page_size, '\0');
  // The decrypted text goes from memory on every way out, a refusal's too.
  struct Wipe {
    // A reference, and both wipers are declared after the strings, so their destructors run while
    // the strings still exist.
    std::string& bytes;
    ~Wipe() { nbase::libcrypto::Cleanse(bytes.data(), bytes.size()); }
  } wipe_stream{stream}, wipe_page{page};
  // Page numbers must run as in WriteEditRecovery, from kFirstPage up by one for each page.
  uint32_t pgno = kFirstPage;
  for (size_t at = kHeaderSize; at < file.size(); at += page_size, ++pgno) {
    if (!cipher->Decrypt(pgno, reinterpret_cast<const uint8_t*>(file.data() + at),
                         reinterpret_cast<uint8_t*>(page.data()))) {
      return unreadable("does not decrypt under this database's key");
    }
    stream.append(page.data(), body);
  }
  std::string_view in(stream);
  size_t plain_size = 0;
  if (!TakeNumber(&in, &plain_size) || plain_size > in.size()) return unreadable("cut short");
  in = in.substr(0, plain_size);
  size_t count = 0;
  if (!TakeNumber(&in, &count) || count > kEditRecoveryMaxEntries) return unreadable("damaged");
  for (size_t i = 0; i < count; ++i) {
    RecoveredEdit edit;
    // The order key, json, label has to match the one WriteEditRecovery puts out; the texts carry
    // no names.
    if (!TakeText(&in, &edit.key) || !TakeText(&in, &edit.json) || !TakeText(&in, &edit.label)) {
      return unreadable("damaged");
    }
    edits->push_back(std::move(edit));
  }
  return EditRecoveryRead::kRead;
}

bool AddToEditRecovery(const std::string& database_path, std::vector<RecoveredEdit> edits,
                       std::string* failure) {
  std::vector<RecoveredEdit> earlier;
  std::string unread;
  switch (ReadEditRecovery(database_path, &earlier, &unread)) {
    case EditRecoveryRead::kNone:
      break;
    case EditRecoveryRead::kUnreadable:
      SetAsideEditRecovery(database_path);
      break;
    case EditRecoveryRead::kRead:
      // The earlier typing of a note typed into again stays behind the newer:
      // the take keeps it in the note's history.
      for (RecoveredEdit& edit : earlier) {
        // The label is not compared. New {A: x2} with earlier {A: x1, B: y} gives A: x2, A: x1, B:
        // y, while an earlier A: x2 is dropped as already there.
        const bool same = std::any_of(edits.begin(), edits.end(), [&](const RecoveredEdit& e) {
          return e.key == edit.key && e.json == edit.json;
        });
        // Earlier entries beyond the limit are left out, because ReadEditRecovery would refuse the
        // whole file for its count.
        if (!same && edits.size() < kEditRecoveryMaxEntries) edits.push_back(std::move(edit));
      }
      break;
  }
  return WriteEditRecovery(database_path, edits, failure);
}

bool RemoveEditRecovery(const std::string& database_path) {
  // A file that is already gone counts as removed.
  return unlink(EditRecoveryPath(database_path).c_str()) == 0 || errno == ENOENT;
}

std::string SetAsideEditRecoveryPath(const std::string& database_path) {
  return EditRecoveryPath(database_path) + ".unreadable";
}

bool SetAsideEditRecovery(const std::string& database_path) {
  // The rename replaces a file set aside before, so at most one is kept for each database.
  return rename(EditRecoveryPath(database_path).c_str(),
                SetAsideEditRecoveryPath(database_path).c_str()) == 0;
}

}  // namespace zettrapad
