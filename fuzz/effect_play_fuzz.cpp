// Bytes read as a particle effect, then played: an instance runs it for a few frames of the steps a
// game passes (drawn on the recording device), moves its particles, measures what it drew, copies
// itself and restarts; a placed instance object plays it too. Whatever an effect file asks of a
// frame must end the frame and fit in memory.
#include <cstdint>
#include <memory>

#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_instance_base.h"
#include "fuzz/play_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::StartPlayWorld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Vyr::VisualRandomEngine().seed(1);
  Vyr::StrongRef<Vyr::ParticleEffect> effect(VyrFuzz::ReadTree<Vyr::ParticleEffect>(data, size));
  if (!effect) return 0;
  effect->Release();  // the one the reader handed over
  Vyr::EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  const Vyr::Point3D<float> at{320, 200, 0};
  for (float dt : VyrFuzz::kFrameSteps)
    VyrFuzz::RecordedFrame([&] {
      instance.Update(dt, 0.3f, at, 1.0f);
      instance.ApplyPendingTime(0.3f, at, 0.8f);
    });
  instance.MoveParticles(12, -7);
  instance.GetDrawnArea();
  std::unique_ptr<Vyr::EffectInstanceBase> copy(instance.CopyTo(nullptr));
  instance.Reset(true);
  VyrFuzz::RecordedFrame([&] {
    instance.Update(0.05f, 0, at, 1.0f);
    instance.ApplyPendingTime(0, at, 1.0f);
    copy->Update(0.05f, 0, at, 1.0f);
    copy->ApplyPendingTime(0, at, 1.0f);
  });

  Vyr::StrongRef<Vyr::EffectInstObj> placed(new Vyr::EffectInstObj("placed", at));
  placed->SetEffect(effect.Get());
  for (float dt : VyrFuzz::kFrameSteps)
    VyrFuzz::RecordedFrame([&] {
      placed->Update(dt);
      placed->Render(dt);
    });
  placed->Kill(0, 0, false);
  return 0;
}
