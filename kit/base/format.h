// printf-style formatting of wide text with type-checked arguments.
//
//   FormatWideString(u"%s共%d条", name, count)
//
// Conversions: d i u x X o c s f e g p and %%, with flags, width and precision
// ("%02d", "%-8s", "%.2f", "%*d" is not supported). Length modifiers (l ll I64 h z)
// are accepted and ignored: the argument's own type decides. %s takes wide or
// UTF-8 text; numbers given to %s print as decimals. Missing arguments print
// nothing; a mismatch never reads past the arguments.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace nbase {

class FormatArg {
 public:
  enum class Kind { kSigned, kUnsigned, kDouble, kText, kPointer };
  template <typename T>
  requires(std::is_integral_v<T>&& std::is_signed_v<T> && !std::is_same_v<T, char16_t>)
      FormatArg(T v)
      : kind_(Kind::kSigned), i_(v) {}
  template <typename T>
  requires(std::is_integral_v<T>&& std::is_unsigned_v<T> && !std::is_same_v<T, bool> &&
           !std::is_same_v<T, char16_t>) FormatArg(T v)
      : kind_(Kind::kUnsigned), u_(v) {}
  FormatArg(bool v) : kind_(Kind::kSigned), i_(v ? 1 : 0) {}
  FormatArg(char16_t c) : kind_(Kind::kUnsigned), u_(c) {}
  FormatArg(double v) : kind_(Kind::kDouble), d_(v) {}
  FormatArg(float v) : kind_(Kind::kDouble), d_(v) {}
  FormatArg(std::u16string_view s) : kind_(Kind::kText), text_(s) {}
  FormatArg(const std::u16string& s) : kind_(Kind::kText), text_(s) {}
  FormatArg(const char16_t* s) : kind_(Kind::kText), text_(s ? s : u"") {}
  FormatArg(std::string_view utf8);
  FormatArg(const std::string& utf8) : FormatArg(std::string_view(utf8)) {}
  FormatArg(const char* utf8) : FormatArg(std::string_view(utf8 ? utf8 : "")) {}
  FormatArg(const void* p) : kind_(Kind::kPointer), u_(reinterpret_cast<uintptr_t>(p)) {}

  Kind kind() const { return kind_; }
  int64_t as_signed() const;
  uint64_t as_unsigned() const;
  double as_double() const;
  const std::u16string& text() const { return text_; }

 private:
  Kind kind_;
  int64_t i_ = 0;
  uint64_t u_ = 0;
  double d_ = 0;
  std::u16string text_;
};

std::u16string FormatWideStringV(std::u16string_view format, const std::vector<FormatArg>& args);
std::string FormatStringV(std::string_view format_utf8, const std::vector<FormatArg>& args);

template <typename... Args>
std::u16string FormatWideString(std::u16string_view format, const Args&... args) {
  return FormatWideStringV(format, std::vector<FormatArg>{FormatArg(args)...});
}

// The same for UTF-8 text.
template <typename... Args>
std::string StringPrintf(std::string_view format, const Args&... args) {
  return FormatStringV(format, std::vector<FormatArg>{FormatArg(args)...});
}

}  // namespace nbase
