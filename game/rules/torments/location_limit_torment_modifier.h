#pragma once
// Limits how often the listed location actions, together, may be used over the run: once the
// torment's parameter is spent, they are offered but not usable.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/location_class_instance.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_modifier.h"

class DskLocationLimitTormentModifier : public DskTormentModifier,
                                        public IDskAlterLocations,
                                        public IDskModifyLocationsAfterLocationUsed {
  VYR_DECLARE_CLASS(DskLocationLimitTormentModifier)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Group : Vyr::VyrGroup { ACTIONS = 0 };

  explicit DskLocationLimitTormentModifier(std::string name = "unnamed");
  ~DskLocationLimitTormentModifier() override;
  // The version byte (only 1 reads), the count and the actions' names from the last to the first.
  // The actions belong to the location manager: read names are looked up there, and every action of
  // that name in every location becomes a member once.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void AlterLocations(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                      std::vector<DskLocationClassInstance*>& locations, Vyr::RandomEngine& engine) override;
  void ModifyLocationsAfterLocationUsed(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                                        const std::vector<IDskLocationColumn*>& columns,
                                        IDskLocationOption* used) override;
  // The torment's parameter less the counted uses of the listed actions.
  int32_t GetRemainingUses(DskTormentInstance* torment, DskCharacterInstanceBase* hero);

  Vyr::StdVectorDynGroup<DskLocationAction, 0>& Actions() { return actions_; }

 private:
  // Clears the usable flag of the listed actions offered there once no use remains.
  void BlockWhenSpent(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                      const std::vector<DskLocationClassInstance*>& locations);
  bool HoldsAction(const Vyr::Object* action) const;

  Vyr::StdVectorDynGroup<DskLocationAction, 0> actions_;
};
