// The dialogs the server opens and that answer it. The picker request opens CObjPickerGump (a
// sliding strip of item pictures; a double click chooses) when its first entry has a graphic,
// else CStringPickerGump (options as radio buttons); both answer with the picker response,
// index 0 meaning cancelled, on every way of closing. The text-entry request opens
// CStringQueryGump, which answers with the text-entry response.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gump/controls/control_bodies.h"
#include "gump/core/gump.h"

class CButtonGump;
class InputControl;

inline constexpr int32_t kPickerEntryLimit = 255;
inline constexpr size_t kPickerPromptLength = 79;

class CObjPickerGump : public CGump {
public:
    // At most 255 entries are taken; a missing name comes from the tile data.
    CObjPickerGump(int32_t x, int32_t y, std::string_view prompt, uint32_t dialogSerial,
                   uint16_t menuId, std::span<const uint16_t> graphics,
                   std::span<const uint16_t> hues, std::span<const std::string> names);
    ~CObjPickerGump() override;

    void Redraw();
    void ScrollLeft();
    void ScrollRight();

    void OnMouseMove(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnHover() override;
    // One step of a slide.
    void Update() override;

    ClickTracker clicks;
    int32_t animating = 0;
    uint32_t dialogSerial = 0;
    int32_t count = 0;
    int32_t firstShown = 0;
    int32_t slideOffset = 0;
    // Pixels per update; negative while sliding left.
    int32_t slideStep = 0;
    int32_t hovered = -1;
    // 1-based index of the chosen entry, 0 none.
    int32_t chosen = 0;
    uint16_t menuId = 0;
    std::vector<uint16_t> graphics;
    std::vector<uint16_t> hues;
    std::string prompt;
    std::vector<std::string> names;
    Rect strip{40, 47, 257, 91};
    InputControl* nameLabel = nullptr;
    CButtonGump* leftArrow = nullptr;
    CButtonGump* rightArrow = nullptr;

private:
    // The width the pointer walk gives an item: its art (or art 0x4000), else `none`.
    int32_t WalkWidth(int32_t item, int32_t none) const;
    int32_t ItemAt(int32_t x, int32_t none) const;
    // The art width a slide over the first shown item uses; 0 when it has no art.
    int32_t SlideArtWidth(int32_t item) const;
};

class CStringPickerGump : public CGump {
public:
    CStringPickerGump(std::string_view prompt, uint32_t dialogSerial, uint16_t menuId,
                      std::span<const uint16_t> ids, std::span<const std::string> names);
    ~CStringPickerGump() override;

    // Sends the first checked option, or asks for one.
    void Accept();
    void Cancel();

    bool HitTest(int32_t x, int32_t y) override;
    void OnChildChanged(CGump* child) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void OnHover() override { clicks.UpdateTimer(); }

    ClickTracker clicks;
    std::vector<uint16_t> optionIds;
    std::vector<CGump*> options;
    uint32_t dialogSerial = 0;
    uint16_t menuId = 0;
};

class CStringQueryGump : public CGump {
public:
    // Style 0 no field, 1 text of at most `maximum` characters, 2 a number up to `maximum`.
    CStringQueryGump(uint32_t dialogSerial, uint16_t parentId, std::string_view prompt,
                     bool cancelAllowed, uint8_t style, uint32_t maximum,
                     std::string_view description);
    ~CStringQueryGump() override;

    void Accept();
    void Cancel();

    bool IsClosable() const override { return false; }
    void OnEnter() override { Accept(); }
    void OnEscape() override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;

    int32_t held = 0;
    uint32_t dialogSerial = 0;
    uint16_t parentId = 0;
    uint8_t style = 0;
    uint8_t cancelAllowed = 0;
    InputControl* field = nullptr;

private:
    void Reply(bool accepted);
};
