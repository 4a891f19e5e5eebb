#pragma once
// A prop that game rules put on the battle board (a planted bomb, a cauldron): drawn by a hierarchy
// in one of its looks, grown in with a bounce, keeping a kite-shaped footprint free of other
// placements, and shrunk away when told to go, after which it leaves the board by itself.
#include <cstdint>

#include "dungeon/objects/visual_base_obj.h"

class DskDungeon;

class DskArenaVisualObj : public EmwVisualBaseObj {
  VYR_DECLARE_CLASS(DskArenaVisualObj)
 public:
  // Seconds of the growing in and of the shrinking away.
  static constexpr float kBounceTime = 0.6f;

  DskArenaVisualObj();

  // Loads the figure in a random look and starts its appearance; a missing figure is logged and the
  // prop stays invisible.
  void Init(const char* hierarchyName);
  // Puts the prop on the free point nearest the middle of the sector's part of the range ring and
  // inserts it into the dungeon; with no free point, on that middle point, with an error line.
  void FindPlacement(DskDungeon* dungeon, int32_t sector, int ring);
  // Starts the exit; the prop removes itself once the exit has played.
  void Disappear();
  bool IsLeaving() const { return leaving_; }

  bool GetDeltoid(EmwDeltoidShape& shape) override;
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;

  // The footprint: width, height above and below the centre line, and its downward shift.
  float deltoidWidth = 50.0f;
  float deltoidAbove = 70.0f;
  float deltoidBelow = 20.0f;
  float deltoidOffset = -20.0f;

 private:
  bool leaving_ = false;
  Vyr::WeakRef disappearMover_;
};
