#pragma once
// The run summary's "Unlocks" widget: it turns the run's score into progress and presents, one kind
// after another (special, torment, cosmetic, mechanic, companion), what the run unlocked. Three kinds
// fill an experience bar segment by segment up to each threshold; each reached unlock opens a popup.
// What a sequence will present is recorded in the unlock data when it is built, so leaving early
// loses nothing.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/run_screens/octopus_voiceline_class.h"
#include "game/screens/run_screens/octopus_voicelines.h"
#include "game/screens/run_screens/unlock_bar_fill.h"

class DskCharacterClass;
class DskUnlockBarFill;
class DskUnlockSequenceWidget;
class DuskvaneGame;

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

namespace DskUnlockSequenceShared {

void RegisterChildren(Vyr::CppClass* cls);
DuskvaneGame* Game();
void MarkForSaving();

}  // namespace DskUnlockSequenceShared
