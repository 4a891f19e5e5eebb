#pragma once
// Torment modifiers that act once, when the hero takes the torment: one changes a hero parameter,
// the other gives random cards that pass its filter.
#include <cstdint>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/object.h"
#include "game/rules/run/reward_option.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/blocks/card_filter.h"
#include "game/rules/content/artifact_behaviour.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/run/torments.h"

// Changes "Param" by the torment's parameter; maximum HP only falls, and never below 1.
class DskChangeParamTormentModifier : public DskTormentModifier, public IDskOnTormentPickup {
  VYR_DECLARE_CLASS(DskChangeParamTormentModifier)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;

  explicit DskChangeParamTormentModifier(std::string name = "unnamed");
  ~DskChangeParamTormentModifier() override;

  // The version byte (0 and 1 read alike; later fails), then "Param".
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Lowering maximum HP below current HP lowers current HP first. A parameter past the hero's five
  // is logged and changes nothing.
  void OnTormentPickup(DskTormentInstance* torment, DskCharacterInstanceBase* hero) override;

  uint8_t param = 2;
};

// Gives as many random cards as the torment's parameter, drawn from those that pass the filter;
// when fewer pass, the drawn ones repeat.
class DskGiveStatusTormentModifier : public DskTormentModifier,
                                     public IDskOnTormentPickup,
                                     public DskCardFilteredBlock<DskGiveStatusTormentModifier> {
  VYR_DECLARE_CLASS(DskGiveStatusTormentModifier)
 public:
  static constexpr uint8_t kVersion = 1;

  explicit DskGiveStatusTormentModifier(std::string name = "unnamed");
  ~DskGiveStatusTormentModifier() override;

  // The version byte (0 and 1 read alike; later fails), then the filter.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Every rarity 0 to 4 weighs the same here. A parameter of 0 or less gives no card.
  void OnTormentPickup(DskTormentInstance* torment, DskCharacterInstanceBase* hero) override;
};
