#pragma once
// A full-width banner across the middle of the screen: a dark band with a tinted particle flow opens,
// shows a title and a number that counts down once per second (each new number slides in from the
// right while the old one leaves to the left), and closes after the last number.
#include <cstdint>
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/text/font.h"

namespace Vyr {
class Texture;
}  // namespace Vyr

// The number on show and the one sliding out.
struct DskInformationBarTexts {
  std::string count;
  std::string previous;
};

class DskInformationBar : public Vyr::AppObject {
  VYR_DECLARE_CLASS(DskInformationBar)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum State : int32_t { HIDDEN = 0, APPEARING = 1, SHOWN = 2, DISAPPEARING = 3 };
  static constexpr const char* kTitleFont = "fonts\\round_big.vyr";
  static constexpr const char* kCountFont = "fonts\\round_small.vyr";
  static constexpr const char* kEffectsTexture = "textures\\effects.tex";
  static constexpr uint32_t kBandSprite = 6;
  static constexpr const char* kBannerEffect = "effects\\ui_infobar.vyr";
  static constexpr const char* kSwoosh = "sound_emw\\card_join_swoosh.ogg";
  static constexpr float kSlideBox = 200.0f;

  explicit DskInformationBar(std::string name = "unnamed");
  ~DskInformationBar() override;

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;

  // Opens the bar with a title and a starting count (a decimal number).
  void Start(const std::string& title, const std::string& count);
  // Closes from where the bar is: an opening bar shrinks from the size it had reached.
  void Stop();
  void SetCountTexts(std::string count, std::string previous);

  virtual void UpdateAppear(float dt);
  virtual void UpdateShown(float dt);
  virtual void UpdateDisappear(float dt);
  virtual std::string GetOutgoingText();
  virtual DskInformationBarTexts GetIncomingTexts();

  int32_t GetState() const { return state_; }
  void SetState(int32_t state) { state_ = state; }
  float GetTime() const { return time_; }
  void SetTime(float time) { time_ = time; }
  const std::string& GetTitle() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }
  const DskInformationBarTexts& GetCountTexts() const { return texts_; }
  const Vyr::TextRect& GetBandRect() const { return band_; }
  const Vyr::TextRect& GetTitleRect() const { return titleRect_; }
  const Vyr::TextRect& GetCountRect() const { return countRect_; }
  const Vyr::TextRect& GetOutgoingRect() const { return outgoingRect_; }
  uint32_t GetTextColour() const { return textColour_; }
  Vyr::Color GetBarColour() const { return barColour_; }
  void SetBarColour(Vyr::Color colour) { barColour_ = colour; }
  float GetBarWidth() const { return barWidth_; }
  void SetBarWidth(float width) { barWidth_ = width; }
  Vyr::EffectInstObj* GetBannerEffect() const { return effect_.Get(); }

  // Both curves take x in 0..1.
  static float EaseOutBack(float x);
  static float EaseOutCubic(float x);
  // The screen (or forced design) size.
  static Vyr::Point2D<float> GetScreenSize();
  // Plays an interface sound once when the sound system has a device and a context.
  static void PlayInterfaceSound(const char* name, float volume, float pitch);

 protected:
  // Ends the phase: opening and shown phases count down, the closing phase hides the bar.
  void NextStep();
  void DrawBackground();
  void DrawShownTexts();
  // The 200-pixel box centred on the screen, at the band's height.
  Vyr::TextRect CentredBox() const;
  void SetTextAlpha(float alpha);
  // Text centred in a rectangle whose top and bottom are limited to the screen and to the given bounds.
  void DrawText(Vyr::Font* font, const Vyr::TextRect& rect, const std::string& text, float minTop, float maxBottom);

  Vyr::StrongRef<Vyr::Font> titleFont_;
  Vyr::StrongRef<Vyr::Font> countFont_;
  Vyr::StrongRef<Vyr::Texture> effectsTexture_;
  Vyr::StrongRef<Vyr::EffectInstObj> effect_;
  Vyr::TextRect band_, titleRect_, countRect_;
  uint32_t textColour_ = 0x00FFFFFFu;
  float barWidth_ = 220.0f;
  Vyr::Color barColour_{0x5059AC66u};
  float blendTime_ = 0.25f;
  int32_t state_ = HIDDEN;
  float time_ = 0;
  float appearDuration_ = 1.0f, shownDuration_ = 1.0f, disappearDuration_ = 1.0f;
  std::string title_;
  DskInformationBarTexts texts_;
  Vyr::TextRect outgoingRect_;
};
