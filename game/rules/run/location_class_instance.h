#pragma once
// One location as offered on one visit, with an action instance per action in the location's order.
#include <cstdint>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/rules/run/location_action_instance.h"
#include "game/rules/run/location_action_type.h"
#include "game/rules/run/location_class.h"

class DskLocationActionInstance;
class DskLocationClass;

class DskLocationClassInstance : public Vyr::RefObj {
  VYR_DECLARE_CLASS(DskLocationClassInstance)
 public:
  // Out of line: the hero class is only declared here.
  DskLocationClassInstance();
  DskLocationClassInstance(DskLocationClass* location, DskCharacterInstanceBase* locationOwner, bool singlePlayerHero);
  ~DskLocationClassInstance() override;

  std::vector<Vyr::StrongRef<DskLocationActionInstance>> actions;
  Vyr::StrongRef<DskLocationClass> locationClass;
  Vyr::StrongRef<DskCharacterInstanceBase> owner;
  uint8_t singlePlayer = 0;
  // Set by the location's column once its uses run out; its options are no longer refreshed.
  uint8_t closed = 0;
};
