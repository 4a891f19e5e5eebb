/*
 * Counts, in one process-wide atomic, the pacers that hold a picture, and turns a display refresh
 * rate into a whole-millisecond frame interval.
 */
#include "game/screens/core/frame_pacer.h"

#include "engine/core/object.h"
#include "engine/storage/root.h"
#include "launcher/gui/settings.h"

namespace {
std::atomic<int32_t> g_pictureHolders{0};
}

BogusFrameRenderer::BogusFrameRenderer(Vyr::Object* picture_) {
  Vyr::Log(Vyr::LOG_INFO, "BogusFrameRenderer -> Started");
  picture = picture_;
  if (picture) ++g_pictureHolders;
}

BogusFrameRenderer::~BogusFrameRenderer() {
  stop = true;
  // Must come before Reset, which empties the reference this test reads.
  if (picture) --g_pictureHolders;
  picture.Reset();
}

uint32_t BogusFrameRenderer::IntervalForRate(int32_t rate) {
  if (rate <= 0) return 16;
  // Integer division drops the fraction: 60 gives 16 and 144 gives 6, while a rate above 1000
  // gives 0.
  return 1000u / static_cast<uint32_t>(rate);
}

int32_t BogusFrameRenderer::QueryRefreshRate() {
  OrvSettings* settings = OrvSettings::Instance();
  if (!settings) return 0;
  const uint8_t mode = settings->GetFullscreen();
  if (mode != 0 && mode != 2) return settings->GetRefreshRate();
  return 0;
}

int32_t BogusFrameRenderer::PictureHolders() { return g_pictureHolders.load(); }
