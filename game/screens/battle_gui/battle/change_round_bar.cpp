/*
 * Plays the turn banner as three timed phases, each with its own update method that lays out the
 * band, places the texts and picks the tint for Render to draw. Show resets the clock and enters
 * the first phase; each phase adds the frame time and, when its duration is over, sets the next
 * state and restarts the clock at 0. The outcome, the beginning side and the round number select
 * the texts, colours and jingle, so outcome must be set before Show.
 */
#include "game/screens/battle_gui/battle/change_round_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/property.h"
#include "engine/storage/root.h"
#include "engine/text/font_manager.h"
#include "launcher/gui/localized_text.h"

void DskChangeRoundBar::RegisterProperties(Vyr::CppClass* cls) {
  using B = DskChangeRoundBar;
  // The lambdas capture the member pointer by value, so the accessors stay usable after this
  // function returns.
  auto colour = [cls](const char* name, Vyr::Color B::*member) {
    cls->AddValueProperty(new Vyr::GetSetMemberProp<B, Vyr::Color>(
        name, 0, [member](B& b) { return b.*member; }, [member](B& b, const Vyr::Color& v) { b.*member = v; }));
  };
  colour("Player bar color", &B::playerColour);
  colour("Enemy bar color", &B::enemyColour);
  colour("Victory bar color", &B::victoryColour);
  colour("Defeat bar color", &B::defeatColour);
}

VYR_CLASS(DskChangeRoundBar, DskInformationBar)

DskChangeRoundBar::DskChangeRoundBar(std::string name) : DskInformationBar(std::move(name)) {
  Vyr::FontManager* fonts = Vyr::FontManager::Get();
  titleFont_ = fonts->GetFont(kTitleFont, false);
  countFont_ = fonts->GetFont(kCountFont, false);
  // With these values GetTotalDuration gives 0.6 + 0.75 + 0.6 = 1.95 seconds.
  appearDuration_ = 0.6f;
  shownDuration_ = 0.75f;
  disappearDuration_ = 0.6f;
}

const char* DskChangeRoundBar::JingleFor(int32_t outcome, bool playerTurnBegins) {
  // The outcome is tested before the side, so a finished battle gets its own jingle whoever's turn
  // would begin.
  if (outcome == DEFEAT) return "music\\jingle_boss_trigger3.ogg";
  if (outcome == VICTORY) return "music\\jingle_level_up.ogg";
  return playerTurnBegins ? "music\\jingle_level_clear.ogg" : "music\\jingle_new_gossip.ogg";
}

void DskChangeRoundBar::Show(bool playerBegins, int32_t newRound) {
  round = newRound;
  playerTurnBegins = playerBegins;
  // Calling Show while a banner is still running restarts it from the appear phase.
  state_ = APPEARING;
  time_ = 0;
  Vyr::SoundManager* sounds = Vyr::SoundManager::Instance();
  // The jingle is skipped without a sound manager or ready audio; the banner's timing does not
  // depend on it.
  if (sounds && Vyr::Audio::IsReady()) sounds->PlayStreamOnce(JingleFor(outcome, playerTurnBegins), 1.0f);
  PlayInterfaceSound(kSideMenuSound, 0.8f, 0.8f);
}

Vyr::Color DskChangeRoundBar::GetOutgoingColour() const {
  // In round 1 no enemy turn has gone before, so the band opens in the player's colour. When the
  // player begins round 2, it opens in the enemy's.
  if (!playerTurnBegins || round == 1) return playerColour;
  return enemyColour;
}

Vyr::Color DskChangeRoundBar::GetIncomingColour() const {
  if (outcome == DEFEAT) return defeatColour;
  if (outcome == VICTORY) return victoryColour;
  return playerTurnBegins ? playerColour : enemyColour;
}

std::string DskChangeRoundBar::GetOutgoingText() {
  // Only a plain turn change into the player's first round announces the battle; otherwise the
  // text names the side opposite to the one that begins.
  if (round == 1 && playerTurnBegins && outcome == TURN_CHANGE) return OrvLocalizedText("battle_begins");
  return OrvLocalizedText(playerTurnBegins ? "enemy_turn" : "player_turn");
}

DskInformationBarTexts DskChangeRoundBar::GetIncomingTexts() {
  if (outcome == DEFEAT) return {OrvLocalizedText("battle_info_defeat"), std::string()};
  if (outcome == VICTORY) return {OrvLocalizedText("battle_info_victory"), std::string()};
  if (playerTurnBegins)
    return {OrvLocalizedText("player_turn"), OrvLocalizedText("battle_round") + " " + std::to_string(round)};
  return {OrvLocalizedText("enemy_turn"), std::string()};
}

