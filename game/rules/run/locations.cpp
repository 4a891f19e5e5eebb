#include "game/rules/run/locations.h"
