#pragma once
// A delayed self-sacrifice in two influences on one hero: the patience counts the heroes' turns
// down, and the wrath strikes its own hero once the patience has run out, ending both.
#include "game/influences/sacrifice/sacrifice_wrath_influence.h"
#include "game/influences/sacrifice/sacrifice_patience_influence.h"
