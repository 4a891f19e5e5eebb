#pragma once
// Buffs its monster whenever the monster's attack hurts a hero, following the HP the hero lost.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/geometry.h"
#include "game/rules/content/monster_feature_base.h"
#include "game/rules/content/resource_class.h"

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
