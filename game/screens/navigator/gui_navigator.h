#pragma once
#include <deque>
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/singleton.h"
#include "engine/gui/events.h"
#include "game/run/screen_ids.h"
#include "game/screens/navigator/gui_screen_transition_base.h"
#include "game/screens/navigator/navigator_shared.h"

// The id's name for log lines; ids outside the table print as their number.
std::string ScreenIdToString(DskScreenId id);

// Sent to the navigator's observers: a transition has started (sender: the navigator).
extern const char DskNavigatorTransitionStartedEvent;

struct DskNavigatorScreenChanged : Vyr::Event {
  DskNavigatorScreenChanged(DskScreenId left, DskScreenId reached)
      : Vyr::Event(&DskNavigatorScreenChangedEvent, 0, nullptr), from(left), to(reached) {}
  DskScreenId from, to;
};

class DskGUINavigator : public Vyr::AppObject, public Vyr::Observable, public Vyr::SingletonEx<DskGUINavigator> {
  VYR_DECLARE_CLASS(DskGUINavigator)
 public:
  explicit DskGUINavigator(std::string name = "unnamed");
  ~DskGUINavigator() override;

  // Appends to the queue; checked only when it reaches the front.
  void QueueTransition(DskGUIScreenTransitionBase* transition);
  DskScreenId GetCurrentScreen() const { return current_; }
  DskGUIScreenTransitionBase* GetActiveTransition() const { return active_; }
  size_t GetQueuedCount() const { return queue_.size(); }
  // The queued transition at `index` (0 runs next), or null.
  DskGUIScreenTransitionBase* GetQueued(size_t index) const { return index < queue_.size() ? queue_[index] : nullptr; }

  int Update(Vyr::VyrTime elapsed) override;

  // The background music of a screen, or null to keep what plays.
  static const char* GetScreenMusic(DskScreenId screen);

 private:
  void DropInvalidTransitions();
  void FinishActive();
  // On the first arrival at the main menu of a progress: the disclaimer, and the progress marked.
  void ShowDisclaimerOnce();

  DskScreenId current_ = SCREEN_LAUNCHER;
  DskGUIScreenTransitionBase* active_ = nullptr;  // one reference each
  std::deque<DskGUIScreenTransitionBase*> queue_;
};
