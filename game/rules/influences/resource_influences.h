#pragma once
// What several resource influences share (the influences that act on the hero's "screws",
// "crystals" and "cores", mana and draw; each has a header of its own here): the parameter names
// they read alike and the bonus helpers.
#include <cstdint>
#include <string>

#include "game/rules/influences/card_add_influences.h"
#include "game/rules/influences/influence_instance_base.h"

namespace DskResourceInfluencesShared {

constexpr const char* kInfluenceName = "Influence name";
constexpr const char* kGiveBonusToOthers = "GiveBonusToOthers";
constexpr const char* kGiveBonusToOwner = "GiveBonusToOwner";
constexpr const char* kTargetCount = "Influence target count";

// Whether the owner/others flags let a bonus of the influence reach that hero.
bool BonusReaches(const DskInfluenceInstanceBase* influence, const DskCharacterObj* hero);

// Adds `amount` of the named influence to the hero, when positive.
void GiveResource(DskDungeon* arena, DskCharacterObj* hero, const std::string& name, int32_t amount);

}  // namespace DskResourceInfluencesShared
