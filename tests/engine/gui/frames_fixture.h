/*
 * Gives GUI tests a renderer whose results can be read back as plain data. GuiTest starts the
 * renderer, makes the font, hands it to the drawer, registers the drawer and then creates the
 * tooltip system; TearDown takes these apart before the renderer goes. While widgets update and
 * draw, the font and drawer append what they are told to vectors, which a test reads afterwards.
 * RecordStream and the Put functions stand apart from this: they move single records to and from a
 * byte vector in one shared layout.
 */
#pragma once
// A fresh root on the recording device with a 1920 x 1080 design screen, a prototype-look drawer
// that records notifications and tooltip layers, and a font that measures 20 pixels per line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/object_serializator.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/gui/proto_drawer.h"
#include "engine/gui/tooltip_system.h"
#include "engine/text/font.h"
#include "tests/engine/render/render_fixture.h"

namespace FramesTest {

// One line of 20 pixels per 100 pixels of text width needed (10 pixels per character).
class FakeFont : public Vyr::Font {
 public:
  explicit FakeFont(std::string name) : Font(std::move(name)) {}
  // Height is the number of lines, rounded up, times 20. With 25 characters in a width of 100, ten
  // fit on a line, so (25 + 9) / 10 = 3 lines and 60 pixels. Characters are counted as bytes.
  float GetTextHeightInRect(const Vyr::TextRect& rect, float, uint32_t, const char* text, float, uint32_t,
                            const Vyr::SpriteInfo*) override {
    float width = rect.right - rect.left;
    size_t chars = std::strlen(text);
    if (chars == 0 || width <= 0) return 0;
    int perLine = static_cast<int>(width / 10);
    // A width below 10 would give 0 characters per line and a division by zero.
    if (perLine < 1) perLine = 1;
    return 20.0f * static_cast<float>((chars + perLine - 1) / perLine);
  }
  void RenderTextInRect(const Vyr::TextRect& rect, float, uint32_t, const char* text, uint32_t colour, float,
                        uint32_t, const Vyr::SpriteInfo*) override {
    // The text is copied into a string, so the record outlives the caller's buffer.
    drawn.push_back({rect, text, colour});
  }
  struct Drawn {
    Vyr::TextRect rect;
    std::string text;
    uint32_t colour;
  };
  std::vector<Drawn> drawn;
};

class TestDrawer : public Vyr::GUIProtoDrawer {
 public:
  // Records the code as it is at the time of the call and leaves the caller's variable unchanged.
  void NotifyWidget(Vyr::GUIWidget* widget, int& code, Vyr::Point3D<float>, int) override {
    notifications.push_back({widget, code});
  }
  Vyr::Font* GetFont(int) override { return font; }
  void DrawTooltipBack(float width, float height, Vyr::Color colour, float fade) override {
    // The call carries no position, so the translation of the current transform is stored as the
    // layer's x and y.
    layers.push_back({"back", width, height, fade, DX8::GetTransform()._41, DX8::GetTransform()._42});
  }
  void DrawTooltipFront(float width, float height, Vyr::Color colour, float fade) override {
    layers.push_back({"front", width, height, fade, DX8::GetTransform()._41, DX8::GetTransform()._42});
  }
  float GetTooltipDelimiterHeight(Vyr::ToolTipDelimiter*) override { return 4; }
  // Codes sent for one widget, in order.
  std::vector<int> CodesFor(Vyr::GUIWidget* widget) const {
    std::vector<int> codes;
    for (auto& n : notifications)
      if (n.widget == widget) codes.push_back(n.code);
    return codes;
  }
  // The widget pointer holds no reference and may outlive its widget; use it for comparison only.
  struct Notification {
    Vyr::GUIWidget* widget;
    int code;
  };
  struct Layer {
    std::string which;
    float width, height, fade, x, y;
  };
  std::vector<Notification> notifications;
  std::vector<Layer> layers;
  // Borrowed: the fixture holds the reference and sets this before the drawer is registered.
  Vyr::Font* font = nullptr;
};

class GuiTest : public RenderTest::RendererTest {
 protected:
  Vyr::GraphicsSettings Settings() const override {
    Vyr::GraphicsSettings s;
    s.width = 1920;
    s.height = 1080;
    return s;
  }
  void SetUp() override {
    RendererTest::SetUp();
    ASSERT_TRUE(Start());
    font = new FakeFont("fonts\\test.vyr_fnt");
    font->AddRef();
    drawer = new TestDrawer;
    drawer->font = font;
    Vyr::IGUIDrawer::Register(drawer);
    Vyr::IGUIDrawer::SetCurrent(drawer);
    tooltips = new Vyr::TooltipSystem;
  }
  void TearDown() override {
    // The font goes after the drawer list, because the drawer hands out its raw pointer.
    delete tooltips;
    Vyr::IGUIDrawer::UnregisterAll();
    font->Release();
    RendererTest::TearDown();
  }
  Vyr::InputState& Input() { return root->GetInputState(); }
  // The end-of-frame input reset: edges cleared, blocking lifted.
  void EndFrame() {
    // Only the held bit survives: a key that is held and pressed stays held, and one that was only
    // pressed becomes 0.
    for (uint8_t& key : Input().keys) key &= Vyr::KEY_HELD;
    Input().blocked = 0;
  }

