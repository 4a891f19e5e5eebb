#include "dungeon/objects/appear_elastic_mover.h"

#include <algorithm>
#include <numbers>

#include "engine/anim/easing.h"
#include "engine/anim/hier_hierarchy_instance.h"

using EmwMoverFrame::IsShadowPart;
using EmwMoverFrame::ScaleAlpha;
using EmwMoverFrame::ScaleBoth;
using EmwMoverFrame::ShiftShadow;

namespace {
Vyr::RefObj* CreateAppearElastic() { return new EmwAppearElasticMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwAppearElasticMover, "EmwAppearElasticMover", nullptr, &CreateAppearElastic, nullptr, nullptr,
                    VYR_BASE(EmwAppearElasticMover, Vyr::HierMover))

EmwAppearElasticMover::EmwAppearElasticMover(float height_, float rate_) : height(height_), rate(rate_) {}

void EmwAppearElasticMover::Update(float dt) { EmwMoverFrame::StepProgress(*this, progress, rate, dt); }

void EmwAppearElasticMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float q = std::max(progress, 0.0f);
  const float e = Vyr::EaseElastic(q);
  const float fadeIn = std::min(4.0f * q, 1.0f);
  for (Vyr::HierDrawRecord& record : records) {
    ScaleAlpha(record, fadeIn);
    if (IsShadowPart(record, instance)) {
      ShiftShadow(record, 20.0f, 1.0f - e);
      ScaleBoth(record, e);
    } else {
      record.y -= (1.0f - e) * height;
    }
  }
}
