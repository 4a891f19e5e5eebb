#pragma once
// The widgets that show avatars: the portrait button of the current avatar, one avatar image with
// its lock, selection and origin markings, and the gallery's scrolling column of every avatar.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class Font;
class GUIScrollbar;
class Texture;
}  // namespace Vyr

namespace OrvAvatarTexts {
// "launcher" for game id 0, else the game's code.
std::string GameName(int32_t gameId);
// "avatar_origin" with the product name of the game filled in.
std::string Origin(int32_t gameId);
std::string Name(int32_t avatarId);
// The quote in double quotes.
std::string Quote(int32_t avatarId);
}  // namespace OrvAvatarTexts

// The portrait of the current avatar (or of a fixed one); hovering shows the avatar's description,
// a click reports an activation to the frame.
class OrvAvatarButton : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(OrvAvatarButton)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 1;
  static constexpr float kSquare = 128;

  explicit OrvAvatarButton(std::string name = "unnamed");
  ~OrvAvatarButton() override;

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // Shows the avatar's picture, or the stand-in picture when the avatar or its texture is missing.
  void SetAvatar(int32_t avatarId);
  int32_t GetAvatarId() const { return avatarId_; }
  Vyr::Texture* GetTexture() const { return texture_; }
  int32_t GetSprite() const { return sprite_; }
  float GetShowFade() const { return showFade_; }
  float GetHoverTime() const { return hoverTime_; }
  bool IsHovered() const { return hovered_; }
  bool IsShineRunning() const { return shineRunning_; }

  bool enabled = false;
  bool trackSelected = true;

 private:
  void ShowTooltip(float centreX, float centreY);

  Vyr::Texture* atlas_ = nullptr;    // one reference
  Vyr::Texture* texture_ = nullptr;  // one reference
  int32_t sprite_ = 0;
  int32_t avatarId_ = -1;
  float showFade_ = 0;
  float hoverTime_ = 0;
  bool hovered_ = false;
  float pressed_ = 0;
  bool shineRunning_ = false;
  float shineProgress_ = 0;
  float shineTimer_ = 0;
};

// One avatar image with its frame, lock and selection marks and its origin badge.
class AvatarWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(AvatarWidget)
 public:
  static constexpr uint8_t kRecordVersion = 1;

  explicit AvatarWidget(std::string name = "unnamed");
  ~AvatarWidget() override;

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // Shows the texture's sprite, or the stand-in picture when the texture is missing.
  void SetAvatar(int32_t avatarId, Vyr::Texture* texture, int32_t sprite);
  void StartShine();
  Vyr::Texture* GetImage() const { return image_; }
  int32_t GetSprite() const { return sprite_; }
  bool IsHovered() const { return hovered_; }
  bool IsShineRunning() const { return shineRunning_; }

  bool unlocked = false, researched = false, selected = false, shineOnHover = false, shineOnClick = false,
       special = false, showBadge = false;
  int32_t gameId = 0;
  int32_t state = 0;
  int32_t avatarId = 0;

 private:
  void DrawSprite(Vyr::Texture* texture, uint32_t sprite, uint32_t colour, float cx, float cy, float scaleX,
                  float scaleY, int blend);
  void DrawFrame(float cx, float cy, float scale, bool overlay);
  void DrawBadge(float left, float top, float w, float h);

  Vyr::Texture* image_ = nullptr;    // one reference each
  Vyr::Texture* atlas_ = nullptr;
  Vyr::Texture* default_ = nullptr;
  Vyr::Texture* logo_ = nullptr;
  Vyr::Texture* effects_ = nullptr;
  int32_t sprite_ = 0;
  bool hovered_ = false;
  bool shineArmed_ = true;
  bool shineRunning_ = false;
  float shineProgress_ = 0;
};

// The gallery's column: this game's avatars, then the other launcher games' avatars from their
// shared data (or as many unknown placeholders as the configuration counts), each item with its
// name, quote and origin beside it.
class OrvAvatarList : public Vyr::GUIWidget, public Vyr::SingletonEx<OrvAvatarList> {
  VYR_DECLARE_CLASS(OrvAvatarList)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 1;
  static constexpr int32_t kItemEventId = 9;
  static constexpr float kItemX = 50;
  static constexpr float kItemGap = 30;
  // Outside data is trusted up to this many avatars per game.
  static constexpr size_t kMaxAvatarsPerGame = 253;

  explicit OrvAvatarList(std::string name = "unnamed");
  ~OrvAvatarList() override;

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  void Build(Vyr::GUIScrollbar* scrollbar);
  void SelectNext();
  void SelectPrevious();
  void ScrollToFocused();
  // Moves every item vertically by the change of the offset.
  void SetScrollOffset(int32_t offset);
  int32_t GetScrollOffset() const { return scrollOffset_; }
  int32_t GetItemStep() const { return itemStep_; }
  const std::vector<AvatarWidget*>& Items() const { return items_; }
  AvatarWidget* GetFocused() const { return focused_.GetAs<AvatarWidget>(); }
  void SetFocused(AvatarWidget* item) { focused_ = Vyr::WeakRef(item); }
  const std::vector<Vyr::StrongRef<AvatarWidget>>& GetVisible() const { return visible_; }
  Vyr::Font* GetTitleFont() const { return titleFont_; }
  Vyr::Font* GetTextFont() const { return textFont_; }

 private:
  AvatarWidget* AddItem(int32_t avatarId, Vyr::Texture* texture, int32_t sprite, int32_t state, int32_t gameId,
                        int32_t type, float& y);
  // Moves the focus by one item and shows it.
  void MoveFocus(int step);
  Vyr::GUIScrollbar* Scrollbar() const;

  Vyr::Font* titleFont_ = nullptr;  // one reference each
  Vyr::Font* textFont_ = nullptr;
  int32_t scrollOffset_ = 0;
  int32_t itemStep_ = 0;
  Vyr::WeakRef scrollbar_;
  Vyr::WeakRef focused_;
  // Owned by the list's child group, in build order.
  std::vector<AvatarWidget*> items_;
  std::vector<Vyr::StrongRef<AvatarWidget>> visible_;
};
