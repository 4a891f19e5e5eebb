/*
 * Holds what changes for a companion on one floor: the floor number, the maximum HP, and two
 * groups of card and artifact entries. Inserting a card or artifact class wraps it in a matching
 * config entry, so the groups store names and signs rather than the classes themselves. The record
 * written by Serialize carries only the two numbers after its version, while the entries go
 * through the group mechanism. Validate then checks that each stored name still resolves in its
 * manager.
 */
#include "game/rules/content/companion_floor_config.h"

#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/companion_artifact_config.h"
#include "game/rules/content/companion_card_config.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/content_record.h"

using namespace DskCompanionClassShared;

VYR_CLASS(DskCompanionFloorConfig, Vyr::Object, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(DskCompanionFloorConfig)

void DskCompanionFloorConfig::RegisterProperties(Vyr::CppClass* cls) {
  using F = DskCompanionFloorConfig;
  cls->AddGroupProperty(new Vyr::GroupProperty("Cards", F::CARDS, DskCompanionCardConfig::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Artifacts", F::ARTIFACTS, DskCompanionArtifactConfig::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<F, uint16_t>(
      "Floor", 0, [](F& f) { return f.floor; }, [](F& f, const uint16_t& v) { f.floor = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<F, uint16_t>(
      "Max HP", 0, [](F& f) { return f.maxHp; }, [](F& f, const uint16_t& v) { f.maxHp = v; }));
}

DskCompanionFloorConfig::DskCompanionFloorConfig(std::string name) : DynGroupHelper(std::move(name)) {
  // Both groups hold references to their entries and are saved with the floor config.
  cards_.flags = kOwnedAndSaved;
  artifacts_.flags = kOwnedAndSaved;
  SetGroupCount(2);
  SetGroup(CARDS, &cards_);
  SetGroup(ARTIFACTS, &artifacts_);
}

// The groups must be detached while cards_ and artifacts_ still exist, because members are
// destroyed before the base class that points to them.
DskCompanionFloorConfig::~DskCompanionFloorConfig() { RemoveAllGroups(true); }

Vyr::VyrGroup DskCompanionFloorConfig::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                                    Vyr::Object* parameter) {
  if (auto* card = Vyr::Cast<DskCardClass>(object)) {
    // The requested group is ignored for a card class: the new entry goes to CARDS, named
    // "+<card>" unless the card's own name starts with a sign. The local reference keeps the entry
    // alive during the insertion, and the group's reference keeps it afterwards.
    Vyr::StrongRef<DskCompanionCardConfig> config(new DskCompanionCardConfig(card->GetName()));
    return DynGroupHelper::InsertObject(config.Get(), CARDS, flags, parameter);
  }
  if (auto* artifact = Vyr::Cast<DskArtifactClass>(object)) {
    Vyr::StrongRef<DskCompanionArtifactConfig> config(new DskCompanionArtifactConfig(artifact->GetName()));
    return DynGroupHelper::InsertObject(config.Get(), ARTIFACTS, flags, parameter);
  }
  // Other objects, ready-made config entries included, go to the group the caller asked for.
  return DynGroupHelper::InsertObject(object, group, flags, parameter);
}

bool DskCompanionFloorConfig::Serialize(Vyr::ObjectSerializator* s) {
  // This runs ahead of the version check, so the members are handed over even when the record is
  // then refused.
  Vyr::HandOverMembersBackToFront(*this, s);
  uint8_t version = 0;
  return DskRecord::SerializeVersion(s, kVersion, version) && version == kVersion && s->Serialize16(&floor, 1) &&
         s->Serialize16(&maxHp, 1);
}

bool DskCompanionFloorConfig::Validate() {
  bool valid = true;
  DskCardManager* cards = DskCardManager::Instance();
  for (DskCompanionCardConfig* config : cards_.Members()) {
    // Missing managers count as errors only when there are entries to check, so a floor config
    // with empty groups passes without them. The loops run to the end, so one call logs each bad
    // entry.
    if (!cards) {
      Vyr::Log(Vyr::LOG_ERROR, "Object '%s': Cannot find card manager!", config->GetName().c_str());
      valid = false;
    } else if (!cards->FindCardClass(config->GetCardName().c_str())) {
      Vyr::Log(Vyr::LOG_ERROR, "Object '%s': Card <%s> does not exist!", config->GetName().c_str(),
               config->GetCardName().c_str());
      valid = false;
    }
  }
  DskArtifactManager* artifacts = DskArtifactManager::Instance();
  for (DskCompanionArtifactConfig* config : artifacts_.Members()) {
    if (!artifacts) {
      Vyr::Log(Vyr::LOG_ERROR, "Object '%s': Cannot find artifact manager!", config->GetName().c_str());
      valid = false;
    } else if (!config->FindArtifactClass()) {
      Vyr::Log(Vyr::LOG_ERROR, "Object '%s': Artifact <%s> does not exist!", config->GetName().c_str(),
               config->GetArtifactName().c_str());
      valid = false;
    }
  }
  // The outcome of the range checks is not taken from these calls, so the return statement tests
  // the lower bounds itself. The upper bound needs no test there, since a uint16_t cannot exceed
  // 65535.
  DskCheckRange(GetName(), floor, 1, 65535, "Floor");
  DskCheckRange(GetName(), maxHp, 1, 65535, "MaxHP");
  return valid && floor >= 1 && maxHp >= 1;
}
