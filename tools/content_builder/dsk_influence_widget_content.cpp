// The influence tile's files, sprites and effects, built through the engine's classes and writers.
#include "tools/content_builder/dsk_influence_widget_content.h"

#include <filesystem>

#include "engine/fx/radial_emitter.h"
#include "engine/fx/particle_effect.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
// The hero class first: the battle screen's header names it in templates clang instantiates at once.
#include "game/rules/run/character_instance_base.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/influence_bar.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/particle_content.h"
#include "tools/content_builder/sprite_sheet.h"
#include "tools/pac_packer/pac_writer.h"

namespace Vyr::Content {

namespace {

namespace fs = std::filesystem;
constexpr float kPi = 3.1415927f;
constexpr const char* kGlowEffect = "effects\\influence_glow.vyr";
constexpr const char* kAddEffect = "effects\\influence_add.vyr";
constexpr const char* kEndEffect = "effects\\influence_end.vyr";
constexpr const char* kUseEffect = "effects\\influence_use.vyr";

// A burst of `count` particles of the sprite flying out from the centre.
RadialEmitter* Burst(Texture* sheet, uint32_t sprite, int count, float speed, float r, float g, float b) {
  auto* burst = new RadialEmitter("burst");
  burst->SetTexture(sheet);
  burst->spriteId = {sprite, sprite};
  burst->blendMode = 2;
  burst->burstParticles = count;
  burst->emitRate = 1.0f;
  burst->emitWindow = {0, 0.05f};
  burst->SetAngleMin(-kPi);
  burst->SetAngleMax(kPi);
  burst->speedMin = speed * 0.5f;
  burst->speedMax = speed;
  burst->partLife = {0.3f, 0.5f};
  burst->SetSizeCurve({{0, 0.8f, 1.0f}, {1, 0.2f, 0.3f}});
  burst->SetAlphaCurve({{0, 255, 255}, {1, 0, 0}});
  burst->SetColorCurve({{0, r, r, g, g, b, b}, {1, r, r, g, g, b, b}});
  return burst;
}

StrongRef<ParticleEffect> OneShot(const char* name, RadialEmitter* emitter) {
  StrongRef<ParticleEffect> effect(new ParticleEffect(name));
  effect->effectTime = 0.6f;
  effect->loops = 0;
  effect->InsertObject(emitter, ParticleEffect::ELEMENTS, 1);
  return effect;
}

// While active: a slow ring of warm embers around the tile, without end.
StrongRef<ParticleEffect> Glow(Texture* sheet) {
  StrongRef<ParticleEffect> effect(new ParticleEffect(kGlowEffect));
  effect->effectTime = 2.0f;
  effect->loops = -1;
  auto* embers = new RadialEmitter("embers");
  embers->SetTexture(sheet);
  embers->spriteId = {kEmberSprite, kEmberSprite};
  embers->blendMode = 2;
  embers->emitRate = 12;
  embers->emitWindow = {0, 2.0f};
  embers->SetAngleMin(-kPi);
  embers->SetAngleMax(kPi);
  embers->speedMin = 8;
  embers->speedMax = 16;
  embers->partLife = {0.6f, 1.0f};
  embers->SetSizeCurve({{0, 0.4f, 0.6f}, {1, 0.8f, 1.0f}});
  embers->SetAlphaCurve({{0, 0, 0}, {0.3f, 160, 200}, {1, 0, 0}});
  embers->SetColorCurve({{0, 255, 255, 210, 230, 110, 140}, {1, 255, 255, 140, 170, 40, 60}});
  effect->InsertObject(embers, ParticleEffect::ELEMENTS, 1);
  return effect;
}

std::vector<StrongRef<ParticleEffect>> Effects() {
  StrongRef<Texture> sheet(new Texture(kParticleTexture));
  return {Glow(sheet.Get()), OneShot(kAddEffect, Burst(sheet.Get(), kSparkSprite, 16, 90, 255, 240, 180)),
          OneShot(kEndEffect, Burst(sheet.Get(), kSmokeSprite, 12, 50, 200, 200, 210)),
          OneShot(kUseEffect, Burst(sheet.Get(), kSparkSprite, 10, 120, 255, 255, 255))};
}

// The paper card: a flat sheet in parchment with a thin border, without shadow or grain, so that a
// tile faded to nothing leaves nothing behind.
bool PaperFrame(std::vector<uint8_t>& out) {
  StrongRef<DskPaperWidget> paper(new DskPaperWidget("influence_paper"));
  paper->style = 3;
  paper->SetSize({56, 56});
  paper->shadowColour = Color(0x00FFFFFFu);
  paper->paperTreatment = false;
  paper->innerColour = Color(0xFFE8D8B0u);
  paper->borderColour = Color(0xFFC88C28u);
  return TreeBytes(paper.Get(), out);
}

// The counter: white, in the bottom-right corner of the tile, empty until the bar fills it.
bool CounterFrame(std::vector<uint8_t>& out) {
  StrongRef<GUITextWidget> counter(new GUITextWidget("counter", "", false, nullptr, {0, 0, 0}, Color(0xFFFFFFFFu),
                                                     0x10, 56, 56));
  counter->SetHorizontalAlign(3);
  counter->SetVerticalAlign(2);
  return TreeBytes(counter.Get(), out);
}

// The battle's own influences: a row of tiles at the top of the screen, which the battle centres.
bool GlobalInfluencesBar(std::vector<uint8_t>& out) {
  constexpr float kTile = 56;
  StrongRef<DskInfluenceBar> bar(new DskInfluenceBar("global_influences"));
  bar->SetPosition({0, 64, 0});
  bar->SetSize({kTile * 8, kTile});
  bar->SetMaxCellSize(kTile);
  return TreeBytes(bar.Get(), out);
}

}  // namespace

const std::vector<std::string>& InfluenceWidgetEffectNames() {
  static const std::vector<std::string> names = {kGlowEffect, kAddEffect, kEndEffect, kUseEffect};
  return names;
}

void AddInfluenceTileArt(std::map<uint32_t, SpriteArt>& art) {
  // The frame, drawn light so the tile's tint colours it: a rounded rim with an inner line.
  art[kInfluenceFrameSprite] = {56, 56, -1, -1, [](Canvas& c) {
                                  c.StrokeRoundRect(2, 2, 54, 54, 8, 3.0f, 0xFFF0F0F0u);
                                  c.StrokeRoundRect(6, 6, 50, 50, 5, 1.0f, 0xB0D0D0D0u);
                                }};
  // The hover highlights: a soft white halo a little larger than the tile.
  art[kInfluenceHighlightSprite] = {64, 64, -1, -1, [](Canvas& c) { c.Glow(32, 32, 32, 32, 0xC0FFFFFFu); }};
  art[kInfluencePaperHighlightSprite] = {74, 74, -1, -1, [](Canvas& c) { c.Glow(37, 37, 37, 37, 0xC0FFF4D8u); }};
}

bool AddInfluenceWidgetEffects(PacWriter& pac, std::string& error) {
  for (const StrongRef<ParticleEffect>& effect : Effects()) {
    std::vector<uint8_t> bytes;
    if (!TreeBytes(effect.Get(), bytes) || !pac.AddEntry(effect->GetName(), std::move(bytes))) {
      error = "cannot write " + effect->GetName();
      return false;
    }
  }
  return true;
}

bool BuildDskInfluenceWidgetContent(const std::string& dskFolder, std::string& error) {
  const fs::path folder(dskFolder);
  std::vector<uint8_t> paper, counter, globalBar;
  if (!PaperFrame(paper) || !CounterFrame(counter) || !GlobalInfluencesBar(globalBar)) {
    error = "cannot build the influence tile's widget files";
    return false;
  }
  return WriteNamedFile(folder, kInfluencePaperFrame, paper, error) &&
         WriteNamedFile(folder, kInfluenceCounterFrame, counter, error) &&
         WriteNamedFile(folder, DskBattleGUI::kGlobalInfluencesFile, globalBar, error);
}

}  // namespace Vyr::Content
