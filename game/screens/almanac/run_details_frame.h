#pragma once
// One finished run on a sheet of paper, opened from the run history and from the end-of-run summary:
// the outcome's layout and its close button.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/rules/run/retire_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"

namespace Vyr {
class GUIButton;
}  // namespace Vyr
class DskArtifactGrid;
class DskCardList;
class DskCharacterInstanceBase;
class DskFloorList;
struct DskRetireSummary;

// What the run details frame shows of a run.
struct DskRunDetailsData {
  bool singlePlayer = false;
  Vyr::StrongRef<DskCharacterInstanceBase> hero;
  // 0 victory, 1 defeat; the frame refuses any other value.
  uint8_t result = 0;
  int32_t floor = 12;
  int32_t tormentPoints = 0;
  int32_t score = 0;
  float time = 0;
  std::vector<DskRunScoreSummary::Entry> scoreEntries;
  int32_t totalScore = 0;

  // The finished run of a saved hero (never null), as its run log tells it.
  static DskRunDetailsData FromCharacter(DskCharacterInstanceBase* hero);
  // The run the summary screen was opened with.
  static DskRunDetailsData FromFinishInfo(const DskRetireSummary& info);
};

class DskRunDetailsFrame : public DskGUIFrame {
  VYR_DECLARE_CLASS(DskRunDetailsFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kVictoryFrameFile = "frames\\run_details\\run_details_victory.proto_frm";
  static constexpr const char* kDefeatFrameFile = "frames\\run_details\\run_details_defeat.proto_frm";
  static constexpr int32_t kCloseEventId = 1;

  explicit DskRunDetailsFrame(std::string name = "unnamed");
  ~DskRunDetailsFrame() override;

  // Loads the outcome's layout, binds the close button and fills the details, the deck and the
  // floor list; a result other than 0 or 1 is logged and leaves the frame empty.
  void Init(const DskRunDetailsData& data);
  // Class, run type, date, floor, torments, time, score and the artifacts still held.
  void FillDetails(const DskRunDetailsData& data);
  void FillCards(const DskRunDetailsData& data);

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  // The close button closes the frame.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  Vyr::GUIButton* GetCloseButton() const { return close_.Get(); }
  DskCardList* GetCardList() const { return cards_.Get(); }
  DskArtifactGrid* GetArtifactGrid() const { return artifacts_.Get(); }
  DskFloorList* GetFloorList() const { return floors_.Get(); }

 private:
  Vyr::StrongRef<Vyr::GUIButton> close_;
  Vyr::StrongRef<DskCardList> cards_;
  Vyr::StrongRef<DskArtifactGrid> artifacts_;
  Vyr::StrongRef<DskFloorList> floors_;
};
