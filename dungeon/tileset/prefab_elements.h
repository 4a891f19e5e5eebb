#pragma once
// What the prefab elements share: the holding of a prefab reference.
class EmwPrefab;

namespace EmwPrefabElementsShared {

// Takes a reference to `prefab` (none for null) into `slot`, dropping the one it held.
void Hold(EmwPrefab*& slot, EmwPrefab* prefab);

}  // namespace EmwPrefabElementsShared
