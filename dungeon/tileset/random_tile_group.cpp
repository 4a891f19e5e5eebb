/*
 * Acts as a single provider for several: it gathers its members' tiles, rescales their weights and
 * passes them on. A group is itself a provider, so groups can nest, and the inner modifier is
 * applied before the outer one.
 */
#include "dungeon/tileset/random_tile_group.h"

#include <utility>

#include "dungeon/scene/tile_record.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"

namespace R = EmwTileRecord;

VYR_CLASS(EmwRandomTileGroup, EmwIRandomTileProvider, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(EmwRandomTileGroup)

void EmwRandomTileGroup::RegisterProperties(Vyr::CppClass* cls) {
  using T = EmwRandomTileGroup;
  Vyr::AddMemberField<T, uint8_t>(cls, "Mode", &T::mode);
  Vyr::AddMemberField<T, float>(cls, "Weight Mod.", &T::weightModifier);
  cls->AddGroupProperty(new Vyr::GroupProperty("Tiles", T::TILES, EmwIRandomTileProvider::StaticClass()));
}

EmwRandomTileGroup::EmwRandomTileGroup(std::string name) : DynGroupHelper(std::move(name)) {
  tiles_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(TILES, &tiles_);
}

// tiles_ is destroyed before the base that was given its address, so it is removed first.
EmwRandomTileGroup::~EmwRandomTileGroup() { RemoveAllGroups(true); }

bool EmwRandomTileGroup::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  uint8_t version = 0;
  return R::Version(s, kVersion, kVersion, version) && R::F32(s, weightModifier) && R::U8(s, mode);
}

void EmwRandomTileGroup::ProvideTiles(EmwIRandomTilesReceiver& receiver) {
  // Everything is collected before anything is passed on, because normalising needs the total.
  SimpleTileReceiver collected;
  auto& members = tiles_.Members();
  for (auto it = members.rbegin(); it != members.rend(); ++it) (*it)->ProvideTiles(collected);
  // With weights 1 and 3 and a modifier of 2, mode 0 hands on 2 and 6; any other mode hands on 0.5
  // and 1.5.
  for (const auto& [tile, weight] : collected.tiles) {
    // Normalised weights of a group whose weights sum to 0 are taken as 0.
    float handed = mode == 0 ? weight * weightModifier
                             : (collected.total != 0 ? weight / collected.total * weightModifier : 0.0f);
    receiver.ReceiveTile(tile, handed);
  }
}

EmwRandomTile* EmwRandomTileGroup::FindTile(EmwTileTemplate* tile) {
  auto& members = tiles_.Members();
  for (auto it = members.rbegin(); it != members.rend(); ++it)
    if (EmwRandomTile* found = (*it)->FindTile(tile)) return found;
  return nullptr;
}
