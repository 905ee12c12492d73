/*
 * Copies the text of a region of a document to a stream or into a string, with line breaks in the
 * form that `newline` asks for. Both ways in run forEachPiece(), which fits the region to the
 * document and yields slices of lines and line breaks in turn. The stream version stops once the
 * stream fails; the string version goes over the region twice, first to measure and then to copy.
 */
#include "tessaline/kernel/document.hpp"

#include <ostream>

namespace tessaline::kernel {

namespace {

/// Hands the text of a region to `write`, piece by piece, for as long as that answers true.
template <typename Write>
void forEachPiece(const Document& document, const Region& region, Newline newline, Write write) {
    const Position first(region.beginning().line,
                         std::min(region.beginning().column, document.lineLength(region.beginning().line)));
    const Position last = clampToDocument(document, std::min(region.end(), document.region().second));
    if (first.line != last.line)
        newline = document.resolveNewline(newline);

    Index column = first.column;
    for (Index line = first.line; line < last.line; ++line, column = 0) {
        if (!write(document.line(line).substr(column)) ||
            !write(newlineString(newline == Newline::RAW_VALUE ? document.lineNewline(line) : newline)))
            return;
    }
    write(document.line(last.line).substr(column, last.column - column));
}

} // namespace

std::wostream& writeRegionText(std::wostream& out, const Document& document, const Region& region, Newline newline) {
    // A write to a stream costs far more than copying a line, so short pieces are gathered first.
    constexpr std::size_t BATCH_LENGTH = 0x4000;
    const auto write = [&out](StringView text) {
        if (out && !text.empty())
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
    };
    String batch;
    forEachPiece(document, region, newline, [&](StringView piece) {
        // What is gathered goes out before a piece that would overfill the batch, or the text
        // would leave out of order.
        if (batch.size() + piece.size() > BATCH_LENGTH) {
            write(batch);
            batch.clear();
        }
        if (piece.size() > BATCH_LENGTH)
            write(piece);
        else
            batch += piece;
        return !out.fail();
    });
    write(batch);
    return out.flush();
}

String regionText(const Document& document, const Region& region, Newline newline) {
    std::size_t length = 0;
    forEachPiece(document, region, newline, [&length](StringView piece) {
        length += piece.size();
        return true;
    });
    String text;
    text.reserve(length);
    forEachPiece(document, region, newline, [&text](StringView piece) {
        text += piece;
        return true;
    });
    return text;
}

} // namespace tessaline::kernel
