#pragma once
// Shown in co-op at the dungeon transition: the party's picks roll past as a strip of cards that
// slows down and stops on the chosen modifier, which then plays its showcase effect; a single pick
// is simply shown. The screen blocks input and removes itself after six seconds.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class DskEndlessModifierInstance;
class DskEndlessModifierSelectWidget;

class DskEndlessModifierShowcaseGUI : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskEndlessModifierShowcaseGUI)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kScreenFile = "frames\\lobby\\endless_modifier_selected_gui.vyr";
  static constexpr const char* kCardArea = "endless_modifier_select/Middle window";
  static constexpr float kLifetime = 6.0f;
  // The strip starts this far left of its stop and slows down at this rate, in pixels and seconds.
  static constexpr float kRunUp = 3000.0f, kDeceleration = 6000.0f;
  static constexpr float kCardGap = 40.0f;
  // The card's layout loses this much height without its OK control.
  static constexpr float kOkHeight = 130.0f;
  // The spin speed the dungeon transition sets for more than one entry.
  static constexpr float kSpinSpeed = 6000.0f;
  // A single entry's card starts its showcase effect this late.
  static constexpr float kSingleShowcaseDelay = 0.4f;

  struct Entry {
    Vyr::StrongRef<DskEndlessModifierSelectWidget> card;
    bool chosen = false;
  };

  explicit DskEndlessModifierShowcaseGUI(std::string name = "unnamed");
  ~DskEndlessModifierShowcaseGUI() override;

  // A card for the instance, without its OK control, centred on the screen.
  void AddEntry(DskEndlessModifierInstance* modifier, bool chosen);
  // Lines the entries up as a strip with the chosen card first, far left, repeated past the right edge.
  void StartSpin();
  // What the dungeon transition does before showing the screen: a spin for several entries, a
  // delayed showcase effect for one.
  void Start();

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  const std::vector<Entry>& GetEntries() const { return entries_; }
  float GetElapsed() const { return elapsed_; }

  // Pixels per second; 0 is no strip motion.
  float speed = 0;

 private:
  void Scroll(float dt);

  std::vector<Entry> entries_;
  float elapsed_ = 0;
};
