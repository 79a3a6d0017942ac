// File and folder helpers over std::filesystem; paths are UTF-8 text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nbase {

bool FilePathIsExist(const std::string& path, bool is_directory);
// Creates |path| and every missing parent; true when the folder exists afterwards.
bool CreateDirectoryRecursively(const std::string& path);
bool ReadFileToString(const std::string& path, std::string* contents);
// Writes through a temporary file in the same folder and renames it over |path|,
// so a reader sees the old or the new contents, never a mix. |mode| applies to
// the new file (e.g. 0600 for secrets).
bool WriteFileAtomically(const std::string& path, std::string_view contents, int mode = 0644);
bool DeleteFileIfExists(const std::string& path);
int64_t GetFileSize(const std::string& path);  // -1 when missing
// Folder of the running program, with a trailing '/'.
std::string GetCurrentModuleDirectory();
// True when |name| can be joined to a folder safely: not empty, not "." or "..",
// no '/' or '\\' and no NUL.
bool IsPlainFileName(std::string_view name);
bool IsPlainFileName(std::u16string_view name);

}  // namespace nbase
