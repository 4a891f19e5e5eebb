#pragma once
// Pushes, pulls or shuffles the targeted monsters to another subsector of the board: chosen
// relative to the monster, to the playing hero, or read from a channel. It can also report at
// prepare time where the first target would go, packed as sector x 10 + ring, into a channel.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/card_block_base.h"

class DskMonsterObj;

class DskMoveMonsterCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskMoveMonsterCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;
  static constexpr float kMinSpeed = 0.1f;
  enum Groups : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 0, EFFECTS_ON_TARGET = 1 };
  enum DestinationSector : uint8_t {
    SECTOR_SAME = 0,
    SECTOR_OF_CHARACTER = 1,
    SECTOR_NEXT = 2,
    SECTOR_PREVIOUS = 3,
    SECTOR_FROM_CHANNEL = 4,
  };
  enum DestinationRange : uint8_t {
    RANGE_SAME = 0,
    RANGE_OTHER = 1,
    RANGE_INNER = 2,
    RANGE_OUTER = 3,
    RANGE_RANDOM = 4,
    RANGE_FROM_CHANNEL = 5,
  };
  struct Destination {
    uint8_t ring;
    int32_t sector;
  };

  explicit DskMoveMonsterCardBlock(std::string name = "unnamed");
  ~DskMoveMonsterCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Writes the first living monster target's packed destination to the output channel, when set.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  // The subsector the monster is sent to. Channel values pass as they are: a sector or ring off
  // the board matches no place.
  Destination GetDestination(const DskCardContext& context, DskMonsterObj* monster) const;
  // Speeds at or below 0.1 store 0.1.
  void SetSpeed(float value) { speed = value > kMinSpeed ? value : kMinSpeed; }
  Vyr::StdVectorDynGroup<DskActionFXBase>& Effects(Vyr::VyrGroup group) { return effects_[group]; }

  uint8_t style = 0;
  float speed = 2.0f;
  uint8_t destinationSector = SECTOR_SAME;
  uint8_t destinationRange = RANGE_SAME;
  uint8_t destinationChannel = 4;
  // When not 0 the monster's own subsector is read from its channel instead of its position.
  uint8_t sourceFromChannel = 0;
  uint8_t sourceChannel = 4;
  // Channel indices past the channels write nothing.
  std::optional<uint8_t> outputChannel;

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_[2];
};
