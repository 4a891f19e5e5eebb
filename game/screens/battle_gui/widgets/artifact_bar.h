#pragma once
// A bar that lays artifact buttons out six to a row.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"

class DskArtifactBar : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskArtifactBar)
 public:
  static constexpr int kPerRow = 6;

  explicit DskArtifactBar(std::string name = "unnamed");

  void SetSize(Vyr::Point2D<float> size) override;
  // Six square cells to a row across the width; the seventh child on starts the bottom row.
  void Layout();
  int ProcessEvent(Vyr::VyrEvent* event) override;

  float spacing = 14.0f;
};
