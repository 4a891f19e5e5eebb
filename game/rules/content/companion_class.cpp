/*
 * Keeps a companion's floor configs in one group and turns them into card and artifact lists by
 * replaying their gains and losses. GetStartCards replays floor 1 only, while
 * GetArtifactsUpToFloor walks the floor numbers upward; both find configs through FindFloor and
 * edit the list through ApplyChange. Hero class, look, cards and artifacts are held as names and
 * resolved on each call, so results depend on what the managers hold at that moment. Validation is
 * a separate step that the list builders do not run themselves.
 */
#include "game/rules/content/companion_class.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/companion_artifact_config.h"
#include "game/rules/content/companion_card_config.h"
#include "game/rules/content/companion_floor_config.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/manager_helper.h"
#include "launcher/gui/localized_text.h"

using namespace DskCompanionClassShared;

namespace {
// Appends or removes the first occurrence; a removal the list does not hold is logged.
template <class Item>
void ApplyChange(std::vector<Item*>& list, Item* item, bool added, const char* kind, int floor) {
  // Gains are not checked for duplicates, so an item gained twice is listed twice and one loss
  // takes away only the earlier copy.
  if (added) {
    list.push_back(item);
    return;
  }
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end())
    list.erase(it);
  else
    Vyr::Log(Vyr::LOG_WARNING, "Companion removes an invalid %s (%s) on floor %d", kind, item->GetName().c_str(),
             floor);
}
}  // namespace

namespace DskCompanionClassShared {

// The empty check comes first because a name without characters has no sign to test. The card and
// artifact configs use this to decide whether a new object still needs its sign.
bool HasSign(const std::string& name) { return !name.empty() && (name[0] == '+' || name[0] == '-'); }

}  // namespace DskCompanionClassShared

