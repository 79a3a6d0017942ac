/*
 * Turns an image attribute string into its fields and resets a control's image slot to them; no
 * picture is decoded here, Set only clears what was loaded for the earlier string.
 */
#include "kit/ui/render/image.h"

#include "kit/base/string_util.h"
#include "kit/ui/core/control.h"

namespace ui {
namespace {
// Missing numbers stay 0 and those past the fourth are ignored: "4,2" gives 4, 2, 0, 0.
UiRect ToRect(const std::u16string& value) {
  auto parts = nbase::SplitNonEmpty(value, u",");
  int v[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < parts.size() && i < 4; ++i) {
    v[i] = static_cast<int>(nbase::ParseLeadingInt64(parts[i]));
  }
  return UiRect(v[0], v[1], v[2], v[3]);
}
}  // namespace

ImageAttribute ImageAttribute::Parse(const std::u16string& text) {
  ImageAttribute a;
  if (text.find(u"='") == std::u16string::npos) {
    a.file = nbase::TrimWhitespace(text);
    return a;
  }
  size_t i = 0;
  while (i < text.size()) {
    size_t eq = text.find(u"='", i);
    if (eq == std::u16string::npos) break;
    size_t end = text.find(u'\'', eq + 2);
    // An unclosed quote ends the parse and keeps the fields read so far.
    if (end == std::u16string::npos) break;
    std::u16string key = nbase::TrimWhitespace(text.substr(i, eq - i));
    std::u16string value = text.substr(eq + 2, end - eq - 2);
    if (key == u"file" || key == u"res") {
      a.file = value;
    } else if (key == u"corner") {
      a.corner = ToRect(value);
    } else if (key == u"dest") {
      a.dest = ToRect(value);
      a.has_dest = !a.dest.IsZero();
    } else if (key == u"source") {
      a.source = ToRect(value);
    } else if (key == u"fade") {
      a.fade = static_cast<int>(nbase::ParseLeadingInt64(value));
    }
    i = end + 1;
  }
  return a;
}

void Image::Set(const std::u16string& text) {
  attr_string = text;
  attr = ImageAttribute::Parse(text);
  data.reset();
  data_scale = 0;
  load_failed = false;
  // Letting go of the old arrival keeps a picture still on its way for the earlier string out of
  // this slot.
  arrival.reset();
  if (GetKitProbes().image && !attr.file.empty()) GetKitProbes().image(attr.file);
}

}  // namespace ui
