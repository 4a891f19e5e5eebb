/*
 * Builds a random hero in steps that depend on each other: class first, then an outfit of that
 * class, then torments of the wanted level. Each step narrows its choices to what the player has
 * unlocked and gives up with null when nothing is left. The game's save flag and hero counter are
 * touched last, so a failed attempt leaves them unchanged.
 */
#include "game/rules/coop_net/lobby_new_character.h"

#include <algorithm>
#include <vector>

#include "engine/storage/random_engine.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/coop_net/coop_screen_edges.h"
#include "game/rules/coop_net/lobby_utils.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/duskvane_data.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/unlock_data.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_manager.h"

namespace {

// Picks by the remainder of a shared random draw. The list must not be empty, since its size is
// the divisor; both callers return before this when they have no items.
template <class T>
T* PickOne(const std::vector<T*>& items) {
  return items[Vyr::SharedRandomEngine().Next() % static_cast<uint32_t>(items.size())];
}

}  // namespace

Vyr::StrongRef<DskCharacterInstanceMultiLocal> CreateRandomLobbyCharacter(int32_t tormentLevel, int32_t gameVariant,
                                                                          const std::set<std::string>& excluded,
                                                                          const Vyr::VariantId& localPeer) {
  Vyr::StrongRef<DskCharacterInstanceMultiLocal> hero(new DskCharacterInstanceMultiLocal("New Character"));
  hero->gameVariant = gameVariant;
  hero->generatedForLobby = true;

  std::vector<DskCharacterClass*> classes;
  IDskCoopShell* shell = GetDskCoopEdges().Shell.Get();
  if (DskCharacterManager* manager = DskCharacterManager::Instance())
    for (DskCharacterClass* cls : manager->Classes().Members())
      if (cls && shell && shell->IsClassUnlocked(cls) && !excluded.count(cls->GetName())) classes.push_back(cls);
  // Without a coop shell no class counts as unlocked, so this also covers a missing shell or class
  // manager.
  if (classes.empty()) return nullptr;
  DskCharacterClass* cls = PickOne(classes);
  hero->SetCharacterClass(cls);
  // The class has to be set before ReInit, and the torments are inserted after it, into the hero
  // it has set up.
  if (!hero->ReInit()) return nullptr;

  hero->SetPlayerId(localPeer);

  std::vector<DskCharacterLook*> looks;
  if (DskCharacterLookManager* manager = DskCharacterLookManager::Instance())
    for (DskCharacterLook* look : manager->GetLooksOfClass(cls->GetName()))
      if (look->rarity == DskCharacterLook::kRarityStarter || DskUnlocks::IsUnlocked(UNLOCK_OUTFIT, look->GetName()))
        looks.push_back(look);
  if (looks.empty()) return nullptr;
  DskCharacterLook* look = PickOne(looks);
  hero->SetLook(look);
  hero->SetName(cls->GetName() + " " + look->GetName());

  // With a cap of 10, a request for 12 gives level 10, a gap of 2, and goes on. With a cap of 7
  // the gap is 5, more than the spread of 4, and no hero is made.
  const int32_t level = std::min(DskTormentManager::GetPointsCap(), tormentLevel);
  if (level < 0 || tormentLevel - level > DskLobbyUtils::kTormentSpread) return nullptr;
  std::vector<std::vector<DskTormentClass*>> combinations =
      DskTormentManager::FindTormentCombinations(static_cast<uint16_t>(level), DskUnlocks::GetUnlockedTormentClasses());
  if (combinations.empty()) return nullptr;
  const std::vector<DskTormentClass*>& chosen =
      combinations[Vyr::SharedRandomEngine().Next() % static_cast<uint32_t>(combinations.size())];
  for (DskTormentClass* torment : chosen) {
    // The strong reference holds the instance through the insertion and the linking of its
    // artifacts, which needs the hero as well.
    Vyr::StrongRef<DskTormentInstance> instance(
        new DskTormentInstance(torment, static_cast<int16_t>(hero->GenerateTormentInstanceId())));
    hero->InsertObject(instance.Get(), DskCharacterInstanceBase::TORMENTS, 1);
    instance->AddLinkedArtifacts(hero.Get());
  }
  // Counted only once it is certain to be made.
  if (IDskGame* game = DskGameEdges::Game()) {
    // The save is requested because the counter below changes. The increment comes first, so a
    // counter at 6 gives this hero number 7.
    game->SetPendingSave(true);
    hero->creationNumber = static_cast<int32_t>(++game->GetDuskvaneData().creationCounters[1]);
  }
  return hero;
}
