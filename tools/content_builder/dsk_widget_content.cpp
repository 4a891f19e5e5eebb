// The selection screen's background frame, the break and portal effects and the lock's sounds,
// built through the engine's classes and writers.
#include "tools/content_builder/dsk_widget_content.h"

#include <filesystem>

#include "engine/fx/radial_emitter.h"
#include "engine/fx/rect_emitter.h"
#include "engine/fx/particle_effect.h"
#include "engine/gui/gui_frame.h"
#include "engine/render/texture.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/particle_content.h"
#include "tools/pac_packer/pac_writer.h"

namespace Vyr::Content {

namespace {

namespace fs = std::filesystem;
constexpr float kPi = 3.1415927f;

void Look(ParticleEmitter* e, Texture* sheet, uint32_t sprite, uint8_t blend) {
  e->SetTexture(sheet);
  e->spriteId = {sprite, sprite};
  e->blendMode = blend;
}

// Behind the lock from the first half second: a slow swirl of embers drawn in.
StrongRef<ParticleEffect> BreakBack(Texture* sheet) {
  StrongRef<ParticleEffect> effect(new ParticleEffect(kBreakBackEffect));
  effect->effectTime = 2.0f;
  effect->loops = -1;
  auto* embers = new RadialEmitter("embers");
  Look(embers, sheet, kEmberSprite, 2);
  embers->emitRate = 40;
  embers->emitWindow = {0, 2.0f};
  embers->SetAngleMin(-kPi);
  embers->SetAngleMax(kPi);
  embers->speedMin = 10;
  embers->speedMax = 30;
  embers->partLife = {0.6f, 0.9f};
  embers->SetSizeCurve({{0, 0.4f, 0.6f}, {1, 1.0f, 1.3f}});
  embers->SetAlphaCurve({{0, 0, 0}, {0.3f, 200, 230}, {1, 0, 0}});
  embers->SetColorCurve({{0, 255, 255, 200, 230, 90, 120}, {1, 255, 255, 110, 140, 20, 40}});
  effect->InsertObject(embers, ParticleEffect::ELEMENTS, 1);
  return effect;
}

// In front of the lock as it breaks: one burst of sparks.
StrongRef<ParticleEffect> BreakFront(Texture* sheet) {
  StrongRef<ParticleEffect> effect(new ParticleEffect(kBreakFrontEffect));
  effect->effectTime = 0.8f;
  effect->loops = 0;
  auto* sparks = new RadialEmitter("sparks");
  Look(sparks, sheet, kSparkSprite, 2);
  sparks->burstParticles = 40;
  sparks->emitRate = 1.0f;
  sparks->emitWindow = {0.15f, 0.25f};
  sparks->SetAngleMin(-kPi);
  sparks->SetAngleMax(kPi);
  sparks->speedMin = 120;
  sparks->speedMax = 240;
  sparks->partLife = {0.3f, 0.6f};
  sparks->gravity = {0, 150};
  sparks->SetSizeCurve({{0, 1.0f, 1.3f}, {1, 0.2f, 0.3f}});
  sparks->SetAlphaCurve({{0, 255, 255}, {1, 0, 0}});
  sparks->SetColorCurve({{0, 255, 255, 240, 255, 190, 220}, {1, 255, 255, 140, 170, 30, 60}});
  effect->InsertObject(sparks, ParticleEffect::ELEMENTS, 1);
  return effect;
}

// The portal: a tall oval of blue light that rises and fades, without end.
StrongRef<ParticleEffect> Portal(Texture* sheet) {
  StrongRef<ParticleEffect> effect(new ParticleEffect(kPortalEffect));
  effect->effectTime = 2.0f;
  effect->loops = -1;
  auto* glow = new RectEmitter("glow");
  Look(glow, sheet, kSmokeSprite, 2);
  glow->SetRectSize({70, 120});
  glow->speed = {0, -20};
  glow->speedVariation = {6, 6};
  glow->emitRate = 50;
  glow->emitWindow = {0, 2.0f};
  glow->partLife = {0.8f, 1.2f};
  glow->SetSizeCurve({{0, 0.6f, 0.8f}, {1, 1.1f, 1.4f}});
  glow->SetAlphaCurve({{0, 0, 0}, {0.3f, 150, 190}, {1, 0, 0}});
  glow->SetColorCurve({{0, 80, 110, 150, 190, 240, 255}, {1, 40, 60, 90, 120, 200, 230}});
  effect->InsertObject(glow, ParticleEffect::ELEMENTS, 1);
  return effect;
}

std::vector<StrongRef<ParticleEffect>> Effects() {
  StrongRef<Texture> sheet(new Texture(kParticleTexture));
  return {BreakFront(sheet.Get()), BreakBack(sheet.Get()), Portal(sheet.Get())};
}


// A see-through frame over the design screen between the two borders, holding nothing yet: the
// screens built on it add their own widgets.
bool BuildSelectScreenFrame(std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame(new GUIFrame("selscreen_back", {0, 0, 0}, false, false, false));
  frame->SetSize({1920, 1080});
  return TreeBytes(frame.Get(), out);
}

}  // namespace

const std::vector<std::string>& WidgetEffectNames() {
  static const std::vector<std::string> names = {kBreakFrontEffect, kBreakBackEffect, kPortalEffect};
  return names;
}

bool AddWidgetEffects(PacWriter& pac, std::string& error) {
  for (const StrongRef<ParticleEffect>& effect : Effects()) {
    std::vector<uint8_t> bytes;
    if (!TreeBytes(effect.Get(), bytes) || !pac.AddEntry(effect->GetName(), std::move(bytes))) {
      error = "cannot write " + effect->GetName();
      return false;
    }
  }
  return true;
}

bool BuildDskWidgetContent(const std::string& dskFolder, std::string& error) {
  const fs::path folder(dskFolder);
  std::vector<uint8_t> frame;
  if (!BuildSelectScreenFrame(frame)) {
    error = "cannot build the selection screen's frame";
    return false;
  }
  if (!WriteNamedFile(folder, kSelectScreenFrame, frame, error)) return false;
  // The lock clicks shut as the break begins, and cracks apart as it shatters.
  const struct {
    const char* name;
    Tone tone;
  } sounds[] = {{kLockLoadSound, {0.25f, 660, 440, 0.4f, 14}}, {kLockBreakSound, {0.5f, 300, 90, 0.6f, 7}}};
  for (const auto& sound : sounds) {
    std::vector<uint8_t> ogg;
    if (!BuildTone(sound.tone, ogg, error) || !WriteNamedFile(folder, sound.name, ogg, error)) return false;
  }
  return true;
}

}  // namespace Vyr::Content
