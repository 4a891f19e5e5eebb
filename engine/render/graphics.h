#pragma once
// Creation, configuration, reset and destruction of the one graphics device.
#include <functional>
#include <vector>

#include "engine/render/graphics_state.h"

namespace Vyr::DX8Graphics {

// The graphics edges of the platform hook table.
bool Init(const GraphicsSettings& settings);
bool ReInit(const GraphicsSettings& settings);
bool ShutDown();
void Activate(bool active);

// Called at the end of Init to register the graphics script interface, when set.
extern void (*RegisterScriptInterface)();

// Binds the root's graphics edges to the functions above, and the application's renderer to this
// device's (with the graphics script interface).
void BindRenderEdges();

}  // namespace Vyr::DX8Graphics

namespace DX8 {

bool CreateContext();
std::vector<AdapterInfo> GetAvailableAdapters();
std::vector<DisplayMode> GetSupportedDisplayModes(int32_t adapter);
void SetFatalErrorCallback(std::function<void(int32_t)> callback);
void LogError(d3d9::HRESULT hr);
void LogDebugInfo();
void _InitDeviceObjects(const Vyr::GraphicsSettings& settings);
void _ReleaseDeviceObjects();
// Tries to create the device on an adapter with the given vertex-processing flag.
bool _TryCreateDevice(int32_t adapter, d3d9::DWORD vertexProcessing);
// The device exists and its cooperative-level test answers OK.
bool IsDeviceUsable();

}  // namespace DX8

namespace DX9 {

void _InitPresentParameters(const Vyr::GraphicsSettings& settings);
void _InitDisplayMode(const Vyr::GraphicsSettings& settings, const std::vector<DX8::DisplayMode>& modes);
void _InitFullScreen(const Vyr::GraphicsSettings& settings, const std::vector<DX8::DisplayMode>& modes);
// Index of the best mode or -1; 0 for a wanted size means any.
int FindDisplayMode(const std::vector<DX8::DisplayMode>& modes, bool aspectTest, float referenceAspect,
                    int32_t requestedWidth, int32_t requestedHeight, int32_t wantedWidth, int32_t wantedHeight);
void _UpdateDisplayRect(const Vyr::GraphicsSettings& settings);
bool _NeedsStretch(const Vyr::GraphicsSettings& settings);
void _InitVistaStretch(const Vyr::GraphicsSettings& settings);

}  // namespace DX9
