/*
 * Keeps a single target for a card and draws an arrow of sprites from the card to the cursor.
 * Update advances the arrow's phase and then calls UpdateTarget, where a derived class picks a
 * candidate and can pass it to AimAt. Render reads the resulting target list to choose the arrow's
 * colour.
 */
#include "game/screens/battle_gui/battle/single_card_targetting.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/storage/root.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/presentation/arrow_arc.h"
#include "game/screens/battle_gui/cards/card_widget.h"

VYR_CLASS(DskSingleCardTargetting, DskCardTargetting)

DskSingleCardTargetting::DskSingleCardTargetting(std::string name) : DskCardTargetting(std::move(name)) {}

DskSingleCardTargetting::DskSingleCardTargetting(CardWidget* widget, const DskCardContext& cardContext)
    : DskCardTargetting(widget, cardContext) {
  arrowTexture = LoadGuiTexture();
}

DskSingleCardTargetting::~DskSingleCardTargetting() = default;

void DskSingleCardTargetting::AdvanceArrow(float dt) {
  arrowPhase += dt;
  // Subtracting the floor copes with a long frame too: a phase of 2.3 becomes 0.3.
  if (arrowPhase > 1.0f) arrowPhase -= std::floor(arrowPhase);
}

int DskSingleCardTargetting::Update(Vyr::VyrTime dt) {
  BeginUpdate();
  AdvanceArrow(dt);
  UpdateTarget();
  return DskCardTargetting::Update(dt);
}

int DskSingleCardTargetting::Render(Vyr::VyrTime) {
  CardWidget* widget = GetCardWidget();
  if (!IsAiming() || !widget || !arrowTexture) return 1;
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  const Vyr::Point2D<float> start(widget->position.x + cardSetRect.left, widget->position.y + cardSetRect.top);
  const Vyr::Point2D<float> end(static_cast<float>(input.cursorX), static_cast<float>(input.cursorY));
  const uint32_t rgb = context.targets.empty() ? 0xFFFFFFu : 0xFF8080u;
  Vyr::Point2D<float> previous = end;
  // Runs from the cursor back to the card, so each sprite takes its direction from the one drawn
  // before it, and the first from the cursor itself.
  for (int n = kArrowSegments - 1; n >= 0; --n) {
    const float t = (arrowPhase + static_cast<float>(n)) / static_cast<float>(kArrowSegments);
    const Vyr::Point2D<float> at = DskArrowArc::PointAt(start, end, t);
    // The sprite nearest the cursor fades out while the one at the card fades in. At the wrap each
    // sprite stands where its neighbour stood, so the march shows no jump.
    const float fade = n == kArrowSegments - 1 ? 1.0f - arrowPhase : n == 0 ? arrowPhase : 1.0f;
    // Full size at mid-arrow, where n + phase is 7.5, shrinking to 0.7 at both ends.
    const float scale = 1.0f - std::fabs(7.5f - static_cast<float>(n) - arrowPhase) / 7.5f * 0.3f;
    float ux = at.x - previous.x, uy = at.y - previous.y;
    if (const float norm = std::sqrt(ux * ux + uy * uy); norm != 0.0f) {
      ux /= norm;
      uy /= norm;
    }
    // The step points back towards the card, so half a turn is taken off. A step straight down,
    // (0, 1), gives atan2(0, -1) = pi and a rotation of 0.
    const float rotation = std::atan2(ux, -uy) - std::numbers::pi_v<float>;
    const uint32_t alpha = static_cast<uint32_t>(255.0f * fade);
    arrowTexture->DrawEx(kArrowSprite, at.x, at.y, rotation, scale, scale, 0.0f, alpha << 24 | rgb);
    previous = at;
  }
  return 1;
}

void DskSingleCardTargetting::AimAt(DskMultiplayerObj* candidate, int32_t sector) {
  DskMultiplayerObj* current = context.targets.empty() ? nullptr : context.targets.front();
  const bool valid = candidate && !candidate->IsDead();
  // An unchanged living target skips this block, but the sector below is still lit anew because it
  // can change on the same target.
  if (!valid || candidate != current) {
    if (current) ClearTargetHighlights({current});
    ClearTargets();
    if (!valid) return;
    SetSingleTarget(candidate);
  }
  HighlightSector(context.dungeon, sector);
}

bool DskSingleCardTargetting::DropTargetUnlessAiming() {
  if (active && GetCardWidget()) return false;
  if (!context.targets.empty()) ClearTargetHighlights({context.targets.front()});
  ClearTargets();
  return true;
}
