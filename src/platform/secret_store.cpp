#include "platform/secret_store.h"

#include <fcntl.h>
#include <sodium.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/file.h"
#include "platform/user_dirs.h"

// The key is a file of its own, "secret.key" in the user config directory, readable by the user
// alone. It is written under a temporary name that is created with mode 0600 and then linked
// into place, so the key is never visible half written or with a wider mode, and two processes
// making it at once agree on one key.

namespace platform {
namespace {

namespace fs = std::filesystem;

// Key bytes that are wiped when they go out of scope.
struct SecretKey {
    std::array<uint8_t, crypto_secretbox_KEYBYTES> bytes{};
    ~SecretKey() { sodium_memzero(bytes.data(), bytes.size()); }
};

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

fs::path KeyPath() {
    return UserConfigDir() / "secret.key";
}

bool WriteAll(int fd, const uint8_t* bytes, size_t count) {
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::write(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

enum class KeyRead { Ok, Missing, Damaged, Failed };

KeyRead ReadKey(const fs::path& path, SecretKey& key) {
    std::error_code ec;
    fs::file_status status = fs::symlink_status(path, ec);
    if (status.type() == fs::file_type::not_found)
        return KeyRead::Missing;
    if (status.type() != fs::file_type::regular)
        return KeyRead::Failed;
    auto bytes = ReadWholeFile(path);
    if (!bytes)
        return KeyRead::Failed;
    bool sized = bytes->size() == key.bytes.size();
    if (sized)
        std::copy(bytes->begin(), bytes->end(), key.bytes.begin());
    sodium_memzero(bytes->data(), bytes->size());
    // A key that others could read is made the user's alone again; what it sealed still opens.
    constexpr fs::perms kOthers = fs::perms::group_all | fs::perms::others_all;
    if ((status.permissions() & kOthers) != fs::perms::none)
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, ec);
    return sized ? KeyRead::Ok : KeyRead::Damaged;
}

// Writes a new key under `path`. With `replace` it takes the place of a damaged key; without, a
// key that another process put there first wins and is read instead.
bool MakeKey(const fs::path& path, bool replace, SecretKey& key) {
    std::string temp = path.string() + ".XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    randombytes_buf(key.bytes.data(), key.bytes.size());
    bool ok = WriteAll(fd, key.bytes.data(), key.bytes.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && replace) {
        ok = ::rename(temp.c_str(), path.c_str()) == 0;
    } else if (ok) {
        ok = ::link(temp.c_str(), path.c_str()) == 0;
        if (!ok && errno == EEXIST)
            ok = ReadKey(path, key) == KeyRead::Ok;
    }
    ::unlink(temp.c_str());
    return ok;
}

bool KeyForSealing(SecretKey& key) {
    fs::path path = KeyPath();
    switch (ReadKey(path, key)) {
        case KeyRead::Ok:
            return true;
        case KeyRead::Missing:
            return MakeKey(path, false, key);
        case KeyRead::Damaged:
            // Secrets under a damaged key are lost either way; a new key lets new ones be kept.
            return MakeKey(path, true, key);
        case KeyRead::Failed:
            break;
    }
    return false;
}

}  // namespace

std::vector<uint8_t> ProtectSecret(std::span<const uint8_t> secret) {
    SecretKey key;
    if (!SodiumReady() || !KeyForSealing(key))
        return {};
    std::vector<uint8_t> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                secret.size());
    uint8_t* nonce = sealed.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, secret.data(), secret.size(), nonce,
                          key.bytes.data());
    return sealed;
}

std::optional<std::vector<uint8_t>> UnprotectSecret(std::span<const uint8_t> sealed) {
    constexpr size_t kOverhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    SecretKey key;
    if (sealed.size() < kOverhead || !SodiumReady() || ReadKey(KeyPath(), key) != KeyRead::Ok)
        return std::nullopt;
    const uint8_t* nonce = sealed.data();
    const uint8_t* box = nonce + crypto_secretbox_NONCEBYTES;
    size_t boxSize = sealed.size() - crypto_secretbox_NONCEBYTES;
    std::vector<uint8_t> secret(boxSize - crypto_secretbox_MACBYTES);
    if (crypto_secretbox_open_easy(secret.data(), box, boxSize, nonce, key.bytes.data()) != 0)
        return std::nullopt;
    return secret;
}

}  // namespace platform