void DskChangeRoundBar::UpdateAppear(float dt) {
  const Vyr::Point2D<float> screen = GetScreenSize();
  time_ += dt;
  const float t = time_ / appearDuration_;
  // Here d is half the band's height, so the band opens from the screen's middle line both upwards
  // and downwards. At 0.3 s, t is 0.5.
  const float d = EaseOutBack(t) * barWidth_ / 2;
  band_ = titleRect_ = {0, screen.y / 2 - d, screen.x, screen.y / 2 + d};
  SetTextAlpha(EaseOutCubic(t) * 255);
  currentColour = GetOutgoingColour();
  if (time_ >= appearDuration_) {
    state_ = SHOWN;
    // Time beyond the duration is dropped, not carried into the next phase.
    time_ = 0;
    PlayInterfaceSound(kSwoosh, 0.8f, 0.8f);
  }
}

void DskChangeRoundBar::UpdateShown(float dt) {
  const Vyr::Point2D<float> screen = GetScreenSize();
  time_ += dt;
  band_ = {0, screen.y / 2 - barWidth_ / 2, screen.x, screen.y / 2 + barWidth_ / 2};
  // The factor 1.5 ends the slide after two thirds of the phase: with 0.75 s, s reaches 1 at 0.5 s
  // and the incoming text then rests centred for 0.25 s.
  const float s = std::clamp(time_ * 1.5f / shownDuration_, 0.0f, 1.0f);
  const float travel = screen.x / 1.5f;
  const Vyr::TextRect box = CentredBox();
  // On a screen 1920 wide travel is 1280; at s = 0.5 the outgoing text has moved 1280 * 0.125 =
  // 160 to the left. It speeds up as it leaves, while the incoming text slows down as it arrives
  // from the right.
  const float out = travel * s * s * s, in = travel * (1 - EaseOutCubic(s));
  titleRect_ = {box.left - out, box.top, box.right - out, box.bottom};
  countRect_ = {box.left + in, box.top, box.right + in, box.bottom};
  // The tint blends in a window of blendTime_ centred on the middle of the phase, here 0.375 s.
  // The Lerp factor runs from 0 at the window's start through 0.5 at the middle to 1 at its end.
  const float middle = shownDuration_ / 2, half = blendTime_ / 2;
  if (time_ < middle - half)
    currentColour = GetOutgoingColour();
  else if (time_ > middle + half)
    currentColour = GetIncomingColour();
  else
    currentColour = Vyr::Color::Lerp(GetOutgoingColour(), GetIncomingColour(), (time_ - middle + half) / blendTime_);
  SetTextAlpha(255);
  if (time_ >= shownDuration_) {
    state_ = DISAPPEARING;
    time_ = 0;
  }
}

void DskChangeRoundBar::UpdateDisappear(float dt) {
  const Vyr::Point2D<float> screen = GetScreenSize();
  time_ += dt;
  // Runs from 1 down to 0, so the appear curves play backwards and the band closes onto the middle
  // line.
  const float u = 1 - time_ / disappearDuration_;
  const float d = EaseOutBack(u) * barWidth_ / 2;
  band_ = {0, screen.y / 2 - d, screen.x, screen.y / 2 + d};
  // Only the vertical edges follow the closing band; left and right keep their values from the
  // last shown frame, where the slide had already ended at the centre.
  countRect_.top = band_.top;
  countRect_.bottom = band_.bottom;
  SetTextAlpha(EaseOutCubic(u) * 255);
  currentColour = GetIncomingColour();
  if (time_ >= disappearDuration_) {
    state_ = HIDDEN;
    time_ = 0;
  }
}

int DskChangeRoundBar::Render(Vyr::VyrTime) {
  if (state_ == HIDDEN) return 1;
  barColour_ = currentColour;
  DrawBackground();
  const Vyr::Point2D<float> screen = GetScreenSize();
  // During the shown phase both texts are drawn, since they pass each other.
  if (state_ == APPEARING || state_ == SHOWN)
    DrawText(titleFont_.Get(), titleRect_, GetOutgoingText(), 0, screen.y);
  if (state_ == SHOWN || state_ == DISAPPEARING) {
    const DskInformationBarTexts incoming = GetIncomingTexts();
    // Only a player's turn has a second line: count is drawn with the title font and previous with
    // the count font. The other cases draw count alone.
    if (IncomingPlayerTurn()) {
      DrawText(titleFont_.Get(), countRect_, incoming.count, 0, screen.y / 2 + barWidth_ / 4);
      DrawText(countFont_.Get(), countRect_, incoming.previous, screen.y / 2, screen.y);
    } else {
      DrawText(titleFont_.Get(), countRect_, incoming.count, 0, screen.y);
    }
  }
  return 1;
}
