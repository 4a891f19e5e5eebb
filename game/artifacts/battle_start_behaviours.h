#pragma once
// Artifact behaviours that put influences on their hero at the start of every battle: a list of
// influence classes, or the influences of the card an artifact was made from. The battle-start
// artifact conversion asks them for the instances and pushes them.
#include "game/artifacts/battle_start_behaviours/battle_start_behaviours_shared.h"
#include "game/artifacts/battle_start_behaviours/influence_push_behaviour.h"
#include "game/artifacts/battle_start_behaviours/tinker_behaviour.h"
