#pragma once
// Changes "Param" by the torment's parameter; maximum HP only falls, and never below 1.
#include <cstdint>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/object.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_modifier.h"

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
