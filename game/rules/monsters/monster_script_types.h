#pragma once
// The script interface of the monster module: the enumerations that the monster objects' script
// methods take and return, the mover factories, the preloads and the flying mover's type.
#include <string>

#include "engine/app/angel_script_addons/angel_script.h"

// Registers the monster state, sound priority, damage result, generic-effect preset and flag,
// ease, decal, sound type, attack mode, monster event and transition enumerations; "DskDungeon::Get",
// the mover factories, the hierarchy and effect preloads, "DeltaToDir" and the type
// "EmwFlyingMover". The board object types, "HierMover" and the core and graphics interface must
// be registered before.
void RegisterMonsterScriptInterface(Vyr::asIScriptEngine* engine);

namespace DskMonsterScriptPreloads {
// A preload holds one reference on the hierarchy (or effect) until its release; a release without a
// preload of that name answers false and leaves the resource alone.
bool PreLoadHierarchy(const std::string& name);
bool ReleaseHierarchy(const std::string& name);
bool PreLoadEffect(const std::string& name);
bool ReleaseEffect(const std::string& name);
}  // namespace DskMonsterScriptPreloads
