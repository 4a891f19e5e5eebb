#include "engine/fx/lightning_fx.h"

#include <algorithm>

#include "engine/storage/random_engine.h"
#include "engine/core/log_sink.h"

namespace Vyr {

namespace {

std::map<std::string, LightningPreset>& Presets() {
  static std::map<std::string, LightningPreset> presets;
  return presets;
}

float Unit(uint32_t draw) { return static_cast<float>(static_cast<double>(draw) * (1.0 / 4294967296.0)); }
float Rnd() { return Unit(SharedRandomEngine().Next()); }

Object* MakeNamedBolt(const char* name) {
  return new VyrLightningFX(name ? name : "unnamed", VyrLightningFX::kDefaultPreset, 100.0f, 100.0f, 1000.0f, 100.0f,
                            512.0f, 700.0f);
}
RefObj* MakeBolt() { return MakeNamedBolt("unnamed"); }
void RegisterNoProperties(CppClass*) {}

}  // namespace

VYR_IMPLEMENT_CLASS(VyrLightningFX, "VyrLightningFX", &MakeNamedBolt, &MakeBolt, nullptr, &RegisterNoProperties,
                    VYR_BASE(VyrLightningFX, AppObject))

void VyrLightningFX::AddPreset(const std::string& name, const LightningPreset& preset) { Presets()[name] = preset; }

bool VyrLightningFX::ErasePreset(const std::string& name) { return Presets().erase(name) > 0; }

const LightningPreset* VyrLightningFX::FindPreset(const std::string& name) {
  auto it = Presets().find(name);
  return it == Presets().end() ? nullptr : &it->second;
}

VyrLightningFX::VyrLightningFX(std::string name, const std::string& presetName, float startX, float startY,
                               float midX, float midY, float endX, float endY)
    : AppObject(std::move(name)), start{startX, startY}, mid{midX, midY}, end{endX, endY} {
  if (Presets().empty()) Presets()[kDefaultPreset] = LightningPreset();
  preset_ = FindPreset(presetName);
  if (!preset_) {
    Log(LOG_ERROR, "VyrLightningFX preset %s not found, reverting to defaults", presetName.c_str());
    preset_ = FindPreset(kDefaultPreset);
    if (!preset_)
      Log(LOG_ERROR, "VyrLightningFX preset %s not found, will remove on the first update", kDefaultPreset);
  }
  if (preset_) {
    const LightningPreset& p = *preset_;
    jitterOffsets.resize(static_cast<size_t>(std::max(p.jitterPoints, 0)));
    for (Point2D<float>& offset : jitterOffsets) {
      offset.x = (Rnd() - 0.5f) * 2.0f * p.jitterAmplitude;
      offset.y = (Rnd() - 0.5f) * 2.0f * p.jitterAmplitude;
      jitterTimer = p.jitterIntervalMin + Rnd() * (p.jitterIntervalMax - p.jitterIntervalMin);
    }
    remainingLife = p.lifetime;
    removeWhenDone = p.removeWhenDone;
    reveal = p.revealStart;
    intensity = p.intensity;
    outline.assign(static_cast<size_t>(2 * std::max(p.segments, 1) + 2), Point2D<float>{0.0f, 0.0f});
  }
  RandomEngine& random = SharedRandomEngine();
  textureScroll = -400.0f - static_cast<float>(random.Next() % 10000);
  midWanderTime = -static_cast<float>(random.Next() % 10000);
  fade = -1.0f;
  widthNoiseTime = -static_cast<float>(random.Next() % 10000);
}

void VyrLightningFX::SetAutoRelease() {
  if (holdsItself_) return;
  holdsItself_ = true;
  AddRef();
}

void VyrLightningFX::LetGo() {
  if (!holdsItself_) return;
  holdsItself_ = false;
  Release();
}

int VyrLightningFX::Update(VyrTime dt) {
  if (!preset_) {
    LetGo();
    return 0;
  }
  const LightningPreset& p = *preset_;
  textureScroll += dt * p.textureScrollSpeed;
  widthNoiseTime += dt * p.widthNoiseSpeed;
  midWanderTime += dt * p.midWanderSpeed;
  const Point2D<float> step{velocity.x * dt, velocity.y * dt};
  start = start + step;
  mid = mid + step;
  end = end + step;
  if (remainingLife > 0.0f) {
    remainingLife -= dt;
    if (remainingLife <= 0.0f) {
      remainingLife = -1.0f;
      fade = 0.0f;
    }
  }
  if (reveal < 1.0f) reveal = std::min(reveal + 3.5f * dt, 1.0f);
  if (!jitterOffsets.empty()) {
    jitterTimer -= dt;
    if (jitterTimer < 0.0f) {
      jitterTimer = p.jitterIntervalMin + Rnd() * (p.jitterIntervalMax - p.jitterIntervalMin);
      for (Point2D<float>& offset : jitterOffsets) {
        if (static_cast<int64_t>(SharedRandomEngine().Next() % 100) > p.jitterChance) continue;
        offset.x = (Rnd() - 0.5f) * 2.0f * p.jitterAmplitude;
        offset.y = (Rnd() - 0.5f) * 2.0f * p.jitterAmplitude;
      }
    }
  }
  if (fade >= 0.0f) {
    fade += 2.5f * dt;
    if (fade > 1.0f) {
      fade = 1.0f;
      // Without a particle instance nothing is left to die out.
      if (removeWhenDone) {
        LetGo();
        return 1;
      }
    }
  }
  return 1;
}

}  // namespace Vyr
