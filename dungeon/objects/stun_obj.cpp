/*
 * Shows a looping star animation over an owner and, for a player's stun, turns down the scene's
 * sound while it lasts. Each UpdateObj advances the clock, applies the muffling, follows the owner
 * and then counts down the life, removing the object when it ends. Strength turns age and
 * remaining life into one factor that drives both the size of the stars and the depth of the
 * muffling. The scene's volume and pitch are shared state, which this object overwrites on each
 * update and puts back to 1 at its end.
 */
#include "dungeon/objects/stun_obj.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "dungeon/scene/sound_output.h"
#include "engine/anim/easing.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/object_serializator.h"
#include "engine/render/texture.h"

namespace {
Vyr::Object* CreateNamedStun(const char*) { return nullptr; }
Vyr::RefObj* CreateStun() { return new EmwStunObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwStunObj, "EmwStunObj", &CreateNamedStun, &CreateStun, nullptr, nullptr,
                    VYR_BASE(EmwStunObj, EmwDungObj))

EmwStunObj::~EmwStunObj() = default;

// Doubling the time maps the half second of kPopTime onto 0 to 1: an age of 0.25 gives 0.5, and so
// does a remaining life of 0.25. The rise is tested first, so a life shorter than a second can
// start falling from a point where it had not yet faded. A negative life skips the fall.
float EmwStunObj::Strength() const {
  if (age < kPopTime) return 2.0f * age;
  if (life >= 0.0f && life < kPopTime) return 2.0f * life;
  return 1.0f;
}

// At speed 1 an age of 1 second is frame 24, which wraps to 5 and gives sprite 337. Frame -1 wraps
// to 18 and gives sprite 350, the last one.
uint32_t EmwStunObj::StarSprite() const {
  const auto frame = static_cast<int64_t>(age * speed * kFramesPerSecond);
  // A negative clock (a negative speed) still picks one of the frames.
  const int64_t wrapped = ((frame % kStarFrames) + kStarFrames) % kStarFrames;
  return kFirstStarSprite + static_cast<uint32_t>(wrapped);
}

bool EmwStunObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  // The animation clock takes the scene's frame step, while the life below counts down by the
  // plain dt.
  age += EmwView::FrameStep(scene, dt);
  if (player && scene) {
    const float c = Strength();
    scene->soundVolume = 1.0f - kGainDrop * c;
    scene->soundPitch = 1.0f - kPitchDrop * c;
    // A loop that cannot be loaded is not asked for again: the muffling goes on without it.
    if (!loopTried_) {
      loopTried_ = true;
      Vyr::Sound* loaded = Vyr::SoundManager::Instance()->GetSound(kLoopSound, true);
      sound = loaded;
      if (loaded) {
        // The table holds no reference of its own: a fresh load keeps the only one, so it stays loaded.
        if (loaded->GetRefCount() > 1) loaded->Release();
        if (EmwSoundOutput* out = EmwSoundOutput::Get())
          instance = out->Play(loaded, 0.0f, 0.0f, true, 1.0f, 0, 0.0f, false, false, Vyr::SP_MEDIUM);
      }
    }
    if (sound) sound->SetInstanceVolume(instance, c);
  }
  if (auto* followed = owner.GetAs<EmwDungObj>(); followed && scene) {
    const Vyr::Point2D<float> target = followed->GetPos();
    const float dx = target.x - x, dy = target.y - y;
    // Gaps of up to about 0.3 units (0.1 squared) are left alone, so the scene is not asked to
    // move the object for tiny shifts.
    if (dx * dx + dy * dy > 0.1f) scene->MoveDungObj(this, dx, dy);
  }
  // A negative life never enters here and so never runs out; a life of 0 ends on the first update
  // with a scene.
  if (life >= 0.0f) {
    life -= dt;
    if (life <= 0.0f && scene) {
      if (IsInScene()) scene->RemoveDungObj(this, 0.0f);
      if (player) {
        // This must come after the muffling above, which has already written its values in this
        // same update.
        scene->soundVolume = 1.0f;
        scene->soundPitch = 1.0f;
      }
    }
  }
  return true;
}

void EmwStunObj::DrawStars(EmwDungeonBase* scene, float drawX, float drawY) {
  Vyr::Texture* texture = scene ? scene->GetSceneTexture() : nullptr;
  if (!texture) return;
  const float k = Vyr::EaseBack(Strength());
  const uint32_t a = static_cast<uint32_t>(static_cast<int32_t>(alpha * 255.0f)) & 0xFFu;
  texture->DrawEx(StarSprite(), drawX, drawY, 0.0f, k * size, k * size, 0.0f, a << 24 | 0xFFFFFFu);
}

void EmwStunObj::Render(float, EmwDungeonBase* scene) {
  // The offset is added after the division by the vertical scale, so it is in drawing units and is
  // not squeezed with the board.
  DrawStars(scene, x + offset.x, y / EmwView::VerticalScale(scene) + offset.y);
}

bool EmwStunObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  if (!scene || !scene->SerializeObjRef(&owner, s, 2)) return false;
  bool ok = s->Serialize32(reinterpret_cast<uint32_t*>(&offset.x), 1);
  ok = ok && s->Serialize32(reinterpret_cast<uint32_t*>(&offset.y), 1);
  ok = ok && s->Serialize32(reinterpret_cast<uint32_t*>(&size), 1);
  ok = ok && s->Serialize32(reinterpret_cast<uint32_t*>(&age), 1);
  ok = ok && s->Serialize32(reinterpret_cast<uint32_t*>(&life), 1);
  // The flag travels as one byte, and any value other than 0 loads as true.
  uint8_t flag = player ? 1 : 0;
  ok = ok && s->SerializeBytes(&flag, 1);
  player = flag != 0;
  return ok;
}
