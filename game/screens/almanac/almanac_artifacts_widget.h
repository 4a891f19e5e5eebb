#pragma once
// One group of the artifacts section: a title and a grid of artifact widgets.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/almanac/almanac_section_data.h"
#include "game/screens/common/scrollable_widget_base.h"

class DskArtifactClass;
class DskArtifactGrid;
class DskCharacterClass;

class DskAlmanacArtifactsWidget : public Vyr::GUIWidget, public IListOffsetReceiver, public IListMouseReceiver {
  VYR_DECLARE_CLASS(DskAlmanacArtifactsWidget)
 public:
  static constexpr const char* kFile = "frames\\almanac\\almanac_artifacts_widget.vyr";
  // Kinds 1 to 3 (artifact types) and 4 (the temporary "others").
  explicit DskAlmanacArtifactsWidget(std::string name = "unnamed");
  explicit DskAlmanacArtifactsWidget(int32_t kind);
  // The group's layout, grid and title.
  explicit DskAlmanacArtifactsWidget(const DskAlmanacArtifactGroup& group);
  ~DskAlmanacArtifactsWidget() override;

  void LoadLayout();
  // The visible artifacts of the kind, sorted.
  static std::vector<DskArtifactClass*> CollectKind(int32_t kind);
  static std::vector<DskArtifactClass*> CollectStartingArtifacts(const DskCharacterClass* heroClass);
  // By type, then by object name in byte order.
  static void Sort(std::vector<DskArtifactClass*>& artifacts);
  // The artifacts with their unlock states.
  static std::vector<DskAlmanacShown<DskArtifactClass>> WithUnlocks(const std::vector<DskArtifactClass*>& artifacts);
  void Fill(const std::vector<DskAlmanacShown<DskArtifactClass>>& artifacts);
  void SetKindTitle(int32_t kind);
  void SetClassTitle(const DskCharacterClass* heroClass);

  void SetListOffset(float offset) override { listOffset_ = offset; }
  void SetMouseOverList(bool over) override { mouseInList_ = over; }
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  DskArtifactGrid* GetGrid() const { return grid_.Get(); }

 private:
  Vyr::StrongRef<DskArtifactGrid> grid_;
  float listOffset_ = 0;
  bool mouseInList_ = false;
};
