/*
 * Formats printf-style text from arguments that carry their own type. FormatWideStringV scans the
 * format, parses each specification and gives it to FormatOne with the next argument in order.
 * FormatOne reads the argument through the as_ accessors, so a conversion that does not match the
 * argument's type converts the value; numbers are printed by snprintf, text is padded by Pad.
 * FormatStringV does the same for UTF-8 by converting to UTF-16 and back.
 */
#include "kit/base/format.h"

#include <cinttypes>
#include <cstdio>

#include "kit/base/string_util.h"

namespace nbase {

FormatArg::FormatArg(std::string_view utf8) : kind_(Kind::kText), text_(Utf8ToWide(utf8)) {}

int64_t FormatArg::as_signed() const {
  switch (kind_) {
    case Kind::kSigned:
      return i_;
    case Kind::kUnsigned:
    case Kind::kPointer:
      return static_cast<int64_t>(u_);
    case Kind::kDouble:
      return static_cast<int64_t>(d_);
    case Kind::kText:
      return 0;
  }
  return 0;
}

uint64_t FormatArg::as_unsigned() const {
  // Unsigned values pass through as_signed and back with their bits unchanged: the largest one
  // becomes -1 and then itself again.
  return kind_ == Kind::kSigned ? static_cast<uint64_t>(i_) : static_cast<uint64_t>(as_signed());
}

double FormatArg::as_double() const {
  switch (kind_) {
    case Kind::kDouble:
      return d_;
    case Kind::kSigned:
      return static_cast<double>(i_);
    case Kind::kUnsigned:
    case Kind::kPointer:
      return static_cast<double>(u_);
    case Kind::kText:
      return 0;
  }
  return 0;
}

namespace {

bool IsFlag(char16_t c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }

// |width| counts UTF-16 units: "ab" at width 5 gets three spaces, in front or, with '-', behind.
// The '0' flag still pads with spaces here.
std::u16string Pad(std::u16string body, const std::string& flags, int width) {
  if (width <= 0 || static_cast<int>(body.size()) >= width) return body;
  std::u16string fill(width - body.size(), u' ');
  return flags.find('-') != std::string::npos ? body + fill : fill + body;
}

std::u16string FormatOne(char16_t conv, const std::string& flags, int width, int precision,
                         const FormatArg* arg) {
  // A specification without an argument yields nothing, not even its padding.
  if (!arg) return u"";
  // The specification is rebuilt with a 64-bit length, since the accessors return 64-bit values:
  // "%05hd" is printed with flag 0, width 5 and PRId64.
  std::string spec = "%" + flags;
  if (width > 0) spec += std::to_string(width);
  if (precision >= 0) spec += "." + std::to_string(precision);
  char buf[512];
  switch (conv) {
    case 'd':
    case 'i':
      // Text given to an integer conversion is shown as it is; as_signed would make it 0.
      if (arg->kind() == FormatArg::Kind::kText) return Pad(arg->text(), flags, width);
      snprintf(buf, sizeof(buf), (spec + PRId64).c_str(), arg->as_signed());
      break;
    case 'u':
    case 'x':
    case 'X':
    case 'o': {
      const char* len = conv == 'u' ? PRIu64 : conv == 'x' ? PRIx64 : conv == 'X' ? PRIX64 : PRIo64;
      snprintf(buf, sizeof(buf), (spec + len).c_str(), arg->as_unsigned());
      break;
    }
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
      snprintf(buf, sizeof(buf), (spec + char(conv)).c_str(), arg->as_double());
      break;
    case 'p':
      // Flags, width and precision are ignored. '#' adds the 0x, except for a null pointer, which
      // prints as "0".
      snprintf(buf, sizeof(buf), "%#" PRIx64, arg->as_unsigned());
      break;
    case 'c': {
      // One UTF-16 unit: of a larger value only the low 16 bits remain.
      std::u16string one(1, static_cast<char16_t>(arg->as_unsigned()));
      return Pad(one, flags, width);
    }
    case 's':
    case 'S': {
      std::u16string text;
      if (arg->kind() == FormatArg::Kind::kText) {
        text = arg->text();
      } else if (arg->kind() == FormatArg::Kind::kDouble) {
        snprintf(buf, sizeof(buf), "%g", arg->as_double());
        text = Utf8ToWide(buf);
      } else if (arg->kind() == FormatArg::Kind::kSigned) {
        text = Utf8ToWide(std::to_string(arg->as_signed()));
      } else {
        text = Utf8ToWide(std::to_string(arg->as_unsigned()));
      }
      // Cut first, then padded: "%5.2s" with "abc" gives three spaces and "ab".
      if (precision >= 0 && static_cast<int>(text.size()) > precision) text.resize(precision);
      return Pad(text, flags, width);
    }
    default:
      return u"";
  }
  return Utf8ToWide(buf);
}

}  // namespace

std::u16string FormatWideStringV(std::u16string_view format, const std::vector<FormatArg>& args) {
  std::u16string out;
  size_t next_arg = 0;
  size_t i = 0;
  while (i < format.size()) {
    char16_t c = format[i];
    if (c != '%') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += u'%';
      i += 2;
      continue;
    }
    size_t j = i + 1;
    std::string flags;
    while (j < format.size() && IsFlag(format[j])) flags += static_cast<char>(format[j++]);
    int width = 0;
    // The bound keeps |width| from overflowing: the largest result is 9999 * 10 + 9 = 99999.
    while (j < format.size() && format[j] >= '0' && format[j] <= '9' && width < 10000) {
      width = width * 10 + (format[j++] - '0');
    }
    // -1 stands for no precision; a '.' without digits means 0, as in printf.
    int precision = -1;
    if (j < format.size() && format[j] == '.') {
      ++j;
      precision = 0;
      while (j < format.size() && format[j] >= '0' && format[j] <= '9' && precision < 10000) {
        precision = precision * 10 + (format[j++] - '0');
      }
    }
    // Length modifiers say nothing here: the argument carries its own type.
    while (j < format.size()) {
      char16_t m = format[j];
      if (m == 'l' || m == 'h' || m == 'z' || m == 'j' || m == 't' || m == 'L' || m == 'q') {
        ++j;
      } else if (m == 'I' && format.substr(j, 3) == u"I64") {
        j += 3;
      } else if (m == 'I' && format.substr(j, 3) == u"I32") {
        j += 3;
      } else {
        break;
      }
    }
    // A specification cut off by the end of the format is copied as written, so "50%" stays "50%".
    if (j >= format.size()) {
      out.append(format.substr(i));
      break;
    }
    const FormatArg* arg = next_arg < args.size() ? &args[next_arg] : nullptr;
    // Advanced even when the conversion turns out unknown and prints nothing, so later
    // specifications keep their own arguments.
    ++next_arg;
    out += FormatOne(format[j], flags, width, precision, arg);
    i = j + 1;
  }
  return out;
}

std::string FormatStringV(std::string_view format_utf8, const std::vector<FormatArg>& args) {
  return WideToUtf8(FormatWideStringV(Utf8ToWide(format_utf8), args));
}

}  // namespace nbase
