// The server selection: the game servers of the login server's list with the pinger's latency
// and loss, the server used last preselected, and the choice sent to the login server.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "gump/core/gump.h"

class CButtonGump;
class CScrollChoiceGump;
class InputControl;

class CServerSelectGump : public CGump {
public:
    CServerSelectGump();
    ~CServerSelectGump() override;

    // Chooses a listed server: the shard name, "LastServerID", the shard record's copy, packet
    // 0xA0, then the window closes. An id that is not listed sends nothing.
    virtual void SelectServer(int32_t serverId, std::string_view name);
    // Refills the chooser's rows in its current order with the pinger's figures and repaints.
    virtual void RefreshRows();

    void Draw(const Rect& clip) override;
    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnKey(uint32_t key) override;
    void OnEnter() override;
    bool UsesScreenOffset() const override { return true; }
    bool IsClosable() const override { return false; }

    // Whether a row of the login server's list has this id (with a name, when asked).
    static bool IsListed(int32_t serverId, bool named);

    int32_t defaultId = -1;
    std::string defaultName;
    int32_t secondDefaultId = -1;
    CScrollChoiceGump* list = nullptr;
    InputControl* defaultLabel = nullptr;
    CButtonGump* accept = nullptr;
    CButtonGump* back = nullptr;

protected:
    // For a derived selection that lists nothing itself: only the size.
    struct Bare {};
    explicit CServerSelectGump(Bare);
};

CServerSelectGump* GetServerSelectGump();
// Set from the pinger's thread when new figures came; the rows are refilled on the main thread.
void OnServerPingUpdate(int32_t index);
bool AreServerRowsDirty();

// Formats of a row's figures: latency "%3.1dms" once a reply came, loss "%3.0f%%" once a probe
// was sent and not all were lost; "-" otherwise.
std::string FormatServerLatency(uint32_t received, uint32_t averageRoundTrip);
std::string FormatServerLoss(uint32_t sent, uint32_t received);

// Button callbacks.
void OnServerSelectAccept(CGump* gump);
void OnServerSelectDefaultButton(CGump* gump);
void OnServerSelectCancel(CGump* gump);
