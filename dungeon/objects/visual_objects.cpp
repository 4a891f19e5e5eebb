#include "dungeon/objects/visual_objects.h"

#include <iterator>
#include <utility>

#include "dungeon/objects/mover_frame.h"
#include "dungeon/scene/dungeon_scene.h"
#include "dungeon/scene/facing.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/log_sink.h"
#include "engine/core/object_serializator.h"
#include "engine/render/render_state.h"

namespace {
Vyr::RefObj* CreateHierProp() { return new EmwHierPropObj; }
Vyr::RefObj* CreateLightProp() { return new EmwLightPropObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwVisualBaseObj, "EmwVisualBaseObj", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(EmwVisualBaseObj, EmwDungObj))
VYR_IMPLEMENT_CLASS(EmwVisualBaseSmoothedObj, "EmwVisualBaseSmoothedObj", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(EmwVisualBaseSmoothedObj, EmwVisualBaseObj))
VYR_IMPLEMENT_CLASS(EmwVisualFadeObj, "EmwVisualFadeObj", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(EmwVisualFadeObj, EmwVisualBaseObj))
VYR_IMPLEMENT_CLASS(EmwHierPropObj, "EmwHierPropObj", nullptr, &CreateHierProp, nullptr, nullptr,
                    VYR_BASE(EmwHierPropObj, EmwVisualBaseObj))
VYR_IMPLEMENT_CLASS(EmwLightPropObj, "EmwLightPropObj", nullptr, &CreateLightProp, nullptr, nullptr,
                    VYR_BASE(EmwLightPropObj, EmwVisualBaseObj))

EmwVisualBaseObj::~EmwVisualBaseObj() { delete instance_; }

bool EmwVisualBaseObj::SetHierarchy(const char* name, uint8_t direction) {
  delete instance_;
  instance_ = nullptr;
  hierarchyName_.clear();
  Vyr::HierHierarchy* hierarchy = name && *name ? Vyr::HierarchyManager::Get()->GetHierarchy(name, false) : nullptr;
  if (!hierarchy) return false;
  instance_ = hierarchy->CreateInstance();
  if (!instance_) return false;
  hierarchyName_ = name;
  instance_->SetCurrentDir(direction);
  return true;
}

using EmwView::VerticalScale;

bool EmwVisualBaseObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  if (instance_) instance_->Update(dt, x, y / VerticalScale(scene));
  return true;
}

void EmwVisualBaseObj::Render(float dt, EmwDungeonBase* scene) {
  RenderWithOutline(dt, scene, Vyr::Color(0xFFFFFFFFu), OutlineColorOf(layer), x, y / VerticalScale(scene));
}

std::optional<Vyr::Color> EmwVisualBaseObj::OutlineColorOf(uint8_t layer) {
  static constexpr uint32_t kOutlines[] = {0xFFFFE1B9u, 0xFFFF1919u, 0xFF19FF40u, 0xFF80E180u, 0xFF1980FFu};
  if (layer >= std::size(kOutlines)) return std::nullopt;
  return Vyr::Color(kOutlines[layer]);
}

bool& EmwVisualBaseObj::OutlinePass() { return EmwMoverFrame::g_outlinePass; }

void EmwVisualBaseObj::RenderWithOutline(float dt, EmwDungeonBase* scene, Vyr::Color color,
                                         std::optional<Vyr::Color> outline, float px, float py) {
  if (!instance_) return;
  instance_->Render(dt, 0, Vyr::Color(0xFFFFFFFFu), false, px, py);
  if (outline && scene && scene->GetHoveredObject() == this) {
    DX8::SetColorOperation(2);
    DX8::SetConstantColor(outline->argb);
    for (const auto& [dx, dy] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}})
      instance_->Render(dt, 1, Vyr::Color(0xFF000000u), true, px + dx, py + dy);
    DX8::SetColorOperation(1);
  }
  instance_->Render(dt, 1, color, false, px, py);
}

void EmwVisualBaseObj::DrawOutlineSilhouette(float dt, Vyr::Color outline, float offset, float px, float py,
                                             uint8_t opacity) {
  if (!instance_) return;
  // Both calls leave the device alone while it is lost or already in that operation.
  DX8::SetColorOperation(2);
  DX8::SetConstantColor(outline.argb);
  OutlinePass() = true;
  for (const auto& [dx, dy] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}})
    instance_->Render(dt, 1, Vyr::Color(uint32_t(opacity) << 24), true, px + dx * offset, py + dy * offset);
  OutlinePass() = false;
  DX8::SetColorOperation(1);
}

void EmwVisualBaseObj::RenderPreview(float dt, const Vyr::GUIRect& view) {
  if (!instance_) return;
  const float py = y / EmwView::PreviewScale(view);
  instance_->Render(dt, 0, Vyr::Color(0xFFFFFFFFu), false, x, py);
  instance_->Render(dt, 1, Vyr::Color(0xFFFFFFFFu), false, x, py);
}

bool EmwVisualBaseObj::HitTest(EmwDungeonBase* scene, float px, float py, bool testPolygons, bool testSprites) {
  return HitTestAt(scene, px, py, x, y, testPolygons, testSprites);
}

