#pragma once
// Development tools the editor creates by class name and places in its object tree while a battle
// runs. The debug dungeon is a panel of actions on the running battle, driven through its
// reflected properties.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/card_block_base.h"
#include "game/rules/content/card_context.h"
#include "game/rules/content/card_params.h"

class DskDungeon;
class DskMonsterObj;

class DskDebugDungeon : public Vyr::DynGroupHelper<Vyr::Object> {
  VYR_DECLARE_CLASS(DskDebugDungeon)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { ACTIONS = 0, CARD_BLOCKS = 1 };
  static constexpr float kHierarchyBlend = 0.3f;
  static constexpr uint32_t kHitDuration = 250;

  explicit DskDebugDungeon(std::string name = "unnamed");
  ~DskDebugDungeon() override;

  // Each frame with "Call can be played" set during a battle: every card block's check runs.
  int Update(Vyr::VyrTime elapsed) override;

  // The object selected in the editor's tree (a monster proxy for the monster actions).
  void SetSelectedObject(Vyr::Object* object) { selected_ = object; }
  Vyr::Object* GetSelectedObject() const { return selected_.GetAs<Vyr::Object>(); }

  void SpawnEffectsOnDungeon();
  void SpawnEffectsOnDungObject();
  void DealRandomDamage();
  void KillMonster();
  void PerformMonsterAction();
  void Client_RequestFullUpdate();
  void ExecuteBlocks();
  void SetCharacterHierarchyState(const std::string& state);
  const std::string& GetCharacterHierarchyState() const { return hierarchyState_; }

  // A card context for one block call: the arena, the tool's channels, the local hero and every
  // proxied monster as a target.
  DskCardContext BuildDebugContext(DskDungeon* arena);

  Vyr::Point2D<float> offset{0.0f, 0.0f};
  int32_t damage = 1;
  bool callCanBePlayed = false;
  DskCardParams params;

 private:
  // The monster behind the selected proxy; null without one.
  DskMonsterObj* SelectedMonster() const;
  void SpawnEffects(DskDungeon* arena, EmwDungObj* target);

  Vyr::StdListDynGroup<DskActionFXBase> actions_;
  Vyr::StdListDynGroup<DskCardBlockBase> blocks_;
  std::string hierarchyState_ = "default";
  Vyr::WeakRef selected_;
};
