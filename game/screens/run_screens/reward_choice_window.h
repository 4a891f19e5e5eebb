#pragma once
// The property registration the reward choice window's card and companion offers share.
#include <cstddef>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "engine/storage/random_engine.h"
#include "game/screens/run_screens/reward_layout.h"

namespace DskRewardChoiceWindowShared {

void RegisterRewardChoiceWindowProperties(Vyr::CppClass* cls);

}  // namespace DskRewardChoiceWindowShared
