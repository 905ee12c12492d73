#include "korvo/ambient/input_mapping_scheme.hpp"

#include "tessaline/common/exceptions.hpp"
#include "tessaline/common/scope_exit.hpp"

#include <algorithm>

namespace korvo::ui {

void InputMappingScheme::define(KeySequenceView sequence, const ScriptObject& command) {
    if (runningSearches_ != 0)
        throw tessaline::IllegalStateException("the scheme is being searched.");
    if (!sequence.empty())
        root_.define(sequence, command);
}

std::vector<KeySequence> InputMappingScheme::inputSequencesOf(const ScriptObject& command) const {
    ++runningSearches_;
    const tessaline::ScopeExit done([this] { --runningSearches_; });
    KeySequence path;
    if (!root_.search([&](const ScriptObject& bound) { return bound.equals(command); }, path))
        return {};
    std::ranges::reverse(path);
    return {path};
}

} // namespace korvo::ui
