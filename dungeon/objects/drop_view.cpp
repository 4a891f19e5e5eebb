/*
 * Drops an item, with up to two coins, onto the board and draws it there. UpdateObj advances
 * `fall` to 1; as it first rises above 0, StartFall adds the light, effects and sound that suit
 * the drop type. Render works out every height, shadow and alpha from `fall` alone, so no separate
 * motion state is kept. The objects live in slots of a shared pool.
 */
#include "dungeon/objects/drop_view.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

#include "dungeon/gui/gui_drawer_base.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/scene_view.h"
#include "engine/app/app_hooks.h"
#include "engine/core/object_serializator.h"
#include "engine/render/render_state.h"
#include "engine/render/texture_manager.h"
#include "engine/text/font.h"
#include "engine/text/font_alias.h"

namespace {
Vyr::RefObj* CreateDropView() { return EmwDropView::Create(); }

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int32_t kColorModulate = 1;
constexpr int32_t kColorAddConstant = 2;

// The sound types of drop types 0 to 19; type 7 is chosen by its sprite, -1 marks it.
constexpr int32_t kDropSounds[EmwDropView::kTypeCount] = {55, 56, 57, 58, 59, 60, 61, -1, 61, 66,
                                                         66, 66, 68, 69, 69, 70, 68, 68, 67, 67};
constexpr int32_t kCardDiamondSound = 67;

struct SpriteSound {
  uint32_t sprite;
  int32_t type;
};
// The card drops (type 7) by their sprite: vials, bombs, quivers, the scroll and the hourglass.
constexpr SpriteSound kCardDropSounds[] = {{97, 62},  {99, 62},  {101, 62}, {103, 62}, {105, 62}, {107, 64},
                                           {109, 64}, {111, 64}, {133, 65}, {135, 65}, {137, 65}, {139, 65},
                                           {143, 66}, {145, 63}};

struct DropEffect {
  const char* file;
  bool front;
  bool saved;
};

// Goes through a signed integer because converting a negative float straight to unsigned is
// undefined. Only the low eight bits stay, so 256 would wrap to 0; callers keep their values
// within 255.
uint32_t Byte(float value) { return static_cast<uint32_t>(static_cast<int32_t>(value)) & 0xFFu; }

uint32_t Grey(uint32_t alpha, uint32_t m) { return alpha << 24 | m << 16 | m << 8 | m; }

// A non-negative remainder, so that a coin's sprite stays among its kind.
uint32_t Mod(float value, int n) { return static_cast<uint32_t>(((static_cast<int>(value) % n) + n) % n); }

float Towards(float value, bool up, float step) { return std::clamp(value + (up ? step : -step), 0.0f, 1.0f); }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwDropView, "EmwDropView", nullptr, &CreateDropView, nullptr, nullptr,
                    VYR_BASE(EmwDropView, EmwDungObj))

Vyr::SlotPool& EmwDropView::Pool() {
  // Every slot of a block serves.
  static Vyr::SlotPool pool(sizeof(EmwDropView), alignof(EmwDropView), kSlotsPerBlock, true);
  return pool;
}

// The requested size is ignored: a slot fits EmwDropView itself, so a derived class with more
// members needs its own operator new.
void* EmwDropView::operator new(size_t) { return Pool().Take(); }

void EmwDropView::operator delete(void* slot) { Pool().Give(slot); }

EmwDropView* EmwDropView::Create() { return new EmwDropView; }

EmwDropView::EmwDropView() {
  radius = 5.0f;
  flags = FLAG_COLLIDES_WITH_WALLS | FLAG_MAIN_PASS | FLAG_SAVED | FLAG_EFFECT_STEP;
  spriteTexture_ = Vyr::TextureManager::Get()->GetTexture(EmwDungeonBase::kSceneTexture, false);
  if (spriteTexture_) spriteTexture_->AddRef();
  // Only the game's drawer has the font table; without it the drop holds no font.
  font_ = EmwGUIDrawerBase::CurrentDrawerFont(kFontIndex);
  if (font_) font_->AddRef();
}

