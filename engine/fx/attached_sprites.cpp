/*
 * Picks a frame from an inclusive range and keeps reference counts right while a raw texture
 * pointer is loaded, saved or replaced. SerializeTexture and Hold both treat the slot they are
 * given as owning one reference to its texture.
 */
#include "engine/fx/attached_sprites.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/block_pool.h"
#include "engine/core/property.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/emitter_mover.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"

namespace Vyr {

namespace AttachedSpritesShared {

uint32_t FrameInRange(uint32_t lo, uint32_t hi, uint64_t k) {
  if (lo >= hi) return lo;
  // The count is taken in 64 bits because 0 to 0xFFFFFFFF holds 2^32 frames, which would wrap to
  // 0. For 3 to 5 and k = 7, 7 mod 3 = 1 gives frame 4.
  return lo + static_cast<uint32_t>(k % (uint64_t(hi) - lo + 1));
}

bool SerializeTexture(ObjectSerializator* s, Texture*& texture) {
  bool hasTexture = texture != nullptr;
  if (!FxRecord::Bool(s, hasTexture)) return false;
  if (!hasTexture) return true;
  std::string name = texture ? texture->GetName() : std::string();
  if (!s->SerializeString(name)) return false;
  if (s->IsLoading()) {
    // The manager hands over a reference of its own.
    Texture* loaded = TextureManager::Get()->GetTexture(name, true);
    if (texture) texture->Release();
    texture = loaded;
  }
  return true;
}

void Hold(Texture*& slot, Texture* texture) {
  // AddRef comes first: setting the texture already held could otherwise drop its last reference.
  if (texture) texture->AddRef();
  if (slot) slot->Release();
  slot = texture;
}

}  // namespace AttachedSpritesShared

}  // namespace Vyr
