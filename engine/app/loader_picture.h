#pragma once
// A picture a loading screen can show behind its progress: a texture and the part of it to draw.
#include "engine/core/class_registry.h"

namespace Vyr {

class Object;

class ILoaderPicture {
 public:
  virtual ~ILoaderPicture() = default;
  // The texture to draw; null draws nothing.
  virtual Object* GetPictureTexture() = 0;
  // Texture coordinates of the part to draw.
  virtual void GetPictureRect(float& left, float& right, float& top, float& bottom) = 0;
};

}  // namespace Vyr
