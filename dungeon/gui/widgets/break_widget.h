/*
 * Declares a widget whose public fields are settings and whose private flags and clock are moved
 * on by UpdateWidget. Break starts the sequence, Reset takes it back, and RenderWidget draws
 * whatever state the last update left. The getters expose that state for reading, so an outside
 * drawer can follow the sequence without changing it.
 */
#pragma once
// A locked item that, told to break, shakes, glows, starts two effects, shatters with a sound and
// ends 3.7 seconds later, releasing itself when asked to.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/fx/crash_sprite.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class Texture;
}

class EmwBreakWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(EmwBreakWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // Records below version 3 lack playShatterSound, which then keeps its current value.
  static constexpr uint8_t kRecordVersion = 3;
  static constexpr const char* kFrontEffect = "effects\\break_widget_fx.vyr";
  static constexpr const char* kBackEffect = "effects\\break_widget_back_fx.vyr";
  static constexpr const char* kLoadSound = "sound_emw\\lock_load.ogg";
  static constexpr const char* kBreakSound = "sound_emw\\lock_break.ogg";
  // Pieces per side of a shatter are bounded so a huge sprite cannot ask for millions of pieces.
  static constexpr int kMaxPiecesPerSide = 64;

  // scaleX and scaleY are stored as the widget's size.
  explicit EmwBreakWidget(std::string name = "unnamed", float glowScale = 1.0f, float x = 0, float y = 0, float z = 0,
                          uint32_t colour = 0xFFFFFFFFu, float rotation = 0, float scaleX = 1.0f, float scaleY = 1.0f);
  ~EmwBreakWidget() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  void Break();
  void Reset();
  // Draws nothing once the sequence has finished; the time step is not used.
  void DrawSelf(Vyr::Point3D<float> offset, Vyr::VyrTime dt);

  Vyr::Texture* GetTexture() const { return texture_.Get(); }
  void SetTexture(Vyr::Texture* texture);
  Vyr::Texture* GetGlowTexture() const { return glowTexture_.Get(); }
  void SetGlowTexture(Vyr::Texture* texture);

  // May lie outside the texture's table; it is checked at each use, and the sprite is then left
  // out.
  uint32_t spriteId = 0;
  uint32_t colour = 0xFFFFFFFFu;
  float rotation = 0;
  uint32_t glowSprite = 0;
  float glowScale = 1.0f;
  // Read once the sequence has finished. When set, the update gives up the parents' references, or
  // the creator's if there is no parent, so a plain pointer to the widget may dangle afterwards.
  bool autoRelease = false;
  bool playShatterSound = true;

  bool IsStarted() const { return started_; }
  bool IsShattered() const { return shattered_; }
  bool IsFinished() const { return finished_; }
  float GetTime() const { return time_; }
  float GetGlowAlpha() const { return glowAlpha_; }
  float GetShakeInterval() const { return shakeInterval_; }
  Vyr::Point2D<float> GetShakeOffset() const { return shake_; }
  Vyr::CrashSprite* GetShatter() const { return shatter_.Get(); }
  Vyr::EffectInstanceBase* GetFrontEffect() const { return front_.get(); }
  Vyr::EffectInstanceBase* GetBackEffect() const { return back_.get(); }
  bool IsFrontStarted() const { return frontStarted_; }
  bool IsBackStarted() const { return backStarted_; }

 private:
  void Shatter(Vyr::Point3D<float> at);
  // The sprite exists in the texture's table.
  static bool HasSprite(Vyr::Texture* texture, uint32_t id);

  Vyr::StrongRef<Vyr::Texture> texture_;
  Vyr::StrongRef<Vyr::Texture> glowTexture_;
  // Each turns true at most once per run, and Reset clears them together.
  bool started_ = false, shattered_ = false, frontStarted_ = false, backStarted_ = false, finished_ = false;
  // Seconds since Break; it stands still while started_ is false.
  float time_ = 0;
  float shakeTimer_ = 0, shakeInterval_ = 0.2f;
  Vyr::Point2D<float> shake_{0, 0};
  float glowAlpha_ = 0;
  // Owned here, and null when the effect could not be created.
  std::unique_ptr<Vyr::EffectInstanceBase> front_, back_;
  // Set only between the shatter and the end of the pieces.
  Vyr::StrongRef<Vyr::CrashSprite> shatter_;
};
