/*
 * Lets the cathedral billboard trail the camera softly instead of jumping to its blended place.
 * ApplyFrames works out a rest position and the fog from the two frames, and Update glides the
 * drawn position toward that rest. Update also records how far the billboard stands from its first
 * frame, as the offset for the fog billboards.
 */
#include "dungeon/town/cathedral_billboard.h"

#include "dungeon/town/town.h"
#include "engine/core/property.h"

namespace {

void RegisterCathedralProperties(Vyr::CppClass* cls) {
  using T = EmwTownCathedralBillboard;
  cls->AddGroupProperty(new Vyr::GroupProperty("Frames", EmwTownBillboard::FRAMES, EmwTownBillboardFrame::StaticClass()));
  Vyr::AddMemberField(cls, "Top Left Click Rect", &T::clickTopLeft);
  Vyr::AddMemberField(cls, "Bottom Right Click Rect", &T::clickBottomRight);
  Vyr::AddMemberField(cls, "EffectPoint", &T::effectPoint);
  Vyr::AddMemberField(cls, "Glow Scale", &T::glowScale);
}

}  // namespace

VYR_IMPLEMENT_CLASS(EmwTownCathedralBillboard, "EmwTownCathedralBillboard",
                    &Vyr::NamedFactoryOf<EmwTownCathedralBillboard>,
                    &Vyr::DefaultFactoryOf<EmwTownCathedralBillboard>, nullptr, &RegisterCathedralProperties,
                    VYR_BASE(EmwTownCathedralBillboard, EmwTownBillboard))
VYR_BUILDABLE_FROM_STREAMS(EmwTownCathedralBillboard)

EmwTownCathedralBillboard::EmwTownCathedralBillboard(std::string name) : EmwTownBillboard(std::move(name)) {
  windPhase = 0;
}

EmwTownCathedralBillboard::~EmwTownCathedralBillboard() = default;

void EmwTownCathedralBillboard::AddFogBillboard(EmwTownBillboard* billboard) {
  if (!billboard) return;
  // Both lists grow together, so a billboard and its offset share an index.
  fogBillboards_.emplace_back(billboard);
  fogOffsets_.emplace_back(0, 0, 0);
}

Vyr::Point3D<float> EmwTownCathedralBillboard::GetFogOffset(size_t index) const {
  return index < fogOffsets_.size() ? fogOffsets_[index] : Vyr::Point3D<float>{0, 0, 0};
}

void EmwTownCathedralBillboard::AfterLoad() {
  EmwTownBillboard::AfterLoad();
  ClaimInstance(this);
}

void EmwTownCathedralBillboard::AttachToFrames() {
  EmwTownBillboard::AttachToFrames();
  // The rest starts at the attached place, so the first glide has nowhere to go until a frame is
  // applied.
  restPosition = position_;
}

void EmwTownCathedralBillboard::ApplyFrames(float t, bool snap) {
  if (!sourceFrame_ || !targetFrame_) return;
  const Vyr::Point3D<float>& a = sourceFrame_->position;
  const Vyr::Point3D<float>& b = targetFrame_->position;
  // With x 100 in the source, 300 in the target and t 0.25 the rest lies at x 150.
  restPosition = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  fogPower_ = sourceFrame_->fogPower + (targetFrame_->fogPower - sourceFrame_->fogPower) * t;
  // Without a snap the drawn position stays put, and Update closes the gap over time.
  if (snap) position_ = restPosition;
}

int EmwTownCathedralBillboard::Update(float dt, float factor) {
  if (!town_) return 1;
  // Without a frame there is no place to measure the glide from: the offsets stay as they are.
  if (!Frames().Members().empty()) {
    // Measured before the glides below, so the fog gets the position from the start of this
    // update.
    const Vyr::Point3D<float> offset = position_ - Frames().Members().front()->position;
    for (Vyr::Point3D<float>& fog : fogOffsets_) fog = offset;
  }
  const int result = EmwTownBillboard::Update(dt, factor);
  // The glides share one rate, but each axis keeps its own velocity from update to update.
  EmwTown::Glide(position_.x, followVelocity.x, restPosition.x, EmwTown::kCameraOmega, dt);
  EmwTown::Glide(position_.y, followVelocity.y, restPosition.y, EmwTown::kCameraOmega, dt);
  EmwTown::Glide(position_.z, followVelocity.z, restPosition.z, EmwTown::kCameraOmega, dt);
  return result;
}