EmwDropView::~EmwDropView() {
  if (spriteTexture_) spriteTexture_->Release();
  if (font_) font_->Release();
}

int32_t EmwDropView::SoundTypeOf(uint32_t type, uint32_t spriteId, bool& known) {
  known = true;
  // The -1 of type 7 fails this test and leads on to the sprite table. A sprite missing there, or
  // a type beyond the table, gets the fallback sound with `known` false.
  if (type < kTypeCount && kDropSounds[type] >= 0) return kDropSounds[type];
  if (type < kTypeCount)
    for (const SpriteSound& entry : kCardDropSounds)
      if (entry.sprite == spriteId) return entry.type;
  known = false;
  return kCardDiamondSound;
}

void EmwDropView::StartFall(EmwDungeonBase* scene) {
  if (!scene) return;
  std::vector<DropEffect> effects;
  // Type 0 gets only flies, the listed types nothing, and all others a light, a glow and a flare;
  // type 19 adds two more glows.
  switch (dropType) {
    case 0:
      effects.push_back({"effects\\drop_shit_flies.vyr", true, true});
      break;
    case 1:
    case 2:
    case 3:
    case 7:
    case 12:
    case 16:
      break;
    default:
      SetLightParams(1.5f, Vyr::Color(0xC8FFFFFFu), 0, false, true);
      effects.push_back({"effects\\drop_prize_glow.vyr", true, true});
      if (dropType == 19) {
        effects.push_back({"effects\\drop_prize_glow_b_legend.vyr", false, true});
        effects.push_back({"effects\\drop_prize_glow_f_legend.vyr", true, true});
      }
      effects.push_back({"effects\\drop_prize_flare.vyr", false, false});
      break;
  }
  for (const DropEffect& effect : effects)
    if (EmwPartFXObj* object = scene->AddFxToObj(effect.file, this, true, effect.front)) {
      // The flare is not marked here, so it is not kept the way the glows are.
      if (effect.saved) object->flags |= FLAG_SAVED;
    }

  bool known = true;
  const int32_t soundType = SoundTypeOf(dropType, sprite, known);
  if (!known)
    Vyr::Log(Vyr::LOG_WARNING,
             dropType == 7 ? "Card drop (sprite: %d) sound missing!!!" : "Drop (sprite: %d) sound missing!!!",
             static_cast<int>(sprite));
  scene->PlayDungSoundType(soundType, x, y, 1.0f, 1.0f);
}

bool EmwDropView::UpdateObj(float dt, EmwDungeonBase* scene) {
  if (fall < 1.0f) {
    // A negative `fall` acts as a delay: -kFallRate waits one second. A drop loaded in mid-fall
    // already counts as started, so its sound and effects are not launched again.
    const bool started = fall > 0.0f;
    fall += kFallRate * dt;
    if (!started && fall > 0.0f) StartFall(scene);
    if (fall >= 1.0f) {
      fall = 1.0f;
      // The drop takes hover only once it has landed.
      flags |= FLAG_HOVERABLE;
    }
  }
  highlight = Towards(highlight, scene && scene->CanHighlight(this), kHighlightRate * dt);
  return true;
}

void EmwDropView::DrawCoin(uint32_t coin, uint32_t shadow, float p, float floorY, float coinY, uint32_t grey) {
  if (p <= 0.0f) return;
  // The shadow stays on the floor line while the coin moves above it, and both fade in with p.
  spriteTexture_->DrawEx(shadow, x, floorY, 0, 2.0f, 2.0f, 0, Byte(p * 180.0f) << 24);
  spriteTexture_->DrawEx(coin, x, coinY, 0, 1.0f, 1.0f, 0, Grey(Byte(p * 255.0f), grey));
}

