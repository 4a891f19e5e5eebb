#pragma once
// What several influences that hurt or spend their own hero share (each has a header of its own in
// this folder): the parameter and hit constants, the forecast parts and the 16-bit arithmetic of hits.
#include <cstdint>

namespace DskSelfDamageInfluencesShared {

constexpr const char* kPiercing = "Piercing";
constexpr uint32_t kMonsterHitSwoosh = 14;

// Forecast parts: the monsters' plain and piercing attacks, then the plain and piercing extra
// damage the influences add.
constexpr int kPlainExtra = 2;
int32_t AddSaturated(int32_t value, int64_t amount);

// A figure's value taken to the 16 bits its hit carries.
int64_t To16Bits(int64_t value);

}  // namespace DskSelfDamageInfluencesShared
