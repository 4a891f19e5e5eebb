#pragma once
// What the sample battle needs besides the cards, monsters and board: the blocks that make the
// sample cards act, the influences the battle code looks up by name, and monster turns that wait.
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"

class DskCardManager;
class DskInfluenceManager;
class DskMonsterActionBase;
class DskMonsterAttackAction;

namespace Vyr::Content {

// The hero's resources and the monsters' speed-up, by the names the battle code uses.
inline constexpr const char* kScrewsInfluence = "screws";
inline constexpr const char* kCrystalsInfluence = "crystals";
inline constexpr const char* kCoresInfluence = "cores";
inline constexpr const char* kSpeedUpInfluence = "speed_up_monster_actions";

// Gives each sample card of the manager the blocks its text describes.
void AddSampleCardBlocks(DskCardManager* cards);
// Adds the influences the battle code names.
void AddBattleInfluences(DskInfluenceManager* influences);
// A turn of the attack, then a turn of waiting named `waitName`, over and over.
DskMonsterActionBase* AttackThenWait(DskMonsterAttackAction* attack, const char* waitName);
// The attacks one turn after another, then a turn of waiting, over and over.
DskMonsterActionBase* AttacksThenWait(const std::string& name, const std::vector<DskMonsterAttackAction*>& attacks,
                                      const char* waitName);

}  // namespace Vyr::Content
