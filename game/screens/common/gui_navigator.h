#pragma once
// The one screen navigator: code that wants another screen queues a transition; the navigator runs
// them one at a time, records the current screen, tells its observers and switches the music.
#include <deque>
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/singleton.h"
#include "game/rules/edges/screen_ids.h"

class DskGUIScreenTransitionBase;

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
