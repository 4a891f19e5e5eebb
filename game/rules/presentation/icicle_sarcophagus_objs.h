#pragma once
// What the icicle and sarcophagus props of the battle board share: the link through which an icicle
// passes a full highlight on, the brightness of a highlighted prop, and the hover and highlight
// steps.
#include "dungeon/scene/dungeon_base.h"

// The brightness of a highlighted prop: opaque grey from 0xFF808080 at 0 to white at 1.
Vyr::Color DskPropBrightness(float highlight);

// What an icicle asks of the objects linked to it: their own highlight and a flag that it raises
// when that highlight is full.
class DskIcicleLink {
 public:
  virtual ~DskIcicleLink() = default;
  virtual float GetLinkHighlight() = 0;
  virtual void SetLinkedHighlight(bool on) = 0;
};

namespace DskIcicleSarcophagusObjsShared {

Vyr::Object* CreateNamedNothing(const char*);
constexpr float kHighlightRate = 5.0f;
// Rises while the scene lets the object be highlighted, falls otherwise.
void StepHighlight(float& highlight, bool rising, float dt);
bool MayHighlight(EmwDungeonBase* scene, EmwDungObj* object);
bool IsHovered(EmwDungeonBase* scene, EmwDungObj* object);
void ShowCursor(int sprite);

}  // namespace DskIcicleSarcophagusObjsShared
