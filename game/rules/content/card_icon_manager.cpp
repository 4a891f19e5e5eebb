/*
 * Turns a card's tags into the pictures on its face by looking up each tag as an icon name.
 * FindByName asks the published manager, GetIconsOfCard this one.
 */
#include "game/rules/content/card_icon_manager.h"

#include "engine/core/property.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/manager_helper.h"

VYR_CLASS(DskCardIconManager, Vyr::Object)

void DskCardIconManager::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskCardIconManager;
  M::RegisterListProperties(cls, "Card Icons");
}

DskCardIconClass* DskCardIconManager::FindByName(const char* name) {
  return DskFindByName<DskCardIconClass>(Instance(), name);
}

std::vector<DskCardIcon> DskCardIconManager::GetIconsOfCard(const DskCardClass& card) {
  std::vector<DskCardIcon> icons;
  // Positions in the result do not follow tag positions: with tags "a" and "b" and an icon for "b"
  // only, entry 0 belongs to "b".
  for (const std::string& tag : card.tags)
    if (auto* icon = DskFindByName<DskCardIconClass>(this, tag.c_str())) icons.emplace_back(icon->GetTexture(), icon->spriteId);
  return icons;
}
