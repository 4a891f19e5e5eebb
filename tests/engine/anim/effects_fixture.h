#pragma once
// Figures that carry particle effects: the figure of hierarchy_fixture.h with outline groups for
// attached effects, and an effect of probe elements entered into the effect manager, so tests see
// each step an effect is given.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/fx/effect_manager.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "tests/engine/fx/fx_fixture.h"

namespace AnimTest {

// The square of side 10 at (x, 0).
inline std::vector<Vyr::Point2D<float>> Square(float x = 0.0f) {
  return {{x, 0.0f}, {x + 10.0f, 0.0f}, {x + 10.0f, 10.0f}, {x, 10.0f}};
}

// A polygon group on `parent` with, for every direction d but `skip`, the square at x = 100 d.
inline Vyr::HierPolyGroup* AddOutlineGroup(Vyr::HierHierarchy* h, const std::string& name, Vyr::HierBodyPart* parent,
                                           int skip = -1) {
  auto* group = new Vyr::HierPolyGroup(name);
  group->SetParentBodyPart(parent);
  for (int d = 0; d < h->direction_count; ++d) {
    if (d == skip) continue;
    auto* polygon = new Vyr::HierPolygon("outline" + std::to_string(d));
    polygon->points = Square(100.0f * static_cast<float>(d));
    polygon->direction = d;
    group->AddPolygon(polygon);
  }
  h->InsertObject(group, Vyr::HierHierarchy::POLY_GROUPS, 1);
  return group;
}

// A fresh root whose effect manager holds "effects\test.vyr", an effect of one probe element that
// plays 100 s a pass and loops without end.
class EffectsFixture : public FxTest::FxFixture {
 protected:
  static constexpr const char* kEffect = "effects\\test.vyr";
  void SetUp() override {
    FxFixture::SetUp();
    effect->effectTime = 100.0f;
    effect->loops = -1;
    probe = Add(new FxTest::ProbeElement());
    ASSERT_EQ(Vyr::EffectManager::Get()->InsertObject(effect.Get()), 0);
  }
  void TearDown() override {
    // The manager keeps no reference: the effect leaves its table before it goes.
    Vyr::EffectManager::Get()->RemoveObject(effect.Get());
    FxFixture::TearDown();
  }

  FxTest::ProbeElement* probe = nullptr;
};

}  // namespace AnimTest
