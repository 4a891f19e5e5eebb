#pragma once
// The toast that tells which input device the game now listens to: it appears, stays for its hold
// time, closes with a sound, disappears and removes itself.
#include <cstdint>
#include <string>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class DskInputChangedNotification : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskInputChangedNotification)
 public:
  enum Phase : int32_t { APPEARING = 0, SHOWN = 1, DISAPPEARING = 2, FINISHED = 3 };
  enum Mode : int32_t { MOUSE_AND_KEYBOARD = 0, GAMEPAD = 1 };
  static constexpr const char* kCloseSound = "sound_emw\\dung_notify_close.ogg";
  static constexpr int kGamepadIcon = 1072, kMouseIcon = 1073, kBackground = 752, kBar = 754, kLeftCap = 1192,
                       kRightCap = 1193, kLeftCapGlow = 1194, kRightCapGlow = 1195;
  // The GUI drawer's colour of the text.
  static constexpr int kTextColour = 20;
  // What moves in and out: the backdrop's scale and alpha, the bar's opening, the text's alpha and the
  // icon's scale; 1 while shown.
  enum Part : int32_t { BACKDROP, BAR, TEXT, ICON };

  explicit DskInputChangedNotification(std::string name = "unnamed");
  ~DskInputChangedNotification() override;

  // 0 on the frame the toast removes itself.
  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;

  // The string id of the text for the mode.
  const char* GetTextId() const;
  int32_t GetPhase() const { return phase_; }
  float GetPhaseTime() const { return phaseTime_; }
  float Progress(Part part) const;

  // Seconds fully shown; not positive keeps the toast up.
  float holdTime = -1.0f;
  int32_t mode = MOUSE_AND_KEYBOARD;

 private:
  Vyr::Object* font_ = nullptr;  // one reference each
  Vyr::Object* texture_ = nullptr;
  float phaseTime_ = 0.0f;
  int32_t phase_ = APPEARING;
  bool started_ = false;
};
