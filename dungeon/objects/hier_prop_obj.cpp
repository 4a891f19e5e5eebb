/*
 * Draws an animated prop by passing itself to the shared RenderPasses, whose pass list puts 0
 * before 1 so that the body covers the shadows.
 */
#include "dungeon/objects/hier_prop_obj.h"

#include <iterator>

#include "dungeon/objects/visual_objects.h"
#include "dungeon/scene/dungeon_base.h"

using namespace EmwVisualObjectsShared;

namespace {
Vyr::RefObj* CreateHierProp() { return new EmwHierPropObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwHierPropObj, "EmwHierPropObj", nullptr, &CreateHierProp, nullptr, nullptr,
                    VYR_BASE(EmwHierPropObj, EmwVisualBaseObj))

void EmwHierPropObj::Render(float dt, EmwDungeonBase* scene) { RenderPasses(*this, dt, scene, {0, 1}); }
