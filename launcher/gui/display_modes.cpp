// The list of resolutions offered to the user and the suggested one: the adapter's modes, the
// game's two design sizes and sizes derived from them, bounded by the screen.
#include <algorithm>
#include <cmath>

#include "engine/core/log_fail.h"
#include "engine/render/graphics.h"
#include "engine/storage/root.h"
#include "launcher/gui/settings.h"
#include "platform/win32/window.h"

namespace {

using Vyr::Root;

// This decides whether an adapter mode already has a design aspect. 1360 x 768 (1.771) lies within
// 0.01 of 1920 x 1080 (1.778), so it gets no derived sizes.
constexpr float kAspectTolerance = 0.01f;
constexpr float kDesignAspectTolerance = 0.02f;
// Stricter than the others: 1360 x 768 misses a target of 1.778 by 0.007 and is passed over.
constexpr float kTargetAspectTolerance = 0.005f;
constexpr int32_t kMinWidth = 1024;
constexpr int32_t kMinHeight = 720;

// The height must not be 0, and the callers rule that out first.
float Aspect(int32_t w, int32_t h) { return static_cast<float>(w) / static_cast<float>(h); }

OrvDisplayEnvironment DefaultEnvironment() {
  using namespace Win32;
  OrvDisplayEnvironment environment;
  // The modes, screen size and work area are stored as functions and queried when needed; only the
  // caption height is read at once.
  environment.adapterModes = [] {
    std::vector<OrvDisplayMode> modes;
    for (const DX8::DisplayMode& mode : DX8::GetSupportedDisplayModes(0))
      modes.push_back({static_cast<int32_t>(mode.width), static_cast<int32_t>(mode.height),
                       static_cast<int32_t>(mode.refreshRate)});
    return modes;
  };
  environment.screenSize = []() -> std::pair<int32_t, int32_t> {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  };
  environment.workArea = []() -> std::optional<std::pair<int32_t, int32_t>> {
    MONITORINFO info;
    HMONITOR monitor = Win32::MonitorFromWindow(nullptr, MONITOR_DEFAULTTONEAREST);
    if (!monitor || !Win32::GetMonitorInfo(monitor, &info)) return std::nullopt;
    return std::make_pair(info.rcWork.right - info.rcWork.left, info.rcWork.bottom - info.rcWork.top);
  };
  environment.captionHeight = Win32::GetSystemMetrics(SM_CYCAPTION);
  return environment;
}

// Built on first use and handed out by reference, which is how SetDisplayEnvironment replaces it.
OrvDisplayEnvironment& Environment() {
  static OrvDisplayEnvironment environment = DefaultEnvironment();
  return environment;
}

// Read once per run; a new environment reads it again.
std::optional<std::pair<int32_t, int32_t>>& CachedScreenSize() {
  static std::optional<std::pair<int32_t, int32_t>> size;
  return size;
}

std::pair<int32_t, int32_t> ScreenSize() {
  auto& cached = CachedScreenSize();
  // Without a screen callback the size is 0 x 0, and that is cached as well. Users of the size
  // test for zero before dividing.
  if (!cached) cached = Environment().screenSize ? Environment().screenSize() : std::make_pair(0, 0);
  return *cached;
}

std::vector<OrvDisplayMode> SortedAdapterModes() {
  std::vector<OrvDisplayMode> modes = Environment().adapterModes ? Environment().adapterModes()
                                                                 : std::vector<OrvDisplayMode>();
  // Two things rest on this order: back() is the widest mode, the tallest among equals, and modes
  // differing only in refresh rate are neighbours.
  std::sort(modes.begin(), modes.end(), [](const OrvDisplayMode& a, const OrvDisplayMode& b) {
    if (a.width != b.width) return a.width < b.width;
    if (a.height != b.height) return a.height < b.height;
    return a.refreshRate < b.refreshRate;
  });
  return modes;
}

bool IsPresent(const std::vector<OrvDisplayMode>& list, int32_t w, int32_t h) {
  for (const OrvDisplayMode& mode : list) {
    // One side must match exactly and the other within a pixel, which absorbs truncation in
    // derived sizes: 1365 x 768 counts as present when 1366 x 768 is listed.
    if (mode.width == w && std::abs(mode.height - h) <= 1) return true;
    if (mode.height == h && std::abs(mode.width - w) <= 1) return true;
  }
  return false;
}

void AddMode(std::vector<OrvDisplayMode>& out, int32_t w, int32_t h, const char* label) {
  // The first entry of a size wins, so the order of the passes decides which label is logged. The
  // label is not stored.
  if (IsPresent(out, w, h)) return;
  out.push_back({w, h, 0});
  Vyr::Log(Vyr::LOG_INFO, "%d x %d (%s)", w, h, label);
}

bool MatchesDesignAspect(float aspect, float tolerance) {
  for (const OrvDisplayMode& size : OrvSettings::GameSizes())
    if (std::fabs(aspect - Aspect(size.width, size.height)) < tolerance) return true;
  return false;
}

// The size that entries must fit outside full-screen mode.
std::pair<int32_t, int32_t> AvailableSize(uint8_t windowMode) {
  if (windowMode == 2) return ScreenSize();
  const OrvDisplayEnvironment& environment = Environment();
  std::optional<std::pair<int32_t, int32_t>> area = environment.workArea ? environment.workArea() : std::nullopt;
  std::pair<int32_t, int32_t> size = area ? *area : ScreenSize();
  // The frame is taken off both sides but only once vertically, along with the caption. A work
  // area of 1920 x 1040 with frame 8 and caption 23 leaves 1904 x 1009.
  return {size.first - 2 * environment.dialogFrameWidth,
          size.second - (environment.captionHeight + environment.dialogFrameWidth)};
}

// The list is held by reference and must outlive the context. capW and capH are inclusive upper
// limits.
struct PickContext {
  const std::vector<OrvDisplayMode>& list;
  uint8_t windowMode;
  int32_t capW, capH;
};

// Returns the widest entry that passes the filters, or {-1, -1} if none does, which callers detect
// by a negative width. A target of 0 or less switches the target test off. Window mode 1 skips the
// check against the available size.
std::pair<int32_t, int32_t> PickBestMode(const PickContext& context, float targetAspect) {
  std::pair<int32_t, int32_t> best{-1, -1};
  std::pair<int32_t, int32_t> available{0, 0};
  if (context.windowMode != 1) available = AvailableSize(context.windowMode);
  for (const OrvDisplayMode& mode : context.list) {
    int32_t w = mode.width, h = mode.height;
    if (w < kMinWidth || h < kMinHeight) continue;
    if (context.windowMode != 1 && (w > available.first || h > available.second)) continue;
    float aspect = Aspect(w, h);
    if (!MatchesDesignAspect(aspect, kDesignAspectTolerance)) continue;
    if (targetAspect > 0 && std::fabs(targetAspect - aspect) > kTargetAspectTolerance) continue;
    // Height breaks ties in width: of 1920 x 1080 and 1920 x 1200, the latter wins if both pass.
    if (w <= context.capW && h <= context.capH &&
        (w > best.first || (w == best.first && h >= best.second)))
      best = {w, h};
  }
  return best;
}

}  // namespace

