#pragma once
// A ping on the board: four corner brackets close in on the spot in the sender's colour, a light
// grows and fades there, and the emoticon floats up above it; gone after 1.5 s.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/ref_obj.h"
#include "engine/render/texture.h"

class DskEmoticonClass;

class DskCommunicationRoseMarker : public EmwDungObj {
  VYR_DECLARE_CLASS(DskCommunicationRoseMarker)
 public:
  static constexpr float kLife = 1.5f, kBracketsEnd = 1.05f, kLightRadius = 0.75f;
  static constexpr int kFirstBracket = 700;

  DskCommunicationRoseMarker();
  ~DskCommunicationRoseMarker() override;

  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // The brackets, on the floor below the figures.
  void RenderBack(float dt, EmwDungeonBase* scene) override;
  // The icon, above everything.
  void RenderTop(float dt, EmwDungeonBase* scene) override;

  // The back ease: 0 at −1, 1 at 0, overshooting on the way.
  static float BackEase(float u);
  // The brackets' scale and offset from the spot at an age; scale 0 once they are gone.
  static void BracketLayout(float age, float& scale, float& offset);
  // The icon's pop at an age.
  static float IconPop(float age);

  void SetEmoticon(DskEmoticonClass* emoticon);
  DskEmoticonClass* GetEmoticon() const;

  uint32_t colour = 0xFFFFFFFFu;
  float height = -40;
  int colourIndex = 0;
  float age = 0;
  float lightRadius = 0;

 private:
  Vyr::StrongRef<Vyr::RefObj> emoticon_;
  // The emoticon's sheet, looked up once when it is set rather than every frame.
  Vyr::StrongRef<Vyr::Texture> icons_;
};
