/*
 * Gathers steps shared by concrete hero classes as free functions: registering their object
 * groups, answering events, starting a run and telling local heroes from others. The functions
 * keep no state of their own; they work on the class description or the hero passed in.
 */
#include "game/rules/run/character_variants.h"

#include <cstdint>
#include <string>

#include "engine/core/property.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_lobby_component.h"

namespace DskCharacterVariantsShared {

void AddBaseGroups(Vyr::CppClass* cls, bool withParty, const char* partyName, bool withPast) {
  using H = DskCharacterInstanceBase;
  cls->AddGroupProperty(new Vyr::GroupProperty("Torments", H::TORMENTS, DskTormentInstance::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Battle Torments", H::BATTLE_TORMENTS, DskTormentInstance::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Cards", H::CARDS, DskCardInstance::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Artifacts", H::ARTIFACTS, DskArtifactInstance::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Character Components", H::COMPONENTS, Vyr::Object::StaticClass()));
  // The party name is used only together with its flag; without the flag no such group is
  // registered.
  if (withParty) cls->AddGroupProperty(new Vyr::GroupProperty(partyName, H::PARTY, H::StaticClass()));
  if (withPast) cls->AddGroupProperty(new Vyr::GroupProperty("Past Companions", H::PAST_COMPANIONS, H::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Endless Modifiers", H::ENDLESS_MODIFIERS, DskEndlessModifierInstance::StaticClass()));
}

int OwnHeroProcessEvent(DskCharacterInstanceBase& hero, Vyr::VyrEvent* event) {
  // Kinds are compared by the marker's address, not its value. The save notice stops here with the
  // result 1; other events go on to the parents.
  if (event->kind == &DskCharacterBeforeSave) {
    hero.lastSaveTime = static_cast<int32_t>(std::time(nullptr));
    return 1;
  }
  return hero.ForwardEventToParents(event, {});
}

bool OwnHeroReInit(DskCharacterInstanceBase& hero) {
  hero.GetRunMap().Generate(&hero);
  hero.GetAdventureMap(0).GenerateLegacy(&hero);
  hero.GetAdventureMap(1).GenerateLegacy(&hero);
  DskCharacterClass* cls = hero.GetCharacterClass();
  // A hero without a class still gets its maps and artifacts; the cards are then asked for under
  // an empty name.
  DskAddStartingCards(cls ? cls->GetName() : std::string(), &hero);
  hero.AddStartingArtifacts();
  return true;
}

}  // namespace DskCharacterVariantsShared

bool DskIsLocalHero(const Vyr::Object* object) {
  // Const is cast away only for Vyr::Cast; nothing is written to the object here.
  auto* hero = const_cast<Vyr::Object*>(object);
  return Vyr::Cast<DskCharacterInstanceSingle>(hero) || Vyr::Cast<DskCharacterInstanceMultiLocal>(hero);
}

// ---- single player ----

const char DskCharacterCompanionAdded = 0;
