#pragma once
// A billboard that carries one of the four town people: it creates the person's animation instance,
// keeps it placed, scaled and lit with the billboard, makes it blink, mirrors the glow of the houses
// in the person's light layers, greets with "hello" when shown and turns the person into view like
// a card. The house around the person is drawn by the subclasses.
#include <cstdint>
#include <string>

#include "dungeon/town/town_billboard.h"
#include "engine/core/ref_obj.h"

namespace Vyr {
class AnimObjInstance;
class AnimObjLayer;
}  // namespace Vyr

class EmwTownCharacterBillboard : public EmwTownBillboard {
  VYR_DECLARE_CLASS(EmwTownCharacterBillboard)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kAppearSound = "sound_emw\\town_char_appear.ogg";
  enum Type : int { HEALER = 0, BARMAID = 1, SAGE = 2, GYPSY = 3 };

  explicit EmwTownCharacterBillboard(std::string name = "unnamed");
  ~EmwTownCharacterBillboard() override;

  int Update(float dt, float factor) override;
  using EmwTownBillboard::Update;
  void AttachToFrames() override;
  int Render(float dt) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;

  // Creates the person of `type` (0 to 3); without an animation file the billboard goes on without it.
  void CreateCharacter(int type);
  // Showing before the person exists takes effect once the person is created.
  void ShowCharacter(bool show);
  // The alpha (0 to 255 before truncation) of house channel `channel` as seen on the person.
  float GetLightAlpha(int channel);
  void DrawCharacter(float dt);

  Vyr::AnimObjInstance* GetCharacter() const { return character_.Get(); }
  bool AreEyesClosed() const { return eyesClosed_; }
  float GetAppear() const { return appear_; }
  float GetHelloTime() const { return helloTime_; }
  bool IsShown() const { return shown_; }
  int GetType() const { return type_; }
  Vyr::AnimObjLayer* GetEyesClosedLayer(int i) const { return eyesClosed_Layers_[i & 3]; }
  Vyr::AnimObjLayer* GetEyesOpenLayer(int i) const { return eyesOpenLayers_[i & 3]; }
  Vyr::AnimObjLayer* GetLightLayer(int i) const { return lightLayers_[i % 3]; }

  Vyr::Point3D<float> characterPos{0, 0, 0};
  float scale = 0;
  Vyr::Point2D<float> closedTime{0, 1.0f};
  Vyr::Point2D<float> openTime{0, 1.0f};
  int lightVariants = 4;
  Vyr::Point2D<float> clickTopLeft{0, 0};
  Vyr::Point2D<float> clickBottomRight{0, 0};
  Vyr::Point3D<float> notificationPoint{0, 0, 0};
  bool houseOpened = false;
  // The range the first blink countdown is drawn from, when the billboard is attached.
  Vyr::Point2D<float> firstBlink{0, 1.0f};

  // A uniform draw in [a, b) from the town's own generator (the visual one outside a town): the town
  // lives behind every screen, so its blinks, shakes and click sounds draw nothing from the
  // generators the game and its effects play by.
  float Uniform(float a, float b);

 protected:
  // Sets a layer's sprite alpha when the layer exists.
  static void SetLayerAlpha(Vyr::AnimObjLayer* layer, float alpha);
  void Blink(float dt);
  void UpdateLights();
  // The lit colour of the fog: opaque white towards opaque black by the fog power.
  uint32_t LitColour() const;
  void StartGreeting();

  int type_ = 0;

 private:
  Vyr::StrongRef<Vyr::AnimObjInstance> character_;
  bool eyesClosed_ = false;
  Vyr::AnimObjLayer* eyesClosed_Layers_[4] = {};
  Vyr::AnimObjLayer* eyesOpenLayers_[4] = {};
  Vyr::AnimObjLayer* lightLayers_[3] = {};
  Vyr::AnimObjLayer* glowLayer_ = nullptr;
  float appear_ = 0;
  float helloTime_ = -1.0f;
  bool shown_ = false;
};
