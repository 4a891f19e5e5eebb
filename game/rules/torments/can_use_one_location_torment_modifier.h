#pragma once
// Closes every other location once one of them is used.
#include <string>
#include <utility>
#include <vector>

#include "game/rules/run/run_hooks.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_modifier.h"

class DskCanUseOneLocationTormentModifier : public DskTormentModifier, public IDskModifyLocationsAfterLocationUsed {
  VYR_DECLARE_CLASS(DskCanUseOneLocationTormentModifier)
 public:
  explicit DskCanUseOneLocationTormentModifier(std::string name = "unnamed") : DskTormentModifier(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator*) override { return true; }
  // Spends the uses of every column none of whose options was used yet.
  void ModifyLocationsAfterLocationUsed(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                                        const std::vector<IDskLocationColumn*>& columns,
                                        IDskLocationOption* used) override;
};
