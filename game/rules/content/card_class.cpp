/*
 * Registers, stores, copies and runs card definitions. Inserting or removing an object renumbers
 * the blocks of all four lists, because blocks find their cached values by id. A play goes through
 * PrepareCardBlocks, which lets blocks write into the context's shared parameter block and may
 * refuse, and then through ExecuteCardBlocks for the same list. Upgrades are held as configs that
 * point to other card classes. Texts are looked up by keys built from the text prefix, which
 * follows the class name on a rename. Two free functions at the end give bounds and colours of
 * card elements.
 */
#include "game/rules/content/card_class.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "engine/storage/log.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_manager.h"
#include "engine/core/dyn_group.h"
#include "game/rules/content/content_record.h"
#include "launcher/gui/localized_text.h"

namespace {

// The position in this table is the index into the card's values and hide flags, so the order must
// match the channel numbering. The ninth value has no label and gets no property.
constexpr const char* kChannelNames[DskCardParams::kChannelCount] = {
    "P0: Damage", "P1: Block", "P2: Card Draw", "P3: Cost", "P4: Magic #1", "P5: Magic #2", "P6: Cache #1",
    "P7: Cache #2"};
constexpr const char* kHideCategory = "Hide channel value outside combat\\";
constexpr const char* kTypeLabels[4] = {"card_type_attack", "card_type_skill", "card_type_influence",
                                        "card_type_status"};

}  // namespace

