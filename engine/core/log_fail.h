#pragma once
// A step that fails and says why: the error line, the place it was written at and the empty value
// its caller returns, in one statement.
//
//   if (!file) return Vyr::Fail("Vyr::Load -> cannot open %s", path);        // false, 0, a null pointer
//   if (!file) return Vyr::Fail<void>("Vyr::Load -> cannot open %s", path);  // in a void function
//
// The line is the format's text followed by the caller's file and line: "... cannot open a.png [load.cpp:42]".
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>
#include <source_location>
#include <type_traits>

#include "engine/core/log_sink.h"

namespace Vyr {

namespace log_fail_detail {

// Deliberately not constexpr: reaching one while a format is checked makes the call fail to compile,
// with the name saying why.
void FormatDoesNotMatchItsArguments();
void FormatHasMoreArgumentsThanConversions();
void FormatHasFewerArgumentsThanConversions();

enum class ArgKind { kInt, kLong, kLongLong, kSize, kIntMax, kPtrDiff, kDouble, kLongDouble, kString, kPointer };

template <class T>
constexpr bool IsCharPointer() {
  if constexpr (std::is_pointer_v<T>) return std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>;
  return false;
}

// Whether an argument of type T, as it passes through "...", is what a conversion of this kind reads.
// The rules are those of the compiler's own format check: integers by their size after promotion,
// unscoped enumerations as their integers, any pointer for %p.
template <class T>
constexpr bool Fits(ArgKind kind) {
  using U = std::remove_cv_t<T>;
  constexpr bool integral = std::is_integral_v<U> || (std::is_enum_v<U> && std::is_convertible_v<U, long long>);
  switch (kind) {
    case ArgKind::kInt:
      return integral && sizeof(U) <= sizeof(int);
    case ArgKind::kLong:
      return integral && sizeof(U) == sizeof(long);
    case ArgKind::kLongLong:
      return integral && sizeof(U) == sizeof(long long);
    case ArgKind::kSize:
      return integral && sizeof(U) == sizeof(size_t);
    case ArgKind::kIntMax:
      return integral && sizeof(U) == sizeof(long long);
    case ArgKind::kPtrDiff:
      return integral && sizeof(U) == sizeof(std::ptrdiff_t);
    case ArgKind::kDouble:
      return std::is_same_v<U, float> || std::is_same_v<U, double>;
    case ArgKind::kLongDouble:
      return std::is_same_v<U, long double>;
    case ArgKind::kString:
      return IsCharPointer<U>();
    case ArgKind::kPointer:
      return std::is_pointer_v<U> || std::is_null_pointer_v<U>;
  }
  return false;
}

template <class... Args>
struct FormatChecker {
  static consteval void Take(size_t& next, [[maybe_unused]] ArgKind kind) {
    if (next >= sizeof...(Args)) FormatHasFewerArgumentsThanConversions();
    size_t index = 0;
    bool fits = false;
    ((fits = index++ == next ? Fits<Args>(kind) : fits), ...);
    if (!fits) FormatDoesNotMatchItsArguments();
    ++next;
  }

  static consteval void Check(const char* format) {
    size_t next = 0;
    for (const char* p = format; *p; ++p) {
      if (*p != '%') continue;
      ++p;
      if (*p == '%') continue;
      while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0' || *p == '\'') ++p;
      if (*p == '*') {
        Take(next, ArgKind::kInt);
        ++p;
      } else {
        while (*p >= '0' && *p <= '9') ++p;
      }
      if (*p == '.') {
        ++p;
        if (*p == '*') {
          Take(next, ArgKind::kInt);
          ++p;
        } else {
          while (*p >= '0' && *p <= '9') ++p;
        }
      }
      int longs = 0;
      char length = 0;
      if (*p == 'h') {
        length = 'h';
        ++p;
        if (*p == 'h') ++p;
      } else if (*p == 'l') {
        ++longs;
        ++p;
        if (*p == 'l') {
          ++longs;
          ++p;
        }
      } else if (*p == 'z' || *p == 'j' || *p == 't' || *p == 'L') {
        length = *p;
        ++p;
      }
      switch (*p) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
          if (length == 'L') FormatDoesNotMatchItsArguments();
          Take(next, longs == 2       ? ArgKind::kLongLong
                     : longs == 1     ? ArgKind::kLong
                     : length == 'z'  ? ArgKind::kSize
                     : length == 'j'  ? ArgKind::kIntMax
                     : length == 't'  ? ArgKind::kPtrDiff
                                      : ArgKind::kInt);
          break;
        case 'c':
          if (longs || length) FormatDoesNotMatchItsArguments();
          Take(next, ArgKind::kInt);
          break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
          if (longs > 1 || (length && length != 'L')) FormatDoesNotMatchItsArguments();
          Take(next, length == 'L' ? ArgKind::kLongDouble : ArgKind::kDouble);
          break;
        case 's':
          if (longs || length) FormatDoesNotMatchItsArguments();
          Take(next, ArgKind::kString);
          break;
        case 'p':
          if (longs || length) FormatDoesNotMatchItsArguments();
          Take(next, ArgKind::kPointer);
          break;
        case 'm':  // the text of errno, read from no argument
          break;
        default:  // %n, wide characters, a format cut short
          FormatDoesNotMatchItsArguments();
      }
    }
    if (next != sizeof...(Args)) FormatHasMoreArgumentsThanConversions();
  }
};

