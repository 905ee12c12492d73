// Runs a clean-up however a scope is left.
#pragma once

#include <utility>

namespace tessaline {

/// The function must not throw.
template <typename Function>
class ScopeExit {
public:
    explicit ScopeExit(Function function) noexcept : function_(std::move(function)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { function_(); }

private:
    Function function_;
};

} // namespace tessaline
