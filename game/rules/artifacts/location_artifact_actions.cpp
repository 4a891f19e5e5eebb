#include "game/rules/artifacts/location_artifact_actions.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/storage/root.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/run/card_pool.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/remove_artifact_event.h"

namespace DskLocationActions {

VYR_CLASS(RandomArtifact, DskLocationActionType)
VYR_CLASS(ChooseRareArtifact, DskLocationActionType)
VYR_CLASS(Ritual, DskLocationActionType)
VYR_CLASS(Learn, DskLocationActionType)
VYR_CLASS(AddArtifactBase, DskLocationActionType)
VYR_CLASS(AbsorbEnergy, AddArtifactBase)
VYR_CLASS(Tinker, AddArtifactBase)

namespace {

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

}  // namespace

DskArtifactClass* PickArtifactByType(const std::vector<DskArtifactClass*>& candidates, Vyr::RandomEngine& engine) {
  struct TypeWeight {
    int32_t type;
    double weight;
  };
  std::vector<TypeWeight> table = {{1, 0.6}, {2, 0.3}, {3, 0.1}};
  while (!table.empty()) {
    double total = 0;
    for (const TypeWeight& entry : table) total += entry.weight;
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
    if (!ofType.empty()) return ofType[engine.Next() % ofType.size()];
    table.erase(table.begin() + static_cast<ptrdiff_t>(chosen));
  }
  return nullptr;
}

void GiveArtifact(DskCharacterInstanceBase* hero, DskArtifactClass* artifact, const std::string& parameter) {
  hero->PushRunEvent(new DskAddArtifactEvent(artifact, parameter, hero->GenerateArtifactInstanceId()));
  ReportArtifactChosen(artifact);
}

// ---- RandomArtifact

DskLocationItemList RandomArtifact::GenerateItems(DskLocationGenerationContext& context) {
  DskLocationItemList items(1);
  const std::vector<DskArtifactClass*> candidates =
      NotOffered(GetArtifactCandidates(context.hero), context);
  if (candidates.empty()) return items;
  if (DskArtifactClass* pick = PickArtifactByType(candidates, context.random)) {
    items[0].object = pick;
    context.offeredArtifacts.insert(pick);
  }
  return items;
}

bool RandomArtifact::IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList& items) {
  return ItemAs<DskArtifactClass>(items, 0) != nullptr;
}

bool RandomArtifact::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                             DskLocationItemList& items, IDskLocationScreen* screen) {
  const std::vector<DskArtifactClass*> artifacts = ArtifactItems(items);
  if (artifacts.empty()) return Vyr::Fail("RandomArtifact::Execute -> no available artifacts");
  // A back button with a text is shown: the offer may be declined.
  ShowArtifactChoice({hero, locationOwner, &items, screen},
                     {artifacts, "adventure_location_snatch_confirm_msg", "adventure_location_dont_take"},
                     "RandomArtifact::Execute");
  return false;
}

bool RandomArtifact::Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*,
                              const DskLocationAnswer& answer, DskLocationItemList&, IDskLocationScreen*) {
  if (answer.kind == DskLocationAnswer::LEFT) {
    Vyr::Log(Vyr::LOG_INFO, "RandomArtifact::Finalize -> resigned");
    return true;
  }
  if (answer.kind != DskLocationAnswer::ARTIFACT_CHOSEN) {
    return Vyr::Fail("RandomArtifact::Finalize -> unexpected answer");
  }
  DskArtifactClass* artifact = answer.artifact;
  if (!artifact || !hero) return Vyr::Fail("RandomArtifact::Finalize -> no artifact to add");
  GiveArtifact(hero, artifact, std::string());
  return true;
}

// ---- ChooseRareArtifact

DskLocationItemList ChooseRareArtifact::GenerateItems(DskLocationGenerationContext& context) {
  std::vector<DskArtifactClass*> candidates = NotOffered(GetArtifactCandidates(context.hero), context);
  std::erase_if(candidates, [](const DskArtifactClass* cls) { return cls->type != 2 && cls->type != 3; });
  if (candidates.size() > kChoices) {
    Vyr::Shuffle(context.random, candidates.begin(), candidates.end());
    candidates.resize(kChoices);
  }
  DskLocationItemList items;
  for (DskArtifactClass* cls : candidates) {
    items.push_back({Vyr::StrongRef<Vyr::Object>(cls), false, false});
    context.offeredArtifacts.insert(cls);
  }
  return items;
}

