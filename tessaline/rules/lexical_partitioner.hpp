// Divides a document into partitions by transition rules, and keeps them up to date through edits.
#pragma once

#include "tessaline/kernel/partitioner.hpp"
#include "tessaline/rules/partition_list.hpp"
#include "tessaline/rules/transition_rules.hpp"

#include <array>
#include <memory>
#include <vector>

namespace tessaline::rules {

/// The partitions are always those that a scan from the start of the document would give. A transition's text belongs
/// to the greater of the two content types.
///
/// Text that arrives at the end, as a file does, is scanned only when a partition in it is asked for. Until then an
/// edit that may affect it is reported as a change of all that follows.
class LexicalPartitioner final : public kernel::DocumentPartitioner {
public:
    using Rules = std::vector<std::unique_ptr<const TransitionRule>>;

    /// The first rule that matches wins. Throws `IllegalStateException` once the partitioner is installed.
    void setRules(Rules rules);

private:
    /// The rules of one content type, with their triggers merged.
    struct State {
        kernel::ContentTypeId contentType;
        std::vector<const TransitionRule*> rules{};
        std::array<bool, TransitionRule::END_OF_LINE + 1> triggers{};
    };

    void beforeDocumentChange() override {}
    void afterDocumentChange(const kernel::DocumentEdit& edit) override;
    kernel::Partition computePartition(const kernel::Position& at) const override;
    void install() override;

    const State& stateOf(kernel::ContentTypeId contentType) const noexcept;
    void scanPast(kernel::Position at) const;
    kernel::ContentTypeId scanLine(Index line, kernel::ContentTypeId contentType) const;
    std::size_t partitionAt(kernel::Position at) const noexcept;

    Rules rules_;
    /// Ends with a state without rules, which stands for every other content type.
    std::vector<State> states_{State{0}};
    /// Those that begin in the first `scannedLines_` lines.
    mutable PartitionList partitions_;
    mutable Index scannedLines_ = 0;
    /// The index that `partitionAt` found last, where it looks first.
    mutable std::size_t lastFound_ = 0;
    /// As of the last edit.
    Index numberOfLines_ = 0;
};

} // namespace tessaline::rules
