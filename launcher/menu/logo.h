#pragma once
// The launcher's animated title over the menu background: a fumes clip turning into its loop, the
// emblem revealed stroke by stroke along a path, an underscore stroke, twelve letters growing in,
// an underline, a flash, and glints sweeping the emblem every few seconds. It works in 1/24 s steps
// in screen units.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "launcher/menu/letter.h"
#include "launcher/menu/logo_gate.h"
#include "launcher/menu/pedestals.h"

namespace Vyr {
class Texture;
class VyrVideoPlayer2;
}  // namespace Vyr

class OrvLogo : public Vyr::AppObject {
  VYR_DECLARE_CLASS(OrvLogo)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr float kStep = 1.0f / 24.0f;
  static constexpr const char* kGateFile = "data\\orvlogo_gate.vyr";
  static constexpr const char* kUnderscoreFile = "data\\orvlogo_gate_underscore.vyr";
  static constexpr const char* kFumesClip = "movies\\fumes.ogv";
  static constexpr const char* kLoopClip = "movies\\fumes_loop_alpha.ogv";

  explicit OrvLogo(std::string name = "unnamed");
  ~OrvLogo() override;

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;

  void Start();
  void SkipToEnd();
  void UpdateLayout();
  // The gate of the file when its root is a gate, else null (with a reference for the caller).
  static OrvLogoGate* LoadGate(const std::string& path);

  Vyr::Point2D<float> pos{0, 0};
  Vyr::Point2D<float> underlineOffset{0, 120};
  Vyr::Point2D<float> glowPosition{-25, 116};
  float underlineDelay = 6.0f, underlineAlpha = 0, flashTime = -5.0f, underscoreDelay = 0.9f, fumesDelay = 0.9f;
  float scale = 1.5f, stepTime = 0, glintTimer = 7.0f, secondGlintTimer = 10.1f;
  int32_t clipWidth = 0, clipHeight = 0, bandHeight = 0, bandTop = 0;
  bool switched = false, secondGlintDone = false, gateDone = false, lettersActive = false, fadeOut = false;
  float fadeClock = 0, fadeAlpha = 1.0f, fadeProgress = 0;
  // Steps run by the last update.
  int lastSteps = 0;
  Vyr::StrongRef<OrvLetter> letters[12];
  OrvLogoGate* GetMainGate() const { return mainGate_.GetAs<OrvLogoGate>(); }
  Vyr::VyrVideoPlayer2* GetFumesPlayer() const { return fumes_.get(); }
  Vyr::VyrVideoPlayer2* GetLoopPlayer() const { return loop_.get(); }
  bool IsLoopStarted() const { return loopStarted_; }

 private:
  void AddGlint(int32_t sprite, float seconds, int32_t passCount);
  Vyr::StdListDynGroup<Vyr::AppObject> objects_;
  std::unique_ptr<Vyr::VyrVideoPlayer2> fumes_, loop_;
  Vyr::Texture* texture_ = nullptr;  // one reference
  Vyr::WeakRef mainGate_;
  Vyr::StrongRef<OrvLogoGate> underscoreGate_;
  bool loopStarted_ = false;
};
