/*
 * Sets a surcharge on offered location actions in proportion to how often the hero has used them.
 * Both hooks tally the torment's counted uses by action name and then assign the product of uses
 * and cost change to each matching action. The tally is made anew on each call and the price is
 * assigned, not added to, so repeated calls do not pile up. After a use, the option titles are
 * refreshed as well.
 */
#include "game/rules/torments/inflation_torment_modifier.h"

#include <algorithm>
#include <map>

#include "engine/core/class_registry.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/location_action_instance.h"
#include "game/rules/run/location_screen.h"
#include "game/rules/torments/torment_modifiers.h"

using namespace DskTormentModifiersShared;

namespace {
// The counted uses of each action name.
std::map<std::string, int32_t> CountUsesByName(DskTormentInstance* torment, DskCharacterInstanceBase* hero) {
  std::map<std::string, int32_t> uses;
  // The filter is passed for its side effect: it tallies each name it is asked about and accepts
  // them all. The total that the call returns is not needed.
  torment->CountUsedLocationActions(hero, [&](const std::string& name) {
    ++uses[name];
    return true;
  });
  return uses;
}

void SetInflatedPrices(const std::vector<DskLocationClassInstance*>& locations,
                       const std::map<std::string, int32_t>& uses, int32_t costChange) {
  ForEachOfferedAction(locations, [&](DskLocationActionInstance& action) {
    auto found = uses.find(ActionName(&action));
    // An action without counted uses keeps the extra price it has; it is not reset to 0.
    if (found == uses.end()) return;
    // A cost change from a file must not wrap the surcharge into a discount.
    const int64_t extra = int64_t(found->second) * costChange;
    // Three uses at a cost change of 2 give 6. Three uses at 1000000000 give 3000000000, which is
    // held to 2147483647; in 32 bits it would have become -1294967296.
    action.extraPrice = static_cast<int32_t>(std::clamp<int64_t>(extra, INT32_MIN, INT32_MAX));
  });
}
}  // namespace

VYR_CLASS(DskInflationTormentModifier, DskTormentModifier, IDskAlterLocations, IDskModifyLocationsAfterLocationUsed)
VYR_BUILDABLE_FROM_STREAMS(DskInflationTormentModifier)

void DskInflationTormentModifier::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskInflationTormentModifier;
  Vyr::AddMemberField(cls, "Cost change", &M::costChange, &M::SetCostChange);
}

bool DskInflationTormentModifier::Serialize(Vyr::ObjectSerializator* s) {
  // The cost change is read only after the version was accepted, so a rejected record leaves it as
  // it was.
  return SerializeVersionOne(s) && DskRecord::SerializeI32(s, costChange);
}

void DskInflationTormentModifier::AlterLocations(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                                                 std::vector<DskLocationClassInstance*>& locations,
                                                 Vyr::RandomEngine&) {
  // CountUsesByName dereferences the torment, so this check has to come first.
  if (!torment) return;
  SetInflatedPrices(locations, CountUsesByName(torment, hero), costChange);
}

void DskInflationTormentModifier::ModifyLocationsAfterLocationUsed(DskTormentInstance* torment,
                                                                   DskCharacterInstanceBase* hero,
                                                                   const std::vector<IDskLocationColumn*>& columns,
                                                                   IDskLocationOption*) {
  if (!torment) return;
  SetInflatedPrices(ColumnLocations(columns), CountUsesByName(torment, hero), costChange);
  // Titles are refreshed only after all prices are set, so that a title built from the price sees
  // the new one. Options in another state keep their title.
  for (IDskLocationColumn* column : columns)
    if (column)
      for (IDskLocationOption* button : column->GetOptions())
        if (button->GetState() == IDskLocationOption::STATE_AVAILABLE) button->RefreshTitle();
}
