/*
 * Holds everything a dungeon is built from: tile templates, prefabs, connectors, rule sets, the
 * layer and background textures and a few colours. The objects live in seven groups that the
 * constructor wires up, and InsertObject decides which group accepts what. Textures are counted
 * references, and they change hands through Hold, whether set as a property, loaded by Serialize
 * or released by the destructor. Serialize copes with older versions and with a different number
 * of layers.
 */
#include "dungeon/tileset/tileset.h"

#include <cstdint>
#include <string>
#include <utility>

#include "dungeon/scene/load_texture.h"
#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/tileset_manager.h"
#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "engine/storage/log.h"

namespace {
// Gives the class registration below access to the tileset manager as a plain object.
Vyr::Object* TilesetManagerAccessor() { return EmwTilesetManager::Get(); }

template <class V>
using TilesetProp = Vyr::GetSetMemberProp<EmwTileset, V>;

// Adds the new reference before dropping the old one, so storing the texture already held cannot
// free it midway. Passing null just empties the slot.
void Hold(Vyr::Texture*& slot, Vyr::Texture* texture) {
  if (texture) texture->AddRef();
  if (slot) slot->Release();
  slot = texture;
}

// A "present" flag and, when set, the texture's name; reading replaces the held texture only when a
// name is present. `keep` false reads the name and drops it.
bool SerializeTexture(Vyr::ObjectSerializator* s, Vyr::Texture*& slot, bool keep) {
  // Saving takes the flag from the slot; loading overwrites it with the stored one.
  bool present = slot != nullptr;
  if (!EmwTileRecord::Bool(s, present)) return false;
  if (!present) return true;
  // The current name matters only for saving; on loading it is replaced by the stored name.
  std::string name = slot ? slot->GetName() : std::string();
  if (!s->SerializeString(name)) return false;
  if (s->IsLoading() && keep) {
    Vyr::Texture* loaded = EmwLoadTexture(name);
    Hold(slot, loaded);
    // Hold has added the slot's own reference, so the loader's is given back. A failed load
    // arrives as null and leaves the slot empty.
    if (loaded) loaded->Release();
  }
  return true;
}
}  // namespace

