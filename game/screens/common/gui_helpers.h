#pragma once
// What the game's screens share: the colours and names of rarities, play-time texts, questions about
// the player's saved heroes, a hero's party, the default outfit of a class, the card behind a card
// widget and two small animation starters.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/rules/run/character_instance_base.h"

namespace Vyr {
class GUIWidget;
class Object;
}  // namespace Vyr
class CardSetWidget;
class CardWidget;
class DskCardInstance;
class DskCompanionClass;

namespace DskGUIHelpers {

// The ARGB colour of an artifact or cosmetic rarity; 0, with a warning, for an unknown one.
uint32_t GetColorOfRarity(uint8_t rarity);
// The rarity's word in the string table; empty, with a warning, for an unknown one.
std::string GetLocalizedRarityLabel(uint8_t rarity);

struct CompanionClassLabel {
  std::string text;
  uint32_t colour = 0;
};
// The companion's rarity word, a space and its hero class's name, in the rarity's colour.
CompanionClassLabel GetCompanionClassLabel(const DskCompanionClass* companion);

// Whether the hero's latest closed run was won; false, with an error logged, when its run event
// log holds no close event.
bool RunWasVictorius(DskCharacterInstanceBase* hero);
// True when no hero whose run is over (the variant's dead co-op heroes, then its dead single-player
// heroes) satisfies the predicate. The heroes are loaded one at a time and a file that fails to load
// is skipped; any other variant answers true without looking.
bool IsFirstRun(const std::function<bool(DskCharacterInstanceBase*)>& predicate, DskGameVariant variant);
// Whether a saved standard hero won a run that ended on the last floor: what opens the endless mode
// and the classes locked from the start.
bool HasWonStandardRunToTheEnd();
// A play time rounded to the second as "hh:mm:ss", with "Nd " before it from one day on. A negative or
// not-a-number time reads as 0 and one beyond the 32-bit range of seconds as its largest value.
std::string FormatTime(float seconds);

// The animation object of the class's first look of the starter rarity, in look-manager order; empty
// when the class has none.
std::string GetDefaultOutfitAnimObj(const std::string& className);
// The heroes shown beside this one: a single-player hero's companions, a local co-op hero's
// teammates; for a companion or another player's hero, the rest of its owner's party and then the
// owner. Empty for anything else.
std::vector<DskCharacterInstanceBase*> GetPartyMembers(Vyr::Object* character);
// The card instance a card widget shows, or null.
DskCardInstance* GetCardOfWidget(CardWidget* widget);
// Every card of the set turns from its frame as a closing window's cards do, restarting a turn
// already running.
void StartCardFrameRotation(CardSetWidget* cards);
// The artifact widgets among the container's children start appearing (phase 0) or disappearing
// (phase 2) unless they already are; they stay in place when they have gone.
void SetArtifactWidgetsPhase(Vyr::GUIWidget* container, int32_t phase);

}  // namespace DskGUIHelpers
