// The sample hero's portrait: an animation object of three layers ("Character", "eyes" and
// "shadow"), each with one sprite of the portrait texture, and an "idle" animation in which the
// figure breathes and the eyes blink.
#include <filesystem>
#include <map>

#include "engine/anim/anim_obj.h"
#include "engine/anim/anim_obj_layer.h"
#include "engine/anim/animation.h"
#include "engine/anim/sprite_component.h"
#include "engine/render/texture.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

// The sprite ids of the portrait texture.
enum PortraitSprite : uint32_t { kFigure = 1, kEyes = 2, kShadow = 3, kPortraitSpriteCount = 4 };

constexpr int kWidth = 120, kHeight = 160;

void DrawFigure(Canvas& c) {
  const float w = float(c.Width()), h = float(c.Height());
  // Shoulders in the wayfarer's coat, then the head.
  c.FillRoundRectGradient(w * 0.08f, h * 0.58f, w * 0.92f, h - 1, w * 0.22f, 0xFF4A6A9Cu, 0xFF2A3A5Cu);
  c.StrokeRoundRect(w * 0.08f, h * 0.58f, w * 0.92f, h - 1, w * 0.22f, 2.0f, 0xFF101010u);
  c.FillRect(w * 0.44f, h * 0.5f, w * 0.56f, h * 0.62f, 0xFFE0B090u);
  c.FillCircle(w * 0.5f, h * 0.34f, w * 0.26f, 0xFFF0C8A0u);
  c.StrokeCircle(w * 0.5f, h * 0.34f, w * 0.26f, 1.5f, 0xFF101010u);
  // The hood's rim.
  c.StrokeLine(w * 0.22f, h * 0.22f, w * 0.5f, h * 0.08f, 4.0f, 0xFF2A3A5Cu);
  c.StrokeLine(w * 0.5f, h * 0.08f, w * 0.78f, h * 0.22f, 4.0f, 0xFF2A3A5Cu);
}

void DrawEyes(Canvas& c) {
  const float w = float(c.Width()), h = float(c.Height());
  for (float x : {w * 0.25f, w * 0.75f}) {
    c.FillCircle(x, h * 0.5f, h * 0.45f, 0xFFFFFFFFu);
    c.FillCircle(x, h * 0.55f, h * 0.25f, 0xFF203040u);
  }
}

void DrawShadow(Canvas& c) {
  c.Glow(float(c.Width()) * 0.5f, float(c.Height()) * 0.5f, float(c.Width()) * 0.5f, float(c.Height()) * 0.5f,
         0x90000000u);
}

// A sprite component of the portrait texture in `layer`, inserted into `animation`.
SpriteComponent* AddSprite(Animation* animation, AnimObjLayer* layer, Texture* texture, const char* name,
                           uint32_t sprite) {
  auto* component = new SpriteComponent(name);
  component->SetTexture(texture);
  component->sprite_id_min = component->sprite_id_max = static_cast<uint16_t>(sprite);
  animation->InsertObject(component, Animation::RENDER_COMPONENTS, 1);
  layer->InsertObject(component, AnimObjLayer::COMPONENTS, 1);
  return component;
}

}  // namespace

std::string PortraitAnimFile(const std::string& figure) { return "animations\\" + figure + ".anim"; }

bool BuildPortraitTexture(AtlasFiles& out, std::string& error) {
  std::map<uint32_t, SpriteArt> art;
  art[kFigure] = {kWidth, kHeight, kWidth / 2, kHeight, [](Canvas& c) { DrawFigure(c); }};
  art[kEyes] = {40, 12, 20, 6, [](Canvas& c) { DrawEyes(c); }};
  art[kShadow] = {kWidth, 24, -1, -1, [](Canvas& c) { DrawShadow(c); }};
  return BuildSpriteSheet(art, 256, kPortraitSpriteCount, kShadow, kPortraitImage, kPortraitTable, out, error);
}

bool BuildPortraitAnimObj(const std::string& dskFolder, std::string& error) {
  // Only the texture's name is written: the game loads it from the memory package.
  StrongRef<Texture> texture(new Texture(kPortraitTexture));
  StrongRef<AnimObj> portrait(new AnimObj(PortraitAnimFile(kSampleHeroClass)));
  auto* idle = new Animation("idle");
  idle->length = 4.0f;
  portrait->InsertObject(idle, AnimObj::ANIMATIONS, 1);
  AnimObjLayer* layers[3] = {new AnimObjLayer("Character"), new AnimObjLayer("eyes"), new AnimObjLayer("shadow")};
  for (AnimObjLayer* layer : layers) {
    portrait->InsertObject(layer, AnimObj::LAYERS, 1);
    layer->SetEnabledByDefault(true);
  }
  // The first render component is drawn on top: the eyes over the figure over its shadow.
  SpriteComponent* eyes = AddSprite(idle, layers[1], texture.Get(), "eyes", kEyes);
  eyes->position_keys.SetKey(0.0f, {0.0f, -float(kHeight) * 0.66f});
  // A blink near the end of every pass.
  eyes->color_keys.SetKey(0.9f, Color(0xFFFFFFFFu));
  eyes->color_keys.SetKey(0.95f, Color(0x00FFFFFFu));
  SpriteComponent* figure = AddSprite(idle, layers[0], texture.Get(), "figure", kFigure);
  figure->scale_keys.SetKey(0.5f, {1.0f, 1.02f});
  SpriteComponent* shadow = AddSprite(idle, layers[2], texture.Get(), "shadow", kShadow);
  shadow->scale_keys.SetKey(0.5f, {1.03f, 1.0f});
  std::string relative = PortraitAnimFile(kSampleHeroClass);
  for (char& c : relative)
    if (c == '\\') c = '/';
  return SaveObjectTree(std::filesystem::path(dskFolder) / relative, portrait.Get(), error);
}

}  // namespace Vyr::Content
