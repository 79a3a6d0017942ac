// The archive import: a ".zeto" archive (archive_format.h) read back into an
// ExportDataSet whose records all carry new local ids, the signed-in owner
// and repaired values, and the pictures its contents name restored into the
// account's image folder. Writes no database row; the import into a
// collection writes the set afterwards.
//
// Hostile archives are expected: text.json is read and checked before any
// file is written, so a refused archive writes nothing; a picture is only
// extracted when a content names it, by a plain file name, into a temporary
// file that is moved in only when whole and never over an existing file.
//
// The import and export thread.
#pragma once

#include <functional>
#include <string>

#include "kit/base/zip_archive.h"
#include "src/module/compatible/export/export_output.h"
#include "src/module/compatible/import/import_normalize.h"
#include "src/module/data/export_data/export_data.h"
#include "src/utils/json_accessors.h"

namespace zettrapad::import_limits {

inline constexpr int64_t kMaxEntries = 100000;
inline constexpr uint64_t kMaxTextBytes = 256ull << 20;
// Extraction stops before less than this would stay free on the disk.
inline constexpr uint64_t kKeepFreeBytes = 64ull << 20;
inline constexpr size_t kMaxNameBytes = 255;

}  // namespace zettrapad::import_limits

namespace zettrapad {

// Opens |path| with the archive password; false when it is no such archive
// (the caller then reports "文件格式错误").
bool OpenImportArchive(const std::u16string& path, nbase::ZipReader* reader);

// |image_folder| ends with a separator. True with |message| untouched when
// the set is fit to be imported; false with one message and nothing written
// otherwise. A picture that cannot be restored is skipped without a message.
// |progress| gets (bytes done, bytes in all).
bool ImportArchive(const std::u16string& image_folder, const nbase::ZipReader& archive,
                   ExportDataSet* data, std::u16string* message,
                   const ExportProgress& progress = nullptr);

// OpenImportArchive, then ImportArchive: what the import window runs on the
// import and export thread. "文件格式错误" when the file does not open.
bool ImportArchiveFile(const std::u16string& path, const std::u16string& image_folder,
                       ExportDataSet* data, std::u16string* message,
                       const ExportProgress& progress = nullptr);

// The layout's arrays of |document| into the set's personal members, each
// element read, repaired and owned by |owner|; then RenewImportIds. An
// element that is no object is skipped. |progress| gets (elements done, in all).
using ImportElementProgress = std::function<void(size_t done, size_t count)>;
bool ParseImportJson(const JsonValue& document, bool v101, const ImportOwner& owner,
                     ExportDataSet* data, const ImportElementProgress& progress = nullptr);
// New local ids for every record, references rewritten; false at a repeated
// note or item id of one kind, a sub-folder or item whose parent is not in the
// set, or any team record.
bool RenewImportIds(ExportDataSet* data);
// Whether the set can be written: folders at most two levels deep with unique
// ids, note folders and item notes inside the set (of the item's own kind).
bool CheckImportDataSet(const ExportDataSet& data);

// Whether |name| can name a file of the image folder: not empty, "." or "..",
// valid UTF-8 of at most 255 bytes, without "/", "\" or ":".
bool IsPlainImportName(const std::string& name);

}  // namespace zettrapad
