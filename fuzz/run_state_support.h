/*
 * Fills a set of class managers with a few named classes, then builds events, maps, heroes and
 * progress data that refer to them and turns each into bytes. The seed functions that need a class
 * find it by name through the managers' static lookups, so a RunWorld has to be alive before they
 * are called. The two halves are tied by plain strings such as "strike", "rat" and "camp", and a
 * name changed in one must be changed in the other. Each seed function writes to a memory file of
 * its own and returns that file's bytes, so the seeds share no output.
 */
#pragma once
// A small run world for the run-state target and its seeds: the managers that run events and maps
// look classes up in, each holding the classes the seeds name.
#include <vector>

#include "engine/storage/file.h"
#include "engine/storage/serializator.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_manager.h"
#include "game/rules/run/force_starting_card_behaviour.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/duskvane_data.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/add_card_event.h"
#include "game/rules/run/adventure_selection_event.h"
#include "game/rules/run/battle_finished_event.h"
#include "game/rules/run/card_param_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/close_run_event.h"
#include "game/rules/run/enter_location_event.h"
#include "game/rules/run/marker_run_event.h"
#include "game/rules/run/multiplayer_location_action_event.h"
#include "game/rules/run/remove_artifact_event.h"
#include "game/rules/run/remove_card_event.h"
#include "game/rules/run/score_run_event.h"
#include "game/rules/run/stayed_in_party_event.h"
#include "game/rules/run/run_map.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_manager.h"

namespace VyrFuzz {

// The StrongRef members drop their managers in reverse order of declaration when the world goes
// out of scope, torments first and cards last. Keep the world in scope for as long as seeds are
// being built.
struct RunWorld {
  Vyr::StrongRef<DskCardManager> cards{new DskCardManager("Cards")};
  Vyr::StrongRef<DskArtifactManager> artifacts{new DskArtifactManager("Artifacts")};
  Vyr::StrongRef<DskCharacterManager> characters{new DskCharacterManager("Characters")};
  Vyr::StrongRef<DskLocationManager> locations{new DskLocationManager("Locations")};
  Vyr::StrongRef<DskMonsterManager> monsters{new DskMonsterManager("Monsters")};
  Vyr::StrongRef<DskTormentManager> torments{new DskTormentManager("Torments")};

