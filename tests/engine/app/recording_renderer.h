/*
 * Turns each renderer call into one line of text and appends it to a vector that the test owns and
 * passes in; nothing is drawn. Calls with numbers go through Format first, and Add does the
 * appending. Expectations compare these lines as text, so the wording and number formats here are
 * part of what the tests rely on.
 */
#pragma once
// An application renderer that writes every call into a shared event list, so tests see the order
// of updates and draws.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/app_hooks.h"

namespace VyrTest {

class RecordingAppRenderer : public Vyr::AppRenderer {
 public:
  // Only a reference is kept, so the vector has to outlive the renderer.
  explicit RecordingAppRenderer(std::vector<std::string>& events) : events_(events) {}

  bool BeginFrame() override {
    Add("begin");
    // A lost device still leaves "begin" in the list; only the result tells the caller that the
    // frame did not start.
    return !deviceLost;
  }
  bool EndFrame() override {
    Add("end");
    return true;
  }
  void StartPostProcessFrame() override { Add("postprocess"); }
  void SetRenderMode(int mode) override { Add("mode " + std::to_string(mode)); }
  void EnsureAlphaBlend() override { Add("blend"); }
  void Set2DProjection(float l, float t, float r, float b, float offset) override {
    Add(Format("projection %g %g %g %g %g", l, t, r, b, offset));
  }
  void PushTransform() override { Add("push"); }
  void PopTransform() override { Add("pop"); }
  void Translate(float x, float y) override { Add(Format("translate %g %g", x, y)); }
  void SetClipRect(float l, float t, float r, float b) override { Add(Format("clip %g %g %g %g", l, t, r, b)); }
  void Clear(uint32_t argb) override { Add(Format("clear %08x", argb)); }
  void DrawQuad(const float (&x)[4], const float (&y)[4], const uint32_t (&argb)[4]) override {
    // The line holds all four corners but only the first two colours.
    Add(Format("quad %g,%g %g,%g %g,%g %g,%g %08x %08x", x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], argb[0],
               argb[1]));
  }
  void FillScreen(bool whole, float z, uint32_t argb) override { Add(Format("fill %d %08x", whole ? 1 : 0, argb)); }
  void DrawTextInRect(Vyr::Object*, float l, float t, float r, float b, float, uint32_t flags, const std::string& text,
                      uint32_t argb, float spacing) override {
    // The text is appended after formatting, so the buffer's size does not limit it and percent
    // signs in it stay plain characters.
    Add(Format("text %g %g %g %g %u %08x %g ", l, t, r, b, flags, argb, spacing) + text);
  }
  void DrawRect(float l, float t, float r, float b, uint32_t argb) override {
    Add(Format("rect %g %g %g %g %08x", l, t, r, b, argb));
  }
  Vyr::Object* LoadTexture(const std::string& name) override {
    Add("texture " + name);
    auto* texture = new Vyr::Object(name);
    // The new object is handed back with a reference already added for the caller.
    texture->AddRef();
    return texture;
  }
  void DrawSprite(Vyr::Object*, int sprite, float x, float y, float scale) override {
    Add(Format("sprite %d %g %g %g", sprite, x, y, scale));
  }

  bool deviceLost = false;

 private:
  void Add(const std::string& e) { events_.push_back(e); }
  template <class... A>
  static std::string Format(const char* format, A... args) {
    char buffer[256];
    // snprintf ends the text within the buffer, so a formatted part keeps at most 255 characters.
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
  }
  std::vector<std::string>& events_;
};

}  // namespace VyrTest
