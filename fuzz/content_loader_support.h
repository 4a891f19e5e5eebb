/*
 * Builds the list that pairs a content folder with the manager and the group its class files load
 * into. ContentPlaces makes a new set of managers on each call, and a folder's position in its
 * manager's own list becomes its group number. The position in the returned list is a number that
 * content_loader_fuzz.cpp and corpus_writer.cpp both count by, so inserting or moving an entry
 * changes what the first byte of an already written seed selects.
 */
#pragma once
// The content loader target's places: the game's content managers as the start-up makes them, each
// folder with the group it loads into, in the order the target's first byte and the corpus writer's
// seeds name them. The card manager's own file comes after them.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/run/location_manager.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_icon_manager.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/companion_manager.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/content/voiceline_manager.h"
#include "game/rules/presentation/common_effects_manager.h"
#include "game/rules/content/card_icon.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/monster_class.h"
#include "game/screens/common/tutorial_manager.h"
#include "game/rules/run/endless.h"
#include "game/screens/run_screens/octopus_voicelines.h"
#include "game/rules/run/endless_manager.h"
#include "game/rules/run/torment_manager.h"
#include "game/screens/run_screens/octopus_voiceline_manager.h"

namespace VyrFuzz {

// Places of one manager share it through their strong references, so it lives as long as one of
// them does.
struct ContentPlace {
  Vyr::StrongRef<Vyr::Object> manager;
  std::string folder;
  Vyr::VyrGroup group;
};

inline std::vector<ContentPlace> ContentPlaces() {
  std::vector<ContentPlace> places;
  // The index in folders is cast to the group: of the torment folders, "torments" is group 0 and
  // "special_torments" group 1.
  auto add = [&](Vyr::Object* manager, std::vector<std::string> folders) {
    // Holds the new manager before the places copy the reference.
    Vyr::StrongRef<Vyr::Object> held(manager);
    for (size_t i = 0; i < folders.size(); ++i)
      places.push_back(ContentPlace{held, std::move(folders[i]), static_cast<Vyr::VyrGroup>(i)});
  };
  add(new DskCharacterManager("Characters"), {"characters"});
  add(new DskCharacterLookManager("Outfits"), {"outfits"});
  add(new DskEmoticonManager("Emoticons"), {"emoticons"});
  add(new DskInfluenceManager("Influences"), {"influences"});
  add(new DskCompanionManager("Companions"), {"companions"});
  // Two folders fill two places, here 5 and 6, so later places sit further on than a count of the
  // managers suggests.
  add(new DskMonsterManager("Monsters"), {DskMonsterManager::kFolder, DskMonsterManager::BalanceFolder()});
  add(new DskCardIconManager("Card Icons"), {"card_icons"});
  add(new DskArtifactManager("Artifacts"), {"artifacts"});
  add(new DskVoicelineManager("Voicelines"), {"voicelines"});
  add(new DskLocationManager("Locations"), {"locations"});
  add(new DskCommonEffectsManager("Common Effects"), {"card_effects"});
  add(new DskTormentManager("Torments"), {"torments", "special_torments"});
  add(new DskEndlessManager("Endless"), {"endless"});
  add(new DskTutorialManager("Tutorials"), {DskTutorialManager::GetFolder(DskTutorialManager::FULL),
                                            DskTutorialManager::GetFolder(DskTutorialManager::CONTEXTUAL)});
  add(new DskOctopusVoicelineManager("Octopus voicelines"), {DskOctopusVoicelineManager::kFolder});
  // Cards lie in one folder per card group below "cards".
  add(new DskCardGroup("fuzz"), {"cards\\fuzz"});
  // Nineteen places, 0 to 18: the target takes its first byte modulo 20, and 19 is left for the
  // card manager's file.
  return places;
}

}  // namespace VyrFuzz
