/*
 * Holds a card's upgrade target as a weak reference and stores it as a name. The target may not be
 * loaded when the config is read, so Serialize leaves the name with the card manager, which later
 * calls SetUpgradeCard.
 */
#include "game/rules/content/card_upgrade_config.h"

#include "engine/core/property.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/content_record.h"

// "Upgrade Card" names the card class's descriptor, which names this one for its "Upgrades": the card
// class registers the property once both descriptors exist (AddUpgradeCardProperty).
VYR_CLASS(DskCardUpgradeConfig, Vyr::Object)
VYR_BUILDABLE_FROM_STREAMS(DskCardUpgradeConfig)

void DskCardUpgradeConfig::AddUpgradeCardProperty(Vyr::CppClass* cardClass) {
  using C = DskCardUpgradeConfig;
  StaticClass()->AddValueProperty(new Vyr::GetSetPointerProp<C, DskCardClass>(
      "Upgrade Card", 0, cardClass, [](C& c) { return c.GetUpgradeCard(); },
      [](C& c, DskCardClass* card) { c.SetUpgradeCard(card); }));
}

DskCardUpgradeConfig::DskCardUpgradeConfig(const std::string&) : Object(kNoTarget) {}

void DskCardUpgradeConfig::SetUpgradeCard(DskCardClass* card) {
  card_ = card;
  // Read back through the weak reference, so null and dead classes take the same path to "NULL".
  // The name is a copy: renaming the target later does not rename the config.
  DskCardClass* target = GetUpgradeCard();
  SetName(target ? target->GetName() : kNoTarget);
}

DskCardClass* DskCardUpgradeConfig::GetUpgradeCard() const { return card_.GetAs<DskCardClass>(); }

bool DskCardUpgradeConfig::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  DskCardClass* target = GetUpgradeCard();
  // Taken from the target and not from the config's own name, so no target is stored as an empty
  // string instead of "NULL".
  std::string cardName = target ? target->GetName() : std::string();
  if (!s->SerializeString(cardName)) return false;
  // Without a manager nothing is registered and the current target stays.
  if (s->IsLoading())
    if (DskCardManager* manager = DskCardManager::Instance()) manager->RegisterUpgradeLink(this, cardName);
  return true;
}