void DskCompanionClass::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskCompanionClass;
  cls->AddGroupProperty(new Vyr::GroupProperty("Floors", C::FLOORS, DskCompanionFloorConfig::StaticClass()));
  // The getter yields 0 while the rarity is 0, but the setter stores the value regardless: 500 set
  // at rarity 0 reads as 0 and shows as 500 once the rarity is raised.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, uint32_t>(
      "Unlock Exp", 0, [](C& c) { return c.GetUnlockExp(); }, [](C& c, const uint32_t& v) { c.SetUnlockExp(v); }));
  // Switching this from on to off overwrites "Min/Max Torment", so a custom range has to be set
  // after it.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, bool>(
      "Define torment range", 0, [](C& c) { return c.GetDefineTormentRange(); },
      [](C& c, const bool& v) { c.SetDefineTormentRange(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, Vyr::Point2D<uint16_t>>(
      "Min/Max Torment", 0, [](C& c) { return c.tormentRange; },
      [](C& c, const Vyr::Point2D<uint16_t>& v) { c.tormentRange = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, uint8_t>(
      "Rarity", 0, [](C& c) { return c.rarity; }, [](C& c, const uint8_t& v) { c.rarity = v; }));
  cls->AddValueProperty(
      new Vyr::GetSetMemberProp<C, int32_t>("AI", 0, [](C& c) { return c.ai; }, [](C& c, const int32_t& v) { c.ai = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberPropRef2<C>(
      "Class", 0, [](C& c) { return c.className; }, [](C& c, const std::string& v) { c.className = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberPropRef2<C>(
      "Look", 0, [](C& c) { return c.look; }, [](C& c, const std::string& v) { c.look = v; }));
}

VYR_CLASS(DskCompanionClass, Vyr::Object, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(DskCompanionClass)

// ---- companion class

DskCompanionClass::DskCompanionClass(std::string name) : DynGroupHelper(std::move(name)) {
  // The group holds references to its floor configs and is saved with the companion.
  floors_.flags = kOwnedAndSaved;
  SetGroupCount(1);
  SetGroup(FLOORS, &floors_);
}

// The groups are detached here because floors_ is destroyed before the base class that was given
// its address.
DskCompanionClass::~DskCompanionClass() { RemoveAllGroups(true); }

bool DskCompanionClass::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  uint8_t version = 0;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  // The stored unlockExp is transferred rather than GetUnlockExp(), so a value hidden by rarity 0
  // is not lost. The order of this chain is the record's layout, and the first failed transfer
  // stops it.
  bool ok = DskRecord::SerializeU32(s, unlockExp) && s->Serialize16(&tormentRange.x, 1) &&
            s->Serialize16(&tormentRange.y, 1) && DskRecord::SerializeByte(s, rarity) &&
            DskRecord::SerializeI32(s, ai) && s->SerializeString(className) && s->SerializeString(look) &&
            DskRecord::SerializeBool(s, reservedFlag);
  if (ok && version >= 2) ok = s->SerializeString(reservedText);
  // Assigned directly rather than through SetDefineTormentRange, which could reset the
  // tormentRange transferred above. Records of version 1 or 2 leave the flag as it was.
  if (ok && version >= 3) ok = DskRecord::SerializeBool(s, defineTormentRange_);
  return ok;
}

std::string DskCompanionClass::GetLocalizedName() const { return OrvLocalizedText(GetName() + "_name"); }

std::string DskCompanionClass::GetDescription() const { return OrvLocalizedText(GetName() + "_desc"); }

DskCharacterLook* DskCompanionClass::GetCharacterLook() const {
  DskCharacterLookManager* looks = DskCharacterLookManager::Instance();
  DskCharacterLook* found = looks ? looks->FindByName(look) : nullptr;
  // A missing look manager and an unknown look name both end in this error and a null result.
  if (!found) Vyr::Log(Vyr::LOG_ERROR, "DskCompanionClass::GetCharacterLook() -> cannot retrieve character look");
  return found;
}

void DskCompanionClass::SetDefineTormentRange(bool define) {
  // Only a real change touches the range: going from on to off turns (3, 7) into (0, 99), while
  // repeating the current value keeps the range.
  if (define == defineTormentRange_) return;
  defineTormentRange_ = define;
  if (!define) tormentRange = {0, 99};
}

DskCompanionFloorConfig* DskCompanionClass::FindFloor(uint16_t floorNumber) const {
  for (DskCompanionFloorConfig* floorConfig : floors_.Members())
    if (floorConfig->floor == floorNumber) return floorConfig;
  return nullptr;
}

std::vector<DskCardClass*> DskCompanionClass::GetStartCards() const {
  std::vector<DskCardClass*> cards;
  DskCompanionFloorConfig* first = FindFloor(1);
  if (!first) return cards;
  // Order matters, since a loss can only remove what an earlier entry gained: "+A", "+A", "-A"
  // leaves one A. Cards that the manager does not know are passed over silently.
  for (DskCompanionCardConfig* config : first->Cards().Members())
    if (DskCardClass* card = config->FindCardClass()) ApplyChange(cards, card, config->IsAdded(), "card", 1);
  return cards;
}

std::vector<DskArtifactClass*> DskCompanionClass::GetArtifactsUpToFloor(int floorCount) const {
  std::vector<DskArtifactClass*> artifacts;
  // The 0xffff bound keeps the cast exact; 65536 would wrap to floor 0. Floors without a config
  // add nothing, and a count below 1 gives an empty list.
  for (int number = 1; number <= floorCount && number <= 0xffff; ++number)
    if (DskCompanionFloorConfig* floorConfig = FindFloor(static_cast<uint16_t>(number)))
      ApplyFloorArtifacts(*floorConfig, number, artifacts);
  return artifacts;
}

void DskCompanionClass::ApplyFloorArtifacts(DskCompanionFloorConfig& floorConfig, int floorNumber,
                                            std::vector<DskArtifactClass*>& artifacts) const {
  for (DskCompanionArtifactConfig* config : floorConfig.Artifacts().Members())
    if (DskArtifactClass* artifact = config->FindArtifactClass())
      ApplyChange(artifacts, artifact, config->IsAdded(), "artifact", floorNumber);
}

bool DskCompanionClass::ValidateCharacters() const {
  // Without a hero class the look is not checked either.
  if (className.empty()) return true;
  const char* name = GetName().c_str();
  DskCharacterManager* characters = DskCharacterManager::Instance();
  if (!characters) {
    return Vyr::Fail("DskCompanionClass::ValidateCharacters() -> Object '%s': Cannot find character manager!", name);
  }
  if (!DskFindByName(characters, className.c_str())) {
    return Vyr::Fail("DskCompanionClass::ValidateCharacters() -> Object '%s': Class <%s> does not exist!", name,
                     className.c_str());
  }
  DskCharacterLookManager* looks = DskCharacterLookManager::Instance();
  if (!looks || !looks->FindByName(look)) {
    return Vyr::Fail("DskCompanionClass::ValidateCharacters() -> Object '%s': Character does not have <%s> look object!", name, look.c_str());
  }
  return true;
}

bool DskCompanionClass::ValidateFloorConfigs() {
  bool valid = true;
  // The running balance per card name carries over from one floor config to the next, in group
  // order rather than by floor number. "+A" in the first config and "-A" in the second give 1 and
  // then 0; another "-A" gives -1 and fails.
  std::map<std::string, int> counts;
  for (DskCompanionFloorConfig* floorConfig : floors_.Members()) {
    if (!floorConfig->Validate()) valid = false;
    std::vector<Vyr::Object*> members;
    // The members are fetched as plain objects so that one of the wrong type can be reported and
    // skipped.
    floorConfig->EnumObjects(DskCompanionFloorConfig::CARDS, members);
    for (Vyr::Object* member : members) {
      auto* config = Vyr::Cast<DskCompanionCardConfig>(member);
      if (!config) {
        Vyr::Log(Vyr::LOG_ERROR, "Object '%s': %s does not implement DskCompanionCardConfig!", GetName().c_str(),
                 member->GetName().c_str());
        valid = false;
        continue;
      }
      int& count = counts[config->GetCardName()];
      count += config->IsAdded() ? 1 : -1;
      // The balance is not reset after an error, so a later loss of the same card is reported
      // again until gains make up for it.
      if (count < 0) {
        Vyr::Log(Vyr::LOG_ERROR, "Object '%s': On floor %d card %s was removed before it was added!",
                 GetName().c_str(), int(floorConfig->floor), config->GetCardName().c_str());
        valid = false;
      }
    }
  }
  return valid;
}
