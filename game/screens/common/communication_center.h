#pragma once
// The overlay's communication centre: incoming voicelines, emoticons and card notices wait in a
// queue for their balloons, and players can be muted. The overlay owns it and feeds it events.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "engine/online/peer_id.h"
#include "game/rules/edges/communication_events.h"
#include "launcher/gui/key_shortcuts.h"

class DskCharacterInstanceBase;
class IDskCommunicationGuiModel;
class DskCommunicationMenu;
class DskCommunicationMenuSelector;
class DskEmoticonClass;
class DskVoicelineClass;

class DskCommunicationCenter {
 public:
  // What waits for a balloon: kind 0 voiceline, 1 emoticon, 2 card added, 3 removed, 4 upgraded
  // (text "old:new").
  struct QueueEntry {
    Vyr::WeakRef sender;
    std::string text;
    int32_t kind = 0;
  };
  // One shown balloon of a sender and where the spring pulls it.
  struct TrackEntry {
    Vyr::WeakRef balloon;
    float target = 0;
    float velocity = 0;
  };
  // A sender's balloons, oldest first.
  struct Track {
    Vyr::WeakRef sender;
    std::vector<TrackEntry> entries;
  };

  static constexpr float kPacing = 0.5f;
  static constexpr size_t kBalloonsPerSender = 3;
  // A peer may keep this many items waiting; beyond it its oldest is dropped.
  static constexpr size_t kWaitingPerSender = 16;
  static constexpr float kBalloonGap = 10;

  explicit DskCommunicationCenter(IDskCommunicationGuiModel* model);

  // Drops the queue while communication is unavailable; otherwise fades the local highlight, runs
  // the pacing timer, shows the next waiting item and lays the balloons out.
  void Update(float dt);
  void HandleEvent(DskEventCommunication* event);
  // Shows one entry now above its sender's portrait; false when nothing was shown.
  bool ShowBalloon(const QueueEntry& entry);

  // Only co-op heroes can be muted, by their player id.
  bool IsMuted(DskCharacterInstanceBase* character) const;
  // True when the character is muted now.
  bool ToggleMuted(DskCharacterInstanceBase* character);

  bool IsMenuOpen() const { return menuOpen_.IsAlive(); }
  bool IsSelectorOpen() const { return selectorOpen_.IsAlive(); }
  DskCommunicationMenu* GetMenu() const;
  DskCommunicationMenuSelector* GetSelector() const;
  int32_t GetOpenCategory() const { return openCategory_; }
  // The keys that act in the current state.
  const OrvKeyShortcutList& GetShortcuts() const { return shortcuts_; }
  const std::vector<DskVoicelineClass*>& GetVoicelines(int category) const;
  const std::vector<DskEmoticonClass*>& GetEmoticons() const { return emoticons_; }

  const std::vector<QueueEntry>& GetQueue() const { return queue_; }
  const std::vector<Track>& GetTracks() const { return tracks_; }
  float GetPacing() const { return pacing_; }

  // The colour of a card rarity's title in the notices; 0 for none.
  static uint32_t RarityColor(uint8_t rarity);
  // The sender is the local player's own hero.
  static bool IsLocalSender(const Vyr::Object* sender);

 private:
  void Apply(DskEventCommunication* event);
  void ToggleMenu();
  void OpenSelector(int32_t category, float x, float y);
  void CloseMenu();
  void CloseSelector();
  void SelectCategory(int32_t category);
  void RefreshLists();
  void RebuildShortcuts();
  // A left click outside the menu and the selector closes both.
  void HandleClickOutside();
  void ShowNext();
  void LayOutBalloons(float dt);
  Track& TrackOf(Vyr::Object* sender);
  // The balloon of an entry's kind, or null when this sender shows nothing of it.
  Vyr::StrongRef<Vyr::GUIWidget> CreateBalloon(const QueueEntry& entry, bool& failed);

  IDskCommunicationGuiModel* model_;
  Vyr::WeakRef menuOpen_;
  Vyr::WeakRef selectorOpen_;
  std::vector<QueueEntry> queue_;
  std::vector<Track> tracks_;
  std::vector<Vyr::VariantId> muted_;
  float pacing_ = 0;
  OrvKeyShortcutList shortcuts_;
  int32_t openCategory_ = -1;
  // What a shortcut fired this frame; applied once the list is done with it.
  std::optional<std::pair<int32_t, std::string>> pendingShortcut_;
  // Refreshed when the menu opens, emptied when it closes.
  std::vector<DskVoicelineClass*> voicelines_[4];
  std::vector<DskEmoticonClass*> emoticons_;
};

// Single-player heroes and companions play offline.
bool DskIsOfflineCharacter(const DskCharacterInstanceBase* character);
