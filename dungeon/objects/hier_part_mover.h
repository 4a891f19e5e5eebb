#pragma once
// Moves the listed parts out by their offsets and back over `duration` seconds.
#include <string>
#include <utility>
#include <vector>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"

class EmwHierPartMover : public Vyr::HierMover, public EmwMoverPool<EmwHierPartMover, 4> {
  VYR_DECLARE_CLASS(EmwHierPartMover)
 public:
  using EmwMoverPool<EmwHierPartMover, 4>::operator new;
  using EmwMoverPool<EmwHierPartMover, 4>::operator delete;
  struct Entry {
    std::string name;  // the body part's exact name
    Vyr::Point2D<float> offset;
  };
  explicit EmwHierPartMover(float duration = 0.5f) : duration(duration) {}
  void AddEntry(std::string name, float x, float y) { entries.push_back({std::move(name), {x, y}}); }
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float duration;
  float elapsed = 0.0f;
  std::vector<Entry> entries;
};
