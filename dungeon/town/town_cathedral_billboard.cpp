/*
 * Lets the cathedral trail behind the camera frames: ApplyFrames records the place the frames ask
 * for in restPosition, and Update moves position_ towards it through EmwTown::Glide. Update also
 * hands the gap between the cathedral and its first frame to the fog billboards, which AfterLoad
 * gathers from the town by name prefix. Fog billboards and their offsets sit in two lists that
 * share an index.
 */
#include "dungeon/town/town_cathedral_billboard.h"

#include <algorithm>

#include "dungeon/town/town.h"
#include "dungeon/town/town_particle_billboard.h"
#include "engine/core/property.h"

void EmwTownCathedralBillboard::RegisterProperties(Vyr::CppClass* cls) {
  using T = EmwTownCathedralBillboard;
  EmwTownBillboard::RegisterFrames(cls);
  Vyr::AddMemberField(cls, "Top Left Click Rect", &T::clickTopLeft);
  Vyr::AddMemberField(cls, "Bottom Right Click Rect", &T::clickBottomRight);
  Vyr::AddMemberField(cls, "EffectPoint", &T::effectPoint);
  Vyr::AddMemberField(cls, "Glow Scale", &T::glowScale);
}

VYR_CLASS(EmwTownCathedralBillboard, EmwTownBillboard)
VYR_BUILDABLE_FROM_STREAMS(EmwTownCathedralBillboard)

EmwTownCathedralBillboard::EmwTownCathedralBillboard(std::string name) : EmwTownBillboard(std::move(name)) {
  windPhase = 0;
}

EmwTownCathedralBillboard::~EmwTownCathedralBillboard() = default;

void EmwTownCathedralBillboard::AddFogBillboard(EmwTownBillboard* billboard) {
  // The two lists must grow together, since Update walks fogOffsets_ and uses the same index in
  // fogBillboards_. Null and repeated billboards are turned away, so AfterLoad may offer one that
  // is already held.
  if (!billboard || std::ranges::count(fogBillboards_, billboard, &Vyr::StrongRef<EmwTownBillboard>::Get)) return;
  fogBillboards_.emplace_back(billboard);
  fogOffsets_.emplace_back(0, 0, 0);
}

Vyr::Point3D<float> EmwTownCathedralBillboard::GetFogOffset(size_t index) const {
  return index < fogOffsets_.size() ? fogOffsets_[index] : Vyr::Point3D<float>{0, 0, 0};
}

void EmwTownCathedralBillboard::AfterLoad() {
  EmwTownBillboard::AfterLoad();
  ClaimInstance(this);
  // The fog billboards of the town that linked before the cathedral did.
  if (!town_) return;
  for (EmwTownBillboard* billboard : town_->Billboards().Members())
    if (Vyr::Cast<EmwTownParticleBillboard>(billboard) &&
        billboard->GetName().rfind(EmwTownParticleBillboard::kCathedralFogPrefix, 0) == 0)
      AddFogBillboard(billboard);
}

void EmwTownCathedralBillboard::AttachToFrames() {
  EmwTownBillboard::AttachToFrames();
  // Rest and position start equal, so the first glide has no distance to cover.
  restPosition = position_;
}

void EmwTownCathedralBillboard::ApplyFrames(float t, bool snap) {
  if (!FrameTarget(t, restPosition)) return;
  if (snap) position_ = restPosition;
}

int EmwTownCathedralBillboard::Update(float dt, float factor) {
  if (!town_) return 1;
  // Without a frame there is no place to measure the glide from: the offsets stay as they are.
  if (!Frames().Members().empty()) {
    // Read before the glide below moves position_, so the fog follows one update behind. With the
    // cathedral at x 120 and the first frame at x 100, the offset has x 20.
    const Vyr::Point3D<float> offset = position_ - Frames().Members().front()->position;
    for (size_t i = 0; i < fogOffsets_.size(); ++i) {
      fogOffsets_[i] = offset;
      if (auto* fog = Vyr::Cast<EmwTownParticleBillboard>(fogBillboards_[i].Get())) fog->cathedralOffset = offset;
    }
  }
  const int result = EmwTownBillboard::Update(dt, factor);
  EmwTown::Glide(position_, followVelocity, restPosition, EmwTown::kCameraOmega, dt);
  return result;
}
