#pragma once
// The battle screen: the local hero's hand, the piles, the end-turn and toggle-hand buttons, the
// change-round bar, the global influences bar, one battle addon per hero, teammates' showcases,
// companions' hands and the card flow between them. The battle states drive it through
// IDskBattleScreen; it reports the player's requests to its observers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "game/rules/battle/battle_screen.h"
#include "game/screens/battle_gui/battle/battle_card_flow.h"
#include "game/screens/battle_gui/battle/targetting_component.h"
#include "game/screens/battle_gui/cards/card_showcase.h"
// Held in dyn groups, whose members need the whole type where the header is read.
#include "game/rules/run/character_instance_base.h"
#include "launcher/gui/key_shortcuts.h"

class CardShowcase;
class CardWidget;
class DskBarSectionBattleAddon;
class DskBattleCardHand;
class DskCardInstance;
class DskCardPileWidget;
class DskChangeRoundBar;
class DskCharacterDungeonComponent;
class DskDungeon;
class DskEndTurnButton;
class DskInfluenceBar;

namespace Vyr {
class GUIWidget;
}

// One hero's widgets on the bottom bar and around the hand.
struct DskBattleAddonEntry {
  Vyr::StrongRef<DskBarSectionBattleAddon> addon;
  Vyr::WeakRef component;
  Vyr::StrongRef<CardShowcase> showcase;  // teammates only
  Vyr::StrongRef<DskBattleCardHand> fullHand;   // companions only
  Vyr::StrongRef<DskBattleCardHand> smallHand;  // companions only
};

// Lights the playable cards of the hand one after the other once the turn has begun.
struct DskStartupGlowTimer {
  float timer = -1.0f;
  bool active = false;
  Vyr::WeakRef hand;
};

class DskBattleGUI : public Vyr::AppObject, public Vyr::Observable, public IDskBattleScreen {
  VYR_DECLARE_CLASS(DskBattleGUI)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { GUI_ELEMENTS = 0, FLYING_CARDS = 1, PLAY_CARDS = 2, CHARACTER = 3, TEAMMATES = 4 };

  explicit DskBattleGUI(std::string name = "unnamed");
  ~DskBattleGUI() override;

  int Update(Vyr::VyrTime dt) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int Render(Vyr::VyrTime elapsed) override;

  // ---- screen
  void Init(DskCharacterInstanceBase* character) override;
  void UpdateEndTurnButton(bool interactive) override;
  void SetCardsInteractive(bool interactive) override;
  void ShowCardPile(int32_t pile);
  void CloseBattleUI() override;
  bool IsCardFlowIdle() const override;
  void UpdateToggleButton();

  void SetBattleBoard(DskDungeon* board) override;
  DskDungeon* GetBattleBoard() const;
  DskCharacterDungeonComponent* GetLocalComponent() const;
  DskCharacterInstanceBase* GetLocalCharacter() const;
  DskBattleCardHand* GetLocalHand() const { return hand_.Get(); }
  DskBattleGUICardAnimations* GetCardFlow() const { return cardFlow_.get(); }

  // The card groups: `append` puts the widget at the back (drawn first), otherwise at the front.
  void InsertAnimatedCard(CardWidget* widget, Group group, bool append);
  // The widget of the card in the play group, else in the flying group; null when none.
  CardWidget* FindAnimatedCard(DskCardInstance* card) const;

  // The turn's highlight: the playable cards light up one after the other `delay` seconds from now.
  void StartStartupGlow(float delay) override;
  // ---- the rest of what the battle asks of its screen
  void Reveal() override;
  void SetTurnActive(bool active) override { turnActive = active; }
  void ScaleLocalHand(float factor) override;
  float GetRoundBannerDuration() const override;
  void ShowTurnBanner(bool playerTurnBegins, int32_t round) override;
  void ShowOutcomeBanner(bool victory, bool playerTurnBegins, int32_t round) override;
  bool ShowsTeammateCards(DskCharacterDungeonComponent* piles) const override;
  void ShowTeammateCard(DskCharacterDungeonComponent* piles, DskCardInstance* card) override;
  void EndTeammateCardShow(DskCharacterDungeonComponent* piles, uint32_t outcome) override;

  // The round banner, the end-turn button, the piles, the toggle-hand button and the global influences.
  DskChangeRoundBar* GetChangeRoundBar() const { return changeRoundBar_.Get(); }
  DskEndTurnButton* GetEndTurnButton() const { return endTurnButton_.Get(); }
  DskCardPileWidget* GetDrawPile() const { return drawPile_.Get(); }
  DskCardPileWidget* GetDiscardPile() const { return discardPile_.Get(); }
  Vyr::GUIWidget* GetToggleButton() const { return toggleButton_.Get(); }
  DskInfluenceBar* GetGlobalInfluences() const { return globalInfluences_.Get(); }
  const DskStartupGlowTimer& GetStartupGlow() const { return startupGlow_; }
  float GetFade() const { return fade_; }
  float GetPlayerHandBlend() const { return playerHandBlend_; }
  bool IsDirty() const { return dirty_; }
  float GetRecheckTimer() const { return recheckTimer_; }

