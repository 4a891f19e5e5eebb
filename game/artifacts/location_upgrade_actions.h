#pragma once
// Location actions that upgrade one deck card: Forge and Weld let the player pick the card from the
// deck (Weld only among cards of one drawn type); Refine, CleanYourWeapon and ToolUp upgrade a card
// drawn with the offer. The chosen upgrade replaces the card under the same instance id.
#include "game/artifacts/location_upgrade_actions/location_upgrade_actions_shared.h"
#include "game/artifacts/location_upgrade_actions/upgrade_selected_card.h"
#include "game/artifacts/location_upgrade_actions/forge.h"
#include "game/artifacts/location_upgrade_actions/weld.h"
#include "game/artifacts/location_upgrade_actions/upgrade_random_card.h"
#include "game/artifacts/location_upgrade_actions/refine.h"
#include "game/artifacts/location_upgrade_actions/clean_your_weapon.h"
#include "game/artifacts/location_upgrade_actions/tool_up.h"
