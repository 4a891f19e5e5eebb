#pragma once
// The run summary's "Unlocks" widget: it turns the run's score into progress and presents, one kind
// after another (special, torment, cosmetic, mechanic, companion), what the run unlocked. Three kinds
// fill an experience bar segment by segment up to each threshold; each reached unlock opens a popup.
// What a sequence will present is recorded in the unlock data when it is built, so leaving early
// loses nothing.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/run_screens/octopus_voicelines.h"
#include "game/rules/run/unlock_data.h"

class DskCharacterClass;
class DskUnlockSequenceWidget;

// The bar's fill: the sprite cut at `fillWidth` from the left.
class DskUnlockBarFill : public Vyr::GUISpriteWidget {
  VYR_DECLARE_CLASS(DskUnlockBarFill)
 public:
  explicit DskUnlockBarFill(std::string name = "unnamed");
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  float fillWidth = 0;
  float fullWidth = 100.0f;
};

// One panel's bar: the segment from one threshold to the next, animated from the progress before
// the run to the progress after it.
struct DskUnlockBar {
  static constexpr const char* kPointSound = "sound_emw\\summary_points_loop.ogg";

  // Binds the panel's widgets (missing ones are made, with the lookup's warning).
  void Bind(DskUnlockSequenceWidget* owner, const std::string& panel);
  void Reset();
  void Update(float dt);

  Vyr::StrongRef<Vyr::GUIWidget> panel;
  Vyr::StrongRef<Vyr::GUITextWidget> experienceLabel;
  Vyr::StrongRef<Vyr::GUITextWidget> title;
  Vyr::StrongRef<DskUnlockBarFill> fill;
  float time = 0;
  float duration = 1.0f;
  uint32_t segmentLow = 0;
  uint32_t segmentHigh = 0;
  uint32_t from = 0;
  uint32_t to = 0;
  bool silent = false;
  bool finished = false;
};

class DskUnlockSequence {
 public:
  virtual ~DskUnlockSequence() = default;
  virtual void ShowItem(const DskUnlockItem& item) = 0;

  void ShowNextItem();
  void OnBarFinished();
  void Advance();
  void ShowAllUnlocked();
  void OpenUnlockPopup();
  // Plays the frames of a sequence at the front of the widget's queue.
  void Step(float dt);
  void SetSkip();
  // The popup of the current item has closed.
  void OnPopupClosed();

  bool done = false;
  bool skip = false;
  bool popupOpen = false;
  std::optional<DskUnlockBar> bar;
  DskOctopusVoicelineSystem::Queue voicelines;
  DskOctopusVoicelineSystem::Player voiceline;
  std::deque<DskUnlockItem> items;
  std::optional<DskUnlockItem> current;
  Vyr::WeakRef widget;
  // The popup opened last.
  Vyr::WeakRef popup;

 protected:
  void ChooseVoicelines(DskCharacterClass* heroClass, int32_t torment, uint8_t category, bool first, uint32_t count);
};

class DskUnlockSequenceMechanic : public DskUnlockSequence {
 public:
  void Init(DskUnlockSequenceWidget* owner, DskCharacterClass* heroClass, uint32_t score, int32_t torment, bool first);
  void ShowItem(const DskUnlockItem& item) override;

 private:
  std::optional<DskUnlockItem> previous_;
  Vyr::WeakRef heroClass_;
};

class DskUnlockSequenceCosmetic : public DskUnlockSequence {
 public:
  // The cosmetic thresholds: 35 n (n + 1) up to n = 7, then 500 n - 1540; 0 for n <= 0.
  static uint32_t Threshold(int32_t n);
  void Init(DskUnlockSequenceWidget* owner, DskCharacterClass* heroClass, uint32_t score, int32_t torment, bool first);
  void ShowItem(const DskUnlockItem& item) override;
  static void ApplyUnlock(const DskUnlockItem& item);
};

class DskUnlockSequenceCompanion : public DskUnlockSequence {
 public:
  void Init(DskUnlockSequenceWidget* owner, DskCharacterClass* heroClass, uint32_t score, int32_t torment, bool first);
  void ShowItem(const DskUnlockItem& item) override;
};

class DskUnlockSequenceSpecial : public DskUnlockSequence {
 public:
  void ShowItem(const DskUnlockItem& item) override { current = item; }
};

class DskUnlockSequenceTorment : public DskUnlockSequenceSpecial {
 public:
  void Init(DskUnlockSequenceWidget* owner, DskCharacterClass* heroClass, int32_t torment, bool first);
};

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
