#pragma once
// The shared definition of a hierarchy-drawn figure: body parts, directions, body types, polygon
// groups and states, the texture of its sprites and the element instances every figure of it draws
// through.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_body_type.h"
#include "engine/anim/hier_direction.h"
#include "engine/anim/hier_element.h"
#include "engine/anim/hier_poly_group.h"
#include "engine/anim/hier_polygon.h"
#include "engine/anim/hier_state.h"
#include "engine/app/app_object.h"
#include "engine/core/interfaces.h"
#include "engine/core/singleton.h"
#include "engine/storage/resource_manager.h"

namespace Vyr {

class HierBodyPart;
class HierCharRenderer;
class HierHierarchyInstance;
class HierPolyGroup;
class HierRenderer;
class Texture;

// A rectangle of board units: left, top, right, bottom.
struct HierRect {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  bool operator==(const HierRect&) const = default;
};

class HierHierarchy : public AppObject, public IDuplicatable {
  VYR_DECLARE_CLASS(HierHierarchy)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 2;
  enum Group : VyrGroup { BODY_PARTS = 0, DIRECTIONS = 1, CONSTRAINTS = 2, POLY_GROUPS = 3, STATES = 4 };

  explicit HierHierarchy(std::string name = "unnamed");
  ~HierHierarchy() override;

  bool Serialize(ObjectSerializator* serializator) override;
  // Completes a loaded tree: the direction table, the sprites' rectangles, the polygon warnings.
  void AfterLoad() override;

  // Rebuilds the per-direction element instances and the elements' body part indices.
  void BuildDirectionTable();
  bool HasDirectionTable() const { return !direction_table.empty(); }
  // The element instances of direction d (empty outside the table).
  const std::vector<HierElementInstance*>& DirectionElements(uint32_t d) const;
  // Empties the hierarchy before a reload; the object stays.
  void Clear();
  // A new instance of the figure (the caller owns it); null without body parts.
  HierHierarchyInstance* CreateInstance();

  const std::vector<HierBodyPart*>& BodyParts() const;
  const std::vector<HierDirection*>& Directions() const;
  const std::vector<HierBodyType*>& BodyTypes() const;
  const std::vector<HierPolyGroup*>& PolyGroups() const;
  const std::vector<HierState*>& States() const;
  // Index of the state of that exact name, or -1.
  int32_t FindStateIndex(const char* name) const;

  void SetDefaultState(HierState* state);
  HierState* GetDefaultState() const { return default_state; }
  // Holds a reference on the texture; null leaves the hierarchy without one.
  void SetTexture(Texture* texture);
  Texture* GetTexture() const { return texture; }
  HierRenderer* GetDefaultRenderer() const;

  // Geometric queries for one instance of this hierarchy (main thread).
  HierPolyGroup* FindPolyGroup(const char* name) const;
  void GetBoundingRect(HierRect& out, HierHierarchyInstance* instance, float x, float y);
  bool GetPolyGroupPoints(HierHierarchyInstance* instance, const char* groupName,
                          std::vector<Point2D<float>>& points, float x, float y);
  bool HitTestSprites(float px, float py, HierHierarchyInstance* instance, bool force, float x, float y);
  bool HitTestPolygons(HierHierarchyInstance* instance, float px, float py, float x, float y);
  // Hands the instance's visible main-pass sprite records to a renderer that wants them.
  bool CollectCrumbleSprites(HierHierarchyInstance* instance, HierRenderer* renderer);
  // Gives a custom renderer to one of this hierarchy's instances: one that wants the sprite list
  // receives the instance's visible sprite records through InitEx, any other is attached; from then
  // on the instance updates and draws through it. False (and nothing installed) when the renderer
  // refuses the records.
  bool InstallRenderer(HierHierarchyInstance* instance, HierRenderer* renderer);

  // Process-wide draw scratch: the draw list of the current update or pass, the list the queries
  // measure and the instance whose records it holds.
  static HierDrawList& DrawList();
  static HierDrawList& QueryList();
  static HierHierarchyInstance*& LastQueried();

  int32_t direction_count = 16;
  std::string note;
  float reference_speed = 50.0f;
  uint8_t revision = 1;
  uint8_t loaded = 0;

 private:
  void CreateGroups();
  void DeleteDirectionTable();

  StdVectorDynGroup<HierBodyPart, 0> bodyParts_;
  StdVectorDynGroup<HierDirection, 0> directions_;
  StdVectorDynGroup<HierBodyType, 0> bodyTypes_;
  StdVectorDynGroup<HierPolyGroup, 0> polyGroups_;
  StdVectorDynGroup<HierState, 0> states_;
  Texture* texture = nullptr;
  HierCharRenderer* default_renderer = nullptr;
  HierState* default_state = nullptr;
  Object* loadedDefaultState_ = nullptr;  // the object the record named, until the tree is complete
  std::vector<std::vector<HierElementInstance*>> direction_table;
};

}  // namespace Vyr