// The first entry doubles as the default of GetNearestGameSize, so the order matters.
const std::vector<OrvDisplayMode>& OrvSettings::GameSizes() {
  static const std::vector<OrvDisplayMode> sizes = {{1920, 1080, 0}, {1920, 1200, 0}};
  return sizes;
}

// A mode list that is already loaded stays as it is, because displayModesLoaded_ is not touched
// here.
void OrvSettings::SetDisplayEnvironment(OrvDisplayEnvironment environment) {
  Environment() = std::move(environment);
  CachedScreenSize().reset();
}

OrvDisplayEnvironment& OrvSettings::GetDisplayEnvironment() { return Environment(); }

// Adds sizes in four passes (adapter modes, enlarged variants of them, design sizes, reductions of
// the reference size) and sorts at the end. The list is not cleared first, so entries already in
// it count as present. If the adapter reports no modes, it is left unchanged.
void OrvSettings::EnumerateDisplayModes(std::vector<OrvDisplayMode>& out, uint8_t windowMode) {
  std::vector<OrvDisplayMode> modes = SortedAdapterModes();
  if (modes.empty()) {
    return Vyr::Fail<void>("No display modes available in the system");
  }
  std::pair<int32_t, int32_t> reference =
      windowMode == 1 ? std::make_pair(modes.back().width, modes.back().height) : ScreenSize();
  int32_t maxW = reference.first, maxH = reference.second;
  // The limits grow to at least 1920 x 1200, so the design sizes are offered even on a smaller
  // screen.
  for (const OrvDisplayMode& size : GameSizes()) {
    maxW = std::max(maxW, size.width);
    maxH = std::max(maxH, size.height);
  }
  std::vector<float> designAspects;
  for (const OrvDisplayMode& size : GameSizes()) designAspects.push_back(Aspect(size.width, size.height));
  std::sort(designAspects.begin(), designAspects.end());

  // Each size once, whatever its refresh rates.
  auto forEachSize = [&](auto&& visit) {
    bool first = true;
    int32_t lastW = 0, lastH = 0;
    for (const OrvDisplayMode& mode : modes) {
      // Comparing with the previous mode suffices because equal sizes are adjacent. The flag keeps
      // a leading 0 x 0 mode from being taken for a repeat.
      if (!first && mode.width == lastW && mode.height == lastH) continue;
      first = false;
      lastW = mode.width;
      lastH = mode.height;
      if (mode.width < 0 || mode.height < 0 || mode.width > maxW || mode.height > maxH) continue;
      visit(mode.width, mode.height);
    }
  };

  forEachSize([&](int32_t w, int32_t h) {
    if (h == 0) return;
    AddMode(out, w, h, MatchesDesignAspect(Aspect(w, h), kAspectTolerance) ? "disp_native_physical" : "disp_physical");
  });

  forEachSize([&](int32_t w, int32_t h) {
    if (h == 0) return;
    float a = Aspect(w, h);
    if (MatchesDesignAspect(a, kAspectTolerance)) return;
    std::optional<float> narrow, wide;
    // As the aspects ascend, narrow ends as the closest one below and wide as the closest one
    // above. For 1280 x 768 (1.667) these are 1.6 and 1.778, giving 1280 x 800 and 1365 x 768: one
    // side is kept and the other grows.
    for (float g : designAspects) {
      if (g < a - kAspectTolerance) narrow = g;
      if (g > a + kAspectTolerance && !wide) wide = g;
    }
    if (narrow) {
      int32_t clampedH = static_cast<int32_t>(w / *narrow);
      if (clampedH <= maxH) AddMode(out, w, clampedH, "clamped_y");
    }
    if (wide) {
      int32_t clampedW = static_cast<int32_t>(*wide * h);
      if (clampedW <= maxW) AddMode(out, clampedW, h, "clamped_x");
    }
  });

  for (const OrvDisplayMode& size : GameSizes())
    if (size.width <= maxW && size.height <= maxH) AddMode(out, size.width, size.height, "game_native");

  // Here one side shrinks instead, so the result fits the reference. 2560 x 1080 keeps its height
  // and gives 1920 x 1080 and 1728 x 1080; 1280 x 1024 keeps its width and gives 1280 x 720 and
  // 1280 x 800. An unknown screen size of 0 x 0 is skipped.
  if (reference.first > 0 && reference.second > 0) {
    float r = Aspect(reference.first, reference.second);
    for (const OrvDisplayMode& size : GameSizes()) {
      float g = Aspect(size.width, size.height);
      if (g < r - kAspectTolerance) {
        int32_t w = static_cast<int32_t>(reference.second * g);
        if (w <= maxW && reference.second <= maxH) AddMode(out, w, reference.second, "disp_native_clamp_x");
      } else if (g > r + kAspectTolerance) {
        int32_t h = static_cast<int32_t>(reference.first / g);
        if (reference.first <= maxW && h <= maxH) AddMode(out, reference.first, h, "disp_native_clamp_y");
      }
    }
  }

  // SuggestResolution depends on this order: it takes back() as the largest entry and front() as
  // its last resort.
  std::sort(out.begin(), out.end(), [](const OrvDisplayMode& a, const OrvDisplayMode& b) {
    if (a.width != b.width) return a.width < b.width;
    if (a.height != b.height) return a.height < b.height;
    return a.refreshRate < b.refreshRate;
  });
}

