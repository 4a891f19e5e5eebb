/*
 * Declares a leaf action whose specialType selects its text prefix, sprite and duration, while the
 * effects group holds what is shown when the pause begins. Timing is left to a controller queued
 * on the monster.
 */
#pragma once
// A timed pause shown as waiting (type 0) or as an attempt to escape (any other type).
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/monster_action_base.h"

class DskMonsterSpecialAction : public DskMonsterActionBase {
  VYR_DECLARE_CLASS(DskMonsterSpecialAction)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  // The index has to stay below the group count of 2 set in the constructor.
  enum Group : Vyr::VyrGroup { EFFECTS = 1 };
  enum SpecialType : int32_t { WAIT = 0, ESCAPE_LOOK = 1 };

  explicit DskMonsterSpecialAction(std::string name);
  ~DskMonsterSpecialAction() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void CollectResources(DskResourceList& list) override;

  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override;
  std::string GetDefaultUtfPrefix() override;
  int32_t GetDefaultSpriteId() override;
  std::string GetDefaultTexturePath() override { return kGuiTexture; }
  void PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  int32_t UpdateAction(float elapsed, EmwDungeonBase* scene, DskMonsterObj* monster) override;
  // 300 ms for a wait, 1000 ms for any other type.
  uint32_t GetDurationMs() const;

  // Kept as a plain integer, so loaded data may hold a value outside SpecialType; such a value
  // lasts 1000 ms.
  int32_t specialType = WAIT;

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_;
};
