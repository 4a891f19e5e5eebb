#pragma once
// A fresh root on the recording graphics device with a 2D frame begun, a scripted input state and
// a stepped clock; the drawer list, the focus and the tooltip system start empty in every test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/gui/proto_drawer.h"
#include "engine/gui/tooltip_system.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "engine/render/graphics.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/storage/platform_hooks.h"
#include "engine/text/font.h"
#include "platform/d3d9/recording_device.h"
#include "tests/support/fresh_root.h"

namespace GuiTest {

// A font that draws nothing and writes each text call into a list; every code point is 10 pixels
// wide and a line is 16 pixels high.
class RecordingFont : public Vyr::Font {
 public:
  explicit RecordingFont(std::string name = "recording.vyr_fnt") : Font(std::move(name)) { fontHeight_ = 16; }
  struct Call {
    std::string op;
    Vyr::TextRect rect;
    uint32_t flags = 0;
    std::string text;
    uint32_t colour = 0;
    float scale = 1, progress = 1, lineSpacing = 0;
    uint32_t fade = 0;
    bool escapes = true;
  };
  static float Width(const char* text);
  void RenderTextInRect(const Vyr::TextRect& r, float, uint32_t flags, const char* text, uint32_t colour,
                        float spacing, uint32_t, const Vyr::SpriteInfo*) override {
    Add("rect", r, flags, text, colour, 1, 1, 0, spacing);
  }
  void RenderTextInRectReveal(const Vyr::TextRect& r, float, uint32_t flags, const char* text, float progress,
                              uint32_t fade, uint32_t colour, float spacing, uint32_t,
                              const Vyr::SpriteInfo*) override {
    Add("reveal", r, flags, text, colour, 1, progress, fade, spacing);
  }
  void RenderTextInRectScaled(const Vyr::TextRect& r, float, uint32_t flags, const char* text, float scale,
                              uint32_t colour, float spacing, uint32_t, const Vyr::SpriteInfo*) override {
    Add("scaled", r, flags, text, colour, scale, 1, 0, spacing);
  }
  void RenderTextInRectScaledReveal(const Vyr::TextRect& r, float, uint32_t flags, const char* text, float progress,
                                    uint32_t fade, float scale, uint32_t colour, float spacing, uint32_t,
                                    const Vyr::SpriteInfo*) override {
    Add("scaled reveal", r, flags, text, colour, scale, progress, fade, spacing);
  }
  void GetTextRect(Vyr::TextRect& out, float x, float y, const char* text, uint32_t, uint32_t,
                   const Vyr::SpriteInfo*) override {
    out = {x, y, x + Width(text), y + 16};
  }
  float GetTextHeightInRect(const Vyr::TextRect&, float, uint32_t, const char*, float, uint32_t,
                            const Vyr::SpriteInfo*) override {
    return 16;
  }
  int CountCharsBeyondWidth(float width, const char* text, float, float, uint32_t, const Vyr::SpriteInfo*) override;

  std::vector<Call> calls;

 private:
  void Add(const char* op, const Vyr::TextRect& r, uint32_t flags, const char* text, uint32_t colour, float scale,
           float progress, uint32_t fade, float spacing) {
    calls.push_back({op, r, flags, text, colour, scale, progress, spacing, fade, GetColorEscapesEnabled()});
  }
};

class GuiFixture : public VyrTest::FreshRootTest {
 public:
  // A drawn quad as the rectangle of its first and third corner, with the first corner's colour.
  struct Quad {
    float x1, y1, x2, y2;
    uint32_t colour;
    bool operator==(const Quad&) const = default;
  };

 protected:
  void SetUp() override;
  void TearDown() override;

  // Input as the window procedure delivers it.
  void MoveCursor(int x, int y);
  void Press(int key = 1);
  void Release(int key = 1);
  void Type(uint32_t codePoint);
  // The end of a frame: edges cleared, input unblocked.
  void EndFrame(float dt = 0.1f);
  Vyr::InputState& Input() { return root->GetInputState(); }

  // Vertices drawn since the last call (the batch is flushed first).
  std::vector<d3d9::RecordedVertex> Drawn();
  // The quads drawn since the last call.
  std::vector<Quad> DrawnQuads();

  d3d9::RecordingDevice* device = nullptr;
  Vyr::GUIProtoDrawer* proto = nullptr;
  Vyr::TooltipSystem* tooltips = nullptr;
};

// Records every event it receives; answers `answer`.
class EventLog : public Vyr::Object {
 public:
  explicit EventLog(std::string name = "log") : Object(std::move(name)) {}
  int ProcessEvent(Vyr::VyrEvent* event) override;
  struct Entry {
    const void* kind;
    int32_t param;
    Vyr::Object* sender;
  };
  size_t Count(const void* kind) const;
  std::vector<Entry> entries;
  int answer = 1;
};

}  // namespace GuiTest
