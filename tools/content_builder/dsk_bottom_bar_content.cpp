// The bottom bar's section and addon files and sprites, built through the engine's classes.
#include "tools/content_builder/dsk_bottom_bar_content.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "dungeon/gui/widgets/gui_button_param.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture_manager.h"
#include "game/screens/battle_gui/battle/influence_bar.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "engine/fx/radial_emitter.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/texture.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/particle_content.h"
#include "tools/content_builder/sprite_sheet.h"
#include "tools/pac_packer/pac_writer.h"

namespace Vyr::Content {

namespace {

namespace fs = std::filesystem;
constexpr uint32_t kHeartLocal = 817, kHeartLocalFill = 818, kHeartTeammate = 819, kHeartTeammateFill = 820;
constexpr uint32_t kSeparatorRight = 439, kSeparatorLeft = 440;
constexpr uint32_t kOverlayDisconnected = 442, kOverlayPoor = 210;
constexpr uint32_t kPadlock = 547, kUnmuted = 552, kMuted = 553;
constexpr uint32_t kGemIcon = 428, kCardIcon = 446, kManaIcon = 429, kTick = 312, kGlow = 736;
// The communication button at rest and glowing while its menu is open (ids fixed by the game).
constexpr uint32_t kCommIcon = 460, kCommIconGlowing = 63;
// The paper frame's rim left visible round the portrait.
constexpr float kPortraitRim = 5;

void HeartShape(Canvas& c, uint32_t colour) {
  const float w = float(c.Width()), h = float(c.Height());
  c.FillCircle(w * 0.3f, h * 0.33f, w * 0.25f, colour);
  c.FillCircle(w * 0.7f, h * 0.33f, w * 0.25f, colour);
  c.FillPolygon({{w * 0.06f, h * 0.4f}, {w * 0.94f, h * 0.4f}, {w * 0.5f, h * 0.96f}}, colour);
}

GUITextWidget* Text(const char* name, Point3D<float> at, float w, float h, uint32_t colour = 0xFFFFFFFFu) {
  auto* text = new GUITextWidget(name, "0", false, nullptr, at, Color(colour), 0x10, w, h);
  text->SetHorizontalAlign(2);
  text->SetVerticalAlign(1);
  return text;
}

GUIWidget* Box(const char* name, Point3D<float> at, float w, float h) {
  auto* box = new GUIWidget(name, at);
  box->SetSize({w, h});
  return box;
}

// A picture button: its style draws the atlas sprite.
GUIButton* StyledButton(const char* name, Point3D<float> at, float size, uint32_t sprite) {
  auto* button = new GUIButton(name, at, 0, 1.0f, true, false, {size, size});
  auto* style = new EmwGUIButtonParam("style");
  style->SetSize({size, size});
  style->buttonType = EmwGUIButtonParam::kThemedButton;
  style->SetTexture(NamedGuiSheet(sprite + 1, static_cast<int>(size)));
  style->SetSpriteId(static_cast<int32_t>(sprite));
  button->InsertObject(style, GUIWidget::WIDGETS, 1);
  return button;
}

constexpr float kPi = 3.1415927f;
// The portrait button looks its caption up in the string table: an id whose text is empty.
constexpr const char* kPortraitCaption = "bottom_bar_portrait";

struct EffectLook {
  const char* name;
  uint32_t sprite;
  int count;
  float speed, r, g, b;
};

// Gains rise in warm sparks, losses fall apart in grey smoke; the new artifact bursts in gold.
constexpr EffectLook kEffects[] = {
    {"effects\\ui_gain_gems.vyr", kSparkSprite, 14, 90, 120, 220, 255},
    {"effects\\ui_lose_gems.vyr", kSmokeSprite, 10, 50, 150, 170, 200},
    {"effects\\ui_heal.vyr", kSparkSprite, 14, 80, 120, 255, 140},
    {"effects\\ui_damage.vyr", kSparkSprite, 16, 120, 255, 60, 50},
    {"effects\\ui_inc_max_hp.vyr", kEmberSprite, 18, 100, 255, 120, 120},
    {"effects\\ui_dec_max_hp.vyr", kSmokeSprite, 12, 60, 140, 60, 60},
    {"effects\\ui_artifact_added.vyr", kSparkSprite, 24, 140, 255, 220, 120},
};

StrongRef<ParticleEffect> Burst(Texture* sheet, const EffectLook& look) {
  StrongRef<ParticleEffect> effect(new ParticleEffect(look.name));
  effect->effectTime = 0.6f;
  effect->loops = 0;
  auto* burst = new RadialEmitter("burst");
  burst->SetTexture(sheet);
  burst->spriteId = {look.sprite, look.sprite};
  burst->blendMode = 2;
  burst->burstParticles = look.count;
  burst->emitRate = 1.0f;
  burst->emitWindow = {0, 0.05f};
  burst->SetAngleMin(-kPi);
  burst->SetAngleMax(kPi);
  burst->speedMin = look.speed * 0.5f;
  burst->speedMax = look.speed;
  burst->partLife = {0.3f, 0.55f};
  burst->SetSizeCurve({{0, 0.7f, 1.0f}, {1, 0.2f, 0.3f}});
  burst->SetAlphaCurve({{0, 255, 255}, {1, 0, 0}});
  const float r = look.r, g = look.g, b = look.b;
  burst->SetColorCurve({{0, r, r, g, g, b, b}, {1, r, r, g, g, b, b}});
  effect->InsertObject(burst, ParticleEffect::ELEMENTS, 1);
  return effect;
}

struct SoundLook {
  const char* name;
  Tone tone;
};

// Rising chimes for gains and the tick, falling ones for losses, a dull knock for damage.
const SoundLook kSounds[] = {
    {"sound_emw\\cauldron_prize.ogg", {0.3f, 900, 1500, 0.3f, 8}},
    {"sound_emw\\crd_un_assigned.ogg", {0.2f, 900, 600, 0.25f, 12}},
    {"sound_emw\\point_added.ogg", {0.2f, 1200, 1600, 0.25f, 12}},
    {"sound_emw\\reward_seen.ogg", {0.25f, 1000, 700, 0.25f, 10}},
    {"sound_emw\\pl_heal.ogg", {0.35f, 600, 1100, 0.3f, 6}},
    {"sound_emw\\crd_claw_hit.ogg", {0.15f, 220, 120, 0.35f, 20}},
    {"sound_emw\\crd_ass_magic.ogg", {0.4f, 700, 1400, 0.3f, 5}},
    {"sound_emw\\crd_disable.ogg", {0.3f, 500, 250, 0.3f, 8}},
    {"sound_emw\\artifact_added.ogg", {0.45f, 800, 1700, 0.3f, 4}},
};

void Add(GUIWidget* parent, GUIWidget* child) { parent->InsertObject(child, GUIWidget::WIDGETS, 1); }

// A section: portrait on the left, heart and gems beside it, name plate and artifacts to the right.
// The teammate's is smaller, has a mute button and smaller artifact cells.
// Both stay low enough that what the screens place above the bar (the way down at 170 above the bottom,
// the end-turn button at 160) stays clear of the panels and their paper rims.
bool SectionFrame(bool teammate, std::vector<uint8_t>& out) {
  const float w = teammate ? 542 : 836, h = 96, portrait = teammate ? 70 : 76;
  const char* rootName = teammate ? "bottom_bar_section_teammate" : "bottom_bar_section_local";
  StrongRef<GUIWidget> root(Box(rootName, {0, 0, 0}, w, h));
  auto* panel = new DskPaperWidget("panel");
  panel->SetSize({w, h});
  panel->innerColour = Color(0xFFE8D8B0u);

  auto* avatar = new GUIButton("avatar_btn", {15, (h - portrait) / 2, 0}, 0, 1.0f, true, true, {portrait, portrait});
  avatar->SetLabel(kPortraitCaption);
  // A picture button without a picture of its own: the frame and the portrait below are its look.
  auto* plain = new EmwGUIButtonParam("style");
  plain->SetSize({portrait, portrait});
  plain->buttonType = EmwGUIButtonParam::kThemedButton;
  avatar->InsertObject(plain, GUIWidget::WIDGETS, 1);
  // Children draw from the last to the first: the tick and the overlays come first to stand on the
  // portrait, which stands on its frame. A sprite's size is its scale: the portrait fits the avatar
  // picture inside the frame's rim; it takes the hero look's avatar texture when the bar refreshes.
  Add(avatar, NamedTextureSprite("tick", kTick, {portrait - 10, portrait - 10, 0}, 0x00FFFFFFu));
  Add(avatar, NamedTextureSprite("tick_glow", kGlow, {portrait - 10, portrait - 10, 0}, 0x00FFFFFFu));
  Add(avatar, NamedTextureSprite("disconnect_overlay", kOverlayDisconnected, {portrait / 2, portrait / 2, 0}, 0x00FFFFFFu));
  Add(avatar, NamedTextureSprite("glow", kGlow, {portrait / 2, portrait / 2, 0}, 0x00FFFFFFu));
  auto* image = new GUISpriteWidget("image");
  image->SetPosition({portrait / 2, portrait / 2, 0});
  const float fit = (portrait - 2 * kPortraitRim) / kAvatarSide;
  image->SetSize({fit, fit});
  Add(avatar, image);
  auto* frame = new DskPaperWidget("frame");
  frame->SetSize({portrait, portrait});
  Add(avatar, frame);
  Add(root.Get(), avatar);

  const float hx = portrait + 30;
  auto* hp = Box("hp", {hx, 10, 0}, 90, h - 20);
  auto* wrapper = Box("icon_wrapper", {5, 5, 0}, 80, 72);
  Add(wrapper, NamedTextureSprite("icon", kHeartLocal, {40, 36, 0}));
  // Children draw from the last to the first: the numbers go first so that they stand on the heart.
  Add(hp, Text("value", {5, 25, 0}, 80, 30));
  Add(hp, Text("detailed_value", {5, 25, 0}, 80, 30, 0x00FFFFFFu));
  Add(hp, wrapper);
  Add(hp, NamedTextureSprite("glow", kGlow, {45, 41, 0}, 0x00FFFFFFu));
  Add(hp, Box("area", {5, 5, 0}, 80, 72));
  Add(root.Get(), hp);

  const float gx = hx + 100;
  auto* gems = Box("gems", {gx, 20, 0}, 70, 60);
  Add(gems, NamedTextureSprite("icon", kGemIcon, {35, 20, 0}));
  Add(gems, Text("value", {0, 35, 0}, 70, 24));
  Add(root.Get(), gems);
  auto* gemsMini = Box("gems_mini", {gx, 10, 0}, 70, 30);
  Add(gemsMini, NamedTextureSprite("icon", kGemIcon, {15, 15, 0}, 0x00FFFFFFu));
  Add(gemsMini, Text("value", {30, 0, 0}, 40, 30, 0x00FFFFFFu));
  Add(root.Get(), gemsMini);
  auto* cards = Box("cards", {gx, 50, 0}, 70, 30);
  Add(cards, NamedTextureSprite("icon", kCardIcon, {15, 15, 0}, 0x00FFFFFFu));
  Add(cards, Text("value", {30, 0, 0}, 40, 30, 0x00FFFFFFu));
  Add(root.Get(), cards);

  const float dx = gx + 85;
  // The name stands on the paper itself: the atlas has no plate picture, and its id would draw the
  // placeholder badge over the name.
  auto* description = Box("description", {dx, 8, 0}, w - dx - 20, 28);
  auto* name = Text("name", {0, 0, 0}, w - dx - 20, 28);
  name->SetLabel("");
  Add(description, name);
  Add(root.Get(), description);
  Add(root.Get(), Box("artifact_area", {dx, 40, 0}, w - dx - (teammate ? 60 : 70), h - 50));
  Add(root.Get(), NamedTextureSprite("separator", kSeparatorLeft, {teammate ? w - 4 : 4, h / 2, 0}));
  Add(root.Get(), Box("decorator", {0, 0, 0}, w, 6));
  Add(root.Get(), StyledButton("comm_btn", {w - 50, 10, 0}, 36, kCommIcon));
  if (teammate) {
    Add(root.Get(), StyledButton("mute_btn", {w - 50, 56, 0}, 36, kUnmuted));
    Add(root.Get(), NamedTextureSprite("mute_glow", kGlow, {w - 32, 74, 0}, 0x00FFFFFFu));
  }
  // Children draw from the last to the first: the paper goes last so that it lies under the rest.
  Add(root.Get(), panel);
  return TreeBytes(root.Get(), out);
}

// The addon: the mana gauge at the left edge, the influences in a row to its right.
bool AddonFrame(bool teammate, std::vector<uint8_t>& out) {
  const float h = teammate ? 46 : 60, gauge = teammate ? 40 : 54;
  StrongRef<GUIWidget> root(
      Box(teammate ? "teammate_section_battle_addon" : "player_section_battle_addon", {0, -h, 0}, 400, h));
  auto* mana = Box("Mana", {0, 0, 0}, gauge, gauge);
  // The star fills the gauge and the count stands on it (children draw from the last to the first).
  Add(mana, Text("Text", {0, 0, 0}, gauge, gauge, 0xFF2A2230u));
  GUISpriteWidget* star = NamedTextureSprite("Sprite", kManaIcon, {gauge / 2, gauge / 2, 0});
  star->SetSize({gauge / 24, gauge / 24});
  Add(mana, star);
  Add(mana, NamedTextureSprite("Glow", kGlow, {gauge / 2, gauge / 2, 0}, 0x00FFFFFFu));
  Add(root.Get(), mana);
  auto* influences = new DskInfluenceBar("Influences");
  influences->SetPosition({gauge + 8, 0, 0});
  influences->SetSize({400 - gauge - 8, h});
  influences->SetMaxCellSize(h);
  Add(root.Get(), influences);
  return TreeBytes(root.Get(), out);
}

}  // namespace

void AddBottomBarArt(std::map<uint32_t, SpriteArt>& art) {
  // Hearts: a dark shell and the red filling the section clips to the health share.
  art[kHeartLocal] = {72, 64, -1, -1, [](Canvas& c) { HeartShape(c, 0xFF3A2020u); }};
  art[kHeartLocalFill] = {72, 64, -1, -1, [](Canvas& c) { HeartShape(c, 0xFFC02828u); }};
  art[kHeartTeammate] = {52, 46, -1, -1, [](Canvas& c) { HeartShape(c, 0xFF3A2020u); }};
  art[kHeartTeammateFill] = {52, 46, -1, -1, [](Canvas& c) { HeartShape(c, 0xFFC02828u); }};
  // Separators: a thin vertical line with its shade on the side away from the centre.
  art[kSeparatorLeft] = {8, 100, -1, -1, [](Canvas& c) {
                           c.FillRect(3, 0, 5, 100, 0xFF8A6A3Au);
                           c.FillRect(5, 0, 8, 100, 0x40000000u);
                         }};
  art[kSeparatorRight] = {8, 100, -1, -1, [](Canvas& c) {
                            c.FillRect(0, 0, 3, 100, 0x40000000u);
                            c.FillRect(3, 0, 5, 100, 0xFF8A6A3Au);
                          }};
  // Connection overlays: a struck-through plug for a lost player, an amber ring for a poor link.
  art[kOverlayDisconnected] = {48, 48, -1, -1, [](Canvas& c) {
                                 c.StrokeCircle(24, 24, 20, 4, 0xFFD03030u);
                                 c.StrokeLine(10, 38, 38, 10, 4, 0xFFD03030u);
                               }};
  art[kOverlayPoor] = {48, 48, -1, -1, [](Canvas& c) { c.StrokeCircle(24, 24, 20, 4, 0xFFE0A020u); }};
  art[kPadlock] = {32, 40, -1, -1, [](Canvas& c) {
                     c.StrokeCircle(16, 14, 9, 3, 0xFFD8D8E0u);
                     c.FillRoundRect(4, 16, 28, 38, 4, 0xFFB0B0B8u);
                   }};
  art[kUnmuted] = {32, 32, -1, -1, [](Canvas& c) {
                     c.FillPolygon({{6, 12}, {14, 12}, {22, 4}, {22, 28}, {14, 20}, {6, 20}}, 0xFFE0E0E0u);
                   }};
  // A speech bubble: parchment at rest, golden while the menu is open.
  for (const auto& [id, fill] : {std::pair{kCommIcon, 0xFFE8DCC0u}, std::pair{kCommIconGlowing, 0xFFFFD060u}}) {
    const uint32_t colour = fill;
    art[id] = {36, 36, -1, -1, [colour](Canvas& c) {
                 c.FillRoundRect(3, 4, 33, 24, 6, colour);
                 c.FillPolygon({{9, 23}, {17, 23}, {8, 32}}, colour);
               }};
  }
  art[kMuted] = {32, 32, -1, -1, [](Canvas& c) {
                   c.FillPolygon({{6, 12}, {14, 12}, {22, 4}, {22, 28}, {14, 20}, {6, 20}}, 0xFF909090u);
                   c.StrokeLine(4, 28, 28, 4, 3, 0xFFD03030u);
                 }};
}

std::string DskBottomBarTexts() {
  return std::string("# The bottom bar's sections.\n") + kPortraitCaption +
         " = \"\"\n"
         "gui_HP = \"Health\"\n"
         "gui_HP_ttip = \"Falls to 0 and the run is over.\"\n"
         "gui_gems = \"Gems\"\n"
         "gui_gems_ttip = \"Spent at merchants and shrines.\"\n"
         "avatar_ttip_local = \"Your hero: click for details.\"\n"
         "avatar_ttip_local_pad = \"Your hero: press to see the details.\"\n"
         "avatar_ttip_remote = \"Your teammate: click for details.\"\n"
         "avatar_ttip_remote_pad = \"Your teammate: press to see the details.\"\n"
         "battle_gui_mana = \"Mana\"\n"
         "battle_gui_mana_ttip = \"Cards cost mana; it refills every turn.\"\n";
}

bool BottomBarFrameBytes(const std::string& name, std::vector<uint8_t>& out) {
  if (name == kSectionLocalFrame) return SectionFrame(false, out);
  if (name == kSectionTeammateFrame) return SectionFrame(true, out);
  if (name == kAddonLocalFrame) return AddonFrame(false, out);
  if (name == kAddonTeammateFrame) return AddonFrame(true, out);
  return false;
}

const std::vector<std::string>& BottomBarEffectNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const EffectLook& look : kEffects) out.emplace_back(look.name);
    return out;
  }();
  return names;
}

