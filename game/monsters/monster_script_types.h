#pragma once
// The enumerations that the monster objects' script methods take and return.
#include "engine/app/angel_script_addons/angel_script.h"

// Registers the monster state, sound priority, damage result, generic-effect preset and flag,
// ease, decal, sound type, attack mode, monster event and transition enumerations.
void RegisterMonsterScriptInterface(Vyr::asIScriptEngine* engine);
