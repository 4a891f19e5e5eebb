#pragma once
// The particles of the town (fog, leaves, snow, the crows' notes and feathers) are drawn by the effect
// engine, which takes its random values from the visual generator. The town lives behind every
// screen, so while it runs those draws must come from an engine of its own: otherwise a frame more or
// less of the town would change what a replayed battle shows. A scope swaps the town's engine in
// place of the visual one and back; scopes nest.
#include "engine/storage/random_engine.h"

class EmwTownRandomScope {
 public:
  EmwTownRandomScope();
  ~EmwTownRandomScope();
  EmwTownRandomScope(const EmwTownRandomScope&) = delete;
  EmwTownRandomScope& operator=(const EmwTownRandomScope&) = delete;

  // The town's engine of particle draws while no scope is open (the visual one's state while one is).
  static Vyr::RandomEngine& Engine();
  // Seeds the town's engine, wherever it is at the moment.
  static void Seed(uint32_t seed);

 private:
  static int& Depth();
};
