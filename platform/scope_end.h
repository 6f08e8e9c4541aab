// Runs an action when a scope ends, however it ends (return or exception): how commands put
// back the state they changed.
#pragma once

#include <utility>

namespace quarn {

template <typename F>
class AtScopeEnd {
public:
    explicit AtScopeEnd(F action) : action_(std::move(action)) {}
    ~AtScopeEnd() { action_(); }
    AtScopeEnd(const AtScopeEnd&) = delete;
    AtScopeEnd& operator=(const AtScopeEnd&) = delete;

private:
    F action_;
};

}  // namespace quarn
