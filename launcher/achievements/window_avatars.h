#pragma once
// The avatar gallery: every avatar in a scrolling column, the current avatar in its own panel; a
// click on an unlocked avatar makes it the profile's, the store button writes its picture into the
// save folder and the share action opens the share dialog.
#include <cstdint>
#include <string>

#include "engine/core/singleton.h"
#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUIButton;
class GUIScrollbar;
class GUISpriteWidget;
}  // namespace Vyr

class OrvAvatarList;

class OrvWindowAvatars : public Vyr::GUIFrame, public Vyr::SingletonEx<OrvWindowAvatars> {
  VYR_DECLARE_CLASS(OrvWindowAvatars)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFrameFile = "frames\\avatars.proto_frm";
  enum EventId : int32_t { ID_CLOSE = 2, ID_SHARE = 7, ID_ITEM = 9, ID_STORE = 101 };
  static constexpr float kStickRepeat = 0.2f;
  static constexpr float kTickTime = 2.0f;

  explicit OrvWindowAvatars(std::string name = "unnamed");
  ~OrvWindowAvatars() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  // Fills the current-avatar panel from the manager's current avatar.
  void RefreshCurrentAvatar();
  // The picture file of an avatar: "avatar_<id>.tga" directly in the save folder.
  static std::string StoredImagePath(int32_t avatarId);

  Vyr::GUIScrollbar* GetScrollbar() const { return scrollbar_; }
  OrvAvatarList* GetList() const { return list_; }
  Vyr::GUISpriteWidget* GetTick() const;
  float GetTickTime() const { return tickTime_; }

 private:
  void Activate(int32_t id);
  // Shows the avatar in the panel with that state.
  void ShowInPanel(int32_t avatarId, int32_t state);
  void ScrollTo(int64_t position);

  Vyr::GUIScrollbar* scrollbar_ = nullptr;  // owned by the frame's widget tree
  OrvAvatarList* list_ = nullptr;           // owned by the frame's widget tree
  Vyr::WeakRef tick_;
  float tickTime_ = 0;
  bool stickLocked_ = false;
  float stickCooldown_ = 0;
};
