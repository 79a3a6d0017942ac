/*
 * Swaps a name's last extension for .png by string search alone.
 */
#include "src/utils/file_names.h"

namespace zettrapad {

std::u16string MakePngFileName(const std::u16string& file_name) {
  const size_t dot = file_name.rfind(u'.');
  const size_t slash = file_name.find_last_of(u"/\\");
  // In "a.b/c" the dot lies before the slash, and in "d/.x" right after it: neither counts as an
  // extension.
  if (dot == std::u16string::npos || dot == 0 ||
      (slash != std::u16string::npos && dot <= slash + 1)) {
    return file_name;
  }
  if (file_name.compare(dot, std::u16string::npos, u".png") == 0) return file_name;
  return file_name.substr(0, dot) + u".png";
}

}  // namespace zettrapad
