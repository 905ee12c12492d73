#include "tessaline/rules/lexical_partitioner.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/text/utf16.hpp"

#include <algorithm>
#include <utility>

namespace tessaline::rules {

using kernel::ContentTypeId;

void LexicalPartitioner::setRules(Rules rules) {
    if (document() != nullptr)
        throw IllegalStateException("The partitioner is already connected to document.");
    std::vector<State> states;
    for (const auto& rule : rules) {
        if (rule == nullptr)
            throw NullPointerException("rules");
        const auto found = std::ranges::find(states, rule->contentType(), &State::contentType);
        State& state = found != states.end() ? *found : states.emplace_back(State{rule->contentType()});
        state.rules.push_back(rule.get());
        const TransitionRule::Triggers triggers = rule->triggers();
        for (std::size_t i = 0; i < triggers.size(); ++i)
            state.triggers[i] |= triggers[i];
    }
    states.push_back({kernel::DEFAULT_CONTENT_TYPE});
    states_ = std::move(states);
    rules_ = std::move(rules);
}

void LexicalPartitioner::install() {
    numberOfLines_ = document()->numberOfLines();
    scannedLines_ = 0;
    scanPast(document()->region().end());
}

// A rule sees one line only, so the partitions that begin in a line depend on nothing but its text and the content type
// at its beginning. Past the edited lines, scanning can stop as soon as that type is what it was before.
void LexicalPartitioner::afterDocumentChange(const kernel::DocumentEdit& edit) {
    const Index firstLine = edit.insertedRegion.beginning().line, lastLine = edit.insertedRegion.end().line;
    // Counting lines, rather than reading the erased region, also covers a reset.
    const Index oldNumberOfLines = std::exchange(numberOfLines_, document()->numberOfLines());
    const Index oldLastLine = lastLine + oldNumberOfLines - numberOfLines_;

    const kernel::Region rest({firstLine, 0}, document()->region().end());
    if (oldLastLine + 1 >= scannedLines_) {
        scannedLines_ = std::min(scannedLines_, firstLine);
        partitions_.cutAt(scannedLines_);
        return notifyDocument(rest);
    }

    scannedLines_ += lastLine - oldLastLine;
    ContentTypeId contentType = partitions_.openAt(firstLine);
    ContentTypeId oldContentType = partitions_.removeThrough(oldLastLine, contentType);
    partitions_.shiftLines(oldLastLine, lastLine);

    Index line = firstLine;
    for (; line <= lastLine; ++line)
        contentType = scanLine(line, contentType);
    for (; line < scannedLines_ && contentType != oldContentType; ++line) {
        oldContentType = partitions_.removeThrough(line, oldContentType);
        contentType = scanLine(line, contentType);
    }
    const kernel::Position stop(line - 1, document()->lineLength(line - 1));
    notifyDocument(contentType == oldContentType ? kernel::Region(rest.first, stop) : rest);
}

kernel::Partition LexicalPartitioner::computePartition(const kernel::Position& at) const {
    scanPast(at);
    const std::size_t index = partitionAt(at);
    const PartitionList::Record record = partitions_[index];
    const bool isLast = index + 1 == partitions_.size();
    return {record.contentType, {record.start(), isLast ? document()->region().end() : partitions_[index + 1].start()}};
}

const LexicalPartitioner::State& LexicalPartitioner::stateOf(ContentTypeId contentType) const noexcept {
    return *std::ranges::find(states_.begin(), states_.end() - 1, contentType, &State::contentType);
}

/// Scans on until a partition that starts after the position is known, or the document ends.
void LexicalPartitioner::scanPast(kernel::Position at) const {
    const auto isDone = [&] { return scannedLines_ == numberOfLines_ || partitions_.back().start() > at; };
    if (isDone())
        return;
    // Room for a comment or a string on every line; pages that stay unused cost nothing, unlike growing.
    partitions_.reserve(std::size_t{2} * numberOfLines_);
    for (ContentTypeId contentType = partitions_.cutAt(scannedLines_); !isDone(); ++scannedLines_)
        contentType = scanLine(scannedLines_, contentType);
}

/// Appends the partitions that begin in a line, and answers the content type in which the next line begins.
ContentTypeId LexicalPartitioner::scanLine(Index line, ContentTypeId contentType) const {
    const StringView text = document()->line(line);
    const auto length = static_cast<Index>(text.size());
    const State* state = &stateOf(contentType);

    // Answers the length of the transition that it took, or 0.
    const auto tryTransition = [&](Index column) -> Index {
        for (const TransitionRule* rule : state->rules) {
            if (const Index matched = rule->matches(text, column); matched != 0) {
                const Index start = rule->destination() > contentType ? column : std::min(column + matched, length);
                contentType = rule->destination();
                partitions_.append({line, start, column == length, contentType});
                state = &stateOf(contentType);
                return matched;
            }
        }
        return 0;
    };

    for (Index column = 0; column < length;) {
        const auto& triggers = state->triggers;
        const auto isTrigger = [&](Char c) { return triggers[std::min<std::size_t>(c, TransitionRule::NON_ASCII)]; };
        column = static_cast<Index>(std::find_if(text.begin() + column, text.end(), isTrigger) - text.begin());
        if (column == length)
            break;
        const Index matched = tryTransition(column);
        column += matched != 0 ? matched : text::utf16::encodedLength(text::utf16::decodeAt(text, column));
    }
    if (state->triggers[TransitionRule::END_OF_LINE])
        tryTransition(length);
    return contentType;
}

std::size_t LexicalPartitioner::partitionAt(kernel::Position at) const noexcept {
    const std::size_t index = lastFound_ = partitions_.find(at, lastFound_);
    // The end of a line belongs to the partition that it closes, unless that one is empty.
    const PartitionList::Record record = partitions_[index];
    if (record.openedByLineEnd && record.start() == at && partitions_[index - 1].start() != at)
        return index - 1;
    return index;
}

} // namespace tessaline::rules
