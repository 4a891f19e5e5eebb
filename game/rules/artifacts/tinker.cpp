/*
 * Draws one influence card class for the hero and carries its name to the artifact. GenerateItems
 * stores the name in a plain object, and GetArtifactParameter reads it back from the items. An
 * empty name stands for a failed draw, and IsAvailable relies on that.
 */
#include "game/rules/artifacts/tinker.h"

#include <algorithm>
#include <vector>

#include "engine/core/class_registry.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/run/card_pool.h"
#include "game/rules/run/character_instance_base.h"

namespace DskLocationActions {

VYR_CLASS(Tinker, AddArtifactBase)

DskCardClass* Tinker::PickCardClass(DskLocationGenerationContext& context) {
  DskCardManager* manager = DskCardManager::Instance();
  if (!context.hero || !manager) return nullptr;
  std::vector<DskCardClass*> pool;
  pool.reserve(64);
  manager->CollectCardPool(context.hero->GetHeroClassName().c_str(), 0, context.hero->GetCardLevelLimit(), pool);
  // The weight test is written as a negated comparison so that a NaN weight is dropped along with
  // zero and negative ones.
  std::erase_if(pool, [](const DskCardClass* card) {
    return !card || !(card->weight > 0.0f) || card->rarity == 3 || card->rarity == 4 ||
           card->type != DskCardClass::TYPE_INFLUENCE;
  });
  DskRarityWeights weights = DskCardPool::GetRarityWeightsForFloor(context.hero->GetCharParam(CP_FLOOR));
  // Rarities ranked below the common one never come up.
  for (auto& [rarity, weight] : weights)
    if (RarityRank(rarity) < 1) weight = 0.0f;
  std::vector<DskCardClass*> drawn;
  DskCardPool::PickWeightedCards(pool, weights, 1, context.random, drawn);
  // Nothing is drawn when the pool has no candidates left, so front() needs this check.
  return drawn.empty() ? nullptr : drawn.front();
}

DskLocationItemList Tinker::GenerateItems(DskLocationGenerationContext& context) {
  DskCardClass* card = PickCardClass(context);
  // One item is made even without a card, with an empty name that makes IsAvailable return false.
  return {{Vyr::StrongRef<Vyr::Object>(new Vyr::Object(card ? card->GetName() : std::string())), false, false}};
}

bool Tinker::IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList& items) {
  return !GetArtifactParameter(items).empty();
}

std::string Tinker::GetArtifactParameter(const DskLocationItemList& items) const {
  // An empty list and an item without an object both read as an empty name, the same as a failed
  // draw.
  return !items.empty() && items[0].object ? items[0].object->GetName() : std::string();
}

}  // namespace DskLocationActions
