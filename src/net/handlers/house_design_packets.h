// The custom house design 0xD8: the server's full component list of a customisable house at a
// revision, decoded into the house design cache and applied to the house; acknowledged with the
// encoded command 15 when the server asks.
#pragma once

#include <cstdint>
#include <span>

void HandleCustomHousePacket(std::span<const uint8_t> packet);