// The file's name without its folders, which differ from one checkout to another.
constexpr const char* FileName(const char* path) {
  const char* name = path;
  for (const char* p = path; *p; ++p)
    if (*p == '/' || *p == '\\') name = p + 1;
  return name;
}

// Logs the error line with " [file:line]" after the format's text. A format too long to extend is
// logged as it is.
inline void LogFailure(const std::source_location& where, const char* format, ...) {
  char located[2048];
  size_t length = std::strlen(format);
  bool fits = length + 2 < sizeof located;
  if (fits) {
    std::memcpy(located, format, length);
    located[length++] = ' ';
    located[length++] = '[';
    for (const char* p = FileName(where.file_name()); *p && fits; ++p) {
      fits = length + 2 < sizeof located;
      if (!fits) break;
      if (*p == '%') located[length++] = '%';
      located[length++] = *p;
    }
    int written = fits ? std::snprintf(located + length, sizeof located - length, ":%u]",
                                       static_cast<unsigned>(where.line()))
                       : -1;
    fits = written > 0 && length + static_cast<size_t>(written) < sizeof located;
  }
  va_list args;
  va_start(args, format);
  LogV(LOG_ERROR, fits ? located : format, args);
  va_end(args);
}

template <class T>
constexpr bool kIsOptional = false;
template <class T>
constexpr bool kIsOptional<std::optional<T>> = true;

}  // namespace log_fail_detail

// A format only known when the program runs, which cannot be checked when compiled:
//   return Vyr::Fail(Vyr::RuntimeFormat{format}, name);
struct RuntimeFormat {
  const char* text;
};

// A printf format checked against the arguments that follow it, as the compiler checks Log's, and
// the place of the call that names it.
template <class... Args>
class FormatAt {
 public:
  consteval FormatAt(const char* format, std::source_location where = std::source_location::current())
      : format_(format), where_(where) {
    log_fail_detail::FormatChecker<Args...>::Check(format);
  }
  FormatAt(RuntimeFormat format, std::source_location where = std::source_location::current())
      : format_(format.text), where_(where) {
    static_assert((std::is_scalar_v<Args> && ...), "only numbers and pointers pass through a printf format");
  }
  const char* Text() const { return format_; }
  const std::source_location& Where() const { return where_; }

 private:
  const char* format_;
  std::source_location where_;
};

// What Fail answers: false, zero, a null pointer or a null handle, whichever the caller returns.
// Not an optional: its converting constructor takes the null pointer or the zero its value type is
// made from and holds it, so such a caller names its type:  return Vyr::Fail<std::optional<Rect>>(...);
class [[nodiscard]] Failure {
 public:
  template <class T>
    requires std::is_scalar_v<T>
  constexpr operator T() const {
    return T{};
  }
  // Handles such as the reference types. Not texts, which a null pointer does not make.
  template <class T>
    requires(std::is_class_v<T> && std::is_constructible_v<T, std::nullptr_t> &&
             !std::is_constructible_v<T, const char*> && !log_fail_detail::kIsOptional<T>)
  constexpr operator T() const {
    return T(nullptr);
  }
};

// Writes the error line, with the caller's place, and answers the empty value of what the caller
// returns: a Failure by default, R{} for a named type (an empty optional), nothing for void.
template <class R = Failure, class... Args>
R Fail(FormatAt<std::type_identity_t<Args>...> format, Args... args) {
  log_fail_detail::LogFailure(format.Where(), format.Text(), args...);
  if constexpr (!std::is_void_v<R>) return R{};
}

}  // namespace Vyr
