#pragma once
// A small card set that holds up one card for the other players to see. The shown card rises from
// below the set, grows to the highlighted scale while hovered (the board under it then gets no
// input) and leaves by sinking, being played (a cast burst, then it shrinks away) or being
// exhausted. Leaving cards keep animating while the next card already rises.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/cards/card_hand.h"
#include "game/screens/battle_gui/cards/card_set_widget.h"

class CardShowcase : public CardSetWidget {
  VYR_DECLARE_CLASS(CardShowcase)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // How a show ends. With END_RESHOW the card, once sunk, rises again when the re-show delay is up.
  enum EndKind : int32_t { END_SINK = 0, END_PLAYED = 1, END_EXHAUSTED = 2, END_RESHOW = 3 };
  static constexpr float kSmoothing = 0.1f;
  // Show progress per second.
  static constexpr float kRiseRate = 6.0f, kSinkRate = 3.0f;
  // A resting card's bottom edge stays this far above the set's.
  static constexpr float kBottomMargin = 10.0f;
  // A played card shrinks away after this long, over kShrinkSmoothing, and stays busy for kPlayedSeconds.
  static constexpr float kShrinkDelay = 0.3f, kShrinkSmoothing = 0.15f, kPlayedSeconds = 1.0f;

  // A card on its way out, with the show state it had when it left.
  struct LeavingCard {
    Vyr::WeakRef card;
    float progress = 0;
    float delay = 0;
    int32_t endKind = END_SINK;
    bool showing = false;
  };

  explicit CardShowcase(std::string name = "unnamed");
  ~CardShowcase() override;

  // A joining card keeps its place on screen and takes the set's scale; without options it jumps to
  // its place and size.
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                             const CardInsertOptions& options);
  // A leaving card stays where it is seen; the showcase forgets it.
  int RemoveObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;
  void OnCardLeaving(CardWidget* card) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  // The leaving cards, then the shown card on top.
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  // Puts the shown card at its edge, as high as its show progress lets it.
  void Layout(bool animated) override;

  // Holds `card` up in place of the shown card: it joins the set hidden below it and starts rising.
  void ShowCard(CardWidget* card);
  // Ends the show in the way of `kind`; with `moveToLeaving` the card leaves the shown place so the
  // next one can rise while it goes.
  void EndShow(int32_t kind, bool moveToLeaving);
  // Where the card's centre rests: its bottom edge just above the set's.
  float GetRestingY(CardWidget* card);
  // Keeps the shown card's x and sets its height from the eased show progress.
  void PlaceShownCard(float smoothing);
  // Drops the leaving cards that are done: sunk ones at progress 0, the others once their card
  // animations have ended.
  void RemoveFinishedCards();

  CardWidget* GetShownCard() const { return shown_.card.GetAs<CardWidget>(); }
  float GetShowProgress() const { return shown_.progress; }
  bool IsShowing() const { return shown_.showing; }
  int32_t GetEndKind() const { return shown_.endKind; }
  // Seconds until an END_RESHOW card rises again.
  float GetReshowDelay() const { return shown_.delay; }
  void SetReshowDelay(float seconds) { shown_.delay = seconds; }
  const std::vector<LeavingCard>& LeavingCards() const { return leaving_; }

  // The shown card sits at the right edge instead of the left.
  bool rightAligned = false;
  float highlightedScale = 0.5f;
  // How far below its resting place a hidden card sits.
  float hiddenOffset = 220.0f;

 private:
  void StartRemovalAnimation(CardWidget* card, int32_t kind);
  // The card's y at `progress`, eased on the way up or down.
  float EasedY(CardWidget* card, float progress);

  LeavingCard shown_;
  std::vector<LeavingCard> leaving_;
};
