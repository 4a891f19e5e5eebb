#pragma once
// The column titles over the leaderboard's rows: fixed-width cells and cells sharing the width left.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "game/screens/common/horizontal_layout.h"

class DskLeaderboardHeader : public DskHorizontalLayout {
  VYR_DECLARE_CLASS(DskLeaderboardHeader)
 public:
  static constexpr const char* kFont = "fonts\\tiresias18pt.vyr_fnt";
  explicit DskLeaderboardHeader(std::string name = "unnamed");
  ~DskLeaderboardHeader() override;

  // The next title "col_<n>": a fixed cell of `width`, or without one (0) a share of the width left.
  void AddColumn(const std::string& title, uint32_t alignment, float width = 0);
};
