// Text-list choosers of up to 100 entries. CScrollChoiceGump is framed and scrolls with a thumb
// and arrows; with a target field it fills that field and closes (a large drop-down), without
// one it is the server list of the log-in sequence, with two extra columns, marker icons and
// sort buttons. CPanelChoiceGump is the frameless panel of the character creation screens, lit
// while the pointer is over it; it stays open after a choice. A press chooses on the next hover
// tick, or at its release when that comes first.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "gump/controls/control_bodies.h"
#include "gump/core/gump.h"

class CThumbGump;
class InputControl;
struct ServerListEntry;

inline constexpr int32_t kChoiceCapacity = 100;
inline constexpr int32_t kChoiceTextBytes = 80;

// What both choosers hold and do alike.
class ChoiceListGump : public CGump {
public:
    // Appends; nothing once 100 entries are held. Texts are cut to 79 characters; a null text
    // leaves its column empty. Returns the count.
    int32_t AddEntry(int32_t id, const char* text, uint16_t hue, const char* second = nullptr,
                     const char* third = nullptr);
    void ClearEntries() { count = 0; }
    void ClearEntryTexts();
    // The entry under a local point of the list rectangle (-1 none) for rows of `rowHeight`:
    // what a press chooses.
    int32_t EntryAt(int32_t x, int32_t y, int32_t rowHeight) const;
    // The same up to the rows' right edge for the pointer (the server list's columns count):
    // what the pointer lights.
    int32_t HoverEntryAt(int32_t x, int32_t y, int32_t rowHeight) const;
    virtual void Redraw() = 0;

    void OnScroll(int32_t position, int32_t range, CGump* sender) override;

    int32_t hover = -1;
    ClickTracker clicks;
    Rect list;
    int32_t firstShown = 0;
    int32_t count = 0;
    int32_t chooseCounter = 0;
    int32_t markerIds[3] = {-1, -1, -1};
    int32_t ids[kChoiceCapacity] = {};
    uint16_t hues[kChoiceCapacity] = {};
    char texts[kChoiceCapacity][kChoiceTextBytes] = {};
    char16_t wideTexts[kChoiceCapacity][kChoiceTextBytes] = {};
    char prompt[kChoiceTextBytes] = {};
    CGump* owner = nullptr;
    InputControl* target = nullptr;
    int32_t notChosen = 1;
    char secondTexts[kChoiceCapacity][kChoiceTextBytes] = {};
    char thirdTexts[kChoiceCapacity][kChoiceTextBytes] = {};
    uint8_t wideTextMode = 0;

protected:
    // Where the rows' pointer test ends on the right.
    virtual int32_t ListRight() const { return list.right; }
    int32_t EntryIn(int32_t x, int32_t y, int32_t rowHeight, int32_t right) const;
    void DrawPrompt(GumpFrame& frame) const;
    void DrawMarkers(GumpFrame& frame, int32_t entry, int32_t rowTop) const;
    void DrawEntryText(GumpFrame& frame, int32_t font, uint16_t hue, const Rect& clip,
                       int32_t rowTop, int32_t ascent, const char* text,
                       const char16_t* wide) const;
    // The press and the hover ticks that choose.
    void PressToChoose(int32_t x, int32_t y);
    // True when the tick chose (the chooser may be gone then).
    bool TickToChoose();
    // The release: no longer held, a long press or a double click is over. A press released
    // before a tick chose (a quick click) chooses at the press point now; the chooser may be
    // gone then.
    void ReleaseToChoose();
    // Writes the entry's id and text into the target field and tells the owner.
    void FillTarget(int32_t entry);
    virtual void ChooseAt(int32_t x, int32_t y) = 0;
};

class CScrollChoiceGump : public ChoiceListGump {
public:
    CScrollChoiceGump(CGump* owner, int32_t art, int32_t x, int32_t y, int32_t width,
                      int32_t height, InputControl* target, bool serverListStyle,
                      bool wideTextMode);
    // For a derived chooser that fills everything itself.
    CScrollChoiceGump();
    ~CScrollChoiceGump() override;

    void Redraw() override;
    void ScrollUp();
    void ScrollDown();
    void ChooseAt(int32_t x, int32_t y) override;

    bool UsesScreenOffset() const override { return true; }
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseLeave() override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void OnHover() override;
    void OnMouseWheel(int32_t x, int32_t y, int32_t notches) override;
    void OnScroll(int32_t position, int32_t range, CGump* sender) override;

    // Orders the server list by a key (servers of status '2' last), refills the rows, marks the
    // server now first and repaints.
    enum class SortKey { First, Second, Latency };
    void SortServerRows(SortKey key);

    // The first of the frame's nine arts. The art id stays -1, so the painted frame is what
    // catches the mouse.
    int32_t frameArt = 0;
    CThumbGump* thumb = nullptr;
    int32_t scrollColumnX = 0;
    int32_t trackTop = 1;
    int32_t trackBottom = 0;
    int32_t font = 5;
    uint8_t serverListStyle = 0;
    // Server indices in the chosen order; empty until a sort button is pressed.
    std::vector<uint8_t> sortOrder;
    Rect secondColumn;
    Rect thirdColumn;
    uint8_t rightClickCloses = 0;

protected:
    int32_t ListRight() const override { return serverListStyle ? thirdColumn.right : list.right; }

private:
    int32_t RowHeight() const;
};

class CPanelChoiceGump : public ChoiceListGump {
public:
    CPanelChoiceGump(int32_t x, int32_t y, int32_t width, int32_t height, CGump* owner,
                     InputControl* target, int32_t art, bool wideTextMode);

    void Redraw() override;
    void ChooseAt(int32_t x, int32_t y) override;

    bool UsesScreenOffset() const override { return true; }
    bool IsClosable() const override { return false; }
    // The whole panel catches the mouse, text or not.
    bool HitTest(int32_t x, int32_t y) override;
    void Draw(const Rect& clip) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseLeave() override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonDown(int32_t, int32_t) override {}
    void OnRButtonUp(int32_t x, int32_t y) override;
    void OnHover() override;

    uint8_t lit = 0;
};

// The sort buttons' callbacks, called on the server list.
void SortServerRowsByFirstKey(CGump* list);
void SortServerRowsBySecondKey(CGump* list);
void SortServerRowsByLatency(CGump* list);
// The selection sort of the server list: for each place, the smallest key among the places
// from it on, not counting status '2' servers, moves there (ties keep the earlier one).
std::vector<uint8_t> SortServerOrder(const std::vector<ServerListEntry>& servers,
                                     CScrollChoiceGump::SortKey key);
