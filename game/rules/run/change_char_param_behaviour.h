#pragma once
// Pick-up behaviour that changes one hero parameter when its artifact is gained live.
#include <cstdint>
#include <string>

#include "game/rules/blocks/card_filter.h"
#include "game/rules/run/artifact_on_pickup_behaviour.h"

class DskCharacterInstanceBase;

class DskChangeCharParamBehaviour : public DskArtifactOnPickupBehaviour {
  VYR_DECLARE_CLASS(DskChangeCharParamBehaviour)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 2;

  explicit DskChangeCharParamBehaviour(std::string name = "unnamed");
  ~DskChangeCharParamBehaviour() override;

  // Version 2 record; a version-1 record leaves "Is starting" false, a later one fails.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // One parameter event; a parameter past the hero's five is logged and changes nothing.
  void OnPickup(DskCharacterInstanceBase* hero) override;

  uint8_t param = 1;
  int16_t change = 0;
  bool isStarting = false;
};
