#pragma once
// A line of text that rises from a point and fades: the battle's damage numbers and short notices.
// The font and icon table come with the text drawing; the object keeps what it was asked to show
// and leaves the board when its time is over.
#include <string>

#include "dungeon/scene/dung_obj.h"

class EmwTextObj : public EmwDungObj {
  VYR_DECLARE_CLASS(EmwTextObj)
 public:
  EmwTextObj();

  // Starts the text over again (age 0) with its starting height, colour and lifetime in seconds.
  void SetText(float heightOffset, const std::string& text, Vyr::Color color, float lifetime);
  // Counts the delay down, then ages; removed from the scene once the lifetime is reached.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;

  Vyr::Color color{0xFFFFFFFFu};
  std::string text;
  float heightOffset = 20.0f;
  float lifetime = 2.0f;
  float age = 0.0f;
  float delay = 0.0f;
  float scale = 1.0f;
};
