// Isometric drawing on a canvas for static images: a tile's diamond sits at the bottom of the
// image, centred, and points are given in tile units (u toward x + 1, v toward y + 1, both 0..1
// over the tile) and pixels up (z). Boxes, cylinders and blobs build every object of the set.
#pragma once

#include <cstdint>
#include <functional>

#include "tools/mkdata/paint.h"

namespace mkdata {

enum class Face : uint8_t { Top, South, East };

// What colours a face: for the top (u, v) in tile units; for the south face (u, z) and the east
// face (v, z), z in pixels above the box's bottom.
using FacePaint = std::function<uint16_t(Face face, float a, float b)>;

class IsoCanvas : public Canvas {
public:
    IsoCanvas(int width, int height);
    // Image position of a point.
    float ScreenX(float u, float v) const;
    float ScreenY(float u, float v, float z) const;

    void Box(float u0, float u1, float v0, float v1, float z0, float z1, const FacePaint& paint);
    // An upright cylinder around (u, v), radius in tile units, shaded from the left.
    void Cylinder(float u, float v, float radius, float z0, float z1, Rgb colour,
                  const std::function<Rgb(Rgb, float around, float z)>& pattern = {});
    // A lumpy ball (a tree's canopy, a bush, a sack) centred on (x, y) of the image.
    void Blob(float x, float y, float rx, float ry, Rgb colour, uint32_t seed);
    // A flat diamond over the whole tile at height z.
    void Diamond(float z, const std::function<uint16_t(float u, float v)>& paint);
};

// Plain faces of one colour lit from the upper left: the top brightest, the east face darkest.
FacePaint Shaded(Rgb colour);

}  // namespace mkdata
