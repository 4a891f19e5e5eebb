#pragma once
// Counts and amounts that content hands to loops and sums: a class's field ("Attacks"), an
// influence's parameter or counter. A broken or hostile file must make no loop run billions of
// times and no product overflow, so each is held to a bound; a value cut to its bound is logged
// once per class and field.
#include <cstdint>
#include <string>

namespace DskContentBounds {

// Runs of one loop: strikes, added cards or influences, spawned monsters, copies.
inline constexpr int32_t kMaxCount = 100;
// An amount made of content values, such as a parameter times a counter: the widest a hit or a
// hero's pile value carries.
inline constexpr int32_t kMaxAmount = 32767;

// `value` within `low` and `high`.
int64_t Clamp(int64_t value, int64_t low, int64_t high, const std::string& owner, const char* field);
// `value` within 0 and kMaxCount; below 0 is 0 and is not logged.
int32_t Count(int64_t value, const std::string& owner, const char* field);
// `value` within -kMaxAmount and kMaxAmount.
int32_t Amount(int64_t value, const std::string& owner, const char* field);

}  // namespace DskContentBounds
