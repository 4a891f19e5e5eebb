#pragma once
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "game/content/monster_block_base/monster_feature_base.h"
#include "game/content/resource_class.h"
#include "game/monsters/monster_features.h"

class DskMonsterObjController;

// Buffs its monster whenever the monster's attack hurts a hero, following the HP the hero lost.
class DskMonsterFeatureBuffOnHit : public DskMonsterFeatureBase {
  VYR_DECLARE_CLASS(DskMonsterFeatureBuffOnHit)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  static constexpr uint32_t kDurationMs = 500;
  explicit DskMonsterFeatureBuffOnHit(std::string name) : DskMonsterFeatureBase(std::move(name)) {}

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList&) override {}

  // floor(HP lost x multiplier) + extra; below the minimum it is the minimum, else at most the
  // maximum.
  int32_t GetAmount(int32_t hpLost) const;
  // Every buff-on-hit feature of the monster's class, in list order, where the monster is decided.
  static void Execute(DskMonsterObj* monster, int32_t hpLost);

  Vyr::Point2D<int16_t> GetValueRange() const { return range_; }
  // A maximum below the minimum becomes the minimum.
  void SetValueRange(Vyr::Point2D<int16_t> range);

  uint8_t type = 1;
  float inputMultiplier = 1.0f;
  int32_t extra = 0;
  bool defaultEffect = false;

 private:
  Vyr::Point2D<int16_t> range_{0, 32767};
};

// The controllers that carry a buff of a type (1 to 7) of amount v to a target: strength up or
// back to base, maximum HP up, HP up by v, by v per cent of maximum HP or up to that, block up.
namespace DskMonsterBuffs {
enum Type : uint8_t {
  GROW = 1, REGENERATE = 2, SPREAD = 3, HEAL = 4, HEAL_PERCENT = 5, HEAL_UP_TO_PERCENT = 6, BLOCK = 7
};
// The change a type makes on the target (the percentages use its maximum HP and HP).
int32_t GetChange(uint8_t type, int32_t value, const DskMonsterObj* target);
// A new, unqueued controller; null for a type outside 1..7. `durationMs` 0 keeps the controller's
// own default.
DskMonsterObjController* CreateController(uint8_t type, int32_t value, const DskMonsterObj* target, bool showEffect,
                                          uint32_t durationMs);
}  // namespace DskMonsterBuffs
