/*
 * Exposes an artifact class as editable properties, reads and writes its versioned record, and
 * answers for its texts, tags and torment range. Serialize runs the same calls for loading and
 * saving, so their order is the record format. Tags are a set in memory but one joined text in the
 * editor and the record, with GetTags and SetTags converting between the two.
 */
#include "game/rules/content/artifact_class.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "engine/core/dyn_group.h"
#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/tag_text.h"
#include "launcher/gui/localized_text.h"

namespace {
// Shared by the registration and AdjustPropertyFlags, which finds the property by this name; two
// differing spellings would quietly end the read-only rule.
constexpr const char* kTormentRangeKey = "Min/Max Torment";
}  // namespace

void DskArtifactClass::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskArtifactClass;
  cls->AddGroupProperty(new Vyr::GroupProperty("Behaviours", C::BEHAVIOURS, DskArtifactBehaviour::StaticClass()));
  Vyr::AddMemberField(cls, "Sprite ID", &C::spriteId);
  Vyr::AddMemberField(cls, "Texture Override", &C::textureOverride);
  Vyr::AddMemberField(cls, "UTF Prefix", &C::utfPrefix);
  Vyr::AddMemberField(cls, "Unlock Exp", &C::unlockExp);
  Vyr::AddMemberField(cls, "Starting Cost", &C::startingCost);
  Vyr::AddMemberField(cls, "Define torment range", &C::defineTormentRange);
  // Shows the effective range, not the stored one: with (5, 20) stored and no range defined, the
  // property reads (0, 99).
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, Vyr::Point2D<uint16_t>>(
      kTormentRangeKey, 0, [](C& c) { return c.GetTormentRange(); },
      [](C& c, const Vyr::Point2D<uint16_t>& v) { c.SetTormentRange(v); }));
  // The property works with 32-bit points while the field and the record hold 16 bits, so a value
  // above 65535 keeps only its low half: 65537 becomes 1.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, Vyr::Point2D<uint32_t>>(
      "Min/Max Floor", 0, [](C& c) { return Vyr::Point2D<uint32_t>{c.floorRange.x, c.floorRange.y}; },
      [](C& c, const Vyr::Point2D<uint32_t>& v) {
        c.floorRange = {static_cast<uint16_t>(v.x), static_cast<uint16_t>(v.y)};
      }));
  Vyr::AddMemberField(cls, "Weight", &C::weight);
  cls->AddValueProperty(new Vyr::GetSetMemberPropRef2<C>(
      "Tags", 0, [](C& c) { return c.GetTags(); }, [](C& c, const std::string& v) { c.SetTags(v); }));
  Vyr::AddMemberField(cls, "Type", &C::type);
  Vyr::AddMemberField(cls, "Temporary", &C::temporary);
  Vyr::AddMemberField(cls, "Class", &C::className);
  Vyr::AddMemberField(cls, "Is visible", &C::isVisible);
}

VYR_CLASS(DskArtifactClass, Vyr::Object, IDskResourceClass, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(DskArtifactClass)

DskArtifactClass::DskArtifactClass(std::string name) : DynGroupHelper(name), utfPrefix(std::move(name)) {
  // The text prefix starts out as the object name, so an artifact named "x" looks up "x_name"
  // until another prefix is set or loaded.
  behaviours_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(BEHAVIOURS, &behaviours_);
}

// Done in the destructor body because behaviours_ still exists here; it is already destroyed by
// the time the base destructor runs.
DskArtifactClass::~DskArtifactClass() { RemoveAllGroups(true); }

bool DskArtifactClass::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  uint8_t version = 0;
  // Older versions are accepted and newer ones refused, as their layout is not known here.
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  bool ok = DskRecord::SerializeU32(s, spriteId) && s->SerializeString(textureOverride) &&
            s->SerializeString(utfPrefix) && s->SerializeString(className) && DskRecord::SerializeI32(s, type) &&
            DskRecord::SerializeU32(s, unlockExp) && DskRecord::SerializeFloat(s, weight) &&
            s->Serialize16(&tormentRange_.x, 1) && s->Serialize16(&tormentRange_.y, 1) &&
            s->Serialize16(&floorRange.x, 1) && s->Serialize16(&floorRange.y, 1) &&
            DskRecord::SerializeU32(s, startingCost);
  // Fields added by later versions are passed over when the record is older, and keep the values
  // they had. A version 3 record, for example, has temporary and reservedText but neither
  // defineTormentRange nor isVisible. A new field needs a higher kVersion and its own check.
  if (ok && version >= 2) ok = DskRecord::SerializeBool(s, temporary);
  ok = ok && DskRecord::SerializeBool(s, reservedFlag);
  if (ok && version >= 3) ok = s->SerializeString(reservedText);
  if (ok && version >= 4) ok = DskRecord::SerializeBool(s, defineTormentRange);
  // The local text serves both directions: it is written out when saving and overwritten when
  // loading. The tags are replaced only after a successful read.
  std::string tagText = GetTags();
  ok = ok && s->SerializeString(tagText);
  if (ok && s->IsLoading()) SetTags(tagText);
  if (ok && version >= 5) ok = DskRecord::SerializeBool(s, isVisible);
  return ok;
}

uint32_t DskArtifactClass::AdjustPropertyFlags(uint32_t flags, Vyr::Property* property) {
  if (property && !defineTormentRange && property->GetName() == kTormentRangeKey)
    flags |= Vyr::ValueProperty::FLAG_READ_ONLY;
  return flags;
}

void DskArtifactClass::CollectResources(DskResourceList& list) {
  // Only the override texture is listed; the default texture and the behaviours add nothing here.
  AddResourceEntry(Vyr::Texture::StaticClass(), textureOverride, list);
}

std::string DskArtifactClass::GetLocalizedName() const { return OrvLocalizedText(utfPrefix + "_name"); }

std::string DskArtifactClass::GetDescription() const { return OrvLocalizedText(utfPrefix + "_desc"); }

std::string DskArtifactClass::GetTags() const { return DskTagText::Join(tags); }

// An artifact without tags stores the empty text, which reads back as no tags.
void DskArtifactClass::SetTags(const std::string& text) {
  tags = text.empty() ? std::set<std::string>{} : DskTagText::Split(text);
}

Vyr::Point2D<uint16_t> DskArtifactClass::GetTormentRange() const {
  return defineTormentRange ? tormentRange_ : Vyr::Point2D<uint16_t>{0, 99};
}