  RunWorld() {
    auto* group = new DskCardGroup("knight");
    // The card sits two levels down, in the group's CARDS inside the manager's GROUPS, yet the
    // seeds ask for "strike" by its card name alone.
    cards->InsertObject(group, DskCardManager::GROUPS, 1);
    group->InsertObject(new DskCardClass("strike"), DskCardGroup::CARDS, 1);
    auto* ring = new DskArtifactClass("ring");
    ring->InsertObject(new DskForceStartingCardBehaviour("force"), DskArtifactClass::BEHAVIOURS, 1);
    artifacts->InsertObject(ring, 0, 1);
    // "knight" is used twice, for the card group above and for this class; they are separate
    // objects in separate managers.
    characters->InsertObject(new DskCharacterClass("knight"), 0, 1);
    auto* camp = new DskLocationClass("camp");
    // SeedEventList names this action as the adventure's chosenAction, so the two strings must
    // stay equal.
    camp->InsertObject(new DskLocationAction("none"), DskLocationClass::ACTIONS, 1);
    locations->InsertObject(camp, 0, 1);
    auto* rat = new DskMonsterClass("rat");
    rat->familyName = "rats";
    // The battle event in SeedEventList pairs this monster with floor 2, which lies inside the
    // range.
    rat->floorRange = {1, 11};
    monsters->InsertObject(rat, DskMonsterManager::MONSTERS, 1);
    torments->InsertObject(new DskTormentClass("pain"), DskTormentManager::REGULAR, 1);
  }
};

// A list of every event kind, as a hero's log stores it.
inline std::vector<uint8_t> SeedEventList() {
  DskRunEventList events;
  events.emplace_back(new DskRunEvent);
  // The add, the upgrade removal and the parameter change all carry id 1, so together they follow
  // one card instance through the log.
  events.emplace_back(new DskAddCardEvent(DskCardManager::Instance()->FindCardClass("strike"), 1, true));
  events.emplace_back(new DskRemoveCardEvent(1, DskRemoveCardEvent::UPGRADE));
  auto* param = new DskCardParamEvent;
  param->instanceId = 1;
  param->change = -1;
  param->param = 3;
  events.emplace_back(param);
  events.emplace_back(new DskAddArtifactEvent(DskArtifactManager::FindArtifactClass("ring"), "1", 1));
  events.emplace_back(new DskRemoveArtifactEvent(1, DskRemoveArtifactEvent::USE));
  events.emplace_back(new DskCharParamEvent(CP_FLOOR, 1, false, true));
  events.emplace_back(new DskEnterLocationEvent(DskEnterLocationEvent::LOCATION_SCREEN));
  auto* adventure = new DskAdventureSelectionEvent;
  adventure->locationClass = DskLocationManager::FindByName("camp");
  adventure->chosenAction = "none";
  events.emplace_back(adventure);
  events.emplace_back(new DskCloseRunEvent(DskCloseRunEvent::DEATH));
  events.emplace_back(new DskScoreRunEvent(100));
  events.emplace_back(new DskMarkerRunEvent("Disconnected"));
  auto* stayed = new DskStayedInPartyEvent;
  stayed->players = {Vyr::VariantId(uint64_t{1}), Vyr::VariantId(uint64_t{2})};
  events.emplace_back(stayed);
  auto* finished = new DskBattleFinishedEvent;
  finished->floor = 2;
  finished->teammates.push_back({DskCharacterManager::FindByName("knight"), DskMonsterManager::Instance()->FindByName("rat"),
                                 DskLocationManager::FindByName("camp")});
  events.emplace_back(finished);
  auto* action = new DskMultiplayerLocationActionEvent;
  action->floor = 2;
  // Sender and owner differ, and both ids also appear in the stayed-in-party list above.
  action->from = Vyr::VariantId(uint64_t{1});
  action->locationOwner = Vyr::VariantId(uint64_t{2});
  action->action = "gift";
  events.emplace_back(action);
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  // False selects writing: the same serialize code handles loading and saving, and the
  // serializator's mode decides which.
  Vyr::StreamSerializator out(file.Get(), false);
  SerializeRunEventList(&out, events);
  return file->Bytes();
}

// A three-floor map with a selection and an endless split.
inline std::vector<uint8_t> SeedRunMap() {
  DskRunMap map;
  map.Floors().resize(3);
  // Every floor gets two paths but only path 0 is given a monster and a location, so the record
  // holds filled and default paths side by side.
  for (DskRunMapFloor& floor : map.Floors()) {
    floor.tileset = "tilesets\\dsk_maze1.vyr";
    floor.paths.resize(2);
    floor.paths[0].monsterClass = DskMonsterManager::Instance()->FindByName("rat");
    floor.paths[0].locationClass = DskLocationManager::FindByName("camp");
  }
  map.Floors()[1].hasSelection = true;
  // Floor 1 has two paths, so as an index 1 means the second, the one the loop left at its
  // defaults.
  map.Floors()[1].selectedPath = 1;
  map.endlessSplitFloor = 2;
  map.endlessOffset = 1;
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::StreamSerializator out(file.Get(), false);
  map.Serialize(&out);
  return file->Bytes();
}

// A started single-player hero's record (the object's own part, as a save holds it).
inline std::vector<uint8_t> SeedHeroRecord() {
  Vyr::StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("seed"));
  hero->SetCharacterClass(DskCharacterManager::FindByName("knight"));
  hero->ReInit();
  // The temporary StrongRef lives until the end of the whole statement, which keeps the event
  // alive during the push; afterwards it survives only if the hero holds a reference of its own.
  hero->PushRunEvent(Vyr::StrongRef<DskRunEvent>(new DskAddCardEvent(DskCardManager::Instance()->FindCardClass("strike"),
                                                                     hero->GenerateCardInstanceId(), true))
                         .Get());
  DskLocationWidgetState widget;
  widget.locationName = "camp";
  // These option lists run in parallel, and here each describes the same single option, with price
  // 5 and addition 1. A second option would need an element in every one of them.
  widget.optionStates = {0};
  widget.optionPrices = {5};
  widget.optionPriceAdditions = {1};
  widget.optionFreeFlags = {0};
  widget.optionSecondFlags = {0};
  // Calling front() needs at least one card in the deck, so the add-card event has to be pushed
  // before this line.
  widget.optionObjects = {{{hero->GetDeckCards().front(), true, false}}};
  hero->locationState.widgetStates = {widget};
  hero->teammatePathChoices.push_back({DskMonsterManager::Instance()->FindByName("rat"),
                                       DskLocationManager::FindByName("camp"), 2, 1, Vyr::VariantId(uint64_t{7})});
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::StreamSerializator out(file.Get(), false);
  hero->Serialize(&out);
  return file->Bytes();
}

