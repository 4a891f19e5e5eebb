#pragma once
// Animated dashed links on the floor from one point to a set of board objects: dashes of 16 units
// with gaps of 16 crawl from each target towards the origin, never off the floor and never within
// 30 units of either end. The creator keeps it alive by setting its life every frame; left alone it
// fades out and leaves the board.
#include <vector>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/geometry.h"

class DskLinksRendererObj : public EmwDungObj {
  VYR_DECLARE_CLASS(DskLinksRendererObj)
 public:
  static constexpr float kDash = 16.0f;
  static constexpr float kGap = 16.0f;
  static constexpr float kEndMargin = 30.0f;
  static constexpr float kCrawlSpeed = 32.0f;  // units per second
  static constexpr float kFloorStep = 2.0f;    // a dash end moves this far per floor test
  static constexpr float kThickness = 8.0f;

  DskLinksRendererObj();

  void SetTargets(const std::vector<EmwDungObj*>& objects);
  const std::vector<Vyr::WeakRef>& GetTargets() const { return targets_; }

  // Counts the life down, drops gone and dead targets, fades in while alive and out once dying.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  void RenderFloor(float dt, EmwDungeonBase* scene) override;

  Vyr::Point2D<float> origin{0.0f, 0.0f};
  Vyr::Color colour{0xFFFFFFFFu};
  float life = -1.0f;  // seconds; below 0: unlimited
  float fade = 0.0f;
  float elapsed = 0.0f;
  bool dying = false;
  bool removed = false;

 private:
  void DrawLink(EmwDungeonBase* scene, Vyr::Point2D<float> target, uint32_t argb) const;

  std::vector<Vyr::WeakRef> targets_;
};
