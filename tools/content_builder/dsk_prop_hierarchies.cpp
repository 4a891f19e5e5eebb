// The figures of the props that sample influences put on the board: the powder keg a planting card
// leaves and the ash warden's cauldron. Each is a hierarchy record on the crypt's prop texture, one
// look, written as the object tree the hierarchy manager reads.
#include <filesystem>

#include "engine/anim/hier_hierarchy.h"
#include "engine/render/texture.h"
#include "tools/content_builder/dsk_battlefield_content.h"
#include "tools/content_builder/dsk_cauldron_mark_influences.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

bool BuildPropHierarchies(const std::string& dskFolder, std::string& error) {
  // Only the texture's name is written: the game loads it from the crypt's package.
  StrongRef<Texture> texture(new Texture(kCryptPropTexture));
  for (const char* name : {kPowderKegHierarchy, kAshCauldronHierarchy}) {
    StrongRef<HierHierarchy> hierarchy(new HierHierarchy(name));
    hierarchy->SetTexture(texture.Get());
    hierarchy->direction_count = 1;
    std::string relative = name;
    for (char& c : relative)
      if (c == '\\') c = '/';
    if (!SaveObjectTree(std::filesystem::path(dskFolder) / relative, hierarchy.Get(), error)) return false;
  }
  return true;
}

}  // namespace Vyr::Content