void EmwTileset::RegisterProperties(Vyr::CppClass* cls) {
  using T = EmwTileset;
  cls->AddGroupProperty(new Vyr::GroupProperty("Templates", T::TEMPLATES, EmwTileTemplate::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Prefabs - Walls", T::PREFABS_WALLS, EmwPrefab::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Prefabs - Floor", T::PREFABS_FLOOR, EmwPrefab::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Prefabs - Misc & Props", T::PREFABS_MISC, EmwPrefab::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Prefabs - Work", T::PREFABS_WORK, EmwPrefab::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Connectors", T::CONNECTORS, EmwConnector::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Dungeon Generators", T::GENERATORS, EmwRandomRuleSet::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetPointerProp<T, EmwRandomRuleSet>(
      "Cur. ruleset", 0, EmwRandomRuleSet::StaticClass(), [](T& t) { return t.GetCurrentRuleSet(); },
      [](T& t, EmwRandomRuleSet* v) { t.SetCurrentRuleSet(v); }));
  cls->AddValueProperty(new TilesetProp<Vyr::Point2D<int32_t>>(
      "SubTile Stride", 0, [](T& t) { return t.subTileStride; },
      [](T& t, const Vyr::Point2D<int32_t>& v) { t.subTileStride = v; }));
  cls->AddValueProperty(new TilesetProp<Vyr::Color>(
      "Footstep Color Dark", 0, [](T& t) { return t.footstepDark; }, [](T& t, const Vyr::Color& v) { t.footstepDark = v; }));
  cls->AddValueProperty(new TilesetProp<Vyr::Color>(
      "Footstep Color Gold", 0, [](T& t) { return t.footstepGold; }, [](T& t, const Vyr::Color& v) { t.footstepGold = v; }));
  cls->AddValueProperty(new TilesetProp<Vyr::Color>(
      "Ambient Light", 0, [](T& t) { return t.ambientLight; }, [](T& t, const Vyr::Color& v) { t.ambientLight = v; }));
  static const char* const kLayerKeys[9] = {"Tex 0 - Pre-Floor",      "Tex 1 - Floor",          "Tex 2 - Floor Ov.",
                                            "Tex 3 - Path",           "Tex 4 - Path Ov.",       "Tex 5 - Shadows",
                                            "Tex 6 - Walls back",     "Tex 7 - Walls front_sort", "Tex 8 - Walls back_sort"};
  // Each accessor captures its layer number by value, because it is called long after this loop
  // has ended.
  for (int layer = 0; layer < 9; ++layer)
    cls->AddValueProperty(new Vyr::GetSetPointerProp<T, Vyr::Texture>(
        kLayerKeys[layer], 0, Vyr::Texture::StaticClass(), [layer](T& t) { return t.GetLayerTexture(layer); },
        [layer](T& t, Vyr::Texture* v) { t.SetLayerTexture(layer, v); }));
  cls->AddValueProperty(new Vyr::GetSetPointerProp<T, Vyr::Texture>(
      "Background texture", 0, Vyr::Texture::StaticClass(), [](T& t) { return t.GetBackground(); },
      [](T& t, Vyr::Texture* v) { t.SetBackground(v); }));
  cls->AddValueProperty(new TilesetProp<float>(
      "Build Mod", 0, [](T& t) { return t.buildModifier; }, [](T& t, const float& v) { t.SetBuildMod(v); }));
}

VYR_IMPLEMENT_CLASS(EmwTileset, "EmwTileset", &Vyr::NamedFactoryOf<EmwTileset>, &Vyr::DefaultFactoryOf<EmwTileset>,
                    &TilesetManagerAccessor, &EmwTileset::RegisterProperties, VYR_BASE(EmwTileset, Vyr::Resource),
                    VYR_BASE(EmwTileset, Vyr::IDuplicatable))
VYR_BUILDABLE_FROM_STREAMS(EmwTileset)

EmwTileset::EmwTileset(std::string name) : DynGroupHelper(std::move(name)) {
  // Members of each group are held by reference and are saved with the tileset.
  const uint32_t kFlags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  // One group of templates, four of prefabs, one of connectors and one of generators make seven; a
  // new group needs this number raised.
  SetGroupCount(7);
  templates_.flags = kFlags;
  SetGroup(TEMPLATES, &templates_);
  // The four prefab groups are addressed as PREFABS_WALLS + i, so their ids must stay consecutive
  // and in the order of the array.
  for (int i = 0; i < 4; ++i) {
    prefabs_[i].flags = kFlags;
    SetGroup(PREFABS_WALLS + i, &prefabs_[i]);
  }
  connectors_.flags = kFlags;
  SetGroup(CONNECTORS, &connectors_);
  generators_.flags = kFlags;
  SetGroup(GENERATORS, &generators_);
}

EmwRandomRuleSet* EmwTileset::GetCurrentRuleSet() const { return currentRuleSet_.GetAs<EmwRandomRuleSet>(); }

void EmwTileset::SetCurrentRuleSet(EmwRandomRuleSet* ruleSet) { currentRuleSet_ = ruleSet; }

EmwTileset::~EmwTileset() {
  Vyr::LogScope scope(Vyr::LOG_INFO, "Destroying EmwTileset");
  // The groups must be emptied while their member containers still exist, which is so in the
  // destructor's body but no longer in a base class destructor.
  RemoveAllGroups(true);
  for (Vyr::Texture*& texture : layers_) Hold(texture, nullptr);
  Hold(background_, nullptr);
  currentRuleSet_.Reset();
}

void EmwTileset::SetLayerTexture(int layer, Vyr::Texture* texture) {
  // A layer number out of range is ignored and changes no reference.
  if (layer >= 0 && layer < kLayerCount) Hold(layers_[layer], texture);
}

void EmwTileset::SetBackground(Vyr::Texture* texture) { Hold(background_, texture); }

// Picks a group for objects that come without one and keeps the wall and floor groups to plain
// prefabs. A template with the default group goes to TEMPLATES; the same template aimed at
// PREFABS_FLOOR is refused with a warning and VYR_GROUP_NONE. A plain prefab with the default
// group is passed on as it is, leaving the choice to the helper.
Vyr::VyrGroup EmwTileset::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags, Vyr::Object* parameter) {
  if (!object) return Vyr::VYR_GROUP_NONE;
  // Compares the exact class, so a derived class such as EmwTileTemplate does not count as a plain
  // prefab.
  bool plainPrefab = object->GetClass() == EmwPrefab::StaticClass();
  if (group == Vyr::VYR_GROUP_DEFAULT && !plainPrefab) {
    // Templates and connectors go to their own groups, not to the first prefab group.
    if (Vyr::Cast<EmwTileTemplate>(object)) group = TEMPLATES;
    else if (Vyr::Cast<EmwConnector>(object)) group = CONNECTORS;
  }
  // The misc and work groups are not restricted here; the helper receives such requests unchanged.
  if ((group == PREFABS_WALLS || group == PREFABS_FLOOR) && !plainPrefab) {
    Vyr::Log(Vyr::LOG_WARNING, "Can't insert anything else than Prefabs into Perfab groups");
    return Vyr::VYR_GROUP_NONE;
  }
  return DynGroupHelper::InsertObject(object, group, flags, parameter);
}

bool EmwTileset::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  uint8_t version = 0;
  if (!EmwTileRecord::Version(s, kVersion, 1, version)) return false;
  if (!EmwTileRecord::Point(s, subTileStride)) return false;
  // Saving writes kLayerCount; loading replaces it with the number of layers in the record.
  uint8_t count = kLayerCount;
  if (!EmwTileRecord::U8(s, count)) return false;
  // A mismatch only warns, since the loop below can handle both a larger and a smaller count.
  if (s->IsLoading() && count != kLayerCount)
    Vyr::Log(Vyr::LOG_WARNING, "EmwTileset::Serialize -> Layer count mismatch: %d vs %d in file", kLayerCount, count);
  // Runs to the stored count, because every stored entry must be consumed before the background.
  // With fewer entries than kLayerCount, the remaining layers keep their textures.
  for (int layer = 0; layer < count; ++layer) {
    Vyr::Texture* dropped = nullptr;
    // An entry beyond the last layer is bound to a local null slot: its name is read to move past
    // it, but no texture is loaded.
    Vyr::Texture*& slot = layer < kLayerCount ? layers_[layer] : dropped;
    if (!SerializeTexture(s, slot, layer < kLayerCount)) return false;
  }
  if (!SerializeTexture(s, background_, true)) return false;
  if (version >= 2) {
    if (!EmwTileRecord::Colour(s, footstepDark) || !EmwTileRecord::Colour(s, footstepGold)) return false;
  } else {
    // Version 1 has no footstep colours, so fixed ones replace any set earlier.
    footstepDark = Vyr::Color(0xFF202020u);
    footstepGold = Vyr::Color(0x80DAA520u);
  }
  // The ambient light is part of the record at version 3; at any other version it is set to a dark
  // opaque grey.
  if (version == 3) return EmwTileRecord::Colour(s, ambientLight);
  ambientLight = Vyr::Color(0xFF101010u);
  return true;
}