// A hero's file as a save slot holds it: the object tree of a started hero with a torment, and its
// checksum trailer.
template <class Hero>
inline std::vector<uint8_t> SeedHeroFile(bool dead) {
  // Hero may be any type that is built from a name and offers the calls below.
  Vyr::StrongRef<Hero> hero(new Hero("seed"));
  hero->SetCharacterClass(DskCharacterManager::FindByName("knight"));
  hero->ReInit();
  // A constant keeps this field the same each time the seed is built.
  hero->creationTime = 1700000000;
  // Inserted as a child of the hero, so that SaveHierarchy meets it when it walks the tree.
  hero->InsertObject(DskTormentManager::Instance()->FindTormentClass("pain", true), Vyr::VYR_GROUP_DEFAULT,
                     DskCharacterInstanceBase::kRunChange);
  if (dead) hero->PushRunEvent(Vyr::StrongRef<DskRunEvent>(new DskCloseRunEvent(DskCloseRunEvent::DEATH)).Get());
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::BasicSerializator writer(file.Get());
  // A failed save gives an empty vector, never a partial tree, so callers can test for emptiness.
  if (!writer.SaveHierarchy(hero.Get())) return {};
  // The checksum goes in last because it follows the tree it covers.
  writer.WriteCRC();
  return file->Bytes();
}

// Every section of the co-op state stream.
inline std::vector<uint8_t> SeedStateStream() {
  Vyr::StrongRef<DskCharacterInstanceMultiLocal> hero(new DskCharacterInstanceMultiLocal("seed"));
  hero->SetCharacterClass(DskCharacterManager::FindByName("knight"));
  hero->ReInit();
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  // The value sets the low eight bits; a section selected by a higher bit would need a wider one.
  hero->EncodeState(file.Get(), 0xff);
  return file->Bytes();
}

// A global progress record with an entry in every list.
inline std::vector<uint8_t> SeedProgress() {
  DskDuskvaneData data;
  // Indexing creates the missing entry, so one assignment gives the map its element; killCounts
  // below is filled the same way.
  data.classProgress["knight"].experience = 10;
  data.tutorialsSeen = {"intro"};
  data.unlockData.characterUnlocks = {"strike"};
  // The finished unlock and the pending one use different numbers, 4 and 5, so the two entries
  // stay distinct.
  data.unlockData.unlocks = {{4, "Knight"}};
  data.unlockData.pendingUnlock = DskUnlockEntry{5, "hello"};
  data.unlockData.unlockedCompanions = {"squire"};
  data.unlockData.unlockedTorments = {"pain"};
  data.octopusVoicelines = {"line"};
  data.twitchLink = "link";
  data.achievements.killCounts["rat"] = 3;
  data.achievements.classNames = {"knight"};
  data.tormentPresets.presets[1] = {"pain"};
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::StreamSerializator out(file.Get(), false);
  data.Serialize(&out);
  return file->Bytes();
}

}  // namespace VyrFuzz
