#pragma once
// One row of the run history: a finished run's class, score, time, torment, floor, outcome and date,
// in the standard or the endless layout, with a button that opens the run's details.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class DskCharacterInstanceBase;

class DskRunHistoryWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskRunHistoryWidget)
 public:
  static constexpr const char* kLayoutFile[2] = {"frames\\statistics\\run_history_widget.vyr",
                                                 "frames\\statistics\\run_history_widget_endless.vyr"};
  static constexpr int32_t kDetailsId = 1;
  static constexpr uint32_t kWonColour = 0xA0005E2Fu, kLostColour = 0xA06D3636u;
  // The outcome cell's icon: a won run's and a lost one's come from different atlases.
  static constexpr const char* kWonIconTexture = "textures\\gui_emw.tex";
  static constexpr const char* kLostIconTexture = "textures\\dsk_gui.tex";
  static constexpr uint32_t kWonIconSprite = 2241, kLostIconSprite = 105;

  explicit DskRunHistoryWidget(std::string name = "unnamed", int32_t view = 0);
  ~DskRunHistoryWidget() override;

  void ImportCharacterRunStats(DskCharacterInstanceBase* hero);
  // The details button opens the run's details over everything.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  Vyr::GUIWidget* GetLayout() const { return layout_.Get(); }
  Vyr::GUIWidget* GetDetailsButton() const { return details_.Get(); }
  DskCharacterInstanceBase* GetHero() const { return hero_.Get(); }

 private:
  int32_t view_;
  Vyr::StrongRef<Vyr::GUIWidget> layout_;
  Vyr::StrongRef<Vyr::GUIWidget> details_;
  Vyr::StrongRef<DskCharacterInstanceBase> hero_;
};
