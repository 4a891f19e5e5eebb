/*
 * Draws a prop's hierarchy instance once for each listed pass, in list order. The prop's y is
 * divided by the scene's vertical scale first, x is used as it is, and a prop without an instance
 * draws nothing.
 */
#include "dungeon/objects/visual_objects.h"

#include <initializer_list>
#include <iterator>

#include "dungeon/objects/visual_base_obj.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_hierarchy_instance.h"

using EmwView::VerticalScale;

namespace EmwVisualObjectsShared {

void RenderPasses(EmwVisualBaseObj& prop, float dt, EmwDungeonBase* scene, std::initializer_list<int> passes) {
  Vyr::HierHierarchyInstance* instance = prop.GetInstance();
  if (!instance) return;
  const float py = prop.y / VerticalScale(scene);
  for (int pass : passes) instance->Render(dt, pass, Vyr::Color(0xFFFFFFFFu), false, prop.x, py);
}

}  // namespace EmwVisualObjectsShared
