#pragma once
// An endless mode modifier a hero drafted (or the "skip" choice), kept in the hero's run state.
#include <cstdint>
#include <optional>
#include <string>

#include "game/rules/run/endless_modifier_class.h"
#include "game/rules/run/torment_instance.h"

class DskEndlessModifierClass;

class DskEndlessModifierInstance : public Vyr::Object {
  VYR_DECLARE_CLASS(DskEndlessModifierInstance)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;

  // Every field zero or absent; serves reading.
  explicit DskEndlessModifierInstance(std::string name);
  // Named after the class, or "Skip" without one; a class brings its torment instance.
  DskEndlessModifierInstance(DskEndlessModifierClass* modifierClass, int32_t floorBegin, int16_t tormentId,
                             std::optional<int32_t> duration = std::nullopt,
                             std::optional<int32_t> parameter = std::nullopt);
  ~DskEndlessModifierInstance() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // Runs the pick-up hooks of the torment's modifiers for the hero (none for a skip entry) and marks
  // the instance picked up. Callers pick up only what is not picked up yet.
  void PickUp(DskCharacterInstanceBase* hero);
  // The floor lies in the drafted range: from floor begin, for the duration when there is one. Summed in 64 bits,
  // as a peer's state may carry any duration.
  bool CoversFloor(int32_t floor) const {
    return floor >= floorBegin_ && (!duration_ || int64_t(floor) < int64_t(floorBegin_) + *duration_);
  }
  // The torment when the modifier is active for the hero on that floor number, else null.
  DskTormentInstance* GetActiveTorment(DskCharacterInstanceBase* hero, int32_t floor) const;
  // Same class, floor begin, duration and parameter; the flags do not count. Choices made on
  // different machines are compared this way.
  bool Matches(const DskEndlessModifierInstance& other) const;

  DskEndlessModifierClass* GetModifierClass() const { return class_.Get(); }
  DskTormentInstance* GetTormentInstance() const { return torment_.Get(); }
  int32_t GetFloorBegin() const { return floorBegin_; }
  bool IsSkip() const { return isSkip_; }
  std::optional<int32_t> GetDuration() const { return duration_; }
  std::optional<int32_t> GetParameter() const { return parameter_; }

  bool pickedUp = false;
  bool announced = false;

 private:
  Vyr::StrongRef<DskEndlessModifierClass> class_;
  Vyr::StrongRef<DskTormentInstance> torment_;
  int32_t floorBegin_ = 0;
  bool isSkip_ = false;
  std::optional<int32_t> duration_;
  std::optional<int32_t> parameter_;
};
