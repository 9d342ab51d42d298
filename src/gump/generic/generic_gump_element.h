// The elements of a server-described gump: one class for every kind (pictures, tile art,
// frames, texts, buttons, switches, text entries, HTML views, checkers, tiled art, tile-art
// buttons and groups, which hold children), the HTML element that owns its widget, and the
// virtue picture that shows a caption while the pointer is over it.
#pragma once

#include <cstdint>
#include <string>

class CGenericGump;
class CHtmlGump;

enum GumpElementKind : int32_t {
    kGumpGroup = 0,
    kGumpPicture = 1,
    kGumpTilePicture = 2,
    kGumpResizePic = 3,
    kGumpText = 4,
    kGumpButton = 5,
    kGumpCheckbox = 6,
    kGumpRadio = 7,
    kGumpTextEntry = 8,
    kGumpCroppedText = 9,
    kGumpHtml = 10,
    kGumpCheckerTrans = 11,
    kGumpTiledPicture = 12,
    kGumpTileArtButton = 13,
};

// Button flags: bit 0 replies, bit 1 switches the page.
inline constexpr int32_t kButtonReplies = 1;
inline constexpr int32_t kButtonSwitchesPage = 2;

class CGenericGumpElement {
public:
    explicit CGenericGumpElement(int32_t elementKind) : kind(elementKind) {}
    // Deletes the children.
    virtual ~CGenericGumpElement();
    CGenericGumpElement(const CGenericGumpElement&) = delete;
    CGenericGumpElement& operator=(const CGenericGumpElement&) = delete;

    // Draws into the gump's image, then the children on this element's group page.
    virtual void Paint(CGenericGump& gump);
    // The element under a gump-local point (the last hit child wins), or null.
    virtual CGenericGumpElement* HitTest(int32_t x, int32_t y);
    // (-1, -1) means the pointer is not over the element.
    virtual void SetHover(int32_t x, int32_t y);
    // Answers whether the gump goes on to the next element; the gump may be gone after stop.
    virtual bool OnMouseDown(int32_t x, int32_t y, CGenericGump& gump);
    virtual bool OnMouseUp(int32_t x, int32_t y, CGenericGump& gump);
    virtual void OnEnter(int32_t x, int32_t y);
    virtual void OnLeave();
    virtual bool IsHtml() const { return false; }

    // The first element with the group id among the descendants, depth first.
    CGenericGumpElement* FindGroup(int32_t id);
    void AppendChild(CGenericGumpElement* child);
    bool Contains(int32_t px, int32_t py) const;
    // Whether the element shows under a group page (or the gump's current page).
    bool ShownOn(int32_t shownPage) const { return page == 0 || page == shownPage; }

    CGenericGumpElement* parent = nullptr;
    int32_t page = 0;
    int32_t groupPage = 0;
    int32_t groupId = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t art = 0;  // gump art, static art or text hue, by kind
    int32_t secondArt = 0;
    CGenericGumpElement* children = nullptr;
    CGenericGumpElement* next = nullptr;
    int32_t kind = kGumpGroup;
    std::u16string text;
    int32_t buttonFlags = 0;
    int32_t id = 0;
    int32_t parameter = 0;
    int32_t tileId = 0;
    int32_t tileHue = 0;
    int32_t tileX = 0;
    int32_t tileY = 0;
    int32_t state = 0;
    int32_t hue = 0;
    int32_t hoverX = -1;
    int32_t hoverY = -1;
    CGenericGump* gump = nullptr;
    int32_t highlight = 0;
    int32_t toolTipId = -123;

private:
    void PaintChildren(CGenericGump& gump);
    CGenericGumpElement* lastChild_ = nullptr;
};

class CGenericGumpHtmlElement : public CGenericGumpElement {
public:
    CGenericGumpHtmlElement() : CGenericGumpElement(kGumpHtml) {}
    // Deletes the widget too.
    ~CGenericGumpHtmlElement() override;
    CGenericGumpElement* HitTest(int32_t x, int32_t y) override;
    bool IsHtml() const override { return true; }

    CHtmlGump* widget = nullptr;
};

// A picture of the virtue gump: while the pointer is over it the gump shows the virtue's
// caption; a double click sends the short reply.
class VirtueGumpItem : public CGenericGumpElement {
public:
    VirtueGumpItem() : CGenericGumpElement(kGumpPicture) {}
    bool OnMouseDown(int32_t x, int32_t y, CGenericGump& gump) override;
    bool OnMouseUp(int32_t x, int32_t y, CGenericGump& gump) override;
    void OnEnter(int32_t x, int32_t y) override;
    void OnLeave() override;

    // The caption number of the picture's art and hue; -1 for an art of no virtue.
    int32_t CaptionNumber() const;

    CGenericGumpElement* caption = nullptr;
    uint32_t lastClick = 0;
};
