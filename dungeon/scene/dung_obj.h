#pragma once
// The base of every object on the dungeon board. A board object lives in one sector of its scene's
// grid, linked into that sector's list through its own two links; the scene holds one reference on
// it while it is there.
#include <cstdint>
#include <string>

#include "dungeon/scene/light_params.h"
#include "engine/core/class_registry.h"
#include "engine/core/geometry.h"

namespace Vyr {
class ObjectSerializator;
class Texture;
struct GUIRect;
}  // namespace Vyr

class EmwDungeonBase;

// A kite-shaped footprint: its corners are left, top, right and bottom of the centre, shifted down
// by the vertical offset.
struct EmwDeltoidShape {
  float x = 0, y = 0;
  float width = 0;
  float above = 0;  // height of the top corner above the centre line
  float below = 0;  // height of the bottom corner below it
  float offset = 0;
  uint8_t enabled = 0;

  void GetCorners(Vyr::Point2D<float> (&corners)[4]) const;
  // Touching shapes overlap; sides that cross or one shape's corner inside the other count.
  bool Overlaps(const EmwDeltoidShape& other) const;
};

class EmwDungObj : public Vyr::RefObj {
  VYR_DECLARE_CLASS(EmwDungObj)
 public:
  enum Flags : uint32_t {
    FLAG_COLLIDES_WITH_WALLS = 0x1,
    FLAG_BLOCKING = 0x2,
    FLAG_MAIN_PASS = 0x8,
    FLAG_FRONT_PASS = 0x10,
    FLAG_BACK_PASS = 0x20,
    FLAG_NO_FLOOR_TEST = 0x40,
    FLAG_HOVERABLE = 0x80,
    FLAG_SAVED = 0x100,
    FLAG_TOP_PASS = 0x200,
    FLAG_LIGHT_PASS = 0x400,
    FLAG_PROP = 0x800,
    FLAG_EFFECT_STEP = 0x1000,     // keeps its step while the scene is frozen
    FLAG_UNSCALED = 0x2000,        // not scaled by the game speed
    FLAG_NO_MISSILES = 0x4000,
    FLAG_IGNORES_SPECIAL_EDGES = 0x8000,
    FLAG_FLOOR_PASS = 0x10000,
    FLAG_LETS_GO_FOLLOWERS = 0x20000,  // objects that follow this one stop following
    FLAG_HOVER_PASSES_BEHIND = 0x200000,
    FLAG_DRAW_ON_TOP = 0x400000,  // drawn after the whole scene (a hovered figure and what follows it)
  };
  static constexpr float kDefaultRadius = 20.0f;

  EmwDungObj() = default;
  ~EmwDungObj() override;

  // Per frame, with the step the scene chose for this object.
  virtual bool UpdateObj(float dt, EmwDungeonBase* scene);
  // The drawing passes that the flags select.
  virtual void Render(float dt, EmwDungeonBase* scene);
  virtual void RenderFront(float dt, EmwDungeonBase* scene);
  virtual void RenderBack(float dt, EmwDungeonBase* scene);
  virtual void RenderTop(float dt, EmwDungeonBase* scene);
  virtual void RenderLight(float dt, EmwDungeonBase* scene);
  virtual void RenderFloor(float dt, EmwDungeonBase* scene);
  virtual void RenderPreview(float dt, const Vyr::GUIRect& view);
  // Called once a built object is in the scene, with the element that placed it (or none).
  virtual void OnPlaced(Vyr::Object* element, EmwDungeonBase* scene, int referencePoint);
  // The object's circle touched a wall edge while moving: non-zero slides on, zero stops.
  virtual int OnWallHit(EmwDungeonBase* scene, float normalX, float normalY, bool special);
  // The object was struck by an attack of that damage; the base ignores it and answers 0.
  virtual int OnHit(EmwDungeonBase* scene, int32_t damage, uint32_t hitFlags);
  virtual bool IsDead();
  virtual Vyr::Point2D<float> GetPos();
  // Where attached effects and sounds follow the object.
  virtual Vyr::Point2D<float> GetAnchorPos();
  virtual void SetPos(float x, float y);
  virtual void OffsetPos(float dx, float dy);
  // The footprint, or false when the object has none.
  virtual bool GetDeltoid(EmwDeltoidShape& shape);
  virtual EmwDungObj* GetFollowedObj();
  // The object's record: its base fields and light; false when a read fails.
  virtual bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene);
  virtual bool SerializeState(Vyr::ObjectSerializator* serializator);
  virtual void OnLoaded(EmwDungeonBase* scene);
  virtual bool HitTest(EmwDungeonBase* scene, float x, float y, bool broad, bool precise);
  // Whether the player may use the object now; an object that can be used up answers false after.
  virtual bool IsUsable();
  // Replaces the light; the old record goes back to the pool at once.
  virtual void SetLight(EmwLightParams* light);
  virtual float GetLightFactor();
  // The shift of an object in a scene; the base only offsets the position.
  virtual void MoveBy(float dx, float dy, EmwDungeonBase* scene);
  // The sector joined or left the scene's active window, or the object left the scene.
  virtual void SetActive(bool active, bool fromWindow);
  virtual void OnInsert(EmwDungeonBase* scene);
  virtual void OnRemove(EmwDungeonBase* scene);
  // A blocking object is in the way: -1 ignores it, 0 stops, 1 blocks, any other value keeps the
  // move cut at the contact.
  virtual int OnObjCollision(EmwDungObj* other, EmwDungeonBase* scene);

  // With a positive size a new light that fades in replaces the old one; otherwise the light
  // starts fading out. Without a free light record the object is left without light.
  void SetLightParams(float size, Vyr::Color color, uint8_t flickerStyle, bool firstSprite, bool lightFlags);
  // Whether a world point hits a sprite drawn at the object: the broad test against the sprite's
  // rectangle grown by the margin, the precise one against the texels. Without a texture, or for a
  // sprite outside the texture's table, nothing hits.
  bool HitTestSprite(EmwDungeonBase* scene, float x, float y, bool broad, bool precise, Vyr::Texture* texture,
                     uint32_t sprite, int margin, float scaleX, float scaleY);

  bool IsInScene() const { return cellX >= 0; }
  bool HasFlags(uint32_t mask) const { return (flags & mask) != 0; }

  float x = 0;
  float y = 0;
  float radius = kDefaultRadius;
  int16_t cellX = -1;  // -1 while the object is in no scene
  int16_t cellY = -1;
  EmwDungObj* prevInCell = nullptr;
  EmwDungObj* nextInCell = nullptr;
  EmwLightParams* light = nullptr;  // owned
  uint8_t layer = 0;
  uint32_t flags = 0;
};
