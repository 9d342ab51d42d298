// The option items of the options window's table pages: each edits a copy of one setting of the
// settings store, draws itself into the window's frame from a row top, answers presses in its
// row and writes its value back on Apply or takes the setting's default.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/draw/rect.h"
#include "windows/character/options/options_table.h"

struct GumpFrame;
class COptionsGump;

class COptionItem {
public:
    COptionItem(const OptionEntry& entry, COptionsGump* owner);
    virtual ~COptionItem() = default;
    COptionItem(const COptionItem&) = delete;
    COptionItem& operator=(const COptionItem&) = delete;

    // The row's height in pixels.
    virtual int32_t GetHeight() = 0;
    virtual void Draw(GumpFrame& frame, int32_t y, const Rect& clip) = 0;
    // Writes the edited value to the setting.
    virtual void Apply() = 0;
    // A press (or a drag while captured) at window point (x, y) in the row from rowTop; true
    // when the item wants the following drags.
    virtual bool OnClick(int32_t x, int32_t y, int32_t rowTop) = 0;
    // Takes the setting's default; true when that changed the value.
    virtual bool ResetToDefault() = 0;

    int32_t tab = 0;
    std::u16string label;
    std::u16string key;
    COptionsGump* owner = nullptr;

protected:
    // The label's height wrapped to the item width.
    int32_t LabelHeight(int32_t wrap = kLabelWrap) const;
    void DrawLabel(GumpFrame& frame, int32_t x, int32_t y, const Rect& clip,
                   int32_t wrap = kLabelWrap) const;
    static constexpr int32_t kLabelWrap = 434;
    static constexpr int32_t kChoiceWrap = 460;
};

class COptionCheckbox : public COptionItem {
public:
    COptionCheckbox(const OptionEntry& entry, COptionsGump* owner);
    int32_t GetHeight() override;
    void Draw(GumpFrame& frame, int32_t y, const Rect& clip) override;
    void Apply() override;
    bool OnClick(int32_t x, int32_t y, int32_t rowTop) override;
    bool ResetToDefault() override;
    uint8_t value = 0;
};

class COptionColor : public COptionItem {
public:
    COptionColor(const OptionEntry& entry, COptionsGump* owner, bool hue);
    int32_t GetHeight() override;
    void Draw(GumpFrame& frame, int32_t y, const Rect& clip) override;
    void Apply() override;
    bool OnClick(int32_t x, int32_t y, int32_t rowTop) override;
    bool ResetToDefault() override;
    // The hue picker's choice: a colour item takes the hue's colour, a hue item the number.
    // True when the value changed.
    bool TakeHue(int32_t pickedHue);
    // A 15-bit colour, or a hue number for a hue item.
    int32_t value = 0;
    bool isHue = false;
};

class COptionSlider : public COptionItem {
public:
    COptionSlider(const OptionEntry& entry, COptionsGump* owner);
    int32_t GetHeight() override;
    void Draw(GumpFrame& frame, int32_t y, const Rect& clip) override;
    void Apply() override;
    bool OnClick(int32_t x, int32_t y, int32_t rowTop) override;
    bool ResetToDefault() override;
    // The track's width from its arts (left end, three middles, right end).
    static int32_t TrackWidth();
    // The thumb's x for the value; a range that is not above its minimum puts it at the left.
    int32_t ThumbX() const;
    int32_t value = 0;
    int32_t minimum = 0;
    int32_t maximum = 0;
};

// A choice among texts (a radio item) or among the interface fonts (a font item).
class COptionRadio : public COptionItem {
public:
    COptionRadio(const OptionEntry& entry, COptionsGump* owner);
    int32_t GetHeight() override;
    void Draw(GumpFrame& frame, int32_t y, const Rect& clip) override;
    void Apply() override;
    bool OnClick(int32_t x, int32_t y, int32_t rowTop) override;
    bool ResetToDefault() override;
    std::vector<std::u16string> choices;
    // The index of the chosen text.
    size_t chosen = 0;
};

class COptionFont : public COptionItem {
public:
    COptionFont(const OptionEntry& entry, COptionsGump* owner);
    int32_t GetHeight() override;
    void Draw(GumpFrame& frame, int32_t y, const Rect& clip) override;
    void Apply() override;
    bool OnClick(int32_t x, int32_t y, int32_t rowTop) override;
    bool ResetToDefault() override;
    // Seven fonts; three for the languages whose fonts are few.
    static int32_t FontCount();
    int32_t value = 0;
};

// A text without a control: nothing on the table pages; the macro and filter pages show it.
class COptionLabel : public COptionItem {
public:
    using COptionItem::COptionItem;
    int32_t GetHeight() override { return 0; }
    void Draw(GumpFrame&, int32_t, const Rect&) override {}
    void Apply() override {}
    bool OnClick(int32_t, int32_t, int32_t) override { return false; }
    bool ResetToDefault() override { return false; }
};

// The item of an entry; none for a check box or colour whose key the settings store does not
// know.
std::unique_ptr<COptionItem> MakeOptionItem(const OptionEntry& entry, COptionsGump* owner);

// The labels' text state: Unicode font 0, a space width of 6, no edge shading, for one block.
class OptionTextScope {
public:
    OptionTextScope();
    ~OptionTextScope();
    OptionTextScope(const OptionTextScope&) = delete;
    OptionTextScope& operator=(const OptionTextScope&) = delete;

private:
    int font_;
    int space_;
    bool shading_;
};

inline constexpr uint16_t kOptionTextColour = 0x0842;
