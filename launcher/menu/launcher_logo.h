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
#include "launcher/menu/pedestals.h"

namespace Vyr {
class Texture;
class VyrVideoPlayer2;
}  // namespace Vyr

// One point of a gate's path: its position and the stroke's width there.
class OrvGPoint : public Vyr::AppObject {
  VYR_DECLARE_CLASS(OrvGPoint)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit OrvGPoint(std::string name = "unnamed", Vyr::Point2D<float> at = {0, 0}, float strokeWidth = 20.0f);
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  int Render(Vyr::VyrTime dt) override;
  Vyr::Point2D<float> pos{0, 0};
  float width = 20.0f;
};

// A sprite revealed along its "NavPoints" path as strokes of two points each.
class OrvLogoGate : public Vyr::AppObject {
  VYR_DECLARE_CLASS(OrvLogoGate)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit OrvLogoGate(std::string name = "unnamed");
  ~OrvLogoGate() override;

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void AfterLoad() override;
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;

  void Setup(Vyr::Texture* texture, int32_t sprite, float scale, float x, float y, const std::string& dustEffect,
             const std::string& tracerEffect);
  void Play();
  void SetPosition(float x, float y);
  Vyr::StdVectorDynGroup<OrvGPoint>& NavPoints() { return navPoints_; }

  float time = 0, duration = 2.0f, pathLength = 0, particlePathLength = 0;
  float spriteRect[4] = {0, 0, 0, 0};  // left, right, top, bottom in gate space
  int32_t sprite = 0;
  Vyr::Point2D<float> position{0, 0}, tracer{0, 0};
  float dustAlpha = 1.0f;
  bool loading = false, playing = false;
  OrvPedestalEffect dust, tracerEffect;
  // The strokes drawn by the last render, for the drawing's callers: corner quads in gate space.
  int lastStrokes = 0;

 private:
  Vyr::Texture* texture_ = nullptr;  // one reference
  float scale_ = 1.0f;
  Vyr::StdVectorDynGroup<OrvGPoint> navPoints_;
  Vyr::StdVectorDynGroup<OrvGPoint> particlePath_;
};

// One letter of the logo word.
class OrvLetter : public Vyr::AppObject {
  VYR_DECLARE_CLASS(OrvLetter)
 public:
  explicit OrvLetter(std::string name = "OrvLetter", int32_t sprite = 0, float delay = 0, Vyr::Point2D<float> at = {});
  int Update(Vyr::VyrTime dt) override;
  Vyr::Point2D<float> pos{0, 0};
  float alpha = 0, scale = 0.8f, delay = 0;
  int32_t sprite = 0;
};

// One glint sweep across the emblem; it releases itself when done.
class OrvLogoGlow : public Vyr::AppObject {
  VYR_DECLARE_CLASS(OrvLogoGlow)
 public:
  explicit OrvLogoGlow(std::string name = "Orvlogo blik");
  ~OrvLogoGlow() override;
  void Setup(Vyr::Texture* texture, int32_t sprite, float scaleX, float scaleY, float seconds, int32_t passCount,
             float cx, float cy);
  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;
  float left = 0, right = 0, top = 0, bottom = 0, startX = 0, endX = 0, duration = 1, time = 0, currentX = 0;
  int32_t passes = 1;
  static constexpr int kStrips = 5;
  float stripOffset[kStrips] = {}, stripAlpha[kStrips] = {};

 private:
  Vyr::Texture* texture_ = nullptr;  // one reference
  float u_[2] = {0, 0}, v_[2] = {0, 0};
};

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
