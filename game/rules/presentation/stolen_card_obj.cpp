/*
 * Shows an animated card that can be hovered, with a shadow beneath it. UpdateObj advances age and
 * highlight, and the drawing methods turn these into opacity and brightness; the frame itself is
 * stepped in Render. The object holds one texture reference from construction to destruction and
 * does not remove itself.
 */
#include "game/rules/presentation/stolen_card_obj.h"

#include <algorithm>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/easing.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "launcher/app/app.h"

namespace {
Vyr::Object* CreateNamedNothing(const char*) { return nullptr; }
Vyr::RefObj* CreateCard() { return new DskStolenCardObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(DskStolenCardObj, "DskStolenCardObj", &CreateNamedNothing, &CreateCard, nullptr, nullptr,
                    VYR_BASE(DskStolenCardObj, EmwDungObj))

DskStolenCardObj::DskStolenCardObj() {
  radius = 10.0f;
  flags = kFlags;
  texture_ = Vyr::TextureManager::Get()->GetTexture(EmwDungeonBase::kSceneTexture, true);
}

DskStolenCardObj::~DskStolenCardObj() {
  if (texture_) texture_->Release();
}

bool DskStolenCardObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  // An age of -1000 or less stands still, which keeps the card hidden until age is set anew.
  if (age > -1000.0f) age += dt;
  frameClock += dt;
  // The highlight takes 0.2 s from one end to the other. Without a scene the card brightens.
  if (!scene || scene->CanHighlight(this))
    highlight = std::min(1.0f, highlight + 5.0f * dt);
  else
    highlight = std::max(0.0f, highlight - 5.0f * dt);
  if (scene && scene->GetHoveredObject() == this)
    if (OrvApp* app = OrvApp::Instance()) app->SetCursorSprite(kHoverCursorSprite);
  return true;
}

void DskStolenCardObj::Render(float dt, EmwDungeonBase* scene) {
  if (age <= 0.0f) return;
  frameClock += dt;
  // A long step can skip frames: a clock of 0.25 moves on two frames and keeps 0.05.
  while (frameClock > kFrameTime) {
    frameClock -= kFrameTime;
    frame = static_cast<uint8_t>((frame + 1) % kFrameCount);
  }
  if (!texture_) return;
  // Grey runs from 128 when not highlighted to 255; a highlight of 0.5 gives 128 + 63 = 191.
  const auto g = 128u + static_cast<uint32_t>(static_cast<int>(Vyr::EaseInOutQuad(highlight) * 127.0f));
  // The card is opaque half a second after it first shows; at age 0.25 alpha is 127.
  const auto alpha = static_cast<uint32_t>(static_cast<int>(std::min(2.0f * age, 1.0f) * 255.0f));
  const uint32_t colour = (alpha << 24) | (g << 16) | (g << 8) | g;
  const float py = (y - 30.0f) / EmwView::VerticalScale(scene);
  texture_->DrawEx(kCardSprite + frame, x, py, 0.0f, 1.0f, 1.0f, 0.0f, colour);
  // The hover frames, sprites 467 to 473, run in step with the card's and are drawn over it in the
  // same colour.
  if (HasFlags(FLAG_HOVERABLE) && scene && scene->GetHoveredObject() == this)
    texture_->DrawEx(kHoverSprite + frame, x, py, 0.0f, 1.0f, 1.0f, 0.0f, colour);
}

void DskStolenCardObj::RenderBack(float, EmwDungeonBase* scene) {
  const float f = std::clamp(2.0f * age, 0.0f, 1.0f);
  if (f == 0.0f || !texture_) return;
  const auto alpha = static_cast<uint32_t>(static_cast<int>(155.0f * f));
  texture_->DrawEx(kShadowSprite, x, y / EmwView::VerticalScale(scene) + 10.0f, 0.0f, 1.4f, 1.4f, 0.0f, alpha << 24);
}

// The card is drawn 30 units above its position, so the tested point is moved by the same amount.
// Both numbers must change together.
bool DskStolenCardObj::HitTest(EmwDungeonBase* scene, float px, float py, bool broad, bool precise) {
  return HitTestSprite(scene, px, py + 30.0f, broad, precise, texture_, kHitSprite, 0, 1.0f, 1.0f);
}
