// CBuffIconsGump: the buff icon bar. One small picture per buff or debuff the server reports on
// the player, in a strip that grows up, down, right or left; hovering a picture shows its title,
// its description and, for timed buffs, the seconds left. The buff repository drives it through
// the BuffIconBar operations; at most one bar exists.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gump/core/gump.h"

class CButtonGump;

// One icon of the bar.
struct BuffIconRecord {
    int32_t gumpId = -1;
    int32_t duration = 0;  // 0 or more timed, negative untimed
    int32_t timerId = -1;
    uint32_t firstCliloc = 0;  // the title; kNoBuffText for none
    std::array<char16_t, 100> firstText{};
    uint32_t secondCliloc = 0;  // the description; kNoBuffText for none
    std::array<char16_t, 100> arguments{};
    int32_t masterId = -1;  // the buff type the icon stands for
};

// A title or description id that names no text.
inline constexpr uint32_t kNoBuffText = static_cast<uint32_t>(-123);

// What the buff repository asks of the bar.
class BuffIconBar {
public:
    virtual ~BuffIconBar() = default;
    // With the flag set, a record without a timer finds its timer by its master id.
    virtual void AddIcon(const BuffIconRecord& icon, int32_t lookUpTimer) = 0;
    // Removes the icon of the record's gump id.
    virtual void RemoveIcon(const BuffIconRecord& icon) = 0;
    virtual bool HasIcon(const BuffIconRecord& icon) const = 0;
    virtual void UpdateIcon(const BuffIconRecord& icon) = 0;
    virtual void ClearIcons() = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void Redraw() = 0;
};

// The bar that exists, or null; a bar registers itself when made and unregisters when gone.
BuffIconBar* GetBuffIconBar();
void SetBuffIconBar(BuffIconBar* bar);

// The gump art of a buff id's icon, -1 when there is none (and for ids outside 0..2999).
int32_t GetBuffIconGumpId(int32_t buffId);

inline constexpr int32_t kBuffIconsGumpId = 1260;
inline constexpr int32_t kBuffIconSizeArt = 30010;
inline constexpr int32_t kBuffRotationArt = 30085;
inline constexpr int32_t kBuffRotationHighlightArt = 30089;
// The background art of each orientation: up, down, right, left.
inline constexpr std::array<int32_t, 4> kBuffBackgroundArts = {30081, 30079, 30080, 30082};

class CBuffIconsGump : public CGump, public BuffIconBar {
public:
    // At the saved place, in the character's stored orientation.
    CBuffIconsGump();
    ~CBuffIconsGump() override;

    void AddIcon(const BuffIconRecord& icon, int32_t lookUpTimer) override;
    void RemoveIcon(const BuffIconRecord& icon) override;
    bool HasIcon(const BuffIconRecord& icon) const override;
    void UpdateIcon(const BuffIconRecord& icon) override;
    void ClearIcons() override;
    void BeginUpdate() override { updating = true; }
    void EndUpdate() override { updating = false; }
    void Redraw() override;

    // The bar's size for its icons (also sets the row and column counts).
    void ComputeNewGumpSize(int32_t& outHeight, int32_t& outWidth);
    // The index of the icon under a window point, -1 for none.
    int32_t IconIndexAt(int32_t px, int32_t py) const;
    // Turns the bar: stores the next orientation, moves the saved place so the new bar keeps its
    // anchor and asks the game tick to build the bar again. The bar itself is deleted there.
    void HandleRotationButtonPressed();

    bool HitTest(int32_t px, int32_t py) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void OnChildChanged(CGump*) override {}
    CWString GetToolTipString(int32_t screenX, int32_t screenY) override;
    bool IsClosable() const override { return false; }
    bool IsBuffIconsGump() const override { return true; }

    int32_t rows = 0;
    int32_t columns = 0;
    int32_t orientation = 1;
    int32_t freeSlots = 3;
    std::vector<BuffIconRecord> icons;
    int32_t backgroundWidth = 0, backgroundHeight = 0;
    int32_t barWidth = 0, barHeight = 0;
    int32_t buttonWidth = 0, buttonHeight = 0, buttonX = 0, buttonY = 0;
    int32_t iconWidth = 0, iconHeight = 0;
    bool updating = false;
    int32_t dragging = 0;
    // Set by the rotation: the next open deletes this bar and builds the turned one.
    bool replaced = false;
    CButtonGump* rotationButton = nullptr;

private:
    void SetCounts();
    void RemakeFrame();
    void AddRotationButton();
    void PlaceRotationButton();
};

// The one bar, or null.
CBuffIconsGump* GetBuffIconsGump();
