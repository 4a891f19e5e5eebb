#pragma once
// Fills a leaderboards frame as the game would over the frames: the platform stand-in's answers,
// the game's boards and the frame's update, until the frame's download has ended.
#include <chrono>
#include <thread>

#include "game/screens/almanac/leaderboards_frame.h"
#include "platform/steam/steam_api.h"

namespace LeaderboardsTest {

// False when the download did not end within 20 s.
inline bool Fill(DskLeaderboardsFrame* frame, DskLeaderboardCollection* boards) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (frame->IsWaiting()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    Steam::SteamAPI_RunCallbacks();
    boards->Update(0.016f);
    frame->UpdateWidget(1.0f / 60, {});
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace LeaderboardsTest
