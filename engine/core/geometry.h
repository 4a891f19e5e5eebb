#pragma once
// Two- and three-dimensional points and the 32-bit ARGB colour.
#include <cstdint>

namespace Vyr {

template <class T>
struct Point2D {
  T x{}, y{};
  Point2D() = default;
  Point2D(T x_, T y_) : x(x_), y(y_) {}
  bool operator==(const Point2D&) const = default;
  Point2D operator+(const Point2D& o) const { return {T(x + o.x), T(y + o.y)}; }
  Point2D operator-(const Point2D& o) const { return {T(x - o.x), T(y - o.y)}; }
};

template <class T>
struct Point3D {
  T x{}, y{}, z{};
  Point3D() = default;
  Point3D(T x_, T y_, T z_) : x(x_), y(y_), z(z_) {}
  bool operator==(const Point3D&) const = default;
  Point3D operator+(const Point3D& o) const { return {T(x + o.x), T(y + o.y), T(z + o.z)}; }
  Point3D operator-(const Point3D& o) const { return {T(x - o.x), T(y - o.y), T(z - o.z)}; }
};

// A 32-bit colour: alpha in the top byte, then red, green, blue.
struct Color {
  uint32_t argb = 0;
  Color() = default;
  explicit Color(uint32_t value) : argb(value) {}
  Color(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
      : argb((uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b)) {}
  uint8_t r() const { return uint8_t(argb >> 16); }
  uint8_t g() const { return uint8_t(argb >> 8); }
  uint8_t b() const { return uint8_t(argb); }
  uint8_t a() const { return uint8_t(argb >> 24); }
  bool operator==(const Color&) const = default;
  // Channel by channel product of two colours, c1 * c2 / 256 (white does not quite keep a colour).
  static Color Modulate(Color c1, Color c2) {
    auto channel = [&](int shift) { return ((c1.argb >> shift & 255u) * (c2.argb >> shift & 255u)) >> 8; };
    return Color(channel(24) << 24 | channel(16) << 16 | channel(8) << 8 | channel(0));
  }
  // Channel by channel from `from` (t 0) to `to` (t 1), truncated. Channels stay within 0..255 for
  // any t.
  static Color Lerp(Color from, Color to, float t) {
    auto mix = [t](uint8_t a, uint8_t b) { return Channel(t * b + (1.0f - t) * a); };
    return Color(mix(from.r(), to.r()), mix(from.g(), to.g()), mix(from.b(), to.b()), mix(from.a(), to.a()));
  }
  // Alpha times the factor, truncated; red, green and blue kept.
  static Color ScaleAlpha(Color c, float factor) { return Color(c.r(), c.g(), c.b(), Channel(c.a() * factor)); }
  static Color Scale(Color c, float red, float green, float blue, float alpha) {
    return Color(Channel(c.r() * red), Channel(c.g() * green), Channel(c.b() * blue), Channel(c.a() * alpha));
  }

 private:
  // Truncated towards 0 and held within 0..255 (what is not a number gives 0).
  static uint8_t Channel(float v) {
    if (!(v > 0.0f)) return 0;
    return v >= 255.0f ? 255 : uint8_t(v);
  }
};

}  // namespace Vyr
