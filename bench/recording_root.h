#pragma once
// Benchmarks draw on the recording device, with no window: the root started on it at a size, quiet
// on standard error.
#include <cstdint>

#include "engine/render/graphics.h"
#include "engine/storage/root.h"
#include "platform/d3d9/recording_device.h"

namespace VyrBench {

inline bool StartRecordingRoot(uint32_t width, uint32_t height) {
  Vyr::Root* root = Vyr::Root::Get();
  root->SetEchoToStdErr(false);
  d3d9::ResetRecordingConfig();
  d3d9::SetBackend(d3d9::Backend::Recording);
  Vyr::GraphicsSettings settings;
  settings.width = width;
  settings.height = height;
  return root->VyrInit(settings);
}

}  // namespace VyrBench
