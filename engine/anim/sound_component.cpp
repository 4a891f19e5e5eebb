/*
 * Plays a counted sound when its time event fires, with gain and pitch picked at random between
 * their bounds. The sound arrives through SetSound or, by name, through Serialize, and both drop
 * the reference held before. Without a sound the event passes silently.
 */
#include "engine/anim/sound_component.h"

#include <utility>

#include "engine/anim/anim_components.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/core/saturate.h"
#include "engine/fx/effect_adv_inst_obj.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/effect_element.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/random_engine.h"

namespace Vyr {

using namespace AnimComponentsShared;

namespace {
// A uniform value in [0, 1) from the visual generator: only what is heard varies by it.
float Uniform() { return static_cast<float>(VisualRandomEngine().Next() * (1.0 / 4294967296.0)); }
}  // namespace

VYR_CLASS(SoundComponent, TimeEventComponent)
VYR_BUILDABLE_FROM_STREAMS(SoundComponent)

void SoundComponent::RegisterProperties(CppClass* cls) {
  using S = SoundComponent;
  // The property goes through SetSound, so an edit keeps the reference counts right; the others
  // write their fields directly.
  cls->AddValueProperty(new GetSetPointerProp<S, Sound>(
      "Sound", 0, Sound::StaticClass(), [](S& s) { return s.GetSound(); }, [](S& s, Sound* v) { s.SetSound(v); }));
  AddMemberField(cls, "Min Gain", &S::min_gain);
  AddMemberField(cls, "Max Gain", &S::max_gain);
  AddMemberField(cls, "Min Pitch", &S::min_pitch);
  AddMemberField(cls, "Max Pitch", &S::max_pitch);
  AddMemberField(cls, "Volume Group", &S::volume_group);
}

SoundComponent::SoundComponent(std::string name) : TimeEventComponent(std::move(name)) {}

SoundComponent::~SoundComponent() { SetSound(nullptr); }

// The new sound is referenced before the old one is released, so setting the same sound again
// cannot destroy it in between. Null just lets go of the current one.
void SoundComponent::SetSound(Sound* sound) {
  if (sound) sound->AddRef();
  if (sound_) sound_->Release();
  sound_ = sound;
}

bool SoundComponent::Serialize(ObjectSerializator* s) {
  if (!TimeEventComponent::Serialize(s) || !FxRecord::ExactVersion(s, kVersion)) return false;
  using FxRecord::F32;
  // The order of these reads and writes is the stream's layout, so a change to it needs a new
  // version.
  if (!F32(s, min_gain) || !F32(s, max_gain) || !F32(s, min_pitch) || !F32(s, max_pitch) ||
      !s->Serialize32(&volume_group, 1))
    return false;
  bool present = false;
  std::string name;
  if (!NamedResource(s, sound_, present, name)) return false;
  if (s->IsLoading() && present) {
    if (sound_) sound_->Release();
    // Stored without an AddRef, unlike in SetSound, though the destructor releases it all the
    // same. This relies on GetSound handing over a reference.
    sound_ = SoundManager::Instance()->GetSound(name, true);
  }
  return true;
}

void SoundComponent::Fire() {
  if (!sound_) return;
  // The pitch is drawn first; equal bounds draw nothing.
  const float pitch = min_pitch == max_pitch ? min_pitch : min_pitch + Uniform() * (max_pitch - min_pitch);
  // Bounds of 0.8 and 1.2 with a draw of 0.5 give 0.8 + 0.5 * 0.4 = 1.0.
  const float gain = min_gain == max_gain ? min_gain : min_gain + Uniform() * (max_gain - min_gain);
  sound_->Play(gain, 0.0f, false, pitch, volume_group, 0.0f, false, false, SP_MEDIUM);
}

}  // namespace Vyr
