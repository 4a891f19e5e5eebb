#pragma once
// The game-wide overlay above the screens: it lives from the end of loading until the game ends,
// holds the current hero, inserts the overlays queued for it, draws them above the bars and relays
// the hero's run events to the game object.
#include <deque>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"

class DskCharacterInstanceBase;
class DskTutorialClass;

// A tutorial waiting to be shown: kind 0 full, 1 contextual; with a position, the popup goes there.
struct TutorialQueueEntry {
  Vyr::StrongRef<DskTutorialClass> tutorial;
  int32_t kind = 0;
  Vyr::Point3D<float> position;
  bool hasPosition = false;
};

class DskGameCommonGUI : public Vyr::AppObject,
                         public Vyr::SingletonEx<DskGameCommonGUI>,
                         public Vyr::Observable {
  VYR_DECLARE_CLASS(DskGameCommonGUI)
 public:
  enum Group : Vyr::VyrGroup { GUI_ELEMENTS = 0, CHARACTER = 1 };
  static constexpr const char* kInstanceName = "Game Common GUI";

  explicit DskGameCommonGUI(std::string name = "unnamed");
  ~DskGameCommonGUI() override;

  // Inserts the overlays queued since the last frame at the front, then updates the groups.
  int Update(Vyr::VyrTime elapsed) override;
  // The elements from the back to the front: the newest overlay is drawn last, on top.
  int Render(Vyr::VyrTime elapsed) override;
  // Run events of the current hero also go to the game object, wrapped for its relay. Entering a
  // run takes the party screen's hero as the current one; leaving it lets the hero go. Answers 1:
  // nothing is consumed here.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // Queues a frame for the next update, holding a reference to it.
  void AddOverlay(Vyr::AppObject* frame);
  // The hero of group 1, or null.
  DskCharacterInstanceBase* GetCharacter() const;
  size_t GetPendingOverlayCount() const { return pendingOverlays_.size(); }

  // Queues the tutorial of that name from the manager's group of the kind (every group for kind 2).
  // False, with nothing queued, while tutorials are off, when it was shown before or when the
  // manager has no such tutorial.
  bool QueueTutorial(const std::string& name, int32_t kind, Vyr::Point3D<float> position, bool hasPosition);
  const std::deque<TutorialQueueEntry>& GetTutorialQueue() const { return tutorialQueue_; }

  // The screens of a run (party, battle, reward and location screens).
  static bool IsRunScreen(int32_t screen);

 private:
  void OnScreenChanged(int32_t from, int32_t to);

  Vyr::AppObjectList elements_{Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES};
  Vyr::SingleObjectDynGroup<Vyr::Object> character_;
  std::vector<Vyr::StrongRef<Vyr::AppObject>> pendingOverlays_;
  std::deque<TutorialQueueEntry> tutorialQueue_;
};
