#pragma once
// One party slot of the co-op party screen: an open or empty place, the local hero with the change
// button, or another member's banner, with a status plate. Its buttons rest for two seconds after a
// press so a double click reaches the party screen once.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class DskCharacterInstanceBase;
class DskLobbyPlayerBannerWidget;

class DskCharacterSlotWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskCharacterSlotWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kEmptyFile = "frames\\lobby\\slot_empty.vyr";
  static constexpr const char* kSearchingFile = "frames\\lobby\\buttons_searching.vyr";
  static constexpr const char* kFindFile = "frames\\lobby\\buttons_find.vyr";
  static constexpr const char* kAcknowledgingFile = "frames\\lobby\\slot_acknowledging_text.vyr";
  static constexpr const char* kReconnectingFile = "frames\\lobby\\slot_reconnecting_text.vyr";
  static constexpr const char* kWaitingFriendFile = "frames\\lobby\\slot_waiting_friend_text.vyr";
  static constexpr const char* kChangeCharacterFile = "frames\\lobby\\buttons_change_character.vyr";
  static constexpr const char* kReadyFile = "frames\\lobby\\status_ready.vyr";
  static constexpr const char* kAdventureFile = "frames\\lobby\\status_adventure.vyr";
  static constexpr const char* kChangeTooltip = "lobby_change_character_tooltip";
  static constexpr float kButtonCooldown = 2.0f;
  // Screens up to this aspect ratio lower the slot's content.
  static constexpr float kNarrowAspect = 1.6f;
  static constexpr float kNarrowDrop = 70.0f;

  explicit DskCharacterSlotWidget(std::string name = "unnamed");
  ~DskCharacterSlotWidget() override;

  // An open or empty place in one of the party's slot states.
  void SetEmptyState(uint8_t state, bool acknowledging);
  // The local hero with its change-character button; the banner is clickable unless the hero stayed
  // in the party.
  void SetLocalCharacter(DskCharacterInstanceBase* hero, bool buttonsEnabled, bool endlessFlag);
  // Another member's banner; the party screen adds the status.
  void SetRemoteCharacter(DskCharacterInstanceBase* hero, bool endlessFlag);
  // Only a banner for the hero (the single-player party: the hero and its companions).
  void ShowBanner(DskCharacterInstanceBase* hero, bool clickable, bool endlessFlag);
  // The ready plate, or (unless only the ready plate is asked for) what the member is doing.
  void SetStatus(DskCharacterInstanceBase* hero, bool readyOnly);
  void RemoveAllChildren();

  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* extra = nullptr) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  // The party slot this widget shows, as the party screen told it.
  int32_t GetSlotIndex() const { return slotIndex_; }
  void SetSlotIndex(int32_t index) { slotIndex_ = index; }
  // The last empty state shown; -1 while a hero is shown.
  int32_t GetEmptyState() const { return emptyState_; }
  DskLobbyPlayerBannerWidget* GetBanner() const { return banner_.Get(); }
  DskCharacterInstanceBase* GetCharacter() const { return hero_.Get(); }
  // The status text shown ("lobby_choosing_rewards", ...), empty without one.
  const std::string& GetStatusText() const { return statusText_; }
  bool IsReadyShown() const { return readyShown_; }
  Vyr::GUIWidget* GetChangeButton() const;

 private:
  Vyr::GUIWidget* AddFile(const char* file);

  int32_t slotIndex_ = 0;
  int32_t emptyState_ = 3;
  Vyr::StrongRef<DskLobbyPlayerBannerWidget> banner_;
  Vyr::StrongRef<DskCharacterInstanceBase> hero_;
  Vyr::WeakRef connectingIcon_;
  Vyr::WeakRef pressedButton_;
  Vyr::WeakRef changeButtons_;
  float buttonCooldown_ = 0;
  float time_ = 0;
  std::string statusText_;
  bool readyShown_ = false;
};
