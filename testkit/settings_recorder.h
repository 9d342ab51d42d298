// A record of what the settings store was given: the store starts from its start-up state, and
// Writes lists the settings whose lines differ from that state (in the store's own line forms,
// start-up options with their "$"), so a test sees which settings an action wrote. The store is
// put back when the recorder goes.
#pragma once

#include <string>
#include <vector>

namespace testkit {

class SettingsRecorder {
public:
    SettingsRecorder();
    ~SettingsRecorder();
    SettingsRecorder(const SettingsRecorder&) = delete;
    SettingsRecorder& operator=(const SettingsRecorder&) = delete;

    // The lines that changed since the start (or the last Mark), in the store's order.
    std::vector<std::string> Writes() const;
    // The current state becomes the one later writes are told against.
    void Mark();

private:
    std::vector<std::string> start_;
};

}  // namespace testkit
