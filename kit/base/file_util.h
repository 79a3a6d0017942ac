// File and folder helpers over std::filesystem; paths are UTF-8 text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nbase {

bool FilePathIsExist(const std::string& path, bool is_directory);
// Creates |path| and every missing parent; true when the folder exists afterwards.
bool CreateDirectoryRecursively(const std::string& path);
bool ReadFileToString(const std::string& path, std::string* contents);
// The process's umask, read without changing it (022 when it cannot be read).
unsigned CurrentUmask();
// From here on the files the process (and what it starts) makes are its user's
// alone, 0600, and its folders 0700, whatever the umask: call it before any
// thread. The umask it replaces is kept for what is made for the user
// elsewhere (UserUmask).
void KeepNewFilesPrivate();
// The umask the user gave the process: the one before KeepNewFilesPrivate, or
// the present one.
unsigned UserUmask();
// Takes the group's and others' rights off |root| and everything below it,
// as a file an older version made may have them; links are neither followed
// nor changed. How many it changed.
size_t KeepTreePrivate(const std::string& root);
// Writes through a temporary file ("<name>.tmp-XXXXXX") in the same folder and
// renames it over |path|, so a reader sees the old or the new contents, never a
// mix. The data and then the folder are synced, so a crash or power loss after
// a true answer keeps the new contents. A symbolic link is followed: its final
// target is replaced and the link stays (false for a loop of links). The new
// file keeps the permission bits of the file it replaces; |mode| applies when
// there is none, or always when |keep_mode| is false (secrets stay 0600).
bool WriteFileAtomically(const std::string& path, std::string_view contents, int mode = 0644,
                         bool keep_mode = true);
// A rename is durable only once the folder that holds the names is synced:
// syncs the folder of |path|. Only an I/O error counts: a folder we may not
// open or a file system that cannot sync folders leaves the rename as durable
// as that system makes it.
bool SyncFolderOf(const std::string& path);
// Makes |path| an empty file when nothing is there (one that is there is kept
// as it is). Not synced: an empty file lost in a crash holds nothing, and
// whoever needs it makes it again.
bool CreateEmptyFileIfMissing(const std::string& path, int mode = 0644);
// The file |path| finally names after following symbolic links (relative links
// count from their own folder); |path| itself when it is no link. Empty for a
// loop of links or more than 40 steps.
std::string ResolveSymlinks(const std::string& path);
// Removes the temporary files that a WriteFileAtomically of |path| left when the
// process died before its rename. Call only while no write of |path| can run.
void RemoveLeftoverTempFiles(const std::string& path);
bool DeleteFileIfExists(const std::string& path);
int64_t GetFileSize(const std::string& path);  // -1 when missing
// Folder of the running program, with a trailing '/'.
std::string GetCurrentModuleDirectory();
// True when |name| can be joined to a folder safely: not empty, not "." or "..",
// no '/' or '\\', no NUL or other control character (C0, DEL, C1).
bool IsPlainFileName(std::string_view name);
bool IsPlainFileName(std::u16string_view name);

}  // namespace nbase