std::pair<int32_t, int32_t> OrvSettings::SuggestResolution(const std::vector<OrvDisplayMode>& list,
                                                           uint8_t windowMode) {
  if (list.empty()) return {1024, 768};
  int32_t largestW = 0, largestH = 0;
  for (const OrvDisplayMode& size : GameSizes()) {
    largestW = std::max(largestW, size.width);
    largestH = std::max(largestH, size.height);
  }
  std::pair<int32_t, int32_t> reference =
      windowMode == 1 ? std::make_pair(list.back().width, list.back().height) : ScreenSize();
  // Each side is capped on its own by the design sizes and the reference: 3840 x 2160 is capped to
  // 1920 x 1200, 1366 x 768 stays.
  PickContext context{list, windowMode, std::min(largestW, reference.first), std::min(largestH, reference.second)};

  std::pair<int32_t, int32_t> best{-1, -1};
  if (windowMode == 0) {
    best = PickBestMode(context, -1.0f);
  } else {
    // The search loosens in steps: the display's own aspect, then the closest design aspect, then
    // any design aspect. An unknown display aspect stays at -1, which makes the first step
    // unrestricted.
    float target = -1.0f;
    if (windowMode == 1) {
      std::vector<OrvDisplayMode> adapter = SortedAdapterModes();
      if (!adapter.empty() && adapter.back().height > 0) target = Aspect(adapter.back().width, adapter.back().height);
    } else {
      std::pair<int32_t, int32_t> screen = ScreenSize();
      if (screen.second > 0) target = Aspect(screen.first, screen.second);
    }
    best = PickBestMode(context, target);
    if (best.first < 0) {
      float lowest = 100.0f, highest = 0.0f;
      for (const OrvDisplayMode& size : GameSizes()) {
        lowest = std::min(lowest, Aspect(size.width, size.height));
        highest = std::max(highest, Aspect(size.width, size.height));
      }
      // Clamping moves an outlying aspect to the nearest end of the design range: 1.25 becomes 1.6
      // and 2.37 becomes 1.778.
      best = PickBestMode(context, std::clamp(target, lowest, highest));
    }
    if (best.first < 0) best = PickBestMode(context, -1.0f);
  }
  if (best.first < 0) return {list.front().width, list.front().height};
  return best;
}

