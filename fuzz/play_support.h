#pragma once
// What the play-time targets share: the recording renderer, a sprite sheet the manager knows by name
// and a small effect in a memory package, so that effects, figures and animations read from bytes
// find their textures and nested effects and draw for real. Each frame is begun and ended on the
// recording device, whose log is emptied after every input.
#include <cstdint>
#include <vector>

#include "engine/fx/rect_emitter.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/serializator.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/basic_serializator.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/render_support.h"
#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/recording_device.h"

namespace VyrFuzz {

inline constexpr const char* kSheetTexture = "textures\\fuzz_sheet.tex";
inline constexpr const char* kSampleEffect = "effects\\fuzz_sample.vyr";
// The sheet's sprites: eight plain ones of growing size, then a composite of the first four.
inline constexpr uint32_t kSheetSprites = 9;

// The sheet, registered with the texture manager; the returned reference keeps it for the run.
inline Vyr::Texture* MakeSheet() {
  auto* sheet = new Vyr::Texture(kSheetTexture);
  sheet->AddRef();
  if (!sheet->CreateEmpty(256, 256)) return sheet;
  for (int i = 0; i < 8; ++i) sheet->AddSpriteEx(i * 30, i * 20, i * 30 + 8 + 4 * i, i * 20 + 12 + 6 * i, 4, 10);
  const int composite = sheet->AddSpriteEx(0, 0, 40, 40, 20, 40);
  Vyr::SpriteRecord& record = sheet->GetSprite(static_cast<uint32_t>(composite));
  record.composite = 1;
  record.firstPart = 0;
  record.lastPart = 3;
  Vyr::TextureManager::Get()->InsertObject(sheet);
  return sheet;
}

// A looping effect of one emitter drawing from the sheet: what figures and nested elements name.
inline std::vector<uint8_t> SampleEffectBytes() {
  Vyr::StrongRef<Vyr::ParticleEffect> effect(new Vyr::ParticleEffect(kSampleEffect));
  effect->effectTime = 1.0f;
  effect->loops = -1;
  auto* sparks = new Vyr::RectEmitter("sparks");
  sparks->SetTexture(Vyr::TextureManager::Get()->GetTexture(kSheetTexture, false));
  sparks->spriteId = {1, 3};
  sparks->emitRate = 30;
  sparks->partLife = {0.3f, 0.6f};
  effect->InsertObject(sparks, Vyr::ParticleEffect::ELEMENTS, 1);
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::BasicSerializator writer(file.Get());
  if (!writer.SaveHierarchy(effect.Get())) return {};
  return file->Bytes();
}

// The engine of a play-time target: quiet, recording renderer, sheet and sample effect.
inline void StartPlayWorld() {
  QuietEngine();
  if (!StartRecordingRenderer()) std::abort();
  static Vyr::Texture* sheet = MakeSheet();
  (void)sheet;
  VyrTest::MemoryPackage* package = MountMemoryPackage();
  package->Put(kSampleEffect, SampleEffectBytes());
}

// The root object of an object tree read from bytes when it is of `cls`, with one reference for
// the caller; null otherwise.
template <class T>
T* ReadTree(const uint8_t* data, size_t size) {
  Vyr::StrongRef<Vyr::MemoryFile> file(new Vyr::MemoryFile(data, static_cast<int>(size), nullptr));
  Vyr::BasicSerializator reader(file.Get());
  reader.SetExpectedRootClass(T::StaticClass());
  Vyr::Object* object = reader.LoadHierarchy(nullptr, true, true);
  T* root = Vyr::Cast<T>(object);
  if (object && !root) object->Release();
  return root;
}

// One recorded frame around `draw`; the device forgets it afterwards.
template <class Draw>
void RecordedFrame(Draw&& draw) {
  if (!DX8::BeginRendering()) return;
  DX8::SetRenderMode(1);
  DX8::ResetTransform();
  draw();
  DX8::FlushBatch(false);
  DX8::EndRendering();
  if (d3d9::RecordingDevice* device = d3d9::RecordingDevice::Current()) device->ClearLog();
}

// The steps the targets play: a few ordinary frames, the root's longest step, a pause and a long
// stall as a caller may pass it straight on.
inline constexpr float kFrameSteps[] = {1.0f / 60, 1.0f / 60, 0.25f, 0.0f, 1.0f / 30, 2.0f, 0.1f};

}  // namespace VyrFuzz
