// Sets or removes one environment variable for the life of the object, then restores it.
#pragma once

#include <optional>
#include <string>

namespace testkit {

class ScopedEnv {
public:
    // A null value removes the variable.
    ScopedEnv(std::string name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> saved_;
};

}  // namespace testkit
