/*
 * Registers the state class and passes a state through a serializer: its members first, then a
 * version byte.
 */
#include "engine/anim/hier_state.h"

#include <cstdint>
#include <vector>

#include "engine/anim/hier_char_renderer.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_renderer.h"
#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/missing_resources.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/root.h"
#include "engine/storage/save_file.h"
#include "engine/storage/serializator.h"
#include "engine/storage/vector_file.h"

namespace Vyr {

VYR_CLASS(HierState, Object, IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(HierState)

bool HierState::Serialize(ObjectSerializator* s) {
  HandOverMembersBackToFront(*this, s);
  // Preset to 1 so that saving writes 1 and passes the check below. On loading, the byte read
  // replaces it, and a value other than 1 makes the call fail.
  uint8_t version = 1;
  return s->SerializeBytes(&version, 1) && version == 1;
}

}  // namespace Vyr