  static constexpr const char* kGlobalInfluencesFile = "frames\\battle_gui\\global_influences_bar.vyr";
  static constexpr const char* kToggleHandFile = "frames\\battle_gui\\toggle_hand.vyr";
  // The left shoulder's glyph: that button switches the hands.
  static constexpr const char* kToggleHandPadGlyph = "\\sz4";

  bool turnActive = false;
  bool visible = false;  // "Visible"
  // The local hand's card scale while it holds up to seven cards.
  float baseCardScale = 1.0f;

  // ---- addons, hand slots and companion hands
  void ToggleHand();
  CardShowcase* GetTeammateCardsWidget(DskCharacterDungeonComponent* component) const;
  DskBattleCardHand* GetTeammateFullHand(DskCharacterDungeonComponent* component) const;
  DskBattleCardHand* GetTeammateSmallHand(DskCharacterDungeonComponent* component) const;
  DskInfluenceBar* GetInfluenceBar(DskCharacterDungeonComponent* component) const;
  // The mana display of the hero's battle addon on the bottom bar.
  Vyr::GUIWidget* GetManaWidget(DskCharacterDungeonComponent* component) const;
  DskBattleCardHand* GetVisibleHand(DskCharacterDungeonComponent* component) const;
  bool AnyCompanionHasCards() const;
  const std::vector<DskBattleAddonEntry>& GetAddons() const { return addons_; }
  std::vector<DskTargettingComponent>& GetHandSlots() { return slots_; }

 private:
  // ---- screen (battle_gui.cpp)
  void CreateWidgets();
  void CreateBottomWidgets();
  void LayoutBottomWidgets();
  void LoadGlobalInfluencesBar();
  void CreateShortcuts();
  // Clicks the widget as the mouse would, unless the screen is gone or an overlay window is open.
  static void ClickShortcut(const Vyr::WeakRef& screen, Vyr::GUIWidget* widget);
  void ApplyFade();
  void LightStartupGlow();
  // True while the card flow is busy or a card of the hand can be played.
  bool RefreshLocalHand();
  void RefreshPileCounts();
  // Some companion's full hand is shown instead of the player's.
  bool ShowsCompanionHand() const;
  void OnRunEventPushed(Vyr::VyrEvent* event);
  void OnCharacterParamChanged(Vyr::VyrEvent* event);
  void UpdateBattleAddon(DskCharacterDungeonComponent* component);
  void RouteInfluenceEvent(Vyr::VyrEvent* event);

  Vyr::WeakRef localComponent_;
  Vyr::StrongRef<DskChangeRoundBar> changeRoundBar_;
  Vyr::WeakRef battleBoard_;
  Vyr::StrongRef<DskBattleCardHand> hand_;
  Vyr::StrongRef<DskEndTurnButton> endTurnButton_;
  Vyr::StrongRef<Vyr::GUIWidget> toggleButton_;
  Vyr::StrongRef<DskCardPileWidget> drawPile_;
  Vyr::StrongRef<DskCardPileWidget> discardPile_;
  Vyr::StrongRef<DskInfluenceBar> globalInfluences_;
  std::unique_ptr<DskBattleGUICardAnimations> cardFlow_;
  DskStartupGlowTimer startupGlow_;
  OrvKeyShortcutList shortcuts_;
  float fade_ = 0.0f;
  float playerHandBlend_ = 1.0f;
  bool lastDraggable_ = false;
  bool dirty_ = false;
  bool lastGamepad_ = false;
  float recheckTimer_ = 0.0f;

  Vyr::StdVectorDynGroup<Vyr::AppObject> elements_;
  Vyr::StdVectorDynGroup<CardWidget> flyingCards_;
  Vyr::StdVectorDynGroup<CardWidget> playCards_;
  Vyr::SingleObjectDynGroup<DskCharacterInstanceBase> character_;
  Vyr::StdVectorDynGroup<DskCharacterInstanceBase> teammates_;

  // ---- addons, hand slots and companion hands (battle_gui_slots.cpp)
  void InitAddons();
  DskBattleCardHand* CreateCompanionHand(const char* name, bool small, int32_t index);
  void CreateHandSlots();
  std::vector<DskBattleAddonEntry>::const_iterator FindAddon(const DskCharacterDungeonComponent* component) const;
  bool RefreshCompanionHands();
  void OnShownCardsChanged(Vyr::VyrEvent* event);
  void ShowShownCard(DskCardInstance* card, bool append);
  void OnTeammateCardLeftPlay(DskCharacterDungeonComponent* component, DskCardInstance* card, uint8_t from, uint8_t to);
  void UpdateTargetting(float dt);
  // The tooltips the board's figures ask for once the pointer has rested on them.
  void ShowFigureTooltips();

  std::vector<DskBattleAddonEntry> addons_;
  std::vector<DskTargettingComponent> slots_;
  // The slot tests build the screen's state without the whole screen.
  friend class DskBattleGUISlotsTest;
};
