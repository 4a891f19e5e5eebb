#pragma once
// The game's loading screen: darkens what was on screen, shows an optional picture, the logo whose
// fill rises with the finished tasks and one game tip; when every task is over it tells its target
// once, fades out and removes itself.
#include <cstdint>
#include <string>

#include "engine/app/app_loader_layer.h"
#include "engine/core/singleton.h"

namespace Vyr {
class ILoaderPicture;
class SpriteInfoArray;
}  // namespace Vyr

// The message the target gets when loading is over: parameter 0, the layer as sender.
extern const char EmwEventLoaderFinished;

class EmwLoaderLayer : public Vyr::AppLoaderLayer, public Vyr::SingletonEx<EmwLoaderLayer> {
  VYR_DECLARE_CLASS(EmwLoaderLayer)
 public:
  static constexpr const char* kLogoTexture = "textures\\loader_logo.tex";
  static constexpr const char* kTipFont = "fonts\\fontin15ptbold.vyr_fnt";
  static constexpr const char* kLargeTipFont = "fonts\\tiresias24pt.vyr_fnt";
  enum : int { kSpriteLogo = 1, kSpriteFill = 2, kSpriteGlow = 3 };
  // The tip's inline images are drawn this much larger in the large interface.
  static constexpr float kLargeImageScale = 1.35f;

  // `background` is used when it is an ILoaderPicture; both may be null.
  EmwLoaderLayer(Vyr::Object* target, Vyr::Object* background);
  ~EmwLoaderLayer() override;

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;
  int OnLoaded() override { return 1; }

  // The table the tip's image escapes refer to (the game's sprite-info table); a reference is taken.
  void SetInlineImages(Vyr::SpriteInfoArray* images);
  Vyr::SpriteInfoArray* GetInlineImages() const { return inlineImages_; }

  // "game_tip_total" as a number, -1 when the string table has no such entry.
  static int32_t GetGameTipCount();
  // Tip `index`; the gamepad variant when asked for and present, else the plain tip.
  static std::string GetGameTipText(int32_t index, bool gamepad);

  float GetFade() const { return fade_; }
  float GetAppear() const { return appear_; }
  int32_t GetTipIndex() const { return tipIndex_; }
  Vyr::Object* GetTarget() const { return target_.GetAs<Vyr::Object>(); }
  Vyr::Object* GetFont() const { return font_; }
  // Finished tasks over all tasks; 1 with no tasks.
  float GetProgress() const;

 private:
  void RenderBackdrop(float w, float h, float a);
  void RenderLogo(float w, float h);
  void RenderTip(float w, float h);

  Vyr::WeakRef target_;
  Vyr::Object* background_ = nullptr;  // one reference each
  Vyr::Object* logo_ = nullptr;
  Vyr::Object* font_ = nullptr;
  Vyr::SpriteInfoArray* inlineImages_ = nullptr;
  float fade_ = 2.0f;
  float appear_ = 0.0f;
  float time_ = 0.0f;
  int32_t tipIndex_ = -1;
  bool inBaseStep_ = false;
};
