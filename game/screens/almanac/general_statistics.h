#pragma once
// The general statistics of every finished run saved here: one block of fifteen figures for all
// hero classes and one per class, in a standard and an endless view, the standard view filtered by
// torment level. A worker loads the runs while the frame turns its spinner.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/almanac/statistics_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"

namespace Vyr {
class GUIScrollbar;
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr
class DskCharacterClass;
class DskCharacterInstanceBase;
class DskCharacterWidget;
class DskComboWidget;
class DskTormentSelectorWidget;
class OrvWidgetList;

namespace DskGeneralStatistics {
// The figures by statistic id 1 to 15.
using Result = std::map<int32_t, int32_t>;
enum StatId : int32_t {
  HIGHEST_TORMENT = 1,
  FASTEST = 2,
  BEST_SCORE = 3,
  TOTAL_SCORE = 4,
  TIME_PLAYED = 5,
  COMPANIONS = 6,
  ARTIFACTS = 7,
  CARDS = 8,
  ENEMIES = 9,
  ENCOUNTERS = 10,
  SINGLE_ENCOUNTERS = 11,
  MULTI_ENCOUNTERS = 12,
  VICTORIES = 13,
  DEFEATS = 14,
  HIGHEST_ENDLESS = 15,
};
struct Label {
  int32_t id;
  const char* group;
  const char* widget;
  const char* text;
  // Bit 0 the standard view, bit 1 the endless view.
  uint8_t views;
};
// The widget of each figure in a block's layout; the layout keeps its own names, which do not
// always say what they show.
extern const Label kLabels[15];
inline constexpr const char* kClassLayout[2] = {"frames\\statistics\\specific_character_general.vyr",
                                                "frames\\statistics\\specific_character_general_endless.vyr"};
inline constexpr const char* kAllLayout[2] = {"frames\\statistics\\all_characters_general.vyr",
                                              "frames\\statistics\\all_characters_general_endless.vyr"};
struct Selection {
  std::vector<DskCharacterInstanceBase*> single, coop;
};
// The runs of the heroes that pass the filters: a class (null for all), a view (0 does not look at
// the variant) and, in the standard view, a torment level (-1 for all).
Selection AssignCharacters(const std::vector<DskCharacterInstanceBase*>& heroes, int32_t torment, int32_t view,
                           const DskCharacterClass* heroClass);
Result ComputeStatistics(const std::vector<DskCharacterInstanceBase*>& heroes, int32_t torment, int32_t view,
                         const DskCharacterClass* heroClass);
void AccumulateRun(DskCharacterInstanceBase* hero, Result& result);
}  // namespace DskGeneralStatistics

// One block of figures for one hero class.
class DskGeneralStatisticsWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskGeneralStatisticsWidget)
 public:
  explicit DskGeneralStatisticsWidget(std::string name = "unnamed");
  ~DskGeneralStatisticsWidget() override;

  virtual void LoadLayout(int32_t view);
  void BindLabels(int32_t view);
  void SetClass(DskCharacterClass* heroClass);
  void SetValues(int32_t view, const DskGeneralStatistics::Result& result);

  DskCharacterClass* GetHeroClass() const { return class_.Get(); }
  Vyr::GUITextWidget* GetLabel(int32_t id) const;
  Vyr::GUITextWidget* GetTitle() const { return title_.Get(); }
  DskCharacterWidget* GetPortrait() const { return portrait_.Get(); }

 protected:
  void InsertLayout(Vyr::GUIWidget* layout);

  Vyr::StrongRef<Vyr::GUIWidget> layout_;
  Vyr::StrongRef<DskCharacterWidget> portrait_;
  Vyr::StrongRef<Vyr::GUITextWidget> title_;
  Vyr::StrongRef<DskCharacterClass> class_;
  std::map<int32_t, std::pair<Vyr::StrongRef<Vyr::GUITextWidget>, std::string>> labels_;
};

// The block of all hero classes together, with a portrait per known class.
class DskCombinedCharactersStatisticsWidget : public DskGeneralStatisticsWidget {
  VYR_DECLARE_CLASS(DskCombinedCharactersStatisticsWidget)
 public:
  explicit DskCombinedCharactersStatisticsWidget(std::string name = "unnamed");
  ~DskCombinedCharactersStatisticsWidget() override;

  void LoadLayout(int32_t view) override;
  void AddClass(DskCharacterClass* heroClass);
  const std::vector<Vyr::StrongRef<DskCharacterWidget>>& GetClassPortraits() const { return portraits_; }

 private:
  std::vector<Vyr::StrongRef<DskCharacterWidget>> portraits_;
};

// The general statistics of every finished run saved here; the statistics screen's frame 505.
class DskGeneralStatisticsFrame : public DskGUIFrame {
  VYR_DECLARE_CLASS(DskGeneralStatisticsFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFrameFile = "frames\\statistics\\wnd_statistics_general.proto_frm";
  static constexpr const char* kClosePath = "Close";
  enum : int32_t { kCloseId = 1 };

  explicit DskGeneralStatisticsFrame(std::string name = "unnamed");
  // Joins a worker still loading before the runs it fills go.
  ~DskGeneralStatisticsFrame() override;

  void BindWidgets();
  void StartThread();
  // The close button asks the screen to leave the frame; the view selector and the torment
  // selector change what the blocks show.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  // Builds the blocks of both views once the runs are in.
  void FillStatistics();
  void SetView(int32_t view);
  int OnTormentChanged(int32_t torment);
  bool UpdateScrollbarVisibility();
  // B at the view selector, F and G beside the torment selector's buttons.
  void CreatePadMarks();
  const std::vector<Vyr::StrongRef<Vyr::GUITextWidget>>& GetPadMarks() const { return marks_; }

  Vyr::GUIWidget* GetCloseButton() const { return close_.Get(); }
  OrvWidgetList* GetList() const { return list_.Get(); }
  Vyr::GUIScrollbar* GetScrollbar() const { return scroll_.Get(); }
  Vyr::GUISpriteWidget* GetSpinner() const { return spinner_.Get(); }
  DskComboWidget* GetViewSelector() const { return variant_.Get(); }
  DskTormentSelectorWidget* GetTormentSelector() const { return torment_.Get(); }
  int32_t GetView() const { return view_; }
  const std::vector<Vyr::StrongRef<DskGeneralStatisticsWidget>>& GetBlocks(int32_t view) const;
  DskSavedRuns* GetRuns() const { return runs_.Get(); }
  DskSavedRunsThread* GetWorker() const { return worker_; }
  bool IsScrollEnabled() const { return scrollEnabled_; }

 private:
  void AddClassBlock(int32_t view, DskCharacterClass* heroClass);

  Vyr::StrongRef<Vyr::GUIWidget> close_;
  Vyr::StrongRef<OrvWidgetList> list_;
  DskSavedRunsThread* worker_ = nullptr;
  Vyr::StrongRef<Vyr::GUIScrollbar> scroll_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> spinner_;
  Vyr::StrongRef<DskComboWidget> variant_;
  Vyr::StrongRef<DskTormentSelectorWidget> torment_;
  int32_t view_ = DskStatisticsHelpers::STANDARD;
  std::map<int32_t, std::vector<Vyr::StrongRef<DskGeneralStatisticsWidget>>> blocks_;
  Vyr::StrongRef<DskSavedRuns> runs_;
  bool scrollEnabled_ = false;
  std::vector<Vyr::StrongRef<Vyr::GUITextWidget>> marks_;
};
