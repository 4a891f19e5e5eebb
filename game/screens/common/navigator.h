#pragma once
// The one screen navigator: code that wants another screen queues a transition; the navigator runs
// them one at a time, records the current screen, tells its observers and switches the music.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/singleton.h"
#include "engine/gui/events.h"
#include "game/rules/edges/screen_ids.h"

// Sent when a transition has finished (sender null), with the screen left and the screen reached.
extern const char DskNavigatorScreenChangedEvent;

class DskGUIScreenTransitionBase : public Vyr::RefObj {
  VYR_DECLARE_CLASS(DskGUIScreenTransitionBase)
 public:
  virtual DskScreenId GetFromScreen() = 0;
  virtual DskScreenId GetToScreen() = 0;
  virtual void Start() = 0;
  // True when the transition is done.
  virtual bool Update(float elapsed) = 0;
  virtual void Finish() = 0;
};

namespace Vyr {
class FadeTransition;
}

enum DskTransitionFade : int32_t { FADE_NONE = 0, FADE_OVERLAY = 1, FADE_TIMED = 2 };

class DskGUIScreenTransition : public DskGUIScreenTransitionBase {
  VYR_DECLARE_CLASS(DskGUIScreenTransition)
 public:
  // Seconds the switch may lag behind the end of the fade-out.
  static constexpr float kSwitchWindow = 0.6f;

  DskGUIScreenTransition() = default;
  DskGUIScreenTransition(DskScreenId from, DskScreenId to);
  ~DskGUIScreenTransition() override;

  DskScreenId GetFromScreen() override { return from; }
  DskScreenId GetToScreen() override { return to; }
  void Start() override;
  bool Update(float elapsed) override;
  void Finish() override;

  // The ordinary screen change: 0.6 s out and in behind an overlay, or at once when the custom
  // setting "skip_fade_transitions" is on.
  void SetStandardFade();
  void SetFade(DskTransitionFade mode, float fadeOut, float fadeIn);

  Vyr::Object* GetCommonGUI() const { return commonGui_; }
  Vyr::FadeTransition* GetOverlay() const { return overlay_; }
  bool HasSwitched() const { return switched_; }

  DskScreenId from = SCREEN_LAUNCHER;
  DskScreenId to = SCREEN_LAUNCHER;
  std::function<void()> onStart;
  // Removes the old screen and builds the new one, at the darkest point of the fade.
  std::function<void()> onSwitch;
  std::function<void()> onFinish;
  DskTransitionFade fade = FADE_NONE;
  float fadeOutTime = 0.0f;
  float fadeInTime = 0.0f;

 private:
  // Puts the common overlay above the screens again.
  void RaiseCommonGUI();

  bool switched_ = false;
  float elapsed_ = 0.0f;
  Vyr::FadeTransition* overlay_ = nullptr;  // one reference each
  Vyr::Object* commonGui_ = nullptr;
};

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
