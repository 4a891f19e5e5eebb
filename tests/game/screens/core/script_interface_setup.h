#pragma once
// The script interface as the program has it when the game loads (monster and game scripts compile
// against it), each part registered once per script engine.
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/app/script_interface.h"
#include "engine/app/script_manager.h"
#include "engine/audio/audio.h"
#include "game/screens/core/game_script_interface.h"

namespace ScriptTest {

// What the engine and the launcher register before the game: the core types, graphics, sound and
// the animation types.
inline AngelScript::asIScriptEngine* RegisterEngineScriptInterface() {
  Vyr::ScriptManager* manager = Vyr::ScriptManager::Instance();
  AngelScript::asIScriptEngine* engine = manager->GetEngine();
  if (!engine) return nullptr;
  manager->RegistrationFlags = 0xFFFFFFFFu;
  if (!engine->GetTypeInfoByName("RefObj")) manager->RegisterCoreAPI();
  if (!engine->GetTypeInfoByName("Color")) Vyr::InitGraphicsScriptFeatures();
  if (!engine->GetTypeInfoByName("Sound")) Vyr::Audio::RegisterScriptInterface();
  if (!engine->GetTypeInfoByName("HierMover")) Vyr::RegisterAnimationScriptTypes(engine);
  return engine;
}

// Then the game's own types; false when the engine is missing or the game's registration fails.
inline bool RegisterGameScriptInterface() {
  AngelScript::asIScriptEngine* engine = RegisterEngineScriptInterface();
  if (!engine) return false;
  if (engine->GetTypeInfoByName("EmwMonsterObj")) return true;
  return DskGameScript::Register(engine, DskGameScript::DECLARE) && DskGameScript::Register(engine, DskGameScript::DEFINE);
}

}  // namespace ScriptTest