// Runs once until displayModesLoaded_ is cleared, using the window mode of that moment. The
// suggestion is computed from the list just filled, so the enumeration has to come first.
void OrvSettings::LoadSupportedDisplayModes() {
  if (displayModesLoaded_) return;
  Vyr::LogScope scope(Vyr::LOG_INFO, "Loading supported display modes");
  supportedModes_.clear();
  EnumerateDisplayModes(supportedModes_, windowMode_);
  std::pair<int32_t, int32_t> suggested = SuggestResolution(supportedModes_, windowMode_);
  Vyr::Log(Vyr::LOG_INFO, "Suggested: %d x %d", suggested.first, suggested.second);
  suggestedWidth_ = suggested.first;
  suggestedHeight_ = suggested.second;
  displayModesLoaded_ = true;
}

bool OrvSettings::IsResolutionSupported(int32_t width, int32_t height) {
  Vyr::Log(Vyr::LOG_INFO, "Checking if supported %d x %d", width, height);
  LoadSupportedDisplayModes();
  for (const OrvDisplayMode& mode : supportedModes_) {
    // The match is exact, without the one-pixel tolerance of IsPresent.
    if (mode.width == width && mode.height == height) {
      Vyr::Log(Vyr::LOG_INFO, "Found supported: %d x %d", width, height);
      return true;
    }
  }
  return false;
}

// Flags sizes that are too small, do not fit the available area (not tested in window mode 1) or
// are 0.02 or more away from both design aspects, such as 1280 x 1024 at 1.25. The minimum check
// also keeps a zero height from the division.
bool OrvSettings::IsResolutionUnadvised(int32_t width, int32_t height, uint8_t windowMode) {
  if (width < kMinWidth || height < kMinHeight) return true;
  if (windowMode != 1) {
    std::pair<int32_t, int32_t> available = AvailableSize(windowMode);
    if (width > available.first || height > available.second) return true;
  }
  return !MatchesDesignAspect(Aspect(width, height), kDesignAspectTolerance);
}

// Nearness is judged by aspect, not by pixel count: 1280 x 800 gives 1920 x 1200. A height of 0
// returns the first design size, and on a tie the earlier one stays.
std::pair<int32_t, int32_t> OrvSettings::GetNearestGameSize() const {
  std::pair<int32_t, int32_t> nearest = {GameSizes().front().width, GameSizes().front().height};
  if (resolutionHeight_ == 0) return nearest;
  float aspect = Aspect(resolutionWidth_, resolutionHeight_);
  float distance = 100.0f;
  for (const OrvDisplayMode& size : GameSizes()) {
    float d = std::fabs(Aspect(size.width, size.height) - aspect);
    if (d < distance) {
      distance = d;
      nearest = {size.width, size.height};
    }
  }
  return nearest;
}
