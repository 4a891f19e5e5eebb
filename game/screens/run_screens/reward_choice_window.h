#pragma once
// The property registration the reward choice window's card and companion offers share.
#include <cstddef>

#include "engine/core/ref_obj.h"

namespace DskRewardChoiceWindowShared {

void RegisterRewardChoiceWindowProperties(Vyr::CppClass* cls);

}  // namespace DskRewardChoiceWindowShared
