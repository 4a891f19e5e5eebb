#pragma once
// The gallery's column: this game's avatars, then the other launcher games' avatars from their
// shared data (or as many unknown placeholders as the configuration counts), each item with its
// name, quote and origin beside it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/cpp_class.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "launcher/achievements/avatar_widget.h"

namespace Vyr {
class Font;
class GUIScrollbar;
class Texture;
}  // namespace Vyr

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
