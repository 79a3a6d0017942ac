// Brings pasted pictures into the account image folder: each is stored once
// under the MD5 digest of its bytes with its format's extension, and gets a
// thumbnail beside it.
#pragma once

#include <string>

#include "src/utils/rich/rich_content_writer.h"

namespace zettrapad {

// Only pictures a user could paste anyway are taken: a regular file (after
// links) whose header fits the paste bound (nbase::DeclaredImageMayPaste:
// at most kMaxPastedImageBytes decoded) and that StoreImageFile accepts
// (size, an accepted format the check companion can load). Bytes pass
// through a private temporary file that is removed at once. A picture over
// the size limit answers kTooLarge before anything of it is read, as does one
// past the paste bound or its check's decode bounds.
class PastedImageIntake {
 public:
  // |image_folder| ends with '/'.
  explicit PastedImageIntake(std::u16string image_folder)
      : image_folder_(std::move(image_folder)) {}

  // A picture file named by the clipboard, and a picture the clipboard holds
  // as bytes. Any thread: the check companion, the copy and the thumbnail
  // tool run on the caller's; MapStoredImage (UI thread) makes the thumbnail
  // known as the picture's.
  ImageStoreResult StoreFile(const std::u16string& source, StoredImage* out) const;
  ImageStoreResult StoreBytes(const std::string& bytes, StoredImage* out) const;

  // The same and the mapping, on the UI thread; true when stored.
  // |shown_path| gets the thumbnail's path, or the stored picture's when no
  // thumbnail could be made.
  bool TakeFile(const std::u16string& source, std::u16string* shown_path) const;
  bool TakeBytes(const std::string& bytes, std::u16string* shown_path) const;

  const std::u16string& image_folder() const { return image_folder_; }

 private:
  std::u16string image_folder_;
};

}  // namespace zettrapad
