// The transition rules of a small language with comments and strings.
#pragma once

#include "tessaline/kernel/document.hpp"
#include "tessaline/rules/lexical_partitioner.hpp"

namespace tessaline::test {

// Unscoped, so that the names convert to content type ids without a cast.
enum ContentType : kernel::ContentTypeId { CODE, DOCUMENTATION, BLOCK_COMMENT, LINE_COMMENT, STRING };

inline rules::LexicalPartitioner::Rules transitionRules() {
    rules::LexicalPartitioner::Rules result;
    const auto add = [&result](auto... arguments) {
        result.push_back(std::make_unique<rules::LiteralTransitionRule>(arguments...));
    };
    add(CODE, DOCUMENTATION, L"/**");
    add(DOCUMENTATION, CODE, L"*/");
    add(CODE, BLOCK_COMMENT, L"/*");
    add(BLOCK_COMMENT, CODE, L"*/");
    add(CODE, LINE_COMMENT, L"//");
    add(LINE_COMMENT, CODE, L"", L'\\');
    add(CODE, STRING, L"\"");
    add(STRING, CODE, L"\"", L'\\');
    add(STRING, CODE, L"");
    return result;
}

// The rules are held by unique pointers and are moved away, so the default argument builds a fresh
// set for each call.
inline void installPartitioner(kernel::Document& document, rules::LexicalPartitioner::Rules rules = transitionRules()) {
    auto partitioner = std::make_unique<rules::LexicalPartitioner>();
    partitioner->setRules(std::move(rules));
    document.setPartitioner(std::move(partitioner));
}

} // namespace tessaline::test
