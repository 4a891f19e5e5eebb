#pragma once
// The sample battle's battlefield influences: a boss's cauldron that brews more monsters each turn,
// the mark it leaves, and a relic that marks a monster or deepens the mark every turn.
class DskInfluenceManager;

namespace Vyr::Content {

inline constexpr const char* kAshCauldronInfluence = "ash_cauldron";
// The figure of the cauldron on the board.
inline constexpr const char* kAshCauldronHierarchy = "props\\ash_cauldron.hie";
inline constexpr const char* kHuntersMarkInfluence = "mark";
inline constexpr const char* kTrackersTokenInfluence = "trackers_token";

// Adds the classes to the manager.
void AddCauldronAndMarkInfluences(DskInfluenceManager* manager);

}  // namespace Vyr::Content
