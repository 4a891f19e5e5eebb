#pragma once
// A hero class's button in the left frame of hero creation: its icon, selected or not, a lock for a
// locked class that cannot be chosen, and the gamepad's outline.
#include <cstdint>
#include <string>

#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUISpriteWidget;
}  // namespace Vyr
class DskCharacterClass;

class DskCharacterClassButton : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskCharacterClassButton)
 public:
  static constexpr const char* kButtonFile = "frames\\char_creat\\char_class_button.vyr";
  static constexpr const char* kLockedButtonFile = "frames\\char_creat\\char_class_button_locked.vyr";
  // The id of the button file's activation, and of the choice the button sends on.
  static constexpr int32_t kFileEventId = 10, kEventId = 20;

  explicit DskCharacterClassButton(std::string name = "unnamed");
  ~DskCharacterClassButton() override;

  // Loads the normal or the locked button file for the class; nothing for a null class.
  void SetCharacterClass(DskCharacterClass* cls);
  void SetSelected(bool selected);
  bool IsSelected() const { return selected_; }
  // The button the gamepad's stick stands on; outlined while the pad drives the screen.
  void SetGamepadHighlighted(bool on) { gamepadHighlighted_ = on; }
  bool IsGamepadHighlighted() const { return gamepadHighlighted_; }
  bool IsLocked() const { return locked_; }
  const std::string& GetClassName() const { return className_; }
  Vyr::GUIWidget* GetButtonFile() const { return buttonFile_.Get(); }
  Vyr::GUISpriteWidget* GetHighlight() const { return highlight_.Get(); }
  Vyr::GUISpriteWidget* GetClassIcon() const { return classIcon_.Get(); }

  // The file's activation becomes a choice, sent to the parents, unless this button is already
  // the selection or the pointer is outside the grid.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Runs the grow-in or shrink-out; a button that has shrunk out leaves its parents.
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  // Scaled about its centre while it grows in or shrinks out; outlined while the pad points at it.
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  enum AnimState : int32_t { APPEARING = 0, IDLE = 1, DISAPPEARING = 2 };
  static constexpr float kAnimLength = 0.5f, kDisappearSpeed = 1.5f;
  // Restarts the grow-in (at speed 1) or the shrink-out (at speed 1.5).
  void StartAppear();
  void StartDisappear();
  // The drawing scale of the current animation; 1 while idle.
  float GetAnimScale() const;
  AnimState GetAnimState() const { return animState_; }
  bool IsHovered() const { return hovered_; }

  // Set by the grid each frame.
  bool pointerInGrid = true;
  int32_t easeType = 0;

 private:
  Vyr::StrongRef<Vyr::GUIWidget> buttonFile_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> classIcon_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> highlight_;
  std::string className_;
  bool selected_ = false;
  bool locked_ = false;
  bool hovered_ = false;
  bool gamepadHighlighted_ = false;
  AnimState animState_ = IDLE;
  float animTime_ = 0;
  float animSpeed_ = 1;
};
