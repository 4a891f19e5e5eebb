#pragma once
// Float to integer conversions that hold at the target type's limits: the plain conversion of a
// value out of range (a size or count from a file, a quotient by zero) is undefined.
#include <cmath>
#include <limits>

namespace Vyr {

// Truncated towards zero and held to T's range; NaN gives 0.
template <class T>
T Saturate(double value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (value >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(value);
}

}  // namespace Vyr
