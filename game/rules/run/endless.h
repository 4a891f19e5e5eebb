#pragma once
// What endless mode's modifier classes, their manager and the drafted instances share: an optional
// value in their records.
#include <cstdint>
#include <optional>

#include "engine/core/dyn_group.h"

namespace DskEndlessShared {

bool SerializeOptional(Vyr::ObjectSerializator* s, std::optional<int32_t>& value);

}  // namespace DskEndlessShared
