// Points, sizes and rectangles in pixels, shared by the kit and its backends.
#pragma once

#include <algorithm>
#include <cstdint>

namespace ui {

struct UiPoint {
  int x = 0;
  int y = 0;
  bool operator==(const UiPoint&) const = default;
};

struct UiSize {
  int cx = 0;
  int cy = 0;
  bool operator==(const UiSize&) const = default;
};

// A rectangle whose right and bottom edges lie outside it, as window
// rectangles do everywhere in the kit.
struct UiRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  UiRect() = default;
  UiRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}

  int GetWidth() const { return right - left; }
  int GetHeight() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool IsZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  bool IsPointIn(UiPoint p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
  void Offset(int dx, int dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
  }
  // Shrinks by |r|'s four values (padding, margins).
  void Deflate(const UiRect& r) {
    left += r.left;
    top += r.top;
    right -= r.right;
    bottom -= r.bottom;
  }
  void Inflate(const UiRect& r) {
    left -= r.left;
    top -= r.top;
    right += r.right;
    bottom += r.bottom;
  }
  // The common part of both; empty (all zero) when they do not meet.
  UiRect Intersection(const UiRect& o) const {
    UiRect r(std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
             std::min(bottom, o.bottom));
    return r.IsEmpty() ? UiRect() : r;
  }
  // The smallest rectangle holding both; an empty rectangle adds nothing.
  UiRect Union(const UiRect& o) const {
    if (o.IsEmpty()) return *this;
    if (IsEmpty()) return o;
    return UiRect(std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                  std::max(bottom, o.bottom));
  }
  bool Intersects(const UiRect& o) const { return !Intersection(o).IsEmpty(); }
  bool operator==(const UiRect&) const = default;
};

// value * numerator / denominator rounded half away from zero; -1 when the
// denominator is 0. All DPI rescaling goes through it.
inline int MulDiv(int value, int numerator, int denominator) {
  if (denominator == 0) return -1;
  int64_t p = static_cast<int64_t>(value) * numerator;
  int64_t d = denominator;
  bool negative = (p < 0) != (d < 0);
  if (p < 0) p = -p;
  if (d < 0) d = -d;
  int64_t r = (p + d / 2) / d;
  return static_cast<int>(negative ? -r : r);
}

}  // namespace ui
