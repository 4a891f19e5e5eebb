#pragma once
// A full-screen layer with a decorated border along the top and the bottom of the screen; the top
// group holds the background frame from "frames\\selscreen_back.vyr".
#include <string>

#include "engine/app/app_object.h"

namespace Vyr {
class GUIFrame;
class Texture;
}  // namespace Vyr

class EmwSelectScreenGUIBase : public Vyr::AppObject {
  VYR_DECLARE_CLASS(EmwSelectScreenGUIBase)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { TOP = 0, BOTTOM = 1 };
  static constexpr const char* kBackgroundFrame = "frames\\selscreen_back.vyr";
  static constexpr uint32_t kBorderSprite = 242;

  explicit EmwSelectScreenGUIBase(std::string name = "unnamed");
  ~EmwSelectScreenGUIBase() override;

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;
  virtual void DrawTop(Vyr::VyrTime dt);
  virtual void DrawBottom(Vyr::VyrTime dt);

  Vyr::AppObjectList& Top() { return top_; }
  Vyr::AppObjectList& Bottom() { return bottom_; }

  // The frame stored in a widget file of the packages; null (after the package warning) when no
  // package has it, and null without loading anything when its root is not a frame.
  static Vyr::GUIFrame* LoadFrame(const std::string& path);

 private:
  Vyr::AppObjectList top_;
  Vyr::AppObjectList bottom_;
  Vyr::Texture* border_ = nullptr;  // one reference
};
