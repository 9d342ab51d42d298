// Static items, the first class of world objects: a graphic placed in the world, from the
// statics files or as a multi component, and the base of every game object. It keeps its
// graphic, the graphic actually drawn (the art definition remap), the graphic increment (the
// frame offset that animated graphics step through, and the server's stack offset), its amount
// and hues, its links in the world lists, and its detached flag: 1 from construction until it
// is placed in the world, put into a container or worn.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "gfx/world/draw_object.h"

class CBarkGump;
class CGump;

// Tile flags the classes read.
inline constexpr uint32_t kTileFlagBridge = 0x400;

class CStaticItem : public CDrawObject {
public:
    CStaticItem() = default;
    ~CStaticItem() override;

    // A pooled static goes back to its pool, any other is deleted.
    void Destroy() override;
    void Draw(const Rect& clip) override;
    // The draw loop's extra tile flags join the graphic's own (0x8: drawn translucent).
    void DrawWithFlags(const Rect& clip, uint32_t extraTileFlags) override;
    void GetScreenBounds() override;
    bool IsGameObject() const override;
    // Depth z, one less with tile flag bit 0, one more when the object has height.
    void InsertIntoGrid() override;
    // The roof, under-land, roof-piece and covering rules.
    bool IsHidden() override;
    bool ReleaseWithCell() const override;
    uint32_t GetTileFlags() const override;
    // z plus the tile height (half of it for bridges).
    int32_t GetSurfaceZ() const override;
    void DetachFromWorld() override;
    // The player is always in range; a multi's range grows by its component radius; a contained
    // item is measured at its outermost container, a mobile with queued steps at its last one.
    bool IsInRange(int32_t range, int32_t x0, int32_t y0) const override;

    // Appends the object to the world list at xy (x in the low, y in the high 16 bits) and z,
    // links it into the grid and the animated, foliage and light-source lists its tile flags
    // name.
    virtual void PlaceInWorld(uint32_t xy, int32_t z);
    // DetachFromWorld unless detached, then PlaceInWorld.
    virtual void MoveTo(uint32_t xy, int32_t z);
    virtual bool IsCorpse() const;
    virtual bool IsEquipped() const;
    virtual bool IsMovable() const;
    virtual bool IsSpellbook() const;
    virtual bool IsMapItem() const;
    virtual bool IsMagerySpellbook() const;
    // Bit 0 of the marks: a multi component placed and detached by distance.
    virtual bool IsRangedComponent() const;
    virtual bool IsPlacementPreview() const;
    // Bit 0 of the marks (the house designer's mark): a flat marked object sorts before the
    // others of its depth.
    virtual bool IsMarked() const;
    virtual void MarkRangedComponent();
    virtual int32_t GetHeight() const;
    virtual uint16_t GetTileValue16() const;
    // The art to draw: none above display graphic 0x4000; coins by amount.
    virtual std::span<const uint8_t> GetItemArt() const;
    virtual bool IsDrawnAsPile() const;
    virtual bool IsCoin() const;
    // True for the objects that have a server serial (items and mobiles).
    virtual bool HasSerial() const;

    // Overhead texts over the object: an 8-bit text after trimming the older ones; an 8-bit text
    // after clearing every unkept one. Both give the text made, or null when none was shown.
    CBarkGump* ShowOverheadText(std::string_view text, uint16_t textHue, int32_t font,
                                CGump* parentWindow, bool keepFlag);
    CBarkGump* ShowOverheadAsciiText(std::string_view text, uint16_t textHue, int32_t font,
                                     CGump* parentWindow);
    // While three or more texts are shown, deletes the unkept text nearest the tail (the oldest);
    // kept texts count but stay.
    void TrimOverheadTexts();
    // Deletes every unkept text.
    void ClearOverheadTexts();

    // The art id GetItemArt draws, or -1 for none.
    int32_t GetItemArtId() const;
    // Graphic plus increment: the graphic every tile-data look-up uses.
    uint32_t TileGraphic() const;
    // Sets graphic (& 0x3FFF) and the display graphic through the art definition table.
    void SetGraphic(uint32_t value);
    // Sets the hue and the draw hue: NormalizeHue of the hue, or the art definition's hue when
    // the hue is 0 and the table holds the graphic.
    void SetHue(uint16_t value);

    uint16_t graphic = 0;
    uint16_t displayGraphic = 0;
    int8_t graphicIncrement = 0;
    uint16_t amount = 0;
    uint16_t hue = 0;
    uint16_t drawHue = 0;
    // The world list; for contained items the container's contents list.
    CStaticItem* worldNext = nullptr;
    CStaticItem* worldPrev = nullptr;
    CStaticItem* lightNext = nullptr;
    CStaticItem* lightPrev = nullptr;
    CStaticItem* animatedNext = nullptr;
    CStaticItem* animatedPrev = nullptr;
    CStaticItem* foliageNext = nullptr;
    CStaticItem* foliagePrev = nullptr;
    CStaticItem* rangedNext = nullptr;
    CStaticItem* rangedPrev = nullptr;
    // The first overhead text shown over the object.
    CBarkGump* overheadText = nullptr;
    uint8_t detached = 1;
    uint8_t onLightList = 0;
    // Light id for static light sources, the server's direction byte for items; corpses keep
    // the body's direction in bits 0-2 and bit 7 when it did not fall.
    uint8_t direction = 0;
    // Items: detachment does nothing while it is 0.
    uint8_t alive = 1;
    uint8_t marks = 0;
    // 1 while the object is hidden for covering the player (the covering rule's cached answer).
    int32_t coveringState = 0;
    // Which pool the object came from (0: the heap).
    uint8_t poolKind = 0;

protected:
    // The list and grid part of the detachment that statics and items share.
    void LeaveWorldLists();
};

// Takes a static from the statics pool: the graphic after the season's substitution, amount and
// hue from the tile record, display graphic and draw hue through the art definitions.
CStaticItem* CreateStaticItem(uint32_t graphic);

// Moves the world light level by a personal light, within 0..31.
void ChangeWorldLight(int32_t delta);
// After a light change: the open radar computes its picture again and the whole view redraws.
void RedrawForLightChange();

// Hues from the server: 0 keeps only bit 0x8000; a hue of 3000 or more (in the low 14 bits)
// becomes hue 1 with the upper two bits kept.
uint16_t NormalizeHue(uint16_t hue);

// Graphic tests over a graphic number.
bool IsFleshGraphic(uint32_t graphic);
bool IsBloodGraphic(uint32_t graphic);
bool IsRecolourOnlyBloodGraphic(uint32_t graphic);
bool IsSpellScrollGraphic(uint32_t graphic);
bool IsCoinGraphic(uint32_t graphic);
bool IsContainerGraphic(uint32_t graphic);
bool IsMapGraphic(uint32_t graphic);
bool IsSpellbookGraphic(uint32_t graphic);
// The tile record's animation id (16-bit field at byte 12) of the object's graphic, -1 for null.
int32_t GetItemAnimId(const CStaticItem* object);
