/*
 * Stores one card gain or loss as a card name and a flag byte, and mirrors both in the object's
 * own name. Edits go through the setters, which call Rename after the change. The card class is
 * looked up by name on each call, and the result is null when the card manager does not exist.
 */
#include "game/rules/content/companion_card_config.h"

#include "engine/core/property.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/content_record.h"

using namespace DskCompanionClassShared;

namespace {
DskCardClass* FindCard(const std::string& name) {
  DskCardManager* cards = DskCardManager::Instance();
  return cards ? cards->FindCardClass(name.c_str()) : nullptr;
}
}  // namespace

VYR_CLASS(DskCompanionCardConfig, Vyr::Object)
VYR_BUILDABLE_FROM_STREAMS(DskCompanionCardConfig)

void DskCompanionCardConfig::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskCompanionCardConfig;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, bool>(
      "Added", 0, [](C& c) { return c.IsAdded(); }, [](C& c, const bool& v) { c.SetAdded(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberPropRef2<C>(
      "Card", 0, [](C& c) { return c.GetCardName(); }, [](C& c, const std::string& v) { c.SetCardName(v); }));
}

DskCompanionCardConfig::DskCompanionCardConfig(std::string name) : Object(name) {
  cardName_ = name;
  if (!HasSign(name)) Rename();
}

void DskCompanionCardConfig::Rename() { SetName((IsAdded() ? "+" : "-") + cardName_); }

void DskCompanionCardConfig::SetCardName(const std::string& name) {
  cardName_ = name;
  Rename();
}

void DskCompanionCardConfig::SetAdded(bool added) {
  // The setter stores only 0 or 1, while a loaded record may hold another byte; IsAdded takes any
  // nonzero value as a gain.
  added_ = added ? 1 : 0;
  Rename();
}

DskCardClass* DskCompanionCardConfig::FindCardClass() const { return FindCard(cardName_); }

bool DskCompanionCardConfig::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // The flag is transferred as a raw byte, so a loaded value such as 2 is written back unchanged.
  return DskRecord::SerializeVersion(s, kVersion, version) && version == kVersion && s->SerializeString(cardName_) &&
         DskRecord::SerializeByte(s, added_);
}
