#include "korvo/ambient/input_mapping_scheme.hpp"

#include "tessaline/common/exceptions.hpp"
#include "tessaline/common/scope_exit.hpp"

#include <algorithm>

namespace korvo::ui {
namespace {

/// The tables nest as deep as a sequence is long, and are walked on the stack.
constexpr std::size_t LONGEST_SEQUENCE = 256;

} // namespace

void InputMappingScheme::define(KeySequenceView sequence, const ScriptObject& command) {
    if (runningSearches_ != 0)
        throw tessaline::IllegalStateException("the scheme is being searched.");
    if (sequence.size() > LONGEST_SEQUENCE)
        throw std::invalid_argument("the input sequence is too long.");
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
