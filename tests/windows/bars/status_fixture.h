// What the status and party window tests share: the gump framework in memory with the status,
// bar and party arts as solid pictures, readable fonts in slots 1 to 3, the player, mobiles made
// by serial, and a current connection that records what the client sends.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "testkit/gump_harness.h"

class CGameConnection;
class CMobile;
class CPlayerMobile;

namespace statustest {

using Bytes = std::vector<uint8_t>;

inline constexpr uint32_t kPlayerSerial = 1;
inline constexpr int32_t kBarW = 150;
inline constexpr int32_t kBarH = 60;
inline constexpr int32_t kFullW = 410;
inline constexpr int32_t kFullH = 180;

class StatusFixture : public ::testing::Test {
protected:
    StatusFixture();
    ~StatusFixture() override;

    CMobile* Mobile(uint32_t serial, int32_t notoriety = 1);
    // Everything sent since the last call.
    Bytes TakeSent();
    // How many journal entries hold the text.
    static int32_t CountText(std::string_view text);
    // A screen region of the last frame against a reference picture.
    ::testing::AssertionResult Matches(int32_t x, int32_t y, int32_t w, int32_t h,
                                       const std::string& name);

    testkit::GumpHarness ui;
    CPlayerMobile* player = nullptr;
    CGameConnection* connection = nullptr;

private:
    std::vector<std::unique_ptr<CMobile>> mobiles_;
    size_t sentMark_ = 0;
};

Bytes SerialBytes(uint32_t serial);

}  // namespace statustest
