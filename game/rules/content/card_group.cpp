/*
 * Holds the cards of one folder and writes each to a file of its own, while the group's record
 * carries just its text fields. Saving goes on past a failed card, so one bad name does not stop
 * the rest.
 */
#include "game/rules/content/card_group.h"

#include "engine/core/property.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/root.h"
#include "engine/core/dyn_group.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/manager_helper.h"

void DskCardGroup::RegisterProperties(Vyr::CppClass* cls) {
  using G = DskCardGroup;
  cls->AddGroupProperty(new Vyr::GroupProperty("Cards", G::CARDS, DskCardClass::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetMemberPropRef2<G>(
      "Class", 0, [](G& g) { return g.className; }, [](G& g, const std::string& v) { g.className = v; }));
}

VYR_CLASS(DskCardGroup, Vyr::Object)
VYR_BUILDABLE_FROM_STREAMS(DskCardGroup)

DskCardGroup::DskCardGroup(std::string name) : DynGroupHelper(std::move(name)) {
  // Unlike a card's block lists, this group lacks FLAG_SERIALIZED, since the cards are saved
  // through SaveCards.
  cards_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(1);
  SetGroup(CARDS, &cards_);
}

DskCardGroup::~DskCardGroup() { RemoveAllGroups(true); }

bool DskCardGroup::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  uint8_t version = 0;
  // The version must match exactly, so raising kVersion makes older group records unreadable
  // unless this test changes too.
  return DskRecord::SerializeVersion(s, kVersion, version) && version == kVersion && s->SerializeString(reservedText) &&
         s->SerializeString(className);
}

bool DskCardGroup::SaveCards(const std::string& folder, bool* writeFailed) {
  bool all = true;
  for (DskCardClass* card : cards_.Members()) {
    std::string path = Vyr::JoinPath(folder, card->GetName() + ".vyr");
    if (!DskManagerHelper::IsSavableName(card->GetName(), path)) {
      Vyr::Log(Vyr::LOG_ERROR, "Could not save card %s - invalid filename", card->GetName().c_str());
      // A bad name lowers the result but leaves writeFailed alone, which lets the caller tell it
      // from a disk failure.
      all = false;
      continue;
    }
    if (!DskManagerHelper::WriteClassFile(card, path)) {
      // Set on failure and not cleared on success, so the caller has to initialise it to false.
      if (writeFailed) *writeFailed = true;
      all = false;
    }
  }
  return all;
}
