/*
 * Creates the ghost statics of a placement, each of which links itself into one shared list when
 * built and unlinks itself when destroyed. The constructor sets graphic and hue before it places
 * the object in the world.
 */
#include "world/objects/placement_preview.h"

#include "world/houses/multi_placement.h"
#include "world/objects/object_list.h"
#include "world/objects/world_objects.h"

namespace {

using CPreviewList = CObjectList<CPlacementPreviewStatic, &CPlacementPreviewStatic::previewNext,
                                 &CPlacementPreviewStatic::previewPrev>;

// Built at the first call, so the list exists before any preview links itself.
CPreviewList& Previews() {
    static CPreviewList list;
    return list;
}

}  // namespace

CPlacementPreviewStatic::CPlacementPreviewStatic(uint32_t g, int16_t px, int16_t py,
                                                 uint16_t hueToDraw, int32_t v)
    : value(v) {
    Previews().PushFront(this);
    graphicIncrement = 0;
    SetGraphic(g);
    drawHue = hueToDraw;
    CMultiPlacement* placement = GetMultiPlacement();
    const int32_t pz = placement && placement->HasPreview() ? placement->GetZ() : GetTopZAt(px, py);
    // Packs x into the low and y into the high 16 bits, as PlaceInWorld unpacks them: (100, 200)
    // gives 13107300. The casts to uint16_t keep a negative x from spilling its sign bits into y.
    PlaceInWorld(
        static_cast<uint16_t>(px) | (static_cast<uint32_t>(static_cast<uint16_t>(py)) << 16), pz);
}

CPlacementPreviewStatic::~CPlacementPreviewStatic() {
    Previews().Remove(this);
}

bool CPlacementPreviewStatic::IsPlacementPreview() const {
    return true;
}

CPlacementPreviewStatic* GetPlacementPreviewList() {
    return Previews().head;
}
