/*
 * Replaces a counted prefab reference.
 */
#include "dungeon/tileset/prefab_elements.h"

#include "dungeon/tileset/prefab.h"

namespace EmwPrefabElementsShared {

// Adds before releasing, so passing the prefab already held cannot destroy it.
void Hold(EmwPrefab*& slot, EmwPrefab* prefab) {
  if (prefab) prefab->AddRef();
  if (slot) slot->Release();
  slot = prefab;
}

}  // namespace EmwPrefabElementsShared
