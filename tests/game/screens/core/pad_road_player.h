#pragma once
// The whole program played by a game controller alone, in the built program on OpenGL under SDL's
// offscreen driver, with a fresh user folder and a stepped clock: the player in the child plugs in
// an SDL virtual controller, which the XInput stand-in opens as a real pad, and plays the road only
// by its buttons and sticks. It reads widgets to know when a screen is ready and where the pointer
// stands, never calls what acts. Each screen reached is photographed and its widgets audited; every
// step is reported through the log, which the test reads. The analytics and feedback addresses lead
// to a server of the test, which checks what the run sent. The pad road (a floor, then the run
// abandoned) and the pad's whole run (every floor won) share it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/online/local_http_server.h"
#include "tests/launcher/app/program_run.h"

namespace PadRoad {

// Every line the player reports starts so.
constexpr const char* kTag = "Pad road: ";

enum class Goal {
  ABANDON,    // the first floor won, the run abandoned in floor 2's battle
  WHOLE_RUN,  // every floor won to the last boss, then the summary of the won run
};

// A road's step as the player reports it, with the pad state whose " activated" line its screen logs
// (none where the screen keeps the state of the one before).
struct Step {
  const char* report;
  const char* state;
};

struct Resolution {
  int width, height;
};

std::string SizeOf(const Resolution& r);

// A road's run in the child and what the test's server heard meanwhile.
struct PadRun {
  VyrTest::ProgramResult result;
  std::vector<VyrTest::HttpRequest> requests;
  std::filesystem::path shots;
  std::string size;
};

// The road played in a child at the window's size, on a fresh user folder below `scratch`, with the
// stepped clock taking `framesPerSecond` steps a second.
PadRun RunPadRoad(const std::filesystem::path& scratch, const Resolution& resolution, Goal goal, uint32_t seed,
                  unsigned alarmSeconds, uint32_t framesPerSecond);

// What every road shows: the child exited cleanly with no error line, the statistics state handed
// the pad to a focus for each frame the road opened, every screen reached was photographed at the
// window's size with nothing on it out of the screen or its box, and the server heard the run.
void ExpectRoadPlayed(const PadRun& run, Goal goal);

// The road's steps, reported in order, each with the " activated" line of its pad state.
void ExpectSteps(const VyrTest::ProgramResult& result, const Step* steps, size_t count);

}  // namespace PadRoad
