#pragma once
// Artifact behaviours that change the adventure locations offered between floors: how many options
// of a location the hero may use, and the prices of the location actions.
#include "game/artifacts/location_behaviours/location_owner.h"
#include "game/artifacts/location_behaviours/alter_usable_location_option_count_behaviour.h"
#include "game/artifacts/location_behaviours/location_price_fixed_change_behaviour.h"
#include "game/artifacts/location_behaviours/location_price_clamp_behaviour.h"
#include "game/artifacts/location_behaviours/can_of_beans_behaviour.h"
