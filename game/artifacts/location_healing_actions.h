#pragma once
// Location actions that change the hero's parameters: the Heal family restores a fraction of the
// max HP, and ExploreRuins is a gamble for gemstones decided when the screen builds its offer.
#include "game/artifacts/location_healing_actions/heal.h"
#include "game/artifacts/location_healing_actions/patch_up_wounds.h"
#include "game/artifacts/location_healing_actions/use_medicine.h"
#include "game/artifacts/location_healing_actions/explore_ruins.h"
