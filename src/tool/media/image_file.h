// Picture files: the accepted formats, content digests and folder scans.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace zettrapad {

// True for the formats the program accepts, by FreeImage format number:
// BMP (0), ICO (1), JPEG (2), PNG (13), GIF (25) and WEBP (35).
bool IsSupportedImageFormat(int freeimage_format);

// The FreeImage format of a file, detected from its content; -1 when unknown
// or when FreeImage cannot read that format.
int DetectImageFormat(const std::string& path);

// The format of a picture that can be shown: |path| names a regular file
// (after links; pipes and devices are refused before they are opened) whose
// content FreeImage detects as a readable format and loads (in the picture
// check's process: freeimage_library.h). -1 otherwise.
int DetectLoadableImageFormat(const std::string& path);

// DetectLoadableImageFormat of each of |paths|, the pictures decoded in one
// run of the picture check; in |paths|' order.
std::vector<int> DetectLoadableImageFormats(const std::vector<std::string>& paths);

// |md5_text| gets the 32 lower-case hexadecimal digits of the MD5 digest of the
// whole file. False, with |md5_text| unchanged, when the file cannot be opened or
// read to its end. Any thread.
bool GetFileMd5Text(const std::u16string& path, std::u16string* md5_text);

// Adds every accepted picture file of |folder| (not of its subfolders) that is
// not yet in |images|, keyed by file name, with its full path. Empty files,
// folders and unreadable or refused formats are skipped; a missing folder adds
// nothing. Any thread.
void ScanImageFolder(const std::u16string& folder,
                     std::map<std::u16string, std::u16string>* images);

}  // namespace zettrapad
