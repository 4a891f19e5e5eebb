#pragma once
// The sample battle's resource influences: a scrap heap that yields screws, a press that turns
// screws and crystals into cards, a belt that draws per crystal, a jack that pays an idle turn, a
// trowel that blocks per exhausted card and a frost that doubles costs for a turn.
class DskInfluenceManager;

namespace Vyr::Content {

inline constexpr const char* kScrapHeapInfluence = "scrap_heap";
inline constexpr const char* kGearPressInfluence = "gear_press";
inline constexpr const char* kCrystalBeltInfluence = "crystal_belt";
inline constexpr const char* kIdleJackInfluence = "idle_jack";
inline constexpr const char* kMortarTrowelInfluence = "mortar_trowel";
inline constexpr const char* kRimeInfluence = "rime";
// The hidden influence a frost leaves to put the costs back; the frost looks it up by this name.
inline constexpr const char* kFrozenRevertInfluence = "frozen_revert";

// Adds the classes to the manager.
void AddResourceInfluences(DskInfluenceManager* manager);

}  // namespace Vyr::Content
