#pragma once
// Which thread is the main one. Objects that draw or are drawn (widgets, scene objects, textures)
// belong to it: workers compute data and hand it over. Their constructors call
// VYR_ASSERT_MAIN_THREAD: a construction elsewhere stops a debug build at once and is counted in
// every build, so a test can see that a worker made none.
#include <cstdint>

namespace Vyr {

// Whether the calling thread is the one that loaded the program (its id is taken while the
// libraries' static objects are made, before any worker can start).
bool IsMainThread();
// Objects constructed off the main thread so far, `what` naming the kind; debug builds abort on the
// first one.
void NoteMadeOffMainThread(const char* what);
uint64_t MadeOffMainThreadCount();

}  // namespace Vyr

#define VYR_ASSERT_MAIN_THREAD(what) \
  do {                               \
    if (!::Vyr::IsMainThread()) ::Vyr::NoteMadeOffMainThread(what); \
  } while (0)
