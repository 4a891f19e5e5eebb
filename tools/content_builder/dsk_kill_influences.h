#pragma once
// The sample battle's hit and kill influences: a charm that answers a blocked hit with thorns and a
// relic that turns the battle's kills into healing after a victory.
class DskInfluenceManager;

namespace Vyr::Content {

inline constexpr const char* kThornCharmInfluence = "thorn_charm";
inline constexpr const char* kBoneTallyInfluence = "bone_tally";

// Adds the two classes to the manager.
void AddKillInfluences(DskInfluenceManager* manager);

}  // namespace Vyr::Content
