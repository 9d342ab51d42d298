/*
 * Draws solids by going over the whole canvas and working out, for each pixel, which surface
 * covers it, rather than by projecting outlines and filling them. ScreenX and ScreenY define the
 * projection, Box undoes it, and Diamond is a Box without height. No depth is kept here and missed
 * pixels are left as they are, so a picture of several shapes has to be drawn from back to front.
 */
#include "tools/mkdata/iso.h"

#include <algorithm>
#include <cmath>

namespace mkdata {

IsoCanvas::IsoCanvas(int width, int height) : Canvas(width, height) {}

float IsoCanvas::ScreenX(float u, float v) const {
    return static_cast<float>(Width()) / 2 + (u - v) * 22;
}

// At z = 0 the tile's back corner (0, 0) falls on row Height() - 44 and its front corner (1, 1)
// lands 2 * 22 = 44 rows lower, at the image's bottom edge.
float IsoCanvas::ScreenY(float u, float v, float z) const {
    return static_cast<float>(Height() - 44) + (u + v) * 22 - z;
}

void IsoCanvas::Box(float u0, float u1, float v0, float v1, float z0, float z1,
                    const FacePaint& paint) {
    float cx = static_cast<float>(Width()) / 2, oy = static_cast<float>(Height() - 44);
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            float d = (px - cx) / 22;  // u - v
            // The top face at z1.
            float s = (py - oy + z1) / 22;  // u + v
            // The projection gives only u - v and u + v; half their sum and half their difference
            // give the point back: d = 0.2 and s = 1 mean u = 0.6, v = 0.4.
            float u = (s + d) / 2, v = (s - d) / 2;
            if (u >= u0 && u <= u1 && v >= v0 && v <= v1) {
                Set(x, y, paint(Face::Top, u, v));
                continue;
            }
            // The south face (v = v1) and the east face (u = u1).
            float su = d + v1;
            // With v1 = 1 and d = -0.5 the column meets the face at u = 0.5, whose foot at z = 0
            // is 33 rows below oy; sz is the pixel's height above that foot.
            float sz = oy + (su + v1) * 22 - py;
            if (su >= u0 && su <= u1 && sz >= z0 && sz <= z1) {
                Set(x, y, paint(Face::South, su, sz - z0));
                continue;
            }
            float ev = u1 - d;
            float ez = oy + (u1 + ev) * 22 - py;
            if (ev >= v0 && ev <= v1 && ez >= z0 && ez <= z1)
                Set(x, y, paint(Face::East, ev, ez - z0));
        }
    }
}

void IsoCanvas::Cylinder(float u, float v, float radius, float z0, float z1, Rgb colour,
                         const std::function<Rgb(Rgb, float, float)>& pattern) {
    float cx = ScreenX(u, v), cy = ScreenY(u, v, 0);
    // Across a circle of radius 1, u - v reaches the square root of 2, which times 22 is 31.1
    // pixels. The radius must be above 0, as rx and half-heights divide and scale by it.
    float rx = radius * 31.1f, ry = rx / 2;
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
            if (std::fabs(dx) > 1)
                continue;
            float half = ry * std::sqrt(1 - dx * dx);
            float py = static_cast<float>(y) + 0.5f;
            float top = cy - z1, bottom = cy - z0;
            Rgb c;
            if (std::fabs(py - top) <= half) {
                c = Mix(colour, {255, 255, 255}, 0.15f);  // the lid
            } else if (py > top && py <= bottom + half) {
                // Runs from 1.05 at the left rim (dx = -1) to 0.6 at the right one. The pattern's
                // height is counted from the curved lower rim in this column, so bands bend with
                // the cylinder.
                float light = 1.05f - 0.45f * (dx + 1) / 2;
                c = Scale(colour, light);
                if (pattern)
                    c = pattern(c, dx, bottom + half - py);
            } else {
                continue;
            }
            Set(x, y, Pack(c));
        }
    }
}

void IsoCanvas::Blob(float x, float y, float rx, float ry, Rgb colour, uint32_t seed) {
    for (int j = 0; j < Height(); ++j) {
        for (int i = 0; i < Width(); ++i) {
            float dx = (static_cast<float>(i) - x) / rx, dy = (static_cast<float>(j) - y) / ry;
            float r = std::sqrt(dx * dx + dy * dy);
            // Noise moves the rim in and out around the ellipse, which makes the outline lumpy.
            float edge =
                0.8f + 0.35f * Noise(static_cast<float>(i), static_cast<float>(j), 6, seed);
            if (r > edge)
                continue;
            float light = 1.15f - 0.5f * std::clamp((dx + dy + 1.2f) / 2.4f, 0.0f, 1.0f);
            // Halving the coordinates gives each 2 x 2 block of pixels one shade, like a leaf;
            // seed + 1 keeps the speckle apart from the outline's noise.
            float leaf = Hash01(i / 2, j / 2, seed + 1);
            Rgb c = Scale(colour, light * (0.8f + 0.35f * leaf));
            Set(i, j, Pack(c));
        }
    }
}

void IsoCanvas::Diamond(float z, const std::function<uint16_t(float, float)>& paint) {
    // With z0 equal to z1 the side faces shrink to the edges they share with the top, which Box
    // tests first.
    Box(0, 1, 0, 1, z, z, [&](Face face, float a, float b) -> uint16_t {
        return face == Face::Top ? paint(a, b) : 0;
    });
}

FacePaint Shaded(Rgb colour) {
    // The colour is captured by value, so the painter may outlive this call.
    return [colour](Face face, float, float) {
        switch (face) {
            case Face::Top:
                return Pack(Mix(colour, {255, 255, 255}, 0.12f));
            case Face::South:
                return Pack(Scale(colour, 0.85f));
            case Face::East:
                return Pack(Scale(colour, 0.62f));
        }
        return Pack(colour);
    };
}

}  // namespace mkdata
