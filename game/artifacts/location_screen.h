#pragma once
// The location screen as its actions reach it: a window an option opened is shown above the columns,
// or only heard, and its result goes back to the action.
class DskCardUpgradeFrame;
class DskCardsFrame;
class DskRewardLayout;

class IDskLocationScreen {
 public:
  virtual ~IDskLocationScreen() = default;
  // Shown above the columns, its result heard by the screen.
  virtual void ShowCardWindow(DskCardsFrame* window) = 0;
  virtual void ShowRewardWindow(DskRewardLayout* window) = 0;
  // The upgrade window lives in the overlay; the screen only hears its result.
  virtual void ObserveUpgradeWindow(DskCardUpgradeFrame* window) = 0;
};
