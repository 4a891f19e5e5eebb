#pragma once
// A used location action cannot be used again on the same screen and is out of stock the next time
// it is offered. The marked names live in the torment instance's state.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/rules/run/location_class_instance.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_modifier.h"

class DskRestockTormentModifier : public DskTormentModifier,
                                  public IDskAlterLocations,
                                  public IDskModifyLocationsAfterLocationUsed {
  VYR_DECLARE_CLASS(DskRestockTormentModifier)
 public:
  static constexpr const char* kStateKey = "restock_locations";
  explicit DskRestockTormentModifier(std::string name = "unnamed") : DskTormentModifier(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator*) override { return true; }
  // Blocks the marked actions offered here and unmarks them.
  void AlterLocations(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                      std::vector<DskLocationClassInstance*>& locations, Vyr::RandomEngine& engine) override;
  // Blocks another usable option of the used action on this screen, or else marks the action.
  void ModifyLocationsAfterLocationUsed(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                                        const std::vector<IDskLocationColumn*>& columns,
                                        IDskLocationOption* used) override;

  // The marked names: the state text split at ","; none without an entry.
  static std::set<std::string> ReadMarks(const DskTormentInstance& torment);
  // Always writes the entry, in ascending order joined by ",", empty when nothing is marked.
  static void WriteMarks(DskTormentInstance& torment, const std::set<std::string>& marks);
};
