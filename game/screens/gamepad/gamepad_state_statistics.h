#pragma once
// The statistics screen's navigation. The state keeps one focus for the frame on show (general
// statistics, run history, leaderboards, or a run's details opened over them) and replaces it when
// that frame goes; the focus does the navigation. The choice-box focuses open their boxes with the
// directional pad and walk the open list with the stick; the run-details focus walks the artifacts,
// the cards and the close button.
#include <memory>

#include "engine/core/ref_obj.h"
#include "game/screens/pad_input/focus_areas.h"
#include "game/screens/gamepad/gamepad_controller.h"

namespace Vyr {
class VyrController;
}  // namespace Vyr

class DskComboWidget;
class DskGeneralStatisticsFrame;
class DskLeaderboardsFrame;
class DskRunDetailsFrame;
class DskRunHistoryFrame;

class GamepadStateStatisticsFocus {
 public:
  virtual ~GamepadStateStatisticsFocus() = default;
  virtual bool HasFrame() const = 0;
  virtual void Enter() = 0;
  virtual void Leave() = 0;
  virtual void HandleInput(const Vyr::VyrController& controller, float dt) = 0;
};

// The shared walk over the entries of an open choice list: one move per push, again every 0.2 s.
class GamepadStateStatisticsChoiceFocus : public GamepadStateStatisticsFocus {
 public:
  static constexpr float kRepeatDelay = 0.2f;

  void ItemsUpdate(float dt, const Vyr::VyrController& controller);
  void Move(float dirX, float dirY);
  virtual void RebuildPoints() = 0;

  GamepadAreaOfInterestComponent points;
  bool held = false;
  float repeatTimer = 0;

 protected:
  // The rows of the box's open list, in child order; nothing while it is closed.
  void AddListButtons(DskComboWidget* combo);
};

class GamepadStateStatisticsGeneral : public GamepadStateStatisticsChoiceFocus {
 public:
  explicit GamepadStateStatisticsGeneral(DskGeneralStatisticsFrame* frame);
  bool HasFrame() const override;
  void Enter() override;
  void Leave() override;
  void HandleInput(const Vyr::VyrController& controller, float dt) override;
  void RebuildPoints() override;
  DskGeneralStatisticsFrame* GetFrame() const;

  Vyr::WeakRef frame;
};

class GamepadStateStatisticsLeaderboards : public GamepadStateStatisticsChoiceFocus {
 public:
  explicit GamepadStateStatisticsLeaderboards(DskLeaderboardsFrame* frame);
  bool HasFrame() const override;
  void Enter() override;
  void Leave() override;
  void HandleInput(const Vyr::VyrController& controller, float dt) override;
  void RebuildPoints() override;
  DskLeaderboardsFrame* GetFrame() const;

  Vyr::WeakRef frame;
};

class GamepadStateStatisticsRunHistory : public GamepadStateStatisticsChoiceFocus {
 public:
  explicit GamepadStateStatisticsRunHistory(DskRunHistoryFrame* frame);
  // The frame lives and no run's details are open over it.
  bool HasFrame() const override;
  void Enter() override;
  void Leave() override;
  void HandleInput(const Vyr::VyrController& controller, float dt) override;
  void RebuildPoints() override;
  // Keeps the current row inside the list, a row's height from its edges, through `contentOffset`.
  void ScrollToCurrent();
  DskRunHistoryFrame* GetFrame() const;

  Vyr::WeakRef frame;
  float contentOffset = 0;
};

class GamepadStateStatisticsRunDetails : public GamepadStateStatisticsFocus {
 public:
  enum Area : int { AREA_ARTIFACTS = 0, AREA_CARDS = 1, AREA_BUTTON = 2 };
  static constexpr float kRepeatDelay = 0.15f;

  explicit GamepadStateStatisticsRunDetails(DskRunDetailsFrame* frame);
  bool HasFrame() const override;
  void Enter() override;
  void Leave() override;
  void HandleInput(const Vyr::VyrController& controller, float dt) override;
  // Leaving the cards remembers the selected card; coming back selects it again.
  void SetArea(int value);
  // One step on the artifact grid (directions of GetStickDpadDirection); off its edges to the
  // neighbouring area.
  void MoveInArtifacts(int direction);
  DskRunDetailsFrame* GetFrame() const;

  Vyr::WeakRef frame;
  int area = AREA_BUTTON;
  float repeatTimer = 0;
  int lastDirection = 0;
  Vyr::WeakRef rememberedCard;
  // The artifact the pad has selected on the grid.
  Vyr::WeakRef selectedArtifact;

 private:
  void CardsInput(int direction);
};

class GamepadStateStatistics : public GamepadControllerState {
 public:
  using GamepadControllerState::GamepadControllerState;
  ~GamepadStateStatistics() override;
  void Activate() override;
  void Deactivate() override;
  void Update(float dt) override;
  // The focus for the run's details when they are open, else for the frame the background shows.
  void ChooseFocus();

  std::unique_ptr<GamepadStateStatisticsFocus> focus;

 private:
  void DropFocus();
};

// The pointer of the input state, the arguments truncated.
void SetPointer(float x, float y);
void ResetPointer();
