/*
 * Offers one weighted template to the layout generator and holds a reference on it. Loading takes
 * two steps: Serialize drops the old template and reads the new one, and AfterLoad passes an
 * object left in loadedTemplate_ to SetTemplate, which counts it.
 */
#include "dungeon/tileset/random_tile.h"

#include "dungeon/scene/tile_record.h"
#include "engine/core/property.h"

namespace R = EmwTileRecord;

VYR_CLASS(EmwRandomTile, EmwIRandomTileProvider, Vyr::IPreviewable)
VYR_BUILDABLE_FROM_STREAMS(EmwRandomTile)

void EmwRandomTile::RegisterProperties(Vyr::CppClass* cls) {
  using T = EmwRandomTile;
  cls->AddValueProperty(new Vyr::GetSetPointerProp<T, EmwTileTemplate>(
      "Tile Template", 0, EmwTileTemplate::StaticClass(), [](T& t) { return t.GetTemplate(); },
      [](T& t, EmwTileTemplate* v) { t.SetTemplate(v); }));
  Vyr::AddMemberField<T, float>(cls, "Weight", &T::weight);
}

EmwRandomTile::~EmwRandomTile() { SetTemplate(nullptr); }

void EmwRandomTile::SetTemplate(EmwTileTemplate* tile) {
  // The new reference comes first: setting the same template again could otherwise release its
  // last one.
  if (tile) tile->AddRef();
  if (template_) template_->Release();
  template_ = tile;
}

bool EmwRandomTile::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!R::Version(s, kVersion, kVersion, version)) return false;
  if (s->IsLoading()) {
    SetTemplate(nullptr);
    loadedTemplate_ = nullptr;
  }
  return R::Ref(s, template_, loadedTemplate_) && R::F32(s, weight);
}

void EmwRandomTile::AfterLoad() {
  EmwIRandomTileProvider::AfterLoad();
  // An object of another class casts to null, which leaves no template, and ProvideTiles then
  // offers nothing.
  if (loadedTemplate_) SetTemplate(Vyr::Cast<EmwTileTemplate>(loadedTemplate_));
  loadedTemplate_ = nullptr;
}

void EmwRandomTile::ProvideTiles(EmwIRandomTilesReceiver& receiver) {
  if (template_) receiver.ReceiveTile(template_, weight);
}
