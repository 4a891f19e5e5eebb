/*
 * Keeps one FreeType library and one counted copy of the bytes of each font file in use.
 * GetSharedData hands out a pointer into that copy, and ReleaseSharedData erases the copy with the
 * last reference. FreeType reads a memory face straight from these bytes, so a face must be closed
 * before its reference is released.
 */
#include "engine/text/ttf_font.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/render/device_texture.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/text/font_manager.h"

namespace Vyr {

// ---- the shared library and file bytes ----

VyrFreeType* VyrFreeType::Get() {
  if (VyrFreeType* instance = Instance()) return instance;
  return new VyrFreeType();
}

// A failed start leaves library_ null, so GetLibrary() has to be tested before a face is opened.
VyrFreeType::VyrFreeType() {
  Log(LOG_INFO, "VyrFreeType() -> Init");
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    Log(LOG_ERROR, "Failed to init FreeType library");
    library = nullptr;
  }
  library_ = library;
}

VyrFreeType::~VyrFreeType() {
  if (library_) FT_Done_FreeType(library_);
  library_ = nullptr;
}

const uint8_t* VyrFreeType::GetSharedData(const std::string& name, size_t* count, bool noReference) {
  if (count) *count = 0;
  if (auto it = shared_.find(name); it != shared_.end()) {
    if (!noReference) ++it->second.refCount;
    if (count) *count = it->second.bytes.size();
    return it->second.bytes.data();
  }
  File* opened = Root::Get()->OpenFile(name, true);
  if (!opened) return nullptr;
  StrongRef<File> file(opened);
  if (file->GetSize() < 10) return nullptr;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(file.Get(), bytes, kMaxWholeFileBytes)) {
    return Vyr::Fail("VyrFreeType: Failed to read file-> %s", name.c_str());
  }
  // The entry is made only after a full read, so a failed load leaves nothing behind and the next
  // call tries again. It starts at 1 even with noReference, which matters only for an entry
  // already held.
  SharedTTFData& data = shared_[name];
  data.refCount = 1;
  data.bytes = std::move(bytes);
  if (count) *count = data.bytes.size();
  return data.bytes.data();
}

void VyrFreeType::ReleaseSharedData(const std::string& name) {
  auto it = shared_.find(name);
  if (it == shared_.end()) {
    return Vyr::Fail<void>("Someone tried to release SharedTTFData that was not present: %s", name.c_str());
  }
  if (--it->second.refCount <= 0) shared_.erase(it);
}

int32_t VyrFreeType::GetSharedRefCount(const std::string& name) const {
  auto it = shared_.find(name);
  return it == shared_.end() ? 0 : it->second.refCount;
}

}  // namespace Vyr
