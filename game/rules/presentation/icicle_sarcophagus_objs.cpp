#include "game/rules/presentation/icicle_sarcophagus_objs.h"

#include "dungeon/objects/mover_frame.h"
#include "dungeon/scene/dungeon_scene.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/easing.h"
#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "game/rules/board/dungeon.h"
#include "launcher/app/app.h"
#include "launcher/core/mod_config.h"

namespace {
Vyr::Object* CreateNamedNothing(const char*) { return nullptr; }
Vyr::RefObj* CreateIcicle() { return new DskIcicleObj; }
Vyr::RefObj* CreateSarcophagus() { return new DskSarcophagusObj; }
Vyr::RefObj* CreateKlapa() { return new DskSarcoKlapaMover; }

constexpr float kHighlightRate = 5.0f;

// Rises while the scene lets the object be highlighted, falls otherwise.
void StepHighlight(float& highlight, bool rising, float dt) {
  if (rising) {
    highlight += kHighlightRate * dt;
    if (highlight > 1.0f) highlight = 1.0f;
  } else {
    highlight -= kHighlightRate * dt;
    if (highlight < 0.0f) highlight = 0.0f;
  }
}

bool MayHighlight(EmwDungeonBase* scene, EmwDungObj* object) { return !scene || scene->CanHighlight(object); }

bool IsHovered(EmwDungeonBase* scene, EmwDungObj* object) { return scene && scene->GetHoveredObject() == object; }

void ShowCursor(int sprite) {
  if (OrvApp* app = OrvApp::Instance()) app->SetCursorSprite(sprite);
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskIcicleObj, "DskIcicleObj", &CreateNamedNothing, &CreateIcicle, nullptr, nullptr,
                    VYR_BASE(DskIcicleObj, EmwVisualBaseObj))
VYR_IMPLEMENT_CLASS(DskSarcophagusObj, "DskSarcophagusObj", &CreateNamedNothing, &CreateSarcophagus, nullptr,
                    nullptr, VYR_BASE(DskSarcophagusObj, EmwVisualBaseObj))
VYR_IMPLEMENT_CLASS(DskSarcoKlapaMover, "DskSarcoKlapaMover", &CreateNamedNothing, &CreateKlapa, nullptr, nullptr,
                    VYR_BASE(DskSarcoKlapaMover, Vyr::HierMover))

Vyr::Color DskPropBrightness(float highlight) {
  const uint32_t g = 128u + static_cast<uint32_t>(static_cast<int>(Vyr::EaseInOutQuad(highlight) * 127.0f));
  return Vyr::Color(0xFF000000u + g * 0x010101u);
}

// ---- icicle ----

void DskIcicleObj::Break(uint8_t breakPhase, float seconds) {
  phase = breakPhase > kLastStandingPhase ? breakPhase : kLastStandingPhase + 1;
  removalCountdown = seconds;
}

bool DskIcicleObj::AddLink(EmwDungObj* object) {
  if (!dynamic_cast<DskIcicleLink*>(object)) return false;
  links.emplace_back(object);
  return true;
}

bool DskIcicleObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  StepHighlight(highlight, MayHighlight(scene, this), dt);
  if (Vyr::HierHierarchyInstance* instance = GetInstance())
    instance->Update(dt, x, y / EmwView::VerticalScale(scene));
  if (phase > kLastStandingPhase) {
    removalCountdown -= dt;
    if (removalCountdown <= 0.0f) {
      if (scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
      return true;
    }
  }
  for (const Vyr::WeakRef& link : links) {
    auto* linked = dynamic_cast<DskIcicleLink*>(link.Get());
    if (linked && linked->GetLinkHighlight() >= 1.0f) linked->SetLinkedHighlight(true);
  }
  if (HasFlags(FLAG_HOVERABLE) && IsHovered(scene, this)) ShowCursor(kHoverCursorSprite);
  return true;
}

void DskIcicleObj::Render(float dt, EmwDungeonBase* scene) {
  Vyr::HierHierarchyInstance* instance = GetInstance();
  if (!instance) return;
  const float py = y / EmwView::VerticalScale(scene);
  RenderWithOutline(dt, scene, DskPropBrightness(highlight), OutlineColorOf(layer), x, py);
  instance->Render(dt, 2, Vyr::Color(0xFFFFFFFFu), false, x, py);
}

// ---- sarcophagus ----

DskSarcoKlapaMover* DskSarcophagusObj::OpenLid(bool shakeBoard) {
  Vyr::HierHierarchyInstance* instance = GetInstance();
  if (!instance) return nullptr;
  auto* mover = new DskSarcoKlapaMover;
  instance->InsertMover(mover);
  lidMover = mover;
  shake = shakeBoard;
  return mover;
}

bool DskSarcophagusObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  Vyr::HierHierarchyInstance* instance = GetInstance();
  if (!instance) return true;
  // The records are built at the origin; only the drawing places the figure.
  instance->Update(dt, 0.0f, 0.0f);
  const DskSarcoKlapaMover* lid = GetLidMover();
  if (shake && lid && lid->progress < kShakeUntil && Vyr::Cast<DskDungeon>(scene) &&
      DuskvaneConfig::Instance()->dungeonShake) {
    // The lid keeps a short shake going rather than lengthening it.
    if (scene->shakeTime <= 0.0f) EmwDungeonBase::PlayShakeSound(kShakeTime);
    scene->shakeTime = kShakeTime;
  }
  StepHighlight(highlight, !HasFlags(FLAG_HOVERABLE) || MayHighlight(scene, this), dt);
  const bool hovered = IsHovered(scene, this);
  if (hovered) ShowCursor(kHoverCursorSprite);
  instance->SetBodyPartShow(kSelectPart, hovered, 0.0f);
  return true;
}

void DskSarcophagusObj::RenderBack(float dt, EmwDungeonBase* scene) {
  if (Vyr::HierHierarchyInstance* instance = GetInstance())
    instance->Render(dt, 0, Vyr::Color(0xFFFFFFFFu), false, x, y / EmwView::VerticalScale(scene));
}

void DskSarcophagusObj::Render(float dt, EmwDungeonBase* scene) {
  if (Vyr::HierHierarchyInstance* instance = GetInstance())
    instance->Render(dt, 1, DskPropBrightness(highlight), false, x, y / EmwView::VerticalScale(scene));
}

// ---- lid mover ----

void DskSarcoKlapaMover::Update(float dt) { EmwMoverFrame::StepProgress(*this, progress, kRate, dt); }

void DskSarcoKlapaMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float shift = Vyr::EaseInOutQuad(progress) * kSlide;
  for (Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = EmwMoverFrame::BodyPartOf(record, instance);
    if (part && part->m_BodyType == 0) record.x -= shift;
  }
}