  FakeFont* font = nullptr;
  TestDrawer* drawer = nullptr;
  Vyr::TooltipSystem* tooltips = nullptr;
};

// An object-record stream over bytes, for writing and reading single records.
class RecordStream : public Vyr::ObjectSerializator {
 public:
  explicit RecordStream(bool loading, std::vector<uint8_t> data = {}) : bytes(std::move(data)), loading_(loading) {}
  // Reports success without storing the child, so a record that adds children can still be
  // processed alone.
  bool AddChild(Vyr::Object*, Vyr::VyrGroup) override { return true; }
  void DetachChildList() override {}
  bool IsLoading() override { return loading_; }
  uint8_t GetVersion() override { return 1; }
  Vyr::File* GetFile() override { return nullptr; }
  bool SerializeBytes(void* buffer, uint32_t count) override { return Move(buffer, count); }
  // Takes one byte per bool, and any value other than zero loads as true. If the bytes run out,
  // the values before that point have already been replaced.
  bool SerializeBools(bool* values, uint32_t n) override {
    for (uint32_t i = 0; i < n; ++i) {
      uint8_t b = values[i] ? 1 : 0;
      if (!Move(&b, 1)) return false;
      values[i] = b != 0;
    }
    return true;
  }
  bool Serialize16(uint16_t* values, uint32_t n) override { return Move(values, 2 * n); }
  bool Serialize32(uint32_t* values, uint32_t n) override { return Move(values, 4 * n); }
  bool Serialize64(uint64_t* values, uint32_t n) override { return Move(values, 8 * n); }
  // Stored as a 32-bit length and then the characters without a terminator: "hi" takes six bytes.
  // If the characters are cut short, loading fails with the length already consumed.
  bool SerializeString(std::string& value) override {
    uint32_t size = static_cast<uint32_t>(value.size());
    if (!Serialize32(&size, 1)) return false;
    if (loading_) {
      if (size > bytes.size() - position) return false;
      value.assign(reinterpret_cast<const char*>(bytes.data() + position), size);
      position += size;
      return true;
    }
    return Move(value.data(), size);
  }
  bool WriteObjectRef(Vyr::Object*) override { return true; }
  // WriteObjectRef adds no bytes, so reading takes none and yields null; the fields that follow
  // stay aligned.
  bool ReadObjectRef(Vyr::Object** slot) override {
    *slot = nullptr;
    return true;
  }

  std::vector<uint8_t> bytes;
  size_t position = 0;

 private:
  bool Move(void* data, size_t count) {
    if (loading_) {
      // Position never passes the end, so the subtraction cannot wrap. A read that does not fit
      // fails whole, with buffer and position unchanged.
      if (count > bytes.size() - position) return false;
      std::memcpy(data, bytes.data() + position, count);
      position += count;
    } else {
      auto* p = static_cast<const uint8_t*>(data);
      bytes.insert(bytes.end(), p, p + count);
    }
    return true;
  }
  bool loading_;
};

// Little-endian byte builders for fixtures.
inline void PutByte(std::vector<uint8_t>& out, uint8_t v) { out.push_back(v); }
// The lowest byte goes first: 0x12345678 becomes 78 56 34 12.
inline void PutWord(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutFloat(std::vector<uint8_t>& out, float f) {
  uint32_t v;
  // Copies the bits rather than converting the value: 1.0f is written as 00 00 80 3F.
  std::memcpy(&v, &f, 4);
  PutWord(out, v);
}
// Same layout as RecordStream::SerializeString, so the result can be loaded with it.
inline void PutString(std::vector<uint8_t>& out, const std::string& s) {
  PutWord(out, static_cast<uint32_t>(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

}  // namespace FramesTest
