/*
 * Gives a dungeon object a figure from a named hierarchy: creating, updating, drawing, hit testing
 * and saving it. SetHierarchy makes the instance the other methods work on, and this object owns
 * and deletes it. Board positions have their y divided by the vertical scale before they reach the
 * instance, so drawing and hit testing agree. The outlines are extra copies of the figure drawn in
 * a changed colour operation, which is put back afterwards because the device state is shared.
 */
#include "dungeon/objects/visual_base_obj.h"

#include <iterator>
#include <utility>

#include "dungeon/objects/mover_frame.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/core/log_sink.h"
#include "engine/core/object_serializator.h"
#include "engine/render/render_state.h"

using EmwView::VerticalScale;

VYR_IMPLEMENT_CLASS(EmwVisualBaseObj, "EmwVisualBaseObj", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(EmwVisualBaseObj, EmwDungObj))

EmwVisualBaseObj::~EmwVisualBaseObj() { delete instance_; }

// The old figure and its name go first, so a failed or empty name leaves the object with neither.
// The name must not point into hierarchyName_, which is cleared before the lookup; Serialize
// passes a local copy.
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

bool EmwVisualBaseObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  if (instance_) instance_->Update(dt, x, y / VerticalScale(scene));
  return true;
}

void EmwVisualBaseObj::Render(float dt, EmwDungeonBase* scene) {
  RenderWithOutline(dt, scene, Vyr::Color(0xFFFFFFFFu), OutlineColorOf(layer), x, y / VerticalScale(scene));
}

std::optional<Vyr::Color> EmwVisualBaseObj::OutlineColorOf(uint8_t layer) {
  static constexpr uint32_t kOutlines[] = {0xFFFFE1B9u, 0xFFFF1919u, 0xFF19FF40u, 0xFF80E180u, 0xFF1980FFu};
  // Layers 0 to 4 have a colour; from 5 on there is no outline, even when the object is hovered.
  if (layer >= std::size(kOutlines)) return std::nullopt;
  return Vyr::Color(kOutlines[layer]);
}

// The flag is a global shared by all figures, so whoever raises it must lower it again before
// anything else is drawn.
bool& EmwVisualBaseObj::OutlinePass() { return EmwMoverFrame::g_outlinePass; }

void EmwVisualBaseObj::RenderWithOutline(float dt, EmwDungeonBase* scene, Vyr::Color color,
                                         std::optional<Vyr::Color> outline, float px, float py) {
  if (!instance_) return;
  // Part 0 is drawn first, so that the outline and the figure in part 1 cover it.
  instance_->Render(dt, 0, Vyr::Color(0xFFFFFFFFu), false, px, py);
  if (outline && scene && scene->GetHoveredObject() == this) {
    DX8::SetColorOperation(2);
    DX8::SetConstantColor(outline->argb);
    // Four copies shifted diagonally by one unit; the figure drawn over them afterwards leaves
    // only a thin rim in the outline colour.
    for (const auto& [dx, dy] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}})
      instance_->Render(dt, 1, Vyr::Color(0xFF000000u), true, px + dx, py + dy);
    // The operation has to be back at 1 before the final draw, or the figure itself would come out
    // like its outline.
    DX8::SetColorOperation(1);
  }
  instance_->Render(dt, 1, color, false, px, py);
}

// Unlike RenderWithOutline this does not ask whether the object is hovered and draws only the
// shifted copies, leaving the figure to the caller. The offset sets the rim's width, and the
// opacity becomes the alpha of the copies.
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

// The polygons act as a first filter: a miss there ends the test, and a hit is enough when sprites
// are not asked for. An object without a hierarchy counts as hit. The object's position is passed
// in, so a caller can test the figure at another place than x and y.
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
    // The sprites are probed at four points one unit off the cursor diagonally, and one hit is
    // enough, which makes thin parts easier to pick.
    if (hierarchy->HitTestSprites(px + dx, qy + dy, instance_, rebuild, ox, drawY)) return true;
    // The figure does not change between the probes, so the records built for the first one serve
    // the others.
    rebuild = false;
  }
  return false;
}

bool EmwVisualBaseObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  std::string name = instance_ ? hierarchyName_ : std::string();
  if (!s->SerializeString(name)) return false;
  // An empty name stands for an object without a figure, and no instance state follows it in the
  // record.
  if (name.empty()) return true;
  // The instance must exist before its state can be read, so loading creates it from the name
  // first.
  if (s->IsLoading() && !SetHierarchy(name.c_str(), 0)) return false;
  // The instance's movers take part in the scene's reference fix-up under their saved ids.
  auto moverId = [](uint32_t& id, Vyr::HierMover* mover, void* user) {
    auto* at = static_cast<std::pair<EmwDungeonBase*, bool>*>(user);
    at->first->SerializeMoverId(id, mover, at->second);
  };
  // The callback is passed as a plain function pointer and cannot capture, so the scene and the
  // loading flag reach it through this pair. Without a scene no callback is passed, and the null
  // pointer in the pair is not used.
  std::pair<EmwDungeonBase*, bool> at{scene, s->IsLoading()};
  if (!instance_->Serialize(s, kInstanceSaveVersion, scene ? +moverId : nullptr, &at)) {
    Vyr::Log(Vyr::LOG_WARNING, s->IsLoading() ? "failed to load hierarchy inst state: %s"
                                              : "failed to save hierarchy inst state: %s",
             name.c_str());
    // A failed instance state fails the whole object, with the hierarchy's name in the log to tell
    // which figure it was.
    return false;
  }
  return true;
}
