#pragma once
// An action effect made of other action effects: every spawn of the group spawns each of them, in
// list order, at once. Only the group's own delay applies.
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"

class DskActionFXGroup : public Vyr::DynGroupHelper<DskActionFXBase> {
  VYR_DECLARE_CLASS(DskActionFXGroup)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : Vyr::VyrGroup { ACTIONS = 0 };

  explicit DskActionFXGroup(std::string name = "unnamed");
  ~DskActionFXGroup() override;

  // The children first, then the base block; the group has no block of its own.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList& list) override;
  bool IsTargetted() override { return true; }
  void SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY) override;
  void SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) override;
  void SpawnDungObjInTargetDirection(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY,
                                     float dirX, float dirY) override;
  void SpawnDungObjInTargetDirection(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY,
                                     float dirX, float dirY) override;

  Vyr::StdVectorDynGroup<DskActionFXBase>& Actions() { return actions_; }

 private:
  // The children as they are now: a child's spawn may change the list.
  std::vector<Vyr::StrongRef<DskActionFXBase>> Children();

  Vyr::StdVectorDynGroup<DskActionFXBase> actions_;
};
