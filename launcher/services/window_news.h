#pragma once
// The news item of the launcher configuration over the main menu: an optional picture, a title, a
// text and an optional action button. Built in code.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUIButton;
class GUISpriteWidget;
class GUITextWidget;
class Texture;
}  // namespace Vyr
struct OrvLauncherNewsInfo;

class OrvWindowNews : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(OrvWindowNews)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kPictures = "textures\\news_sprites.tex";
  static constexpr float kWidth = 1200;
  enum EventId : int32_t { CLOSE = 1, ACTION = 2 };

  explicit OrvWindowNews(std::string name = "unnamed");
  ~OrvWindowNews() override;

  // A window named "News" filled from the news record as the main menu shows it: its title and
  // text, its picture when the index is not 0, and its option as the action for its game.
  static OrvWindowNews* Create(const OrvLauncherNewsInfo& news);

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  void SetTitle(const std::string& text);
  void SetContent(const std::string& text);
  // Index 0, an index past the texture's sprites or no texture removes the picture (the window is
  // then not laid out again).
  void SetImage(Vyr::Texture* texture, int32_t spriteIndex);
  void SetAction(const std::string& label, std::function<void()> action);
  void Layout();

  Vyr::GUITextWidget* GetTitleWidget() const;
  Vyr::GUITextWidget* GetContentWidget() const;
  Vyr::GUISpriteWidget* GetImage() const;
  Vyr::GUIButton* GetActionButton() const;
  Vyr::GUIButton* GetCloseButton() const;
  bool HasAction() const { return static_cast<bool>(action_); }

 private:
  void Close();

  Vyr::WeakRef title_, content_, image_, actionButton_, closeButton_;
  std::function<void()> action_;
};
