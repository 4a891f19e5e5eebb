/*
 * Makes some of the actions offered at the locations unusable, as many as the torment's effective
 * parameter says. AlterLocations gathers the actions that are still usable, and BlockRandom draws
 * among them with the engine it is given. The mode decides whether the number applies to all
 * locations together or to each one.
 */
#include "game/rules/torments/out_of_stock_torment_modifier.h"

#include "engine/core/class_registry.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/location_action_instance.h"
#include "game/rules/torments/torment_modifiers.h"

using namespace DskTormentModifiersShared;

namespace {
// Clears the usable flag of n of the candidates drawn with the engine, or of all when they are no
// more than n.
void BlockRandom(std::vector<DskLocationActionInstance*>& candidates, int32_t n, Vyr::RandomEngine& engine) {
  size_t blocked = candidates.size();
  // The caller has already turned away n below 1; a negative n would become a huge unsigned number
  // and block everything. When all candidates are to be blocked, nothing is drawn from the engine.
  if (static_cast<size_t>(n) < candidates.size()) {
    // This reorders the list of pointers only, so the actions keep their places in their
    // locations.
    Vyr::Shuffle(engine, candidates.begin(), candidates.end());
    blocked = static_cast<size_t>(n);
  }
  for (size_t i = 0; i < blocked; ++i) candidates[i]->usable = 0;
}
}  // namespace

VYR_CLASS(DskOutOfStockTormentModifier, DskTormentModifier, IDskAlterLocations)
VYR_BUILDABLE_FROM_STREAMS(DskOutOfStockTormentModifier)

void DskOutOfStockTormentModifier::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskOutOfStockTormentModifier;
  Vyr::AddMemberField(cls, "Mode", &M::mode, &M::SetMode);
}

bool DskOutOfStockTormentModifier::Serialize(Vyr::ObjectSerializator* s) {
  return SerializeVersionOne(s) && DskRecord::SerializeByte(s, mode);
}

void DskOutOfStockTormentModifier::AlterLocations(DskTormentInstance* torment, DskCharacterInstanceBase*,
                                                  std::vector<DskLocationClassInstance*>& locations,
                                                  Vyr::RandomEngine& engine) {
  if (!torment) return;
  const int32_t n = torment->GetEffectiveParam();
  if (n < 1) return;
  // Candidates go in screen order, each location's in its action order: the same offer and seed
  // always block the same actions.
  auto usable = [](DskLocationClassInstance* location, std::vector<DskLocationActionInstance*>& out) {
    if (!location) return;
    for (const auto& action : location->actions)
      if (action && action->usable) out.push_back(action.Get());
  };
  // With n = 2 and locations holding 4, 1 and 3 usable actions, this mode blocks 2 in total, while
  // the per-location mode blocks 2, 1 and 2. Another mode value changes nothing.
  if (mode == MODE_ALL_LOCATIONS) {
    std::vector<DskLocationActionInstance*> candidates;
    for (DskLocationClassInstance* location : locations) usable(location, candidates);
    BlockRandom(candidates, n, engine);
  } else if (mode == MODE_PER_LOCATION) {
    for (DskLocationClassInstance* location : locations) {
      // A fresh list for each location keeps the count separate, so a location with few actions
      // does not pass its share on to the next.
      std::vector<DskLocationActionInstance*> candidates;
      usable(location, candidates);
      BlockRandom(candidates, n, engine);
    }
  }
}
