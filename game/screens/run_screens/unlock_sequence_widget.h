#pragma once
// The run summary's "Unlocks" widget: it turns the run's score into progress and presents, one kind
// after another (special, torment, cosmetic, mechanic, companion), what the run unlocked. Three kinds
// fill an experience bar segment by segment up to each threshold; each reached unlock opens a popup.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/run_screens/unlock_sequence.h"

class DskCharacterClass;

class DskUnlockSequenceWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskUnlockSequenceWidget)
 public:
  enum State : int32_t { IDLE = 0, RUNNING = 1, FINISHED = 2 };
  static constexpr const char* kBadgeSound = "sound_emw\\summary_badge.ogg";

  explicit DskUnlockSequenceWidget(std::string name = "unnamed");
  ~DskUnlockSequenceWidget() override;

  // Builds the sequences, in the order Special, Torment (standard victories), Cosmetic, Mechanic,
  // Companion (single-player runs). Called once.
  void Setup(DskCharacterClass* heroClass, uint32_t score, int32_t tormentPoints, bool victory, bool singlePlayer,
             const std::string& saveId, bool multiplayerCharacter, int32_t gameVariant);
  // Every segment takes 0.1 s without the point sound, and no voicelines play.
  void Skip();
  // Unlocks the launcher's next locked avatar by setting the metascore to its price; saves the
  // avatar and achievement files.
  static void AddMetascoreForNextAvatar();
  // The badge an unlock popup opens with, at 0.3, when sound can play.
  static void PlayBadgeSound();

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  int32_t state = IDLE;
  std::deque<std::unique_ptr<DskUnlockSequence>>& Sequences() { return sequences_; }

 private:
  std::deque<std::unique_ptr<DskUnlockSequence>> sequences_;
};
