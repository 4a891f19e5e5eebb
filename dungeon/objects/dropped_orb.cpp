/*
 * Registers the class under EmwDungObj, with no factory to make one.
 */
#include "dungeon/objects/dropped_orb.h"

VYR_IMPLEMENT_CLASS(EmwDroppedOrb, "EmwDroppedOrb", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(EmwDroppedOrb, EmwDungObj))
