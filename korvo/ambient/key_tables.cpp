#include "korvo/ambient/key_tables.hpp"

namespace korvo::ui {
namespace {

using Pointer = KeyTableElement::Pointer;

/// Carries a definition into the entry of one stroke, with the strokes that follow it.
Pointer defineEntry(Pointer& entry, KeySequenceView rest, const ScriptObject& command) {
    if (rest.empty())
        return std::exchange(entry, command ? std::make_unique<CommandHolder>(command) : nullptr);
    if (!entry)
        entry = std::make_unique<SparseKeymap>();
    Pointer displaced = entry->define(rest, command);
    if (entry->isSpent())
        entry.reset();
    return displaced;
}

} // namespace

Binding SparseKeymap::lookup(KeySequenceView rest) const {
    if (rest.empty())
        return {{}, true};
    const auto child = children_.find(rest.front());
    return child != children_.end() ? child->second->lookup(rest.subspan(1)) : Binding{};
}

Pointer SparseKeymap::define(KeySequenceView rest, const ScriptObject& command) {
    Pointer& entry = children_[rest.front()];
    Pointer displaced = defineEntry(entry, rest.subspan(1), command);
    if (!entry)
        children_.erase(rest.front());
    return displaced;
}

bool SparseKeymap::search(const CommandTest& test, KeySequence& path) const {
    for (const auto& [stroke, child] : children_) {
        if (child->search(test, path)) {
            path.push_back(stroke);
            return true;
        }
    }
    return false;
}

Binding VectorKeymap::lookup(KeySequenceView rest) const {
    const KeyTableElement* const element = find(rest.front());
    return element != nullptr ? element->lookup(rest.subspan(1)) : Binding{};
}

Pointer VectorKeymap::define(KeySequenceView rest, const ScriptObject& command) {
    const KeyStroke stroke = rest.front();
    std::unique_ptr<Half>& half = rows_[stroke.modifierKeys][stroke.naturalKey / HALF_SIZE];
    if (!half)
        half = std::make_unique<Half>();
    return defineEntry((*half)[stroke.naturalKey % HALF_SIZE], rest.subspan(1), command);
}

bool VectorKeymap::search(const CommandTest& test, KeySequence& path) const {
    for (unsigned modifiers = 0; modifiers < KeyStroke::MODIFIER_SETS; ++modifiers) {
        for (unsigned key = 0; key < KEYS; ++key) {
            const KeyStroke stroke(modifiers, key);
            if (const KeyTableElement* const element = find(stroke);
                element != nullptr && element->search(test, path)) {
                path.push_back(stroke);
                return true;
            }
        }
    }
    return false;
}

const KeyTableElement* VectorKeymap::find(KeyStroke stroke) const noexcept {
    const std::unique_ptr<Half>& half = rows_[stroke.modifierKeys][stroke.naturalKey / HALF_SIZE];
    return half ? (*half)[stroke.naturalKey % HALF_SIZE].get() : nullptr;
}

} // namespace korvo::ui
