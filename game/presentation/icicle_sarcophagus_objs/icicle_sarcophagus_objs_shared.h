#pragma once
#include "dungeon/objects/visual_objects.h"
#include "engine/anim/hier_mover.h"

// The brightness of a highlighted prop: opaque grey from 0xFF808080 at 0 to white at 1.
Vyr::Color DskPropBrightness(float highlight);
