#include "game/rules/run/locations.h"
#include "game/rules/run/character_instance_base.h"
