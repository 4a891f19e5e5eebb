#pragma once
// The board object drawn by a hierarchy instance: it owns the instance, draws it with the hover
// outline of its layer, hit-tests its polygons and sprites, and saves the instance with itself.
#include <cstdint>
#include <optional>
#include <string>

#include "dungeon/scene/dung_obj.h"
#include "engine/anim/hier_hierarchy_instance.h"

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
