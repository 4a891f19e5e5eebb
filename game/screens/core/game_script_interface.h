#pragma once
// The game's share of the script interface: the tile template functions and the script types of
// the board's objects (with their class descriptors) and the methods scripts may call on them.
#include <cstdint>

#include "engine/app/angel_script_addons/angel_script.h"

namespace DskGameScript {

enum Pass : bool { DECLARE = false, DEFINE = true };

// One pass of the registration into `engine`: DECLARE registers the enumeration, the types and
// their "StaticGetClass" (the monster enumerations between the light and the monster types);
// DEFINE registers the methods. Returns false when the engine refused a registration.
bool Register(Vyr::asIScriptEngine* engine, Pass pass);

// Both passes into the script manager's engine, the first time only in this process.
void RegisterOnce();
// Whether RegisterOnce has run in this process.
bool IsRegistered();

// The monster script's random numbers: a + r mod (b - a + 1) with the span taken unsigned; a span
// of 0 (b = a - 1) gives a.
int32_t Rand(int32_t a, int32_t b, uint32_t r);
// a + r * 2^-32 * (b - a).
float RandFloat(float a, float b, uint32_t r);

}  // namespace DskGameScript
