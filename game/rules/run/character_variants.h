#pragma once
// What the concrete heroes share (the single-player hero and the co-op heroes of the player at this
// computer and of the other players): the companion's notice, the local-hero test, their groups and
// the own hero's event handling and run start.
#include <cstdint>

#include "game/rules/run/character_instance_base.h"

// Sent to the parents when a companion joined a single-player hero.
extern const char DskCharacterCompanionAdded;

namespace Vyr {
class Object;
}  // namespace Vyr

// True for a hero the player at this computer plays: the single-player hero or the local co-op hero
// (not a companion, not a teammate's hero). False for null.
bool DskIsLocalHero(const Vyr::Object* object);

namespace DskCharacterVariantsShared {

constexpr uint32_t kHeld = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
constexpr uint32_t kSaved = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
void AddBaseGroups(Vyr::CppClass* cls, bool withParty, const char* partyName, bool withPast);

// A single-player or local co-op hero's event handling.
int OwnHeroProcessEvent(DskCharacterInstanceBase& hero, Vyr::VyrEvent* event);

// The start of a run of a single-player or local co-op hero.
bool OwnHeroReInit(DskCharacterInstanceBase& hero);

}  // namespace DskCharacterVariantsShared
