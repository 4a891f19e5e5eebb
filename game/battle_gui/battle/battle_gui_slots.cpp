// Placeholder bodies until the slots land.
#include "game/battle_gui/battle/battle_gui.h"

#include <algorithm>

#include "game/battle/character_dungeon_component.h"

void DskBattleGUI::InitAddons() {}

DskBattleCardHand* DskBattleGUI::CreateCompanionHand(const char*, bool, int32_t) { return nullptr; }

void DskBattleGUI::CreateHandSlots() {}

// Searches the entries in order and returns the first whose component is the same object. The
// result is addons_.end() when none matches, so compare it with that before using it. Adding or
// removing entries can invalidate the iterator, so look it up again after a change. A null
// component would match an entry whose reference gives null.
std::vector<DskBattleAddonEntry>::const_iterator DskBattleGUI::FindAddon(
    const DskCharacterDungeonComponent* component) const {
  return std::find_if(addons_.begin(), addons_.end(),
                      [component](const DskBattleAddonEntry& entry) { return entry.component.Get() == component; });
}

void DskBattleGUI::ToggleHand() {}

// These lookups return null for every component, so callers must test the result before using it.
CardShowcase* DskBattleGUI::GetTeammateCardsWidget(DskCharacterDungeonComponent*) const { return nullptr; }
DskBattleCardHand* DskBattleGUI::GetTeammateFullHand(DskCharacterDungeonComponent*) const { return nullptr; }
DskBattleCardHand* DskBattleGUI::GetTeammateSmallHand(DskCharacterDungeonComponent*) const { return nullptr; }
DskInfluenceBar* DskBattleGUI::GetInfluenceBar(DskCharacterDungeonComponent*) const { return nullptr; }
DskBattleCardHand* DskBattleGUI::GetVisibleHand(DskCharacterDungeonComponent*) const { return nullptr; }

bool DskBattleGUI::AnyCompanionHasCards() const { return false; }
bool DskBattleGUI::RefreshCompanionHands() { return false; }
void DskBattleGUI::OnShownCardsChanged(Vyr::VyrEvent*) {}
void DskBattleGUI::ShowShownCard(DskCardInstance*, bool) {}
void DskBattleGUI::OnTeammateCardLeftPlay(DskCharacterDungeonComponent*, DskCardInstance*, uint8_t, uint8_t) {}
void DskBattleGUI::UpdateTargetting(float) {}
