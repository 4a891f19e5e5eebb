#pragma once
// The sample battle's battlefield influences and their card: a powder keg a card plants in a corner of
// the arena, and a curse that slips rust cards into every hand.
#include <string>

class DskCardManager;
class DskInfluenceManager;

namespace Vyr::Content {

inline constexpr const char* kPowderKegInfluence = "powder_keg";
inline constexpr const char* kRustingCurseInfluence = "rusting_curse";
inline constexpr const char* kPowderKegCard = "common_powder_keg";

// Adds the keg and the curse to the manager.
void AddBattlefieldInfluences(DskInfluenceManager* manager);
// Adds the card that plants the keg to the shared card group.
void AddBattlefieldCards(DskCardManager* cards);
// The English texts of the card.
std::string BattlefieldTexts();

}  // namespace Vyr::Content
