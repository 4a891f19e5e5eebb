/*
 * Holds one camera position of the town, with editor commands that act on the town found among its
 * parents. Outside a town the commands do nothing.
 */
#include "dungeon/town/town_camera_frame.h"

#include "dungeon/town/town.h"
#include "dungeon/town/town_billboard.h"
#include "engine/core/property.h"

VYR_CLASS(EmwTownCameraFrame, Vyr::Object, Vyr::IDuplicatable)
// The town file's records.
VYR_BUILDABLE_FROM_STREAMS(EmwTownCameraFrame)

void EmwTownCameraFrame::RegisterProperties(Vyr::CppClass* cls) {
  using T = EmwTownCameraFrame;
  Vyr::AddMemberField(cls, "Position", &T::position);
  cls->AddFunctionProperty(new Vyr::FunctionProperty<T>("Move to This Frame", [](T& f) { f.MoveToThisFrame(); }));
  cls->AddFunctionProperty(
      new Vyr::FunctionProperty<T>("Add this frame to all billboards", [](T& f) { f.AddToAllBillboards(); }));
  cls->AddFunctionProperty(
      new Vyr::FunctionProperty<T>("Set frame pos to current camera pos", [](T& f) { f.SetToCurrentCameraPos(); }));
}

bool EmwTownCameraFrame::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1) || version != kVersion) return false;
  return Vyr::SerializeFloats(s, {&position.x, &position.y, &position.z});
}

EmwTown* EmwTownCameraFrame::GetTown() { return Vyr::Cast<EmwTown>(FindParent(nullptr, EmwTown::StaticClass(), false)); }

void EmwTownCameraFrame::MoveToThisFrame() {
  // The frame is passed as both source and target, so there is no path to travel; a billboard
  // given the same frame twice takes that placement without blending.
  if (EmwTown* town = GetTown()) town->SetCameraFrames(this, this, false, 0.0f);
}

void EmwTownCameraFrame::AddToAllBillboards() {
  EmwTown* town = GetTown();
  if (!town) return;
  // Each new frame copies the billboard's placement and fog of this moment, so arrange the
  // billboards before running the command.
  for (EmwTownBillboard* billboard : town->Billboards().Members()) billboard->AddFrameFor(this);
}

void EmwTownCameraFrame::SetToCurrentCameraPos() {
  // Copies the town's cameraTarget, which is a separate value from the cameraPosition used as the
  // eye for clipping.
  if (EmwTown* town = GetTown()) position = town->cameraTarget;
}
