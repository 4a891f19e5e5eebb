#pragma once
// What the props drawn by a hierarchy instance share: drawing the instance's passes at the object's
// place.
#include <initializer_list>

class EmwDungeonBase;
class EmwVisualBaseObj;

namespace EmwVisualObjectsShared {

// The instance's passes in order at the object's place, opaque white.
void RenderPasses(EmwVisualBaseObj& prop, float dt, EmwDungeonBase* scene, std::initializer_list<int> passes);

}  // namespace EmwVisualObjectsShared