bool EmwVisualBaseObj::HitTestAt(EmwDungeonBase* scene, float px, float py, float ox, float oy, bool testPolygons,
                                 bool testSprites) {
  Vyr::HierHierarchy* hierarchy = instance_ ? instance_->GetHierarchy() : nullptr;
  if (!hierarchy) return true;
  const float s = VerticalScale(scene);
  const float qy = py / s, drawY = oy / s;
  if (testPolygons && !hierarchy->HitTestPolygons(instance_, px, qy, ox, drawY)) return false;
  if (!testSprites) return true;
  bool rebuild = !testPolygons;  // the polygon test has just built the records
  for (const auto& [dx, dy] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}}) {
    if (hierarchy->HitTestSprites(px + dx, qy + dy, instance_, rebuild, ox, drawY)) return true;
    rebuild = false;
  }
  return false;
}

bool EmwVisualBaseObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  std::string name = instance_ ? hierarchyName_ : std::string();
  if (!s->SerializeString(name)) return false;
  if (name.empty()) return true;
  if (s->IsLoading() && !SetHierarchy(name.c_str(), 0)) return false;
  // The instance's movers take part in the scene's reference fix-up under their saved ids.
  auto moverId = [](uint32_t& id, Vyr::HierMover* mover, void* user) {
    auto* at = static_cast<std::pair<EmwDungeonBase*, bool>*>(user);
    at->first->SerializeMoverId(id, mover, at->second);
  };
  std::pair<EmwDungeonBase*, bool> at{scene, s->IsLoading()};
  if (!instance_->Serialize(s, kInstanceSaveVersion, scene ? +moverId : nullptr, &at)) {
    Vyr::Log(Vyr::LOG_WARNING, s->IsLoading() ? "failed to load hierarchy inst state: %s"
                                              : "failed to save hierarchy inst state: %s",
             name.c_str());
    return false;
  }
  return true;
}

void EmwVisualBaseSmoothedObj::UpdateSmoothed(float dt, float smoothTime, EmwDungeonBase* scene, bool setDirection,
                                              bool hold) {
  if (!hold) {
    previousSmoothed = smoothed;
    // Critically damped spring; a smooth time of 0 or less snaps to the position.
    if (smoothTime <= 0.0f) {
      smoothed = {x, y};
      velocity = {0.0f, 0.0f};
    } else {
      const float omega = 2.0f / smoothTime;
      const float k = omega * dt;
      const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
      auto follow = [&](float& value, float& speed, float target) {
        const float c = value - target;
        const float t = (speed + omega * c) * dt;
        speed = (speed - omega * t) * e;
        value = target + (c + t) * e;
      };
      follow(smoothed.x, velocity.x, x);
      follow(smoothed.y, velocity.y, y);
    }
  }
  if (Vyr::HierHierarchyInstance* instance = GetInstance()) {
    instance->Update(dt, smoothed.x, smoothed.y / VerticalScale(scene));
    const float dx = smoothed.x - previousSmoothed.x, dy = smoothed.y - previousSmoothed.y;
    if (setDirection && dx * dx + dy * dy > 0.001f) instance->SetCurrentDir(EmwView::DirectionOfVector(dx, dy));
  }
}

void EmwVisualBaseSmoothedObj::SetPos(float px, float py) {
  EmwVisualBaseObj::SetPos(px, py);
  smoothed = previousSmoothed = {x, y};
  velocity = {0.0f, 0.0f};
}

void EmwVisualBaseSmoothedObj::MoveBy(float dx, float dy, EmwDungeonBase* scene) {
  OffsetPos(dx, dy);
  smoothed = previousSmoothed = {x, y};
}

bool EmwVisualBaseSmoothedObj::HitTest(EmwDungeonBase* scene, float px, float py, bool testPolygons,
                                       bool testSprites) {
  return HitTestAt(scene, px, py, smoothed.x, smoothed.y, testPolygons, testSprites);
}

bool EmwVisualBaseSmoothedObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwVisualBaseObj::Serialize(s, scene)) return false;
  float values[6] = {smoothed.x, smoothed.y, previousSmoothed.x, previousSmoothed.y, velocity.x, velocity.y};
  if (!s->Serialize32(reinterpret_cast<uint32_t*>(values), 6)) return false;
  smoothed = {values[0], values[1]};
  previousSmoothed = {values[2], values[3]};
  velocity = {values[4], values[5]};
  return true;
}

namespace {
// The instance's passes in order at the object's place, opaque white.
void RenderPasses(EmwVisualBaseObj& prop, float dt, EmwDungeonBase* scene, std::initializer_list<int> passes) {
  Vyr::HierHierarchyInstance* instance = prop.GetInstance();
  if (!instance) return;
  const float py = prop.y / VerticalScale(scene);
  for (int pass : passes) instance->Render(dt, pass, Vyr::Color(0xFFFFFFFFu), false, prop.x, py);
}
}  // namespace

void EmwHierPropObj::Render(float dt, EmwDungeonBase* scene) { RenderPasses(*this, dt, scene, {0, 1}); }

void EmwLightPropObj::Render(float dt, EmwDungeonBase* scene) { RenderPasses(*this, dt, scene, {0, 1}); }

void EmwLightPropObj::RenderFront(float dt, EmwDungeonBase* scene) { RenderPasses(*this, dt, scene, {2}); }

bool EmwLightPropObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwVisualBaseObj::Serialize(s, scene)) return false;
  if (!s->SerializeBytes(&tag, 1) || !s->SerializeBools(&lit, 1)) return false;
  if (s->IsLoading() && GetInstance()) GetInstance()->ControlEmitters(lit ? 1 : 2);
  return true;
}
