// Per-user secret storage for the passwords the client remembers: a secret is sealed with a
// key that only this user can read, so it never lies on disk in the clear, and a sealed secret
// that was changed, cut short or sealed under another key never opens.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// The sealed form of `secret` (a fresh random nonce, then the authenticated cipher text), or an
// empty vector when no key could be had. The key is made on first use.
std::vector<uint8_t> ProtectSecret(std::span<const uint8_t> secret);

// The secret back, or nothing when `sealed` was not made by ProtectSecret under this user's key.
std::optional<std::vector<uint8_t>> UnprotectSecret(std::span<const uint8_t> sealed);

}  // namespace platform
