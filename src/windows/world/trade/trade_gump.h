// The secure trade window: the player's offer and the partner's, each a container window over a
// container the server made for the trade, the two accept boxes and both names. The server
// drives it; the player's box only asks, and changes when the server confirms.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "gump/core/gump.h"

class CContainerGump;
class CMobile;
class ToggleControl;

inline constexpr size_t kTradeNameLength = 30;

class CTradeGump : public CGump {
public:
    // The trade with the partner over the player's container and the partner's; the partner's
    // trade slot names the window while it lives.
    CTradeGump(CMobile* partner, uint32_t ownContainer, uint32_t partnerContainer,
               std::optional<std::string> name = {});
    ~CTradeGump() override;

    bool IsTradeGump() const override { return true; }
    bool IsClosable() const override { return false; }
    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnChildChanged(CGump* child) override;

    // A pane that goes with its container is forgotten.
    void ForgetPane(const CGump* pane);

    // The player's trade container (the serial the cancel and accept messages carry) and the
    // partner's.
    uint32_t containerSerial = 0;
    uint32_t secondContainerSerial = 0;
    CMobile* partner = nullptr;
    std::string partnerName;
    CContainerGump* ownPane = nullptr;
    CContainerGump* partnerPane = nullptr;
    // The player's box and the partner's (read-only).
    ToggleControl* acceptBoxes[2] = {};
    bool held = false;
    int32_t pressX = 0;
    int32_t pressY = 0;

private:
    CContainerGump* MakePane(uint32_t serial, int32_t px, int32_t py);
    void SendTrade(uint8_t action, uint32_t value) const;
};
