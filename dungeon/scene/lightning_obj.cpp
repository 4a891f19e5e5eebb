/*
 * Ties a lightning bolt effect to a board object and moves that object along with its target.
 * Setup creates the bolt and must run before the first update, because an object without a bolt
 * takes itself off the scene. Bolt and target are held by weak references, so the methods look
 * them up again on each use. An update advances the bolt once, and the two render passes draw that
 * same bolt at different widths.
 */
#include "dungeon/scene/lightning_obj.h"

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"

namespace {
Vyr::RefObj* CreateLightning() { return new EmwLightningObj; }

// The bolt drawn in board space squeezed to the screen's vertical scale.
void DrawBoltOnBoard(Vyr::VyrLightningFX* bolt, EmwDungeonBase* scene, float widthScale) {
  // The scale below changes the current transform, so it is saved here and put back after the
  // bolt; otherwise whatever is drawn next would be stretched too.
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  const float yScale = EmwView::VerticalScale(scene);
  DX8::Scale(1.0f, 1.0f / yScale);
  bolt->DrawBolt(widthScale);
  DX8::SetTransform(saved);
}
}  // namespace

VYR_IMPLEMENT_CLASS(EmwLightningObj, "EmwLightningObj", nullptr, &CreateLightning, nullptr, nullptr,
                    VYR_BASE(EmwLightningObj, EmwDungObj))
VYR_FORMER_NAME(EmwLightningObj, "EmwLighningObj")

EmwLightningObj::EmwLightningObj() { flags = FLAG_MAIN_PASS | FLAG_LIGHT_PASS | FLAG_PROP; }

EmwLightningObj::~EmwLightningObj() {
  // Nothing updates the bolt once its object is gone.
  if (Vyr::VyrLightningFX* bolt = GetLightning()) bolt->LetGo();
}

void EmwLightningObj::Setup(EmwDungObj* target, const std::string& preset, float startX, float startY, float endX,
                            float endY, float midX, float midY) {
  followTarget = target;
  if (target) {
    const Vyr::Point2D<float> at = target->GetPos();
    SetPos(at.x, at.y);
  } else {
    SetPos((startX + endX) * 0.5f, (startY + endY) * 0.5f);
  }
  auto* bolt = new Vyr::VyrLightningFX(kBoltName, preset, startX, startY, midX, midY, endX, endY);
  bolt->SetAutoRelease();
  lightning = bolt;
}

bool EmwLightningObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  Vyr::VyrLightningFX* bolt = GetLightning();
  if (!bolt) {
    if (scene) scene->RemoveDungObj(this, 0.0f);
    return true;
  }
  bolt->Update(dt);
  auto* target = followTarget.GetAs<EmwDungObj>();
  if (target && scene && IsInScene()) {
    const Vyr::Point2D<float> at = target->GetAnchorPos();
    // MoveDungObj takes a distance, not a place: from x 100 to an anchor at 130 it is given 30.
    scene->MoveDungObj(this, at.x - x, at.y - y);
  }
  return true;
}

void EmwLightningObj::Render(float, EmwDungeonBase* scene) {
  if (Vyr::VyrLightningFX* bolt = GetLightning()) DrawBoltOnBoard(bolt, scene, 1.0f);
  DX8::SetBlendMode(1);
}

void EmwLightningObj::RenderLight(float, EmwDungeonBase* scene) {
  if (Vyr::VyrLightningFX* bolt = GetLightning()) DrawBoltOnBoard(bolt, scene, kGlowWidthScale);
  DX8::SetBlendMode(2);
}
