/*
 * Stores one placement of a billboard and ties it to a camera frame of the same town. Loading
 * takes two steps: Serialize only notes which object the file names as master, and AfterLoad
 * accepts it once the parents can be searched. SetMasterFrame also passes on the camera frame's
 * name, which the billboard uses to find its starting placement. Changes to a clip point reach the
 * parent billboard at once.
 */
#include "dungeon/town/town_billboard_frame.h"

#include <algorithm>

#include "dungeon/town/town.h"
#include "dungeon/town/town_billboard.h"
#include "engine/core/property.h"

namespace {
float ClampPercent(float v) { return v <= 0.0f ? 0.0f : (v >= 100.0f ? 100.0f : v); }
}  // namespace

VYR_CLASS(EmwTownBillboardFrame, Vyr::Object, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(EmwTownBillboardFrame)

void EmwTownBillboardFrame::RegisterProperties(Vyr::CppClass* cls) {
  using T = EmwTownBillboardFrame;
  cls->AddValueProperty(new Vyr::GetSetPointerProp<T, EmwTownCameraFrame>(
      "Master Frame", 0, EmwTownCameraFrame::StaticClass(), [](T& f) { return f.GetMasterFrame(); },
      [](T& f, EmwTownCameraFrame* master) { f.SetMasterFrame(master); }));
  Vyr::AddMemberField(cls, "Position", &T::position);
  Vyr::AddMemberField(cls, "Width", &T::width);
  Vyr::AddMemberField(cls, "Height", &T::height);
  static const char* kClipNames[4] = {"ClipPoint1", "ClipPoint2", "ClipPoint3", "ClipPoint4"};
  for (int i = 0; i < 4; ++i)
    cls->AddValueProperty(new Vyr::GetSetMemberProp<T, Vyr::Point2D<float>>(
        kClipNames[i], 0, [i](T& f) { return f.clipPoints[i]; },
        [i](T& f, const Vyr::Point2D<float>& p) { f.SetClipPoint(i, p); }));
  Vyr::AddMemberField(cls, "FogPower", &T::fogPower);
}

bool EmwTownBillboardFrame::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1) || version != kVersion) return false;
  // The order of this list is the layout of the record, so changing it makes existing files read
  // wrongly unless kVersion changes too.
  if (!Vyr::SerializeFloats(s, {&fogPower, &clipPoints[0].x, &clipPoints[0].y, &clipPoints[1].x, &clipPoints[1].y,
                                &clipPoints[2].x, &clipPoints[2].y, &clipPoints[3].x, &clipPoints[3].y, &position.x,
                                &position.y, &position.z, &width, &height}))
    return false;
  if (!s->IsLoading()) {
    if (!master_) Vyr::Log(Vyr::LOG_WARNING, "No master frame. That's wierd");
    return s->WriteObjectRef(master_.Get());
  }
  // An earlier master must not outlive a load. The flag tells AfterLoad to use what was read, even
  // when that is null, and not a master set in code.
  master_.Reset();
  loadedMaster_ = nullptr;
  masterRead_ = true;
  s->ReadObjectRef(&loadedMaster_);  // a null master reads as no object
  return true;
}

void EmwTownBillboardFrame::AfterLoad() {
  Vyr::Object::AfterLoad();
  // The master a file named, else the one set in code; either must belong to this frame's town.
  EmwTownCameraFrame* master = masterRead_ ? Vyr::Cast<EmwTownCameraFrame>(loadedMaster_) : master_.Get();
  loadedMaster_ = nullptr;
  masterRead_ = false;
  EmwTownBillboard* billboard = GetBillboard();
  EmwTown* town = billboard ? Vyr::Cast<EmwTown>(billboard->FindParent(nullptr, EmwTown::StaticClass(), false))
                            : nullptr;
  // Membership is tested by identity in the town's own list, so a camera frame of another town
  // fails even if it has the same name. Without a billboard or a town above it, the frame loses
  // its master too.
  const bool ours = master && town &&
                    std::find(town->CameraFrames().Members().begin(), town->CameraFrames().Members().end(), master) !=
                        town->CameraFrames().Members().end();
  if (master && !ours)
    Vyr::Log(Vyr::LOG_WARNING, "EmwTownBillboardFrame %s -> master frame %s is no camera frame of this town",
             GetName().c_str(), master->GetName().c_str());
  SetMasterFrame(ours ? master : nullptr);
}

void EmwTownBillboardFrame::SetMasterFrame(EmwTownCameraFrame* frame) {
  master_ = frame;
  if (frame) SetName(frame->GetName());
}

EmwTownBillboard* EmwTownBillboardFrame::GetBillboard() {
  return Vyr::Cast<EmwTownBillboard>(FindParent(nullptr, EmwTownBillboard::StaticClass(), false));
}

void EmwTownBillboardFrame::SetClipPoint(int index, Vyr::Point2D<float> point) {
  if (index < 0 || index > 3) return;
  // A point of (130, -5) is stored as (100, 0), which keeps the corners within the billboard's
  // quad.
  clipPoints[index] = {ClampPercent(point.x), ClampPercent(point.y)};
  if (EmwTownBillboard* billboard = GetBillboard()) billboard->UpdateCorners();
}
