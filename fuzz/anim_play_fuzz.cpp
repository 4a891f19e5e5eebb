// Bytes read as an animation object, then played: an instance runs its default animation, then
// every animation in turn with cross-fades and merges, every layer switched off and on, in both
// play modes and several directions, updating and drawing each frame on the recording device; its
// record is written and read into a second instance, which plays on.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/anim_obj.h"
#include "engine/anim/anim_obj_layer.h"
#include "engine/anim/animation.h"
#include "engine/anim/anim_obj_instance.h"
#include "engine/storage/stream_serializator.h"
#include "fuzz/play_support.h"

namespace {

void Frames(Vyr::AnimObjInstance& instance) {
  for (float dt : VyrFuzz::kFrameSteps)
    VyrFuzz::RecordedFrame([&] {
      instance.Update(dt);
      instance.Render(dt);
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::StartPlayWorld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Vyr::VisualRandomEngine().seed(1);
  Vyr::StrongRef<Vyr::AnimObj> object(VyrFuzz::ReadTree<Vyr::AnimObj>(data, size));
  if (!object) return 0;
  object->Release();  // the one the reader handed over
  Vyr::StrongRef<Vyr::AnimObjInstance> instance(new Vyr::AnimObjInstance("played"));
  instance->position = {200, 150, 0};
  instance->SetAnimObj(object.Get());
  Frames(*instance);
  std::vector<std::string> names;
  for (Vyr::Animation* animation : object->Animations()) names.push_back(animation->GetName());
  bool merge = false;
  for (const std::string& name : names) {
    instance->SetAnimationByName(name, 0.2f, merge);
    merge = !merge;
    Frames(*instance);
  }
  std::vector<uint8_t> layers;
  for (Vyr::AnimObjLayer* layer : object->Layers()) layers.push_back(static_cast<uint8_t>(layer->id));
  for (uint8_t id : layers) instance->SetLayerEnabled(id, false, 0.1f);
  Frames(*instance);
  for (uint8_t id : layers) instance->SetLayerEnabled(id, true, 0);
  instance->play_mode = Vyr::AnimObjInstance::HOLD_AND_NOTIFY;
  for (uint16_t direction : {uint16_t(1), uint16_t(7), uint16_t(0xFFFF)}) {
    instance->SetDirection(direction);
    Frames(*instance);
  }

  Vyr::StrongRef<Vyr::VectorFile> saved(new Vyr::VectorFile);
  Vyr::StreamSerializator writer(saved.Get(), false);
  if (instance->Serialize(&writer)) {
    Vyr::StrongRef<Vyr::AnimObjInstance> again(new Vyr::AnimObjInstance("loaded"));
    again->SetAnimObj(object.Get());
    saved->Seek(0, Vyr::File::SEEK_FROM_START);
    Vyr::StreamSerializator reader(saved.Get(), true);
    if (again->Serialize(&reader)) Frames(*again);
    again->SetAnimObj(nullptr);
  }
  instance->SetAnimObj(nullptr);
  return 0;
}
