// The battle screen's banners and buttons, built through the engine's classes and writers.
#include "tools/content_builder/dsk_round_widgets.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/fx/rect_emitter.h"
#include "engine/fx/particle_effect.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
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
#include "engine/text/font.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/card_pile_widget.h"
#include "game/screens/battle_gui/battle/end_turn_button.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/particle_content.h"
#include "tools/pac_packer/pac_writer.h"

namespace Vyr::Content {

namespace {

constexpr uint32_t kCentredText = 0x2 | 0x4;

// A card back seen from above, a little turned: three of them make a pile.
void CardBack(Canvas& c, float x, float y, float w, float h, uint32_t fill) {
  c.FillRoundRect(x + 2, y + 3, x + w + 2, y + h + 3, 8, 0x60000000u);
  c.FillRoundRectGradient(x, y, x + w, y + h, 8, Mix(fill, 0xFFFFFFFFu, 0.2f), fill);
  c.StrokeRoundRect(x, y, x + w, y + h, 8, 2.0f, 0xFFE8D8B0u);
  c.StrokeRoundRect(x + 8, y + 8, x + w - 8, y + h - 8, 5, 1.5f, Mix(fill, 0xFFE8D8B0u, 0.5f));
}

void Pile(Canvas& c, uint32_t fill) {
  for (int i = 2; i >= 0; --i) CardBack(c, 14 + 6.0f * float(i), 10 + 5.0f * float(i), 86, 112, Mix(fill, 0xFF000000u, 0.12f * float(i)));
}

// A soft rim of light around a rounded box, hollow in the middle, so the button's label stays clear.
void Rim(Canvas& c, float inset, float radius, uint32_t colour) {
  const float w = float(c.Width()), h = float(c.Height());
  for (int i = 0; i < 8; ++i) {
    const float grow = float(i) * 1.5f;
    c.StrokeRoundRect(inset - grow, inset - grow, w - inset + grow, h - inset + grow, radius + grow, 2.0f,
                      Mix(colour & 0x00FFFFFFu, colour, 1.0f - float(i) / 8.0f));
  }
}

// The band's shade: opaque through the middle, fading out towards its top and bottom.
void BandShade(Canvas& c) {
  const int w = int(c.Width()), h = int(c.Height());
  for (int y = 0; y < h; ++y) {
    const float v = std::fabs((float(y) + 0.5f) / float(h) * 2 - 1);
    const float a = std::clamp((1.0f - v) / 0.35f, 0.0f, 1.0f);
    for (int x = 0; x < w; ++x) c.Blend(x, y, 0xFFFFFFFFu, a * a * (3 - 2 * a));
  }
}

void Look(ParticleEmitter* e, Texture* sheet, uint32_t sprite, uint8_t blend) {
  e->SetTexture(sheet);
  e->spriteId = {sprite, sprite};
  e->blendMode = blend;
}

// The banner's flow: pale smoke drifting sideways across the whole band, without end. The bar tints
// it with its colour.
StrongRef<ParticleEffect> InfoBarFlow(Texture* sheet) {
  StrongRef<ParticleEffect> effect(new ParticleEffect(kInfoBarEffect));
  effect->effectTime = 4.0f;
  effect->loops = -1;
  auto* smoke = new RectEmitter("flow");
  Look(smoke, sheet, kSmokeSprite, 2);
  smoke->SetRectSize({2000, 150});
  smoke->speed = {60, 0};
  smoke->speedVariation = {30, 6};
  smoke->emitRate = 90;
  smoke->emitWindow = {0, 4.0f};
  smoke->partLife = {2.0f, 3.0f};
  smoke->SetSizeCurve({{0, 2.0f, 2.6f}, {1, 3.0f, 3.6f}});
  smoke->SetAlphaCurve({{0, 0, 0}, {0.3f, 90, 120}, {1, 0, 0}});
  smoke->SetColorCurve({{0, 255, 255, 255, 255, 255, 255}, {1, 220, 230, 220, 230, 220, 230}});
  effect->InsertObject(smoke, ParticleEffect::ELEMENTS, 1);
  return effect;
}

// Behind the end-turn button while it asks to be pressed: embers rising from its face.
StrongRef<ParticleEffect> EndTurnEmbers(Texture* sheet) {
  StrongRef<ParticleEffect> effect(new ParticleEffect(kEndTurnEffect));
  effect->effectTime = 2.0f;
  effect->loops = -1;
  auto* embers = new RectEmitter("embers");
  Look(embers, sheet, kEmberSprite, 2);
  embers->position = {kEndTurnWidth / 2, kEndTurnHeight / 2};
  embers->SetRectSize({kEndTurnWidth - 20, kEndTurnHeight - 20});
  embers->speed = {0, -30};
  embers->speedVariation = {10, 10};
  embers->emitRate = 30;
  embers->emitWindow = {0, 2.0f};
  embers->partLife = {0.6f, 1.0f};
  embers->SetSizeCurve({{0, 0.5f, 0.7f}, {1, 0.2f, 0.3f}});
  embers->SetAlphaCurve({{0, 0, 0}, {0.2f, 200, 230}, {1, 0, 0}});
  embers->SetColorCurve({{0, 255, 255, 210, 230, 110, 140}, {1, 255, 255, 120, 150, 30, 50}});
  effect->InsertObject(embers, ParticleEffect::ELEMENTS, 1);
  return effect;
}

GUISpriteWidget* Sprite(const std::string& name, uint32_t id, Point3D<float> at, uint32_t colour = 0xFFFFFFFFu) {
  auto* sprite = new GUISpriteWidget(name);
  sprite->SetTexture(new Texture(kGuiTexture));
  sprite->SetSpriteId(id);
  sprite->SetPosition(at);
  sprite->SetColor(Color(colour));
  return sprite;
}

// The end-turn button over the discard pile: the button, then its glow drawn over the button's rim.
bool BuildEndTurnFrame(std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> root(new GUIWidget("end_turn_button", {1920 - 15 - kEndTurnWidth - 5, kPileY - 100, 0}));
  root->SetSize({kEndTurnWidth, kEndTurnHeight});
  auto* button = new GUIButton("Button", {0, 0, 0}, 0, 1.0f, true, true, {kEndTurnWidth, kEndTurnHeight});
  button->SetLabel("battle_gui_end_turn");
  button->SetFont(nullptr);
  root->InsertObject(button, GUIWidget::WIDGETS);
  root->InsertObject(Sprite("Glow", kEndTurnGlowSprite, {kEndTurnWidth / 2, 14, 0}, 0x00FFFFFFu), GUIWidget::WIDGETS);
  return TreeBytes(root.Get(), out);
}

// The switch between the hero's and the companion's hand, left of the end-turn button on its line;
// the screen sets its label and tooltip.
bool BuildToggleHandFrame(std::vector<uint8_t>& out) {
  const float x = 1920 - 15 - kEndTurnWidth - 5 - kToggleHandGap - kToggleHandWidth;
  StrongRef<GUIButton> root(
      new GUIButton("toggle_hand", {x, kPileY - 100, 0}, 0, 1.0f, true, true, {kToggleHandWidth, kEndTurnHeight}));
  root->SetFont(nullptr);
  return TreeBytes(root.Get(), out);
}

// A pile: the picture, the count on a dark disc at its foot, the shortcut hint at its top corner and
// the hover glow around it.
bool BuildPileFrame(bool discard, std::vector<uint8_t>& out) {
  const float x = discard ? 1920 - 15 - kPileWidth : 15;
  StrongRef<GUIWidget> root(new GUIWidget(discard ? "discard_pile" : "draw_pile", {x, kPileY, 0}));
  root->SetSize({kPileWidth, kPileHeight});
  auto* counter = new GUITextWidget("counter", "0", false, nullptr, {kPileWidth / 2 - 30, kPileHeight / 2 - 17, 0},
                                    Color(0xFFFFF4D8u), kCentredText, 60, 34);
  // On the pile's plain face, clear of the stacked edges at its foot. Named by its file: the game
  // loads the round bars' small count font from the startup content.
  StrongRef<Vyr::Font> countFont(new Vyr::Font("fonts\\round_small.vyr"));
  counter->SetFont(countFont.Get());
  root->InsertObject(counter, GUIWidget::WIDGETS);
  auto* hint = new GUITextWidget("shortcut_hint", "", false, nullptr, {discard ? 0.0f : kPileWidth - 34, 0, 0},
                                 Color(0xFFFFFFFFu), kCentredText, 34, 34);
  hint->SetFont(nullptr);
  root->InsertObject(hint, GUIWidget::WIDGETS);
  root->InsertObject(Sprite("picture", discard ? kDiscardPileSprite : kDrawPileSprite, {kPileWidth / 2, kPileHeight / 2, 0}),
                     GUIWidget::WIDGETS);
  root->InsertObject(Sprite("glow", kPileGlowSprite, {kPileWidth / 2, kPileHeight / 2, 0}, 0x00FFFFFFu),
                     GUIWidget::WIDGETS);
  return TreeBytes(root.Get(), out);
}

}  // namespace

bool BuildEffectsSheet(AtlasFiles& out, std::string& error) {
  std::map<uint32_t, SpriteArt> art;
  art[1] = {8, 8, -1, -1, [](Canvas& c) { c.FillRect(0, 0, 8, 8, 0x40FFFFFFu); }};
  art[kBandShadeSprite] = {128, 64, -1, -1, [](Canvas& c) { BandShade(c); }};
  return BuildSpriteSheet(art, 256, kBandShadeSprite + 1, 1, kEffectsImage, kEffectsTable, out, error);
}

void AddRoundWidgetArt(std::map<uint32_t, SpriteArt>& art) {
  const int w = int(kPileWidth), h = int(kPileHeight);
  art[kDrawPileSprite] = {w, h, -1, -1, [](Canvas& c) { Pile(c, 0xFF2E4A7Au); }};
  art[kDiscardPileSprite] = {w, h, -1, -1, [](Canvas& c) { Pile(c, 0xFF6A3030u); }};
  art[kPileGlowSprite] = {w + 20, h + 20, -1, -1, [](Canvas& c) { Rim(c, 14, 12, 0xC0FFE9A0u); }};
  // Centred across the button, its hot spot 24 pixels below its top: at the glow's rest height of 14
  // it rims the button from 10 above to 10 below.
  art[kEndTurnGlowSprite] = {int(kEndTurnWidth) + 20, int(kEndTurnHeight) + 20, -1, 24,
                             [](Canvas& c) { Rim(c, 10, 14, 0xE0FFD070u); }};
}

const std::vector<std::string>& RoundWidgetEffectNames() {
  static const std::vector<std::string> names = {kInfoBarEffect, kEndTurnEffect};
  return names;
}

bool AddRoundWidgetEffects(PacWriter& pac, std::string& error) {
  AtlasFiles sheet;
  if (!BuildEffectsSheet(sheet, error)) return false;
  if (!pac.AddEntry(kEffectsTexture, sheet.descriptor) || !pac.AddEntry(kEffectsImage, sheet.image) ||
      !pac.AddEntry(kEffectsTable, sheet.spriteTable)) {
    error = "cannot add the banner's sheet";
    return false;
  }
  StrongRef<Texture> particles(new Texture(kParticleTexture));
  for (const StrongRef<ParticleEffect>& effect : {InfoBarFlow(particles.Get()), EndTurnEmbers(particles.Get())}) {
    std::vector<uint8_t> bytes;
    if (!TreeBytes(effect.Get(), bytes) || !pac.AddEntry(effect->GetName(), std::move(bytes))) {
      error = "cannot write " + effect->GetName();
      return false;
    }
  }
  return true;
}

bool BuildDskRoundWidgetContent(const std::string& dskFolder, std::string& error) {
  const std::filesystem::path folder(dskFolder);
  const struct {
    const char* name;
    bool (*build)(std::vector<uint8_t>&);
  } frames[] = {{DskEndTurnButton::kFrameFile, &BuildEndTurnFrame},
                {DskBattleGUI::kToggleHandFile, &BuildToggleHandFrame},
                {DskCardPileWidget::kDrawPileFile, [](std::vector<uint8_t>& out) { return BuildPileFrame(false, out); }},
                {DskCardPileWidget::kDiscardPileFile, [](std::vector<uint8_t>& out) { return BuildPileFrame(true, out); }}};
  for (const auto& frame : frames) {
    std::vector<uint8_t> bytes;
    if (!frame.build(bytes)) {
      error = std::string("cannot build ") + frame.name;
      return false;
    }
    if (!WriteNamedFile(folder, frame.name, bytes, error)) return false;
  }
  // A quick falling whoosh for each change of the banner, then one short phrase per outcome.
  const struct {
    const char* name;
    Tone tone;
  } sounds[] = {{kSwooshSound, {0.3f, 900, 250, 0.35f, 9}},
                {kTurnJingles[0], {1.4f, 220, 110, 0.5f, 1.5f}},
                {kTurnJingles[1], {1.2f, 440, 880, 0.45f, 1.8f}},
                {kTurnJingles[2], {0.9f, 392, 523, 0.45f, 2.5f}},
                {kTurnJingles[3], {0.9f, 330, 262, 0.45f, 2.5f}}};
  for (const auto& sound : sounds) {
    std::vector<uint8_t> ogg;
    if (!BuildTone(sound.tone, ogg, error) || !WriteNamedFile(folder, sound.name, ogg, error)) return false;
  }
  return true;
}

std::string DskRoundWidgetTexts() {
  return "# The battle's banners and buttons.\n"
         "lobby_countdown_text = \"The game starts in\"\n"
         "battle_begins = \"The battle begins\"\n"
         "player_turn = \"Your turn\"\n"
         "enemy_turn = \"Enemy turn\"\n"
         "battle_round = \"Round\"\n"
         "battle_info_victory = \"Victory!\"\n"
         "battle_info_defeat = \"Defeat\"\n"
         "battle_gui_end_turn = \"End turn\"\n"
         "battle_gui_unend_turn = \"Not yet\"\n"
         "battle_gui_end_turn_ttip_title = \"End turn (\\1)\"\n"
         "battle_gui_end_turn_ttip = \"Your foes act once you have ended your turn.\"\n"
         "battle_gui_toggle_companion = \"Companion's hand\"\n"
         "battle_gui_toggle_companion_pad = \"Companion's hand (LB)\"\n"
         "battle_gui_toggle_player = \"Hero's hand\"\n"
         "battle_gui_toggle_player_pad = \"Hero's hand (LB)\"\n"
         "battle_gui_toggle_ttip_companion = \"Show your companion's cards (\\1)\"\n"
         "battle_gui_toggle_ttip_player = \"Show your hero's cards again (\\1)\"\n"
         "draw_pile = \"Draw pile (\\1)\"\n"
         "draw_pile_ttip = \"Click to see the cards you will draw, in no particular order.\"\n"
         "draw_pile_ttip_pad = \"Press to see the cards you will draw, in no particular order.\"\n"
         "discard_pile = \"Discard pile (\\1)\"\n"
         "discard_pile_ttip = \"Click to see the cards you have played or discarded.\"\n"
         "discard_pile_ttip_pad = \"Press to see the cards you have played or discarded.\"\n";
}

}  // namespace Vyr::Content
