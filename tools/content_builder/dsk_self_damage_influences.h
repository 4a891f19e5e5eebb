#pragma once
// The sample battle's self-damage and reward influences: a wound that bleeds through block, a boss's
// hide that caps the card damage it takes in a turn, and a fang that heals its hero per kill.
namespace Vyr::Content {

inline constexpr const char* kOpenWoundInfluence = "open_wound";
inline constexpr const char* kWardenHideInfluence = "warden_hide";
inline constexpr const char* kHuntersFangInfluence = "hunters_fang";

}  // namespace Vyr::Content

class DskInfluenceManager;

namespace Vyr::Content {

// Adds the three classes to the manager.
void AddSelfDamageInfluences(DskInfluenceManager* manager);

}  // namespace Vyr::Content
