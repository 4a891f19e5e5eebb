#pragma once
// A mark on one monster makes every card hit on it deal more per stack. Other influences create the
// mark on a random monster, add stacks to it, or move it to another monster when the marked one
// dies. The mark is found by its class name ("Influence name", "mark" by default).
#include "game/influences/mark/marks.h"
#include "game/influences/mark/mark_influence.h"
#include "game/influences/mark/modify_mark_at_turn_begin_influence.h"
#include "game/influences/mark/increment_mark_influence.h"
#include "game/influences/mark/mark_random_monster_influence.h"
#include "game/influences/mark/mark_or_increment_mark_influence.h"
#include "game/influences/mark/transfer_mark_on_monster_death_influence.h"
