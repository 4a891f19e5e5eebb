#pragma once
// The base of every action effect: a small content object, held in lists by cards, card blocks,
// monster actions and influence classes, that puts something on the battle board when spawned.
#include <cstdint>
#include <string>

#include "engine/core/interfaces.h"
#include "engine/core/object.h"
#include "game/rules/content/resource_class.h"

class EmwDungeonBase;
class EmwDungObj;

class DskActionFXBase : public Vyr::Object, public IDskResourceClass, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(DskActionFXBase)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;

  explicit DskActionFXBase(std::string name) : Object(std::move(name)) {}

  // Writes or reads the base block (version byte, delay); kinds call it before their own block.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // Whether the kind aims at a target.
  virtual bool IsTargetted() = 0;
  // A dependent effect lives as long as the object it depends on and is spawned only for it.
  virtual bool IsDependent() { return false; }
  virtual void SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY) = 0;
  virtual void SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) = 0;
  virtual void SpawnDependentDungObj(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY,
                                     Vyr::RefObj* dependent);
  virtual void SpawnDependentDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY,
                                     Vyr::RefObj* dependent);
  // The base drops the direction.
  virtual void SpawnDungObjInTargetDirection(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY,
                                             float dirX, float dirY);
  virtual void SpawnDungObjInTargetDirection(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY,
                                             float dirX, float dirY);

  // Spawns on a target object (null: where the kind places itself without one). A dependent effect
  // is never spawned this way; with a delay a delay spawner carries the spawn, otherwise a target
  // that is dead gets nothing.
  void Spawn(EmwDungeonBase* dungeon, EmwDungObj* target, float dirX, float dirY, bool inTargetDirection,
             float offsetX, float offsetY);
  // The same at a board position.
  void Spawn(EmwDungeonBase* dungeon, float dirX, float dirY, bool inTargetDirection, float x, float y, float offsetX,
             float offsetY);

  // Seconds the spawn waits; 0 or less spawns at once.
  float delay = 0.0f;
};
