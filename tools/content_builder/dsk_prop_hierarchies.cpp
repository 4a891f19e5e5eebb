// The figures of the props that sample influences put on the board: the powder keg a planting card
// leaves and the ash warden's cauldron. Each is a hierarchy record on the crypt's prop texture, one
// look, written as the object tree the hierarchy manager reads.
#include <filesystem>

#include "engine/anim/hier_hierarchy.h"
#include "engine/storage/file.h"
#include "engine/storage/serializator.h"
#include "tools/content_builder/dsk_battlefield_content.h"
#include "tools/content_builder/dsk_cauldron_mark_influences.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

bool BuildPropHierarchies(const std::string& dskFolder, std::string& error) {
  for (const char* name : {kPowderKegHierarchy, kAshCauldronHierarchy}) {
    StrongRef<HierHierarchy> hierarchy(new HierHierarchy(name));
    hierarchy->textureName = kCryptPropTexture;
    hierarchy->direction_count = 1;
    std::string relative = name;
    for (char& c : relative)
      if (c == '\\') c = '/';
    const std::filesystem::path path = std::filesystem::path(dskFolder) / relative;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    StrongRef<SaveFile> file(new SaveFile(path.string(), "wb"));
    if (!file->IsOpen()) {
      error = "cannot write " + path.string();
      return false;
    }
    BasicSerializator writer(file.Get());
    const bool saved = writer.SaveHierarchy(hierarchy.Get());
    if (!file->Close() || !saved) {
      error = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}

}  // namespace Vyr::Content
