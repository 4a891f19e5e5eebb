#pragma once
// Endless mode's modifiers: the classes (each applying one torment), their manager, and the
// instance a hero drafted (or the "skip" choice), kept in the hero's run state.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"
#include "engine/core/singleton.h"
#include "game/rules/content/artifact_behaviour.h"
#include "game/rules/content/list_manager.h"
#include "game/rules/run/torments.h"

class DskEndlessModifierClass : public Vyr::DynGroupHelper<Vyr::Object>, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(DskEndlessModifierClass)
 public:
  static constexpr uint8_t kVersion = 1;
  struct Anchor {
    int32_t floor = 1, durationMin = 1, paramMin = 0, durationMax = 1, paramMax = 1;
  };

  explicit DskEndlessModifierClass(std::string name);
  ~DskEndlessModifierClass() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  DskTormentClass* GetTormentClass() const { return torment_.Get(); }

  bool isPermanent = false;
  int32_t minimumFloor = 1;
  std::optional<int32_t> extraMinimumFloor;
  bool hasDuration = true;
  bool singlePathFloorsOnly = false;
  bool isExclusive = false;
  Anchor anchors[2];
  bool hasParamCap = false;
  int32_t paramCap = 1;
  std::string reservedText;

 private:
  Vyr::SingleObjectDynGroup<DskTormentClass> torment_;
};

class DskEndlessManager : public DskListManager<DskEndlessManager, DskEndlessModifierClass,
                                                Vyr::StdVectorDynGroup<DskEndlessModifierClass, 0>> {
  VYR_DECLARE_CLASS(DskEndlessManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFolder = "endless";
  explicit DskEndlessManager(std::string name) : DskListManager(std::move(name)) {}
  Vyr::StdVectorDynGroup<DskEndlessModifierClass, 0>& Modifiers() { return items_; }
};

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

// Makes a companion's maximum and current hit points grow by "Max HP change" on every floor it
// gains, while its artifact is neither used nor lost.
class DskEndlessCompanionBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskEndlessCompanionBehaviour)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit DskEndlessCompanionBehaviour(std::string name);
  ~DskEndlessCompanionBehaviour() override;
  int32_t maxHpChange = 1;
};
