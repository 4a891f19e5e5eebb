#pragma once
// Influences that add to the damage their owner's cards deal to monsters, in the first pass of the
// card damage modifiers; the second pass leaves the damage alone. They differ in the condition: the
// target's distance band, the card's tags, the skills in the owner's hand, or a turn without a kill.
#include "game/influences/card_bonus/card_bonus_influence_base.h"
#include "game/influences/card_bonus/bait_influence.h"
#include "game/influences/card_bonus/eagle_eye_influence.h"
#include "game/influences/card_bonus/homicidal_organ_influence.h"
#include "game/influences/card_bonus/obsidian_dust_influence.h"
#include "game/influences/card_bonus/salt_lamp_bonus_influence.h"
#include "game/influences/card_bonus/salt_lamp_influence.h"