const std::vector<std::string>& BottomBarSoundNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const SoundLook& look : kSounds) out.emplace_back(look.name);
    return out;
  }();
  return names;
}

bool AddBottomBarEffects(PacWriter& pac, std::string& error) {
  StrongRef<Texture> sheet(new Texture(kParticleTexture));
  for (const EffectLook& look : kEffects) {
    std::vector<uint8_t> bytes;
    if (!TreeBytes(Burst(sheet.Get(), look).Get(), bytes) || !pac.AddEntry(look.name, std::move(bytes))) {
      error = std::string("cannot write ") + look.name;
      return false;
    }
  }
  return true;
}

bool BuildDskBottomBarContent(const std::string& dskFolder, std::string& error) {
  const fs::path folder(dskFolder);
  for (const SoundLook& look : kSounds) {
    std::vector<uint8_t> ogg;
    if (!BuildTone(look.tone, ogg, error) || !WriteNamedFile(folder, look.name, ogg, error)) return false;
  }
  for (const char* name : {kSectionLocalFrame, kSectionTeammateFrame, kAddonLocalFrame, kAddonTeammateFrame}) {
    std::vector<uint8_t> bytes;
    if (!BottomBarFrameBytes(name, bytes)) {
      error = std::string("cannot build ") + name;
      return false;
    }
    if (!WriteNamedFile(folder, name, bytes, error)) return false;
  }
  return true;
}

}  // namespace Vyr::Content
