#pragma once
// The sample battle's monster contraptions: a turret that hits around a random monster at every turn
// start, a stun lantern that stuns a monster about to attack, and a mechatronic armour that turns its
// payments into block.
class DskInfluenceManager;

namespace Vyr::Content {

inline constexpr const char* kSpurTurretInfluence = "spur_turret";
inline constexpr const char* kStunLanternInfluence = "stun_lantern";
inline constexpr const char* kCogArmourInfluence = "cog_armour";

// Adds the classes to the manager.
void AddContraptionInfluences(DskInfluenceManager* manager);

}  // namespace Vyr::Content
