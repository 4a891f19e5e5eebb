/*
 * Shows one animated figure inside a GUI widget. A hierarchy path yields a counted hierarchy and
 * an instance made from it, and two movers may be inserted into that instance: a colorizer
 * carrying the widget's two colours and one created from a class name. Setting the path, setting
 * the mover name and loading all end in the same helpers, which make the figure first and then
 * insert the colorizer ahead of the named mover. Each frame the instance is updated with scaled
 * time and then rendered under the widget's own transform.
 */
#include "engine/anim/hier_hierarchy_widget.h"

#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_mover.h"
#include "engine/anim/hier_mover_colorizer.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/render/graphics.h"
#include "engine/render/screen_pinned_clip.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "engine/storage/stream_serializator.h"

namespace Vyr {

// Fields with plain accessors are simply read at the next update or render, while the path, mover
// name, direction and colours go through setters because the live instance or colorizer has to
// follow. Path and mover name may arrive in either order: a name set without an instance is stored
// and turned into a mover once SetHierarchyPath makes the figure.
void HierHierarchyWidget::RegisterProperties(CppClass* cls) {
  using W = HierHierarchyWidget;
  cls->AddValueProperty(new GetSetMemberProp<W, std::string>(
      "Hierarchy path", 0, [](W& w) { return w.GetHierarchyPath(); },
      [](W& w, const std::string& v) { w.SetHierarchyPath(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, bool>(
      "Mouse rotate enable", 0, [](W& w) { return w.mouse_rotate; }, [](W& w, const bool& v) { w.mouse_rotate = v; }));
  cls->AddValueProperty(new GetSetMemberProp<W, std::string>(
      "MoverName", 0, [](W& w) { return w.GetMoverName(); }, [](W& w, const std::string& v) { w.SetMoverName(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, float>(
      "Idle anim speed multiplier", 0, [](W& w) { return w.idle_speed; },
      [](W& w, const float& v) { w.idle_speed = v; }));
  cls->AddValueProperty(new GetSetMemberProp<W, int32_t>(
      "Direction", 0, [](W& w) { return w.GetDirection(); }, [](W& w, const int32_t& v) { w.SetDirection(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, Color>(
      "ColorizeColor", 0, [](W& w) { return w.colorize_color; }, [](W& w, const Color& v) { w.SetColorizeColor(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, Color>(
      "Color", 0, [](W& w) { return w.color; }, [](W& w, const Color& v) { w.SetColor(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, float>(
      "ScaleX", 0, [](W& w) { return w.scale_x; }, [](W& w, const float& v) { w.scale_x = v; }));
  cls->AddValueProperty(new GetSetMemberProp<W, float>(
      "ScaleY", 0, [](W& w) { return w.scale_y; }, [](W& w, const float& v) { w.scale_y = v; }));
}

VYR_CLASS(HierHierarchyWidget, GUIWidget)
VYR_FORMER_NAME(HierHierarchyWidget, "HierHierachyWidget")
VYR_BUILDABLE_FROM_STREAMS(HierHierarchyWidget)

HierHierarchyWidget::HierHierarchyWidget(std::string name) : GUIWidget(std::move(name)) {}

HierHierarchyWidget::~HierHierarchyWidget() {
  // The instance goes first, while the references on the colorizer and the hierarchy it uses are
  // still held.
  instance.reset();
  if (colorizer) colorizer->Release();
  colorizer = nullptr;
  if (hierarchy) hierarchy->Release();
  hierarchy = nullptr;
}

HierMover* HierHierarchyWidget::GetNamedMover() const { return named_mover.GetAs<HierMover>(); }

int32_t HierHierarchyWidget::GetDirection() const { return instance ? instance->GetCurrentDir() : 0; }

void HierHierarchyWidget::SetDirection(int32_t d) {
  if (instance) instance->SetCurrentDir(static_cast<uint8_t>(d));
}

void HierHierarchyWidget::SetColor(Color value) {
  // The value is kept here as well because a colorizer made later copies it in AttachColorizer,
  // and RenderWidget passes it to each pass.
  color = value;
  if (colorizer) colorizer->color = value;
}

void HierHierarchyWidget::SetColorizeColor(Color value) {
  colorize_color = value;
  if (colorizer) colorizer->flash_color = value;
}

// Gives a mover without taking a reference for the caller, or null when the name is empty,
// unknown, abstract or not a mover class.
HierMover* HierHierarchyWidget::CreateNamedMover() const {
  // The name comes from a frame file: only a concrete mover class is ever made.
  Class* cls = mover_name.empty() ? nullptr : Class::FindClass(mover_name);
  if (!cls || !cls->IsKindOf(HierMover::StaticClass()) || cls->IsAbstract()) return nullptr;
  RefObj* object = cls->CreateRefInstance();
  auto* mover = object ? static_cast<HierMover*>(object->CastTo(HierMover::StaticClass())) : nullptr;
  if (!mover && object) {
    // Taking and dropping one reference disposes of an object that nobody holds yet.
    object->AddRef();
    object->Release();
  }
  return mover;
}

// Makes the colorizer on first use and keeps it across figures through its own reference. Callers
// insert the named mover after this call, so the order of the two stays the same on each path.
void HierHierarchyWidget::AttachColorizer() {
  if (!instance) return;
  if (colorizer) {
    // An instance that already has the colorizer must let go of it before it is inserted again, or
    // it would be linked twice.
    instance->RemoveMover(colorizer);
  } else {
    colorizer = new HierMoverColorizer(3.0f);
    colorizer->AddRef();
    colorizer->color = color;
    colorizer->flash_color = colorize_color;
  }
  instance->InsertMover(colorizer, false);
}

// Replaces hierarchy and instance for the current path; false leaves the instance null. The old
// instance is dropped before the hierarchy it was made from.
bool HierHierarchyWidget::MakeFigure() {
  instance.reset();
  // A widget without a path shows nothing; it asks the manager for no file.
  HierHierarchy* found =
      hierarchy_path.empty() ? nullptr : HierarchyManager::Get()->GetHierarchy(hierarchy_path, false);
  // Referenced before the old one is released: when the path gives the same hierarchy again, its
  // count cannot fall to zero in between.
  if (found) found->AddRef();
  if (hierarchy) hierarchy->Release();
  hierarchy = found;
  if (hierarchy) instance.reset(hierarchy->CreateInstance());
  return instance != nullptr;
}

// Starts over with a new figure in the start direction and a newly created named mover. A mover
// name that yields nothing is cleared, but the figure stays.
void HierHierarchyWidget::SetHierarchyPath(const std::string& path) {
  hierarchy_path = path;
  instance.reset();
  named_mover.Reset();
  if (!MakeFigure()) return;
  instance->SetCurrentDir(kStartDirection);
  if (mover_name.empty()) {
    AttachColorizer();
    return;
  }
  HierMover* mover = CreateNamedMover();
  named_mover = mover;
  AttachColorizer();
  if (mover)
    instance->InsertMover(mover, false);
  else
    mover_name.clear();
}

void HierHierarchyWidget::SetMoverName(const std::string& name) {
  mover_name = name;
  if (!instance) return;
  // Must come before the reset, which would lose the pointer to the mover being removed.
  instance->RemoveMover(GetNamedMover());
  named_mover.Reset();
  if (name.empty()) return;
  HierMover* mover = CreateNamedMover();
  named_mover = mover;
  AttachColorizer();
  if (mover) {
    instance->InsertMover(mover, false);
  } else {
    mover_name.clear();
    Log(LOG_WARNING, "Mover was not found");
  }
}

// Used after loading. A named mover that still exists is inserted again instead of being created
// anew, and a name that yields no mover stays stored, unlike in the two setters.
void HierHierarchyWidget::Rebuild(uint8_t dir) {
  if (!MakeFigure()) return;
  instance->SetCurrentDir(dir);
  if (mover_name.empty()) return;
  if (!GetNamedMover()) named_mover = CreateNamedMover();
  AttachColorizer();
  if (HierMover* mover = GetNamedMover()) instance->InsertMover(mover, false);
}

bool HierHierarchyWidget::Serialize(ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  const bool loading = s->IsLoading();
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1) || version < 2 || version > kVersion) return false;
  bool rotate = mouse_rotate;
  // Reading goes into locals, so a stream that fails halfway leaves this class's own fields and
  // figure as they were. When saving, the same locals supply the values written.
  std::string path = hierarchy_path, mover = mover_name;
  if (!s->SerializeBools(&rotate, 1) || !s->SerializeString(path) || !s->SerializeString(mover)) return false;
  int32_t dir = instance ? instance->GetCurrentDir() : kStartDirection;
  float speed = idle_speed;
  uint32_t tint = color.argb, flash = colorize_color.argb;
  // Version 2 ends after the mover name; loading it keeps the present speed and colours, and the
  // direction of the current instance if there is one.
  if (version == 3 && (!s->Serialize32(reinterpret_cast<uint32_t*>(&dir), 1) ||
                       !s->Serialize32(reinterpret_cast<uint32_t*>(&speed), 1) || !s->Serialize32(&tint, 1) ||
                       !s->Serialize32(&flash, 1)))
    return false;
  if (!loading) return true;
  mouse_rotate = rotate;
  hierarchy_path = path;
  mover_name = mover;
  uint8_t start = instance ? instance->GetCurrentDir() : kStartDirection;
  if (version == 3) {
    // Only the low four bits count, since an instance stores its requested direction in one
    // nibble: 0x13 becomes 3.
    start = static_cast<uint8_t>(dir & 0x0F);
    idle_speed = speed;
    SetColor(Color(tint));
    SetColorizeColor(Color(flash));
  }
  Rebuild(start);
  return true;
}

int HierHierarchyWidget::UpdateWidget(VyrTime dt, Point3D<float> offset) {
  if (instance) {
    const int32_t count = hierarchy ? hierarchy->direction_count : 0;
    // The count is the divisor below, so zero must not get through.
    if (mouse_rotate && count > 0) {
      const InputState& input = Root::Get()->GetInputState();
      const int32_t steps = input.blocked ? 0 : static_cast<int32_t>(input.wheel);
      int32_t d = (static_cast<int32_t>(instance->GetCurrentDir()) + steps) % count;
      // The remainder keeps the sign of the dividend: with 8 directions, direction 1 and a wheel
      // of -3, -2 % 8 is -2, and adding 8 gives 6.
      if (d < 0) d += count;
      instance->SetCurrentDir(static_cast<uint8_t>(d));
    }
    instance->x = 0.0f;
    instance->y = 0.0f;
    // The speed multiplier acts on the figure alone; the base widget's update and the render
    // passes get the unscaled time.
    instance->Update(dt * idle_speed, 0.0f, 0.0f);
  }
  return GUIWidget::UpdateWidget(dt, offset);
}

// The figure stands on the widget's position, feet at its origin and body above it as on the board,
// so the widget's own rectangle is no clip for it: it is clipped by the clip its frame draws its
// contents in, pinned to the screen while the figure is drawn in its own space.
int HierHierarchyWidget::RenderWidget(VyrTime dt, Point3D<float> offset, int) {
  const GUIRect rect = GetRect(offset);
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  // Built from the matrix as it was before the figure's translation and scale are applied, and
  // alive until the function returns.
  const ScreenPinnedClip clip(saved);
  DX8::Translate(rect.left, rect.top);
  DX8::Scale(scale_x, scale_y);
  if (instance)
    for (int32_t pass = 0; pass < 3; ++pass) instance->Render(dt, pass, color, false, 0.0f, 0.0f);
  DX8::SetTransform(saved);
  return 1;
}

}  // namespace Vyr