bool ChooseRareArtifact::IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList& items) {
  return !items.empty() && std::all_of(items.begin(), items.end(), [](const DskLocationOptionObject& item) {
    return Vyr::Cast<DskArtifactClass>(item.object.Get()) != nullptr;
  });
}

bool ChooseRareArtifact::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                                 DskLocationItemList& items, IDskLocationScreen* screen) {
  const std::vector<DskArtifactClass*> artifacts = ArtifactItems(items);
  if (artifacts.empty()) return Vyr::Fail("ChooseRareArtifact::Execute -> no available artifacts");
  ShowArtifactChoice({hero, locationOwner, &items, screen}, artifacts, "ChooseRareArtifact::Execute");
  revealed_ = true;
  return false;
}

bool ChooseRareArtifact::Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*,
                                  const DskLocationAnswer& answer, DskLocationItemList&, IDskLocationScreen*) {
  // Leaving the window without a pick leaves the option open and unpaid.
  if (answer.kind != DskLocationAnswer::ARTIFACT_CHOSEN) return false;
  DskArtifactClass* artifact = answer.artifact;
  if (!artifact || !hero) return Vyr::Fail("ChooseRareArtifact::Finalize -> no artifact to add");
  GiveArtifact(hero, artifact, std::string());
  return true;
}

// ---- Ritual

int32_t Ritual::HpLoss(int32_t artifactType) {
  switch (artifactType) {
    case 1: return 2;
    case 2: return 4;
    case 3: return 6;
    default: return 0;
  }
}

DskLocationItemList Ritual::GenerateItems(DskLocationGenerationContext& context) {
  DskLocationItemList items(2, DskLocationOptionObject{nullptr, true, true});
  const std::vector<DskArtifactClass*> candidates = NotOffered(GetArtifactCandidates(context.hero), context);
  if (candidates.empty()) return items;
  DskArtifactClass* pick = PickArtifactByType(candidates, context.random);
  if (!pick) return items;
  context.offeredArtifacts.insert(pick);
  Vyr::StrongRef<ParamObjectInt> loss(new ParamObjectInt(kHpLossName));
  loss->value = HpLoss(pick->type);
  items[0].object = loss.Get();
  items[1].object = pick;
  return items;
}

bool Ritual::IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) {
  if (!hero || items.size() != 2) return false;
  auto* loss = ItemAs<ParamObjectInt>(items, 0);
  return loss && ItemAs<DskArtifactClass>(items, 1) && loss->value < hero->GetCharParam(CP_CURRENT_HP);
}

bool Ritual::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*, DskLocationItemList& items,
                     IDskLocationScreen*) {
  auto* loss = ItemAs<ParamObjectInt>(items, 0);
  auto* artifact = ItemAs<DskArtifactClass>(items, 1);
  if (!hero || !loss || !artifact) return Vyr::Fail("Ritual::Execute -> no artifact");
  const int32_t hp = static_cast<int16_t>(loss->value);
  hero->PushRunEvent(new DskCharParamEvent(CP_CURRENT_HP, -hp, false, false));
  hero->PushRunEvent(new DskCharParamEvent(CP_MAX_HP, -hp, true, false));
  hero->PushRunEvent(new DskAddArtifactEvent(artifact, std::string(), hero->GenerateArtifactInstanceId()));
  return true;
}

// ---- Learn

Learn::Trade Learn::ChooseTrade(DskLocationGenerationContext& context) {
  std::vector<DskArtifactInstance*> owned = GetActiveArtifacts(context.hero);
  std::erase_if(owned, [&](const DskArtifactInstance* artifact) {
    return !artifact->GetArtifactClass()->isVisible ||
           context.offeredIds.count(static_cast<uint16_t>(artifact->GetId())) != 0;
  });
  if (owned.empty()) return {};
  const std::vector<DskArtifactClass*> candidates = NotOffered(GetArtifactCandidates(context.hero), context);
  if (candidates.empty()) return {nullptr, owned[context.random.Next() % owned.size()]};
  DskArtifactClass* learned = PickArtifactByType(candidates, context.random);
  if (!learned) return {};
  return {learned, owned[context.random.Next() % owned.size()]};
}

