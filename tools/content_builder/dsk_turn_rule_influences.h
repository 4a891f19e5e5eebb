#pragma once
// The sample battle's turn-rule influences: a relic that changes the turn's mana, a charm that keeps
// block, a draw that strikes and a countdown that ends in meteors.
namespace Vyr::Content {

inline constexpr const char* kSundialShardInfluence = "sundial_shard";
inline constexpr const char* kMossCharmInfluence = "moss_charm";
inline constexpr const char* kStaticPalmInfluence = "static_palm";
inline constexpr const char* kFallingSkyInfluence = "falling_sky";

}  // namespace Vyr::Content

class DskInfluenceManager;

namespace Vyr::Content {

// Adds the four classes to the manager.
void AddTurnRuleInfluences(DskInfluenceManager* manager);

}  // namespace Vyr::Content
