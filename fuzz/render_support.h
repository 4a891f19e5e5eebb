#pragma once
// Fuzz targets whose readers make textures start the renderer once, on the recording device: no
// window, no GPU.
#include "engine/render/graphics.h"
#include "engine/storage/platform_hooks.h"
#include "engine/storage/root.h"
#include "platform/d3d9/d3d9.h"

namespace VyrFuzz {

inline bool StartRecordingRenderer() {
  d3d9::SetBackend(d3d9::Backend::Recording);
  // Only the graphics hooks: the root's start must not open audio or a window.
  Vyr::PlatformHooks& hooks = Vyr::GetPlatformHooks();
  hooks = Vyr::PlatformHooks{};
  hooks.GraphicsInit = &Vyr::DX8Graphics::Init;
  hooks.GraphicsReInit = &Vyr::DX8Graphics::ReInit;
  hooks.GraphicsShutDown = &Vyr::DX8Graphics::ShutDown;
  hooks.GraphicsActivate = &Vyr::DX8Graphics::Activate;
  Vyr::GraphicsSettings settings;
  settings.width = 640;
  settings.height = 360;
  return Vyr::Root::Get()->VyrInit(settings);
}

}  // namespace VyrFuzz
