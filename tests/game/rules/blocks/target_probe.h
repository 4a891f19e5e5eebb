#pragma once
// A block that records, per pass, the targets, target position and effect origin it was given.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/dungeon_space.h"
#include "game/rules/content/card_block_base.h"

namespace BlocksTest {

class TargetProbe : public DskCardBlockBase {
 public:
  explicit TargetProbe(std::string name = "targets", bool refuse_ = false)
      : DskCardBlockBase(std::move(name)), refuse(refuse_) {}
  bool Prepare(DskCardContext context, uint32_t) override {
    prepared.push_back(Ids(context));
    return !refuse;
  }
  void Execute(DskCardContext context, EffectOrigin origin) override {
    executed.push_back(Ids(context));
    positions.push_back(context.targetPosition);
    origins.push_back(origin);
  }
  void CollectResources(DskResourceList&) override {}

  // "201,202" for the targets in order; "" for none.
  static std::string Ids(const DskCardContext& context) {
    std::string out;
    for (DskMultiplayerObj* target : context.targets) {
      if (!out.empty()) out += ",";
      out += target ? std::to_string(target->id) : "null";
    }
    return out;
  }

  bool refuse = false;
  std::vector<std::string> prepared;
  std::vector<std::string> executed;
  std::vector<std::optional<Vyr::Point2D<float>>> positions;
  std::vector<EffectOrigin> origins;
};

// A point at that distance from the arena centre, halfway across the sector.
inline Vyr::Point2D<float> PointInSector(const DskDungeonSpace& space, int32_t sector, float distance) {
  auto at = [&](float a) {
    return Vyr::Point2D<float>{space.GetCentreX() + distance * std::cos(a), space.GetCentreY() + distance * std::sin(a)};
  };
  std::vector<float> angles;
  for (int step = 0; step < 720; ++step) {
    const float a = float(step) * 0.00872665f;
    if (space.GetSectorIndex(at(a).x, at(a).y) == sector) angles.push_back(a);
  }
  if (angles.empty()) {
    ADD_FAILURE() << "no point in sector " << sector;
    return {0, 0};
  }
  // A sector may wrap past angle 0: take the middle of the longest run.
  size_t bestStart = 0, bestLength = 0;
  for (size_t i = 0; i < angles.size();) {
    size_t j = i + 1;
    while (j < angles.size() && angles[j] - angles[j - 1] < 0.01f) ++j;
    if (j - i > bestLength) bestStart = i, bestLength = j - i;
    i = j;
  }
  return at(angles[bestStart + bestLength / 2]);
}

}  // namespace BlocksTest
