/*
 * Registers the class by name, with EmwVisualBaseObj as its base.
 */
#include "dungeon/objects/visual_fade_obj.h"

#include <iterator>

VYR_IMPLEMENT_CLASS(EmwVisualFadeObj, "EmwVisualFadeObj", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(EmwVisualFadeObj, EmwVisualBaseObj))
