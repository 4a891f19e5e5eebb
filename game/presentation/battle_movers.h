#pragma once
// The battle's own movers: a figure teleports (slowly with a squash and a flash, or sharply on an
// elemental bolt), walks with a bob and footsteps, leaps, pulses its scale, hovers while it casts and
// turns through its drawing directions.
#include "game/presentation/battle_movers/teleport_mover.h"
#include "game/presentation/battle_movers/teleport_bolt_mover.h"
#include "game/presentation/battle_movers/player_walk_mover.h"
#include "game/presentation/battle_movers/leap_mover.h"
#include "game/presentation/battle_movers/xy_scale_mover.h"
#include "game/presentation/battle_movers/monster_cast_mover.h"
#include "game/presentation/battle_movers/rotate_mover.h"
