#pragma once
// Raises the price of location actions by "Cost change" for every earlier use of the action.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/rules/run/location_class_instance.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_modifier.h"

class DskInflationTormentModifier : public DskTormentModifier,
                                    public IDskAlterLocations,
                                    public IDskModifyLocationsAfterLocationUsed {
  VYR_DECLARE_CLASS(DskInflationTormentModifier)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit DskInflationTormentModifier(std::string name = "unnamed") : DskTormentModifier(std::move(name)) {}
  // The version byte (only 1 reads) and "Cost change".
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Sets the extra prices of the used actions.
  void AlterLocations(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                      std::vector<DskLocationClassInstance*>& locations, Vyr::RandomEngine& engine) override;
  // The extra prices again, with the new use, and the titles of the available options.
  void ModifyLocationsAfterLocationUsed(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                                        const std::vector<IDskLocationColumn*>& columns,
                                        IDskLocationOption* used) override;
  int32_t GetCostChange() const { return costChange; }
  void SetCostChange(int32_t value) { costChange = value; }

  int32_t costChange = 1;
};
