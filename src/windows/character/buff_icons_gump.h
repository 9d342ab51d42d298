// What the buff repository asks of the buff icon bar: its icon record and the bar's icon
// operations. The bar registers itself while it exists.
#pragma once

#include <array>
#include <cstdint>

// One icon of the bar.
struct BuffIconRecord {
    int32_t gumpId = -1;
    int32_t duration = 0;
    int32_t timerId = -1;
    uint32_t firstCliloc = 0;
    std::array<char16_t, 100> firstText{};
    uint32_t secondCliloc = 0;
    std::array<char16_t, 100> arguments{};
    int32_t masterId = -1;  // the buff type the icon stands for
};

class BuffIconBar {
public:
    virtual ~BuffIconBar() = default;
    virtual void AddIcon(const BuffIconRecord& icon, int32_t flag) = 0;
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

// The gump art of a buff type's icon, -1 when there is none.
int32_t GetBuffIconGumpId(int32_t buffType);