namespace {

// Writes a complete trade into the two items and records it on the screen's context; an incomplete
// one empties both. The traded instance is recorded too, so two options never trade the same one.
void WriteTrade(const Learn::Trade& trade, DskLocationGenerationContext& context, DskLocationItemList& items) {
  items.resize(2);
  for (DskLocationOptionObject& item : items) item.firstFlag = item.secondFlag = true;
  if (!trade.Complete()) {
    items[0].object.Reset();
    items[1].object.Reset();
    return;
  }
  items[0].object = trade.given;
  items[1].object = trade.learned;
  context.offeredArtifacts.insert(trade.learned);
  context.offeredIds.insert(static_cast<uint16_t>(trade.given->GetId()));
}

}  // namespace

DskLocationItemList Learn::GenerateItems(DskLocationGenerationContext& context) {
  DskLocationItemList items;
  WriteTrade(ChooseTrade(context), context, items);
  return items;
}

bool Learn::IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList& items) {
  return items.size() == 2 && ItemAs<DskArtifactInstance>(items, 0) && ItemAs<DskArtifactClass>(items, 1);
}

void Learn::Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) {
  Trade kept;
  if (items.size() == 2) kept = {ItemAs<DskArtifactClass>(items, 1), ItemAs<DskArtifactInstance>(items, 0)};
  bool keep = kept.Complete() && kept.given->GetState() == DskArtifactInstance::STATE_ACTIVE;
  if (keep) {
    const auto held = DskRunHooks::GetArtifacts(context.hero);
    keep = std::any_of(held.begin(), held.end(), [&](const auto& artifact) { return artifact.Get() == kept.given; });
  }
  WriteTrade(keep ? kept : ChooseTrade(context), context, items);
}

bool Learn::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*, DskLocationItemList& items,
                    IDskLocationScreen*) {
  auto* given = ItemAs<DskArtifactInstance>(items, 0);
  auto* learned = ItemAs<DskArtifactClass>(items, 1);
  if (!hero || !given || !learned) return Vyr::Fail("Learn::Execute -> no artifact to trade");
  hero->PushRunEvent(new DskAddArtifactEvent(learned, std::string(), hero->GenerateArtifactInstanceId()));
  hero->PushRunEvent(new DskRemoveArtifactEvent(static_cast<uint16_t>(given->GetId()), DskRemoveArtifactEvent::LOSE));
  ReportArtifactChosen(learned);
  return true;
}

// ---- AddArtifactBase, Tinker

bool AddArtifactBase::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*, DskLocationItemList& items,
                              IDskLocationScreen*) {
  const std::string name = GetArtifactName();
  DskArtifactClass* artifact = DskArtifactManager::FindArtifactClass(name);
  if (!artifact || !hero) {
    return Vyr::Fail("AddArtifactBase::Execute -> no artifact '%s'", name.c_str());
  }
  GiveArtifact(hero, artifact, GetArtifactParameter(items));
  return true;
}

DskCardClass* Tinker::PickCardClass(DskLocationGenerationContext& context) {
  DskCardManager* manager = DskCardManager::Instance();
  if (!context.hero || !manager) return nullptr;
  std::vector<DskCardClass*> pool;
  pool.reserve(64);
  manager->CollectCardPool(context.hero->GetHeroClassName().c_str(), 0, context.hero->GetCardLevelLimit(), pool);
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
  return drawn.empty() ? nullptr : drawn.front();
}

DskLocationItemList Tinker::GenerateItems(DskLocationGenerationContext& context) {
  DskCardClass* card = PickCardClass(context);
  return {{Vyr::StrongRef<Vyr::Object>(new Vyr::Object(card ? card->GetName() : std::string())), false, false}};
}

bool Tinker::IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList& items) {
  return !GetArtifactParameter(items).empty();
}

std::string Tinker::GetArtifactParameter(const DskLocationItemList& items) const {
  return !items.empty() && items[0].object ? items[0].object->GetName() : std::string();
}

}  // namespace DskLocationActions
