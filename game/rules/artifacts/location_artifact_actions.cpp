/*
 * Filters item lists down to artifact classes, drops those already offered, draws one of the rest
 * with a weight per type and hands an artifact to a hero. The draw takes its randomness from the
 * caller's engine, so its result depends on the engine's state and on the order of the candidates.
 * Giving goes through a run event pushed on the hero, followed by a report of the choice.
 */
#include "game/rules/artifacts/location_artifact_actions.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/content/artifact_class.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/run_hooks.h"

namespace DskLocationActions {

namespace LocationArtifactActionsShared {

std::vector<DskArtifactClass*> ArtifactItems(const DskLocationItemList& items) {
  std::vector<DskArtifactClass*> artifacts;
  for (const DskLocationOptionObject& item : items)
    if (auto* artifact = Vyr::Cast<DskArtifactClass>(item.object.Get())) artifacts.push_back(artifact);
  return artifacts;
}

std::vector<DskArtifactClass*> NotOffered(std::vector<DskArtifactClass*> candidates,
                                          const DskLocationGenerationContext& context) {
  std::erase_if(candidates, [&](const DskArtifactClass* cls) { return context.offeredArtifacts.count(cls) != 0; });
  return candidates;
}

}  // namespace LocationArtifactActionsShared

DskArtifactClass* PickArtifactByType(const std::vector<DskArtifactClass*>& candidates, Vyr::RandomEngine& engine) {
  struct TypeWeight {
    int32_t type;
    double weight;
  };
  std::vector<TypeWeight> table = {{1, 0.6}, {2, 0.3}, {3, 0.1}};
  while (!table.empty()) {
    double total = 0;
    for (const TypeWeight& entry : table) total += entry.weight;
    // Scaled by the total of the types still in the table, so the weights need not sum to 1 once
    // one is gone. A draw of 0.7 from the full table passes 0.6 and stops at 0.9, which is type 2;
    // without type 2 the total is 0.7 and a new number is drawn.
    const double x = static_cast<double>(engine.Next()) * 0x1p-32 * total;
    // The last type still in the table when rounding leaves the draw above every running sum: a
    // type already taken out would never leave the table and the loop would not end.
    size_t chosen = table.size() - 1;
    double running = 0;
    for (size_t i = 0; i < table.size(); ++i) {
      running += table[i].weight;
      if (running >= x) {
        chosen = i;
        break;
      }
    }
    std::vector<DskArtifactClass*> ofType;
    for (DskArtifactClass* cls : candidates)
      if (cls && cls->type == table[chosen].type) ofType.push_back(cls);
    // The pick within the type takes a second number from the engine, so extra or missing calls
    // here shift every later draw from it.
    if (!ofType.empty()) return ofType[engine.Next() % ofType.size()];
    // Each pass either returns or drops one type, so the loop ends after three passes at most.
    table.erase(table.begin() + static_cast<ptrdiff_t>(chosen));
  }
  return nullptr;
}

void GiveArtifact(DskCharacterInstanceBase* hero, DskArtifactClass* artifact, const std::string& parameter) {
  hero->PushRunEvent(new DskAddArtifactEvent(artifact, parameter, hero->GenerateArtifactInstanceId()));
  ReportArtifactChosen(artifact);
}

}  // namespace DskLocationActions
