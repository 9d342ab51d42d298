// The balanced sliders of the profession page: a group of three sliders (the stats, or the
// skill values) whose values keep a fixed total. Moving one slider takes the difference from the
// other two, half each, within their ranges.
#pragma once

#include <array>
#include <cstdint>

#include "gump/core/gump.h"

// The page that a slider group, a skill label or the skill list reports to.
class CreationPageListener {
public:
    virtual void OnProfessionPageNotify(int32_t code) = 0;

protected:
    ~CreationPageListener() = default;
};

class CSliderGroup;
class CSliderThumbGump;

class CSliderGump : public CGump {
public:
    // The track is this many pixels long for the value arithmetic.
    static constexpr int32_t kTrackLength = 96;

    CSliderGump(int32_t x, int32_t y, int32_t kind, int32_t minimum, int32_t maximum,
                int32_t value);

    // Puts the thumb where the value says: (96 - thumb width) x value / maximum.
    void PlaceThumb();
    // The thumb was dragged to x: the value follows, then the group balances.
    void OnSliderMoved(int32_t thumbX);
    void SetValue(int32_t v);
    void Redraw();

    bool HitTest(int32_t x, int32_t y) override;

    int32_t kind = 0;  // 1..3 stats, 4..6 skills
    CSliderGroup* group = nullptr;
    int32_t minimum = 0;
    int32_t maximum = 100;
    int32_t value = 0;
    int32_t thumbWidth = 0;
    CSliderThumbGump* thumb = nullptr;
};

class CSliderThumbGump : public CGump {
public:
    CSliderThumbGump();

    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;

    int32_t dragging = 0;
    int32_t pressX = 0;
};

class CSliderGroup {
public:
    CSliderGroup(int32_t total, int32_t code, CreationPageListener* listener);

    void Add(CSliderGump* slider);
    // Balances against the slider of that kind, tells the listener and remembers the kind.
    void OnSliderGroupChanged(int32_t kind);
    int32_t Sum() const;

    int32_t total = 0;
    int32_t minimumTotal = 0;
    int32_t code = 0;
    CreationPageListener* listener = nullptr;
    int32_t lastKind = 0;
    std::array<CSliderGump*, 3> sliders{};
    int32_t count = 0;
};

// Takes the group's excess over its total from the two sliders other than `changed`, twice
// over, then gives a remaining shortfall to the first other slider with room for all of it.
void BalanceSliderGroup(CSliderGroup& group, CSliderGump* changed);