void EmwDropView::Render(float, EmwDungeonBase* scene) {
  if (fall <= 0.0f || !spriteTexture_) return;
  const float f = fall;
  const float y0 = y / EmwView::VerticalScale(scene);
  float itemFall = f, p1 = 0, p2 = 0;
  if (dropType == 2) {
    // The item lands at 0.7 of the fall and the coin sets off at 0.3, so they overlap: at f = 0.65
    // the coin is halfway and the item at about 0.93.
    p1 = std::max((f - 0.3f) / 0.7f, 0.0f);
    itemFall = std::min(f / 0.7f, 1.0f);
  } else if (dropType == 3) {
    // Three overlapping falls: the item from 0 to 0.6, the first coin from 0.2 to 0.8, the second
    // from 0.4 to 1. At f = 0.5 they stand at about 0.83, 0.5 and 0.17.
    p1 = std::max(std::min((f - 0.2f) / 0.6f, 1.0f), 0.0f);
    p2 = std::max((f - 0.4f) / 0.6f, 0.0f);
    itemFall = std::min(f / 0.6f, 1.0f);
  }

  spriteTexture_->DrawEx(sprite + 1, x, y0, 0, 2.0f, 2.0f, 0, Byte(itemFall * 128.0f) << 24);
  float itemY = y0;
  // Starts 50 above the floor, is 75 above it at the halfway point (25 plus the full arc of 50)
  // and comes down to 0.
  if (itemFall < 1.0f) itemY = y0 - (50.0f - 50.0f * itemFall) - 50.0f * std::sin(kPi * itemFall);

  if (scene && scene->GetHoveredObject() == this) {
    DX8::SetConstantColor(kOutlineColour);
    DX8::SetColorOperation(kColorAddConstant);
    // Four copies shifted diagonally by one unit go down first; the item drawn over them leaves
    // just a rim visible.
    for (float dy : {-1.0f, 1.0f})
      for (float dx : {-1.0f, 1.0f}) spriteTexture_->DrawEx(sprite, x + dx, itemY + dy, 0, 1.0f, 1.0f, 0, 0xFF000000u);
    // Modulation has to be back before the item is drawn, or it would take the outline colour too.
    DX8::SetColorOperation(kColorModulate);
  }
  // Brightness runs from 128 without highlight to 255 at full highlight, so it never overflows a
  // byte.
  const uint32_t m = 128u + Byte(Vyr::EaseInOutQuad(highlight) * 127.0f);
  spriteTexture_->DrawEx(sprite, x, itemY, 0, 1.0f, 1.0f, 0, Grey(Byte(itemFall * 255.0f), m));

  if (dropType == 2) {
    // The position picks the coin, 85 or 87 with its shadow one above, so the choice holds from
    // frame to frame without being stored.
    const uint32_t coin = 85u + 2u * Mod(x, 2);
    DrawCoin(coin, coin + 1, p1, y0, y0 - (60.0f - 60.0f * p1) - 60.0f * std::sin(kPi * p1) - 4.0f, m);
  } else if (dropType == 3) {
    // Here the shadow comes before its coin: coins 90, 92 and 94 have shadows 89, 91 and 93.
    const uint32_t first = 90u + 2u * Mod(x, 3);
    DrawCoin(first, first - 1, p1, y0, y0 - (60.0f - 60.0f * p1) - 60.0f * std::sin(kPi * p1) - 4.0f, m);
    const uint32_t second = 85u + 2u * Mod(y, 2);
    // The 70 in the slope cancels the extra 10 at the end: the coin starts 70 up and lands exactly
    // on the floor line, while the first one rests 4 above it.
    DrawCoin(second, second + 1, p2, y0, y0 - (60.0f - 70.0f * p2) - 70.0f * std::sin(kPi * p2) - 10.0f, m);
  }
}

bool EmwDropView::HitTest(EmwDungeonBase* scene, float px, float py, bool broad, bool precise) {
  return HitTestSprite(scene, px, py, broad, precise, spriteTexture_, sprite, 20, 1.0f, 1.0f);
}

bool EmwDropView::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  bool ok = s->Serialize32(&dropType, 1);
  ok = ok && s->Serialize32(&sprite, 1);
  ok = ok && s->Serialize32(&dropValue, 1);
  // The float's bits are stored unchanged, so a fall or a remaining delay resumes exactly.
  ok = ok && s->Serialize32(reinterpret_cast<uint32_t*>(&fall), 1);
  // A type outside the table fails the load, though only after all fields are read.
  return ok && dropType < kTypeCount;
}
