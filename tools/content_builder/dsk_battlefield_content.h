#pragma once
// The sample battle's battlefield influences: a powder keg that a card plants in a corner of the
// arena, and a curse that slips cinders into its hero's hand every turn.
class DskInfluenceManager;

namespace Vyr::Content {

inline constexpr const char* kPowderKegInfluence = "powder_keg";
inline constexpr const char* kRustingCurseInfluence = "rusting_curse";

// Adds the keg and the curse to the manager.
void AddBattlefieldInfluences(DskInfluenceManager* manager);

}  // namespace Vyr::Content
