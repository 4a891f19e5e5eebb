#pragma once
// The newsletter window: slides in from the left into the lower-left part of the screen, takes an
// e-mail address and signs it up to the mailing list through the mailing service's form, with a
// link to the newsletter's page and one to the community's Discord invite.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/singleton.h"
#include "engine/gui/gui_frame.h"
#include "launcher/services/form_upload.h"

namespace Vyr {
class GUIButton;
class GUIInputbox;
class GUISpriteWidget;
class GUITextWidget;
class Texture;
}  // namespace Vyr

class OrvWindowNewsletter : public Vyr::GUIFrame, public Vyr::SingletonEx<OrvWindowNewsletter> {
  VYR_DECLARE_CLASS(OrvWindowNewsletter)
 public:
  static constexpr const char* kFrameFile = "frames\\newsletter.proto_frm";
  static constexpr const char* kUploadFrameFile = "frames\\newsletter_upload.proto_frm";
  static constexpr const char* kTextureName = "textures\\launcher_gui.tex";
  enum EventId : int32_t { CLOSE = 1, SEND = 2, QUESTION = 3 };
  static constexpr float kEndX = 20.0f;
  static constexpr float kResultSeconds = 2.0f;

  explicit OrvWindowNewsletter(std::string name = "unnamed");
  ~OrvWindowNewsletter() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  // Checks the connection and the address, remembers it and starts the sign-up.
  void Send();
  // The sign-up form for the address, as it is sent.
  static std::map<std::string, std::string> BuildForm(const std::string& email);

  bool IsUploading() const { return uploading_; }
  bool WasCleared() const { return cleared_; }
  float GetCloseCountdown() const { return closeCountdown_; }
  float GetStartX() const { return startX_; }
  float GetEndX() const { return endX_; }
  float GetY() const { return y_; }
  // The shown brightness (0 to 1) of a hover widget; -1 for a widget that is not one.
  float GetHoverValue(Vyr::GUIWidget* widget) const;

  Vyr::GUIInputbox* GetEmailBox() const;
  Vyr::GUISpriteWidget* GetSendSprite() const;
  Vyr::GUISpriteWidget* GetQuestionSprite() const;
  Vyr::GUISpriteWidget* GetLink(int32_t id) const;
  Vyr::GUIButton* GetCloseButton() const;
  Vyr::GUITextWidget* GetErrorLabel() const;
  Vyr::GUITextWidget* GetMessage() const;
  Vyr::GUISpriteWidget* GetProgressSprite() const;

 private:
  struct Hover {
    Vyr::WeakRef widget;
    float value = 0;
  };

  void BindWidgets();
  void AddHoverWidget(Vyr::GUIWidget* widget);
  void BuildPadTargets();
  void Place();
  void UpdateLinks();
  void UpdateHover(Vyr::VyrTime dt);
  void Close();
  void ShowUploadResult(int32_t status);

  Vyr::Texture* texture_ = nullptr;  // one reference
  Vyr::WeakRef sideButton_;
  std::map<int32_t, Vyr::WeakRef> links_;
  Vyr::WeakRef emailBox_, send_, question_, close_, error_;
  std::vector<Hover> hover_;
  float startX_ = 0, y_ = 0, endX_ = kEndX, endY_ = 0;
  bool cleared_ = false;
  bool uploading_ = false;
  float closeCountdown_ = -1.0f;
  Vyr::WeakRef message_, progress_;
  OrvFormUpload upload_;
  OrvCompletionSlot completion_;
};