void DskCardClass::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskCardClass;
  Vyr::AddMemberField(cls, "UTF Prefix", &C::utfPrefix);
  Vyr::AddMemberField(cls, "Type", &C::type);
  Vyr::AddMemberField(cls, "Rarity", &C::rarity);
  Vyr::AddMemberField(cls, "Target Type", &C::targetType);
  Vyr::AddMemberField(cls, "Target cone width", &C::targetConeWidth);
  Vyr::AddMemberField(cls, "Target cone length", &C::targetConeLength);
  Vyr::AddMemberField(cls, "Companion Style", &C::companionStyle);
  Vyr::AddMemberField(cls, "Unlock Exp", &C::unlockExp);
  Vyr::AddMemberField(cls, "Starting Cards", &C::startingCards);
  Vyr::AddMemberField(cls, "Companion Base Score", &C::companionBaseScore);
  // Each accessor captures its own copy of the index, which keeps it bound to one channel after
  // the loop ends.
  for (int i = 0; i < DskCardParams::kChannelCount; ++i)
    cls->AddValueProperty(new Vyr::GetSetMemberProp<C, int16_t>(
        kChannelNames[i], 0, [i](C& c) { return c.values[i]; }, [i](C& c, const int16_t& v) { c.values[i] = v; }));
  Vyr::AddMemberField(cls, "Weight", &C::weight);
  Vyr::AddMemberField(cls, "Icon Texture", &C::iconTexture);
  cls->AddValueProperty(new Vyr::GetSetMemberPropRef2<C>(
      "Texture Override", 0, [](C& c) { return c.GetTextureOverride(); },
      [](C& c, const std::string& v) { c.SetTextureOverride(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, uint32_t>(
      "SpriteID", 0, [](C& c) { return static_cast<uint32_t>(c.GetSpriteId()); },
      [](C& c, const uint32_t& v) { c.SetSpriteId(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, Vyr::Point2D<float>>(
      "Sprite Offset", 0, [](C& c) { return c.GetSpriteOffset(); },
      [](C& c, const Vyr::Point2D<float>& v) { c.SetSpriteOffset(v); }));
  cls->AddGroupProperty(new Vyr::GroupProperty("OnPlay", C::ON_PLAY, DskCardBlockBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("OnDraw", C::ON_DRAW, DskCardBlockBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("OnDiscard", C::ON_DISCARD, DskCardBlockBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("OnExhaust", C::ON_EXHAUST, DskCardBlockBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Upgrades", C::UPGRADES, DskCardUpgradeConfig::StaticClass()));
  DskCardUpgradeConfig::AddUpgradeCardProperty(cls);
  for (int i = 0; i < DskCardParams::kChannelCount; ++i)
    cls->AddValueProperty(new Vyr::GetSetMemberProp<C, bool>(
        std::string(kHideCategory) + kChannelNames[i], 0, [i](C& c) { return c.hideOutsideCombat[i]; },
        [i](C& c, const bool& v) { c.hideOutsideCombat[i] = v; }));
}

VYR_CLASS(DskCardClass, Vyr::Object, IDskResourceClass, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(DskCardClass)

DskCardClass::DskCardClass(std::string name) : DynGroupHelper(name) {
  // Given to the block lists and the upgrade list alike, so blocks and upgrade configs are both
  // held by reference and saved with the card.
  constexpr uint32_t kOwnedAndSaved = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  // Groups 0 to 3 are the block lists and 4 is the upgrades, so the count has to change together
  // with the Group enum.
  SetGroupCount(5);
  for (int list = ON_PLAY; list <= ON_EXHAUST; ++list) {
    blocks_[list].flags = kOwnedAndSaved;
    SetGroup(list, &blocks_[list]);
  }
  upgrades_.flags = kOwnedAndSaved;
  SetGroup(UPGRADES, &upgrades_);
  // The base constructor already received the name; this call is what also fills the text prefix.
  SetName(std::move(name));
}

DskCardClass::~DskCardClass() { RemoveAllGroups(true); }

Vyr::Object* DskCardClass::Duplicate(const std::string& newName) {
  Vyr::Object* copy = IDuplicatable::Duplicate(newName);
  // The copy's configs were read from names only, to be resolved at the next reload: saved before
  // it, they would write no target and the upgrades would be lost. A copy keeps the same targets.
  auto* card = Vyr::Cast<DskCardClass>(copy);
  if (!card) return copy;
  // Configs are paired by position, which relies on the copy listing them in the same order. The
  // loop ends at the shorter list.
  const auto& from = upgrades_.Members();
  const auto& to = card->upgrades_.Members();
  DskCardManager* manager = DskCardManager::Instance();
  auto source = from.begin();
  for (auto target = to.begin(); target != to.end() && source != from.end(); ++target, ++source) {
    (*target)->SetUpgradeCard((*source)->GetUpgradeCard());
    if (manager) manager->ForgetUpgradeLink(*target);
  }
  return copy;
}

void DskCardClass::SetName(std::string name) {
  // Copied before the name is moved away on the next line. Renaming a card to "Slash" makes its
  // text keys "Slash_title" and "Slash_desc".
  utfPrefix = name;
  Object::SetName(std::move(name));
}

Vyr::VyrGroup DskCardClass::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                         Vyr::Object* parameter) {
  Vyr::VyrGroup result;
  // The comparison is for exactly this class; an object of a derived class goes through the plain
  // insertion below, without a config around it.
  if (object && object->GetClass() == DskCardClass::StaticClass()) {
    Vyr::StrongRef<DskCardUpgradeConfig> config(new DskCardUpgradeConfig());
    config->SetUpgradeCard(Vyr::Cast<DskCardClass>(object));
    result = DynGroupHelper::InsertObject(config.Get(), group, flags, parameter);
  } else {
    result = DynGroupHelper::InsertObject(object, group, flags, parameter);
  }
  // An inserted block may sit ahead of others, so all ids are assigned afresh. Serialize
  // suppresses this while its flag is set and numbers the blocks itself once the fields are
  // loaded.
  if (!serializing_) NumberBlocks();
  return result;
}

int DskCardClass::RemoveObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags) {
  int removed = DynGroupHelper::RemoveObject(object, group, flags);
  if (!serializing_) NumberBlocks();
  return removed;
}

bool DskCardClass::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  serializing_ = true;
  uint8_t version = 0;
  // The order of these calls is the record format, so new fields belong at the end behind a
  // version check. The && chain stops at the first failure, and a record with a version above
  // kVersion is rejected.
  bool ok = DskRecord::SerializeVersion(s, kVersion, version) && version <= kVersion &&
            DskRecord::SerializeI32(s, iconTexture) && s->SerializeString(textureOverride_) &&
            s->SerializeString(utfPrefix) && DskRecord::SerializeU32(s, spriteId_) &&
            DskRecord::SerializeFloat(s, spriteOffset_.x) && DskRecord::SerializeFloat(s, spriteOffset_.y) &&
            DskRecord::SerializeU32(s, unlockExp) && DskRecord::SerializeFloat(s, weight);
  // All nine values are stored, including the ninth that has no property.
  for (int16_t& value : values) ok = ok && DskRecord::SerializeI16(s, value);
  for (uint8_t* byte : {&type, &rarity, &targetType, &targetConeWidth, &targetConeLength, &companionStyle,
                        &startingCards})
    ok = ok && DskRecord::SerializeByte(s, *byte);
  ok = ok && DskRecord::SerializeI32(s, companionBaseScore) && DskRecord::SerializeStringSet(s, tags) &&
       DskRecord::SerializeStringSet(s, reservedTags) && DskRecord::SerializeBool(s, reservedFlag);
  // Version 2 added this text and version 3 the hide flags. A version 1 record reads neither, and
  // both members keep the values they had.
  if (ok && version >= 2) ok = s->SerializeString(reservedText);
  serializing_ = false;
  if (!ok) return false;
  if (s->IsLoading()) NumberBlocks();
  if (version >= 3) return s->SerializeBools(hideOutsideCombat, DskCardParams::kValueCount);
  return true;
}

void DskCardClass::CollectResources(DskResourceList& list) {
  // The range leaves out the upgrades, so resources of the cards they lead to are not gathered
  // here.
  for (int index = ON_PLAY; index <= ON_EXHAUST; ++index) CollectGroupResources(this, index, list);
  AddResourceEntry(Vyr::Texture::StaticClass(), textureOverride_, list);
}

bool DskCardClass::HasTag(const char* tag) const { return tag && tags.count(tag) != 0; }

bool DskCardClass::PrepareCardBlocks(int list, const DskCardContext& context, uint32_t prepareFlags) {
  // The upgrade group, index 4, also falls outside this range. An invalid list counts as accepted,
  // since no block is there to refuse.
  if (list < ON_PLAY || list > ON_EXHAUST) return true;
  DskCardParams* params = context.params;
  std::optional<DskCardParams> snapshot;
  if (params) {
    params->ResetWorkingValues();
    // Taken after the reset and before the first block runs, so it holds none of the results of
    // the pass below.
    snapshot = *params;
  }
  // This pass runs with flags 0 even when a preview is asked for. The first refusal returns at
  // once: later blocks stay unprepared, and what earlier ones wrote remains in the parameter
  // block.
  for (DskCardBlockBase* block : blocks_[list].Members())
    if (!block->Prepare(context, 0)) return false;
  // The snapshot must be put back before the second pass, or changes would pile up: a block that
  // adds 3 to a value of 5 would leave 11 instead of 8. Answers of this pass are ignored because
  // every block has already accepted. Without a parameter block there is nothing to restore and
  // the pass is skipped.
  if ((prepareFlags & DskCardBlockBase::kPreview) && params && !params->webbed) {
    params->ResetWorkingValues();
    *params = *snapshot;
    for (DskCardBlockBase* block : blocks_[list].Members()) block->Prepare(context, prepareFlags);
  }
  return true;
}

void DskCardClass::ExecuteCardBlocks(int list, const DskCardContext& context,
                                     DskCardBlockBase::EffectOrigin effectOrigin) {
  // An invalid list does nothing, in line with PrepareCardBlocks accepting it.
  if (list < ON_PLAY || list > ON_EXHAUST) return;
  // A scope closes with the text it was opened with as a format, its placeholders unfilled: the text
  // is made whole first, a '%' of a class name doubled so that it stays text.
  std::string text = "DskCardClass::ExecuteCardBlocks -> cls: ";
  // A class named "50%Hit" enters the text as "50%%Hit", which formatting turns back into a single
  // percent sign.
  for (const char c : GetName()) text.append(c == '%' ? 2 : 1, c);
  text += ", group: " + std::to_string(list);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
  Vyr::LogScope scope(Vyr::LOG_INFO, text.c_str());
#pragma GCC diagnostic pop
  for (DskCardBlockBase* block : blocks_[list].Members()) block->Execute(context, effectOrigin);
}

std::vector<DskCardClass*> DskCardClass::GetUpgrades() {
  std::vector<DskCardClass*> upgrades;
  // Null cards are kept, so an index in the result is also the index of the config.
  for (DskCardUpgradeConfig* config : upgrades_.Members()) upgrades.push_back(config->GetUpgradeCard());
  return upgrades;
}

std::vector<DskCardClass*> DskCardClass::GetAvailableUpgrades() {
  std::vector<DskCardClass*> upgrades = GetUpgrades();
  // The null test comes first because the weight is read through the pointer. A weight of 0
  // removes the card, 0.5 keeps it.
  std::erase_if(upgrades, [](DskCardClass* card) { return !card || card->weight <= 0.0f; });
  return upgrades;
}

std::string DskCardClass::GetTitle() const { return OrvLocalizedText(utfPrefix + "_title"); }

std::string DskCardClass::GetDescription(const int16_t (&shown)[DskCardParams::kValueCount], bool outsideCombat) const {
  std::string texts[DskCardParams::kValueCount];
  for (int i = 0; i < DskCardParams::kValueCount; ++i) {
    // The longest number an int16_t can give is "-32768", six characters and the terminator, so
    // eight bytes are enough.
    char buffer[8];
    if (outsideCombat && hideOutsideCombat[i])
      std::snprintf(buffer, sizeof buffer, "X");
    else
      std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(shown[i]));
    texts[i] = buffer;
  }
  const std::string pattern = OrvLocalizedText(utfPrefix + "_desc");
  // Placeholders count from 1 and values from 0: values[3], the cost, fills \4.
  return Vyr::FormatString(pattern, DskCardParams::kValueCount, texts[0], texts[1], texts[2], texts[3], texts[4],
                           texts[5], texts[6], texts[7], texts[8]);
}

std::string DskCardClass::GetTypeLabel() const {
  std::string label;
  // The separating space belongs to this part, so a card that is not summoned starts directly with
  // its type. A type of 4 or more adds no text, which also keeps the table index in range.
  if (rarity == kRaritySummoned) label = OrvLocalizedText("card_rarity_summoned") + " ";
  if (type < 4) label += OrvLocalizedText(kTypeLabels[type]);
  return label;
}

std::string DskCardClass::GetGroupClass() const {
  // FindParent is called on a non-const object; the group found is only read.
  auto* self = const_cast<DskCardClass*>(this);
  auto* group = Vyr::Cast<DskCardGroup>(self->FindParent(nullptr, DskCardGroup::StaticClass(), false));
  // A card outside any group gives the same empty answer as one in a group shared by every class.
  return group ? group->className : std::string();
}

void DskCardClass::NumberBlocks() {
  // One counter runs through all lists, so ids are unique within the card: two childless blocks in
  // OnPlay get 1 and 2, and the first in OnDraw gets 3. Starting at 1 keeps 0 for blocks not yet
  // numbered.
  int32_t counter = 1;
  for (auto& list : blocks_)
    for (DskCardBlockBase* block : list.Members()) block->AssignIds(counter);
}

// A number is valid until the next renumbering; inserting or removing a block can shift it to
// another one. Null means that no block carries it.
DskCardBlockBase* DskCardClass::FindBlock(int32_t number) {
  for (auto& list : blocks_)
    for (DskCardBlockBase* block : list.Members())
      if (DskCardBlockBase* found = block->FindById(number)) return found;
  return nullptr;
}

DskCardElementBox CardElementBounds(float angle, float left, float top, float right, float bottom, float dx, float dy,
                                    float sx, float sy) {
  float width = right - left, height = bottom - top;
  // Half of the growth goes to each side, which keeps the centre in place. From 0 to 100 with
  // scale 1.2 the half growth is 10, and an offset of 5 then gives -5 to 115.
  float hx = (width * sx - width) * 0.5f, hy = (height * sy - height) * 0.5f;
  const float xs[4] = {left - hx + dx, right + hx + dx, right + hx + dx, left - hx + dx};
  const float ys[4] = {top - hy + dy, top - hy + dy, bottom + hy + dy, bottom + hy + dy};
  // Taking minimum and maximum keeps the box ordered even when a negative scale swaps the sides.
  return {*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4),
          *std::max_element(ys, ys + 4)};
}

uint32_t CardElementColor(int index) {
  static constexpr uint32_t kColours[17] = {0xFFC82828u, 0xFFC82828u, 0xFFC82828u, 0xFFC82828u, 0xFFC80000u,
                                            0xFF28C828u, 0xFF28C828u, 0xFF28C828u, 0xFF28C828u, 0xFF00C800u,
                                            0xFF2828C8u, 0xFF2828C8u, 0xFF2828C8u, 0xFF2828C8u, 0xFF0000C8u,
                                            0xFFC8C8C8u, 0xFF141414u};
  // An index outside the table gives 0, which as ARGB is fully transparent, while the table's own
  // colours are opaque.
  return index >= 0 && index < 17 ? kColours[index] : 0u;
}
