/*
 * Keeps a connector's reference point and its link to the connector it pairs with. The link is a
 * weak reference, so two connectors that name each other do not keep each other alive. On loading,
 * Serialize parks the object it reads in a raw pointer, and AfterLoad must then run to turn that
 * into the link.
 */
#include "dungeon/tileset/connector.h"

#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/geom_element.h"
#include "engine/core/property.h"

namespace R = EmwTileRecord;

VYR_CLASS(EmwConnector, EmwPrefab)
VYR_BUILDABLE_FROM_STREAMS(EmwConnector)

void EmwConnector::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Geoms", EmwPrefab::ELEMENTS, EmwGeomElement::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetPointerProp<EmwConnector, EmwConnector>(
      "Other side connector", 0, cls, [](EmwConnector& c) { return c.GetOtherSide(); },
      [](EmwConnector& c, EmwConnector* v) { c.SetOtherSide(v); }));
  Vyr::AddMemberField<EmwConnector, Vyr::Point2D<int32_t>>(cls, "Ref Point", &EmwConnector::refPoint);
}

EmwConnector::~EmwConnector() { otherSide_.Reset(); }

bool EmwConnector::Serialize(Vyr::ObjectSerializator* s) {
  if (!EmwPrefab::Serialize(s)) return false;
  uint8_t version = 0;
  if (!R::Version(s, kConnectorVersion, 1, version)) return false;
  if (s->IsLoading()) {
    // Cleared first because AfterLoad sets a link just when the record names one; the old link
    // would otherwise survive a reload.
    otherSide_.Reset();
    loadedOtherSide_ = nullptr;
  }
  if (!R::Ref(s, GetOtherSide(), loadedOtherSide_)) return false;
  return R::Point(s, refPoint);
}

void EmwConnector::AfterLoad() {
  EmwPrefab::AfterLoad();
  // Goes through the setter, so a record that names the connector itself is refused too.
  if (loadedOtherSide_) SetOtherSide(Vyr::Cast<EmwConnector>(loadedOtherSide_));
  loadedOtherSide_ = nullptr;
}

void EmwConnector::SetOtherSide(EmwConnector* other) {
  if (other == this) {
    Vyr::Log(Vyr::LOG_WARNING, "Can't set prefab mirror to self");
    return;
  }
  otherSide_.Assign(other);
}
