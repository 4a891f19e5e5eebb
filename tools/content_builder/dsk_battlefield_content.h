#pragma once
// The sample battle's battlefield influences: a powder keg that a card plants in a corner of the
// arena, and a curse that slips cinders into its hero's hand every turn; and the keg's card.
#include <cstdint>

class DskCardManager;
class DskInfluenceManager;

namespace Vyr::Content {

inline constexpr const char* kPowderKegInfluence = "powder_keg";
// The figure of a planted keg.
inline constexpr const char* kPowderKegHierarchy = "props\\powder_keg.hie";
inline constexpr const char* kRustingCurseInfluence = "rusting_curse";

// Adds the keg and the curse to the manager.
void AddBattlefieldInfluences(DskInfluenceManager* manager);

// The card that plants a keg in the subsector it is aimed at.
inline constexpr const char* kPowderKegCard = "common_powder_keg";
// Card target types: let go anywhere, aimed at one monster, aimed at a floor subsector.
inline constexpr uint8_t kHoverTargetType = 0;
inline constexpr uint8_t kMonsterTargetType = 2;
inline constexpr uint8_t kSubsectorTargetType = 8;
// Makes the keg card of the manager aim at a subsector and plant the keg there.
void AddPowderKegCardBlocks(DskCardManager* cards);

}  // namespace Vyr::Content
