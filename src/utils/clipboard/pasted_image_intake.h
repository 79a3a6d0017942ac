// Brings pasted pictures into the account image folder: each is stored once
// under the MD5 digest of its bytes with its format's extension, and gets a
// thumbnail beside it.
#pragma once

#include <string>

namespace zettrapad {

// Only pictures a user could paste anyway are taken: a regular file (after
// links) whose header fits the paste bound (nbase::DeclaredImageMayPaste:
// at most kMaxPastedImageBytes decoded) and that CopyImageIntoAccountFolder
// accepts (size, an accepted format FreeImage can load). Bytes pass through a private temporary
// file that is removed at once. UI thread (ThumbnailSourceMap). Failures answer false without a
// message.
class PastedImageIntake {
 public:
  // |image_folder| ends with '/'.
  explicit PastedImageIntake(std::u16string image_folder)
      : image_folder_(std::move(image_folder)) {}

  // A picture file named by the clipboard. |shown_path| gets the thumbnail's
  // path, or the stored picture's when no thumbnail could be made.
  bool TakeFile(const std::u16string& source, std::u16string* shown_path) const;
  // A picture the clipboard holds as bytes.
  bool TakeBytes(const std::string& bytes, std::u16string* shown_path) const;

 private:
  std::u16string image_folder_;
};

}  // namespace zettrapad
