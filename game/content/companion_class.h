#pragma once
// Companions: computer-controlled allies that join a hero's run. A companion class names the hero
// class and look it is drawn as, when it is offered, and one floor config per run floor with its
// maximum HP and the cards and artifacts it gains or loses on reaching that floor.
#include "game/content/companion_class/companion_card_config.h"
#include "game/content/companion_class/companion_artifact_config.h"
#include "game/content/companion_class/companion_floor_config.h"
#include "game/content/companion_class/companion_class.h"
#include "game/content/companion_class/companion_manager.h"
