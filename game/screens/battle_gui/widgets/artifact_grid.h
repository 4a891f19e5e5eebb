#pragma once
// A grid of artifact icons that hands its tooltip offset on to them and can send one of them
// away.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "launcher/gui/widget_grid.h"

class DskArtifactWidget;

class DskArtifactGrid : public OrvWidgetGrid {
  VYR_DECLARE_CLASS(DskArtifactGrid)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit DskArtifactGrid(std::string name = "unnamed");

  // The icon of that artifact instance starts leaving; an icon already leaving is not restarted.
  void StartDisappear(uint16_t instanceId);
  void SetTooltipsEnabled(bool enabled);
  std::vector<DskArtifactWidget*> ArtifactWidgets();

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  std::optional<Vyr::Point3D<float>> tooltipOffset;
};
