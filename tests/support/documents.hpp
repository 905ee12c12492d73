// Fixtures for tests that work on documents.
#pragma once

#include "tessaline/kernel/document.hpp"

#include <ostream>

namespace tessaline::test {

/// A document that holds `text`, unmodified and with nothing to undo.
class TestDocument : public kernel::Document {
public:
    explicit TestDocument(StringView text = {}) {
        replace(region(), text);
        clearUndoBuffer();
        markUnmodified();
    }
};

/// The whole text, each line with its own newline.
inline String textOf(const kernel::Document& document) {
    return kernel::regionText(document, document.region());
}

} // namespace tessaline::test

namespace tessaline::kernel {

// Positions and regions print through their stream operators.
inline void PrintTo(const DocumentEdit& edit, std::ostream* out) {
    *out << "erased " << edit.erasedRegion << ", inserted " << edit.insertedRegion;
}

} // namespace tessaline::kernel
