#pragma once
// Influences that hurt or spend their own hero to act on others: a bleed that strikes its hero at
// every end of the heroes' turn, a pact that counts monster turns down and then hits every monster
// and, later, its hero, an eyeball that hits every monster when its hero dies, and a fish that gives
// half its hero's HP to allies low on HP.
#include "game/influences/self_damage/bleed_influence.h"
#include "game/influences/self_damage/dark_pact_influence.h"
#include "game/influences/self_damage/explosive_eyeball_influence.h"
#include "game/influences/self_damage/gold_fish_influence.h"
