// A test that needs an outside reader (or a display, or a shipped file) skips where the machine
// lacks it; under CI (the variable CI set to "true") it fails instead, so a green CI run means
// every file was really read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace quarn::testing {

inline bool UnderCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::strcmp(ci, "true") == 0;
}

}  // namespace quarn::testing

// Use as a statement: `if (!found) QUARN_SKIP_UNLESS_CI(why);`
#define QUARN_SKIP_UNLESS_CI(message)                                           \
    do {                                                                        \
        if (::quarn::testing::UnderCi()) {                                      \
            GTEST_FAIL() << "cannot be checked on this machine: " << message;   \
        }                                                                       \
        GTEST_SKIP() << message;                                                \
    } while (0)
