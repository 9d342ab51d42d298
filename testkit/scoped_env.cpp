/*
 * The old value is kept as a copy, since setenv may invalidate the pointer from getenv; an unset
 * variable is kept apart from an empty one.
 */
#include "testkit/scoped_env.h"

#include <stdlib.h>

namespace testkit {

ScopedEnv::ScopedEnv(std::string name, const char* value) : name_(std::move(name)) {
    if (const char* old = getenv(name_.c_str()))
        saved_ = old;
    if (value)
        setenv(name_.c_str(), value, 1);
    else
        unsetenv(name_.c_str());
}

ScopedEnv::~ScopedEnv() {
    if (saved_)
        setenv(name_.c_str(), saved_->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

}  // namespace testkit
