#pragma once
// Board objects drawn by a hierarchy instance: the visual base, the tileset's animated prop and the
// game's light-emitting prop.
#include <cstdint>
#include <optional>
#include <string>

#include "dungeon/scene/dung_obj.h"

namespace Vyr {
class HierHierarchyInstance;
}

class EmwVisualBaseObj : public EmwDungObj {
  VYR_DECLARE_CLASS(EmwVisualBaseObj)
 public:
  EmwVisualBaseObj() = default;
  ~EmwVisualBaseObj() override;

  // Replaces the instance by a new one of the named hierarchy facing `direction`; false, with no
  // instance, when the hierarchy is missing or makes no instance.
  bool SetHierarchy(const char* name, uint8_t direction);
  Vyr::HierHierarchyInstance* GetInstance() const { return instance_; }
  const std::string& GetHierarchyName() const { return hierarchyName_; }

  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // The figure in white, outlined in its layer's colour while hovered.
  void Render(float dt, EmwDungeonBase* scene) override;
  // Shadow pass, then, for the scene's hovered object, the main pass as a flat `outline` silhouette
  // one unit off in the four diagonals, then the main pass in `color` over it, so the silhouette
  // shows only as a rim. Without an outline colour nothing is outlined.
  void RenderWithOutline(float dt, EmwDungeonBase* scene, Vyr::Color color, std::optional<Vyr::Color> outline,
                         float x, float y);
  // The main pass as a flat silhouette in `outline`, `offset` units off in the four diagonals, with
  // the outline-pass flag set while it draws; `opacity` is the silhouette's alpha.
  void DrawOutlineSilhouette(float dt, Vyr::Color outline, float offset, float x, float y, uint8_t opacity = 0xFF);
  // Shadow pass, then main pass, in white at the object's place, y divided by the preview's ratio.
  void RenderPreview(float dt, const Vyr::GUIRect& view) override;
  // A point (world units) on the figure: the polygon test, then the sprite test one unit off in the
  // four diagonals. Without an instance, or with both tests off, everything hits.
  bool HitTest(EmwDungeonBase* scene, float px, float py, bool testPolygons, bool testSprites) override;

  // The hover outline of a layer byte; none for a byte past the five colours.
  static std::optional<Vyr::Color> OutlineColorOf(uint8_t layer);
  // Set while outline silhouettes draw: movers that tint leave the records flat (the movers' own flag).
  static bool& OutlinePass();

  // The save version the instance's record is written in: with the hierarchy's revision.
  static constexpr int32_t kInstanceSaveVersion = 6;
  // The base record, the hierarchy's file name and, with one, the instance's own record.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

 protected:
  // The hit test with the figure drawn at (ox, oy) in world units.
  bool HitTestAt(EmwDungeonBase* scene, float px, float py, float ox, float oy, bool testPolygons, bool testSprites);

 private:
  Vyr::HierHierarchyInstance* instance_ = nullptr;  // owned
  std::string hierarchyName_;
};

// A visual object drawn at a smoothed position, for figures that move by steps: the drawing glides
// after the position with a critically damped spring.
class EmwVisualBaseSmoothedObj : public EmwVisualBaseObj {
  VYR_DECLARE_CLASS(EmwVisualBaseSmoothedObj)
 public:
  EmwVisualBaseSmoothedObj() = default;

  // Unless `hold`: the smoothed position follows the position with smooth time `smoothTime`; then
  // the instance is placed at the smoothed position and advanced. With `setDirection`, a move of the
  // smoothed position turns the instance towards it.
  void UpdateSmoothed(float dt, float smoothTime, EmwDungeonBase* scene, bool setDirection, bool hold);
  // A placed figure does not glide: position, smoothed and previous smoothed position all jump.
  void SetPos(float x, float y) override;
  // Moves the position and the smoothed positions with it; the velocity is kept.
  void MoveBy(float dx, float dy, EmwDungeonBase* scene) override;
  // As the base's, with the figure at its smoothed position.
  bool HitTest(EmwDungeonBase* scene, float px, float py, bool testPolygons, bool testSprites) override;
  // The visual record, then the smoothed position, the previous one and the velocity.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

  Vyr::Point2D<float> smoothed{0.0f, 0.0f};
  Vyr::Point2D<float> previousSmoothed{0.0f, 0.0f};
  Vyr::Point2D<float> velocity{0.0f, 0.0f};
};

// A registered name for faded visual objects; it adds nothing.
class EmwVisualFadeObj : public EmwVisualBaseObj {
  VYR_DECLARE_CLASS(EmwVisualFadeObj)
 public:
  EmwVisualFadeObj() = default;
};

class EmwHierPropObj : public EmwVisualBaseObj {
  VYR_DECLARE_CLASS(EmwHierPropObj)
 public:
  EmwHierPropObj() = default;
  // Shadows then body, in opaque white: a prop has no hover outline.
  void Render(float dt, EmwDungeonBase* scene) override;
};

class EmwLightPropObj : public EmwVisualBaseObj {
  VYR_DECLARE_CLASS(EmwLightPropObj)
 public:
  static constexpr uint8_t kGameTag = 255;
  EmwLightPropObj() = default;
  // Shadows then body, as the plain prop; its flames and glows (pass 2) draw in front.
  void Render(float dt, EmwDungeonBase* scene) override;
  void RenderFront(float dt, EmwDungeonBase* scene) override;
  // The visual record, then the tag and the lit flag; a loaded prop's emitters follow the flag.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

  uint8_t tag = 0;
  bool lit = true;
};
