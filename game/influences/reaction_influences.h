#pragma once
// Influences that answer a hero's card play, a block given or a heal with more block or HP, the
// turn-start exchange of a hero's gemstones for healing, and the artifact behaviour that carries
// the gemstone setting.
#include "game/influences/reaction/momentum_influence.h"
#include "game/influences/reaction/silver_mirror_influence.h"
#include "game/influences/reaction/leaf_influence.h"
#include "game/influences/reaction/remove_gemstones_influence.h"
#include "game/influences/reaction/thumb_lancet_behaviour.h"
