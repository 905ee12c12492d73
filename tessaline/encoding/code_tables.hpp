// The shapes of the tables between native codes and characters. Only the decoding direction is stored.
#pragma once

#include "tessaline/common/types.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace tessaline::encoding::implementation {

/// Stands in the tables for a code without a character, and replaces it in decoded text.
inline constexpr Char REPLACEMENT_CHARACTER = 0xFFFD;

/// The character of each byte.
using ByteTable = std::array<std::uint16_t, 256>;

/// The native code of each character, kept in blocks of 256 characters; 0 where there is none.
class ReverseTable {
public:
    ReverseTable() = default;
    /// Of two bytes with the same entry, the higher one is taken.
    explicit ReverseTable(const ByteTable& table) {
        for (unsigned byte = 0; byte < table.size(); ++byte)
            set(table[byte], byte);
    }

    unsigned operator[](CodePoint c) const { return c < LIMIT ? blocks_[blockNumbers_[c >> 8]][c & 0xFF] : 0; }

    void set(CodePoint c, unsigned code) {
        std::uint16_t& number = blockNumbers_.at(c >> 8);
        if (number == 0) {
            number = static_cast<std::uint16_t>(blocks_.size());
            blocks_.emplace_back();
        }
        blocks_[number][c & 0xFF] = static_cast<std::uint16_t>(code);
    }

private:
    static constexpr CodePoint LIMIT = 0x30000;

    std::array<std::uint16_t, LIMIT / 256> blockNumbers_{};
    std::vector<std::array<std::uint16_t, 256>> blocks_{1}; ///< The first stays empty, for all unused numbers.
};

/// The character of each two-byte code, row by row. The default bounds are those of a 94 by 94 set of ISO 2022.
template <typename Entry, unsigned FIRST_ROW = 0x21, unsigned FIRST_CELL = 0x21, unsigned LAST = 0x7E>
struct DoubleByteTable {
    static constexpr unsigned ROWS = LAST - FIRST_ROW + 1;
    static constexpr unsigned CELLS = LAST - FIRST_CELL + 1;

    Entry entries[ROWS * CELLS];

    /// Takes any row and cell.
    Entry at(unsigned row, unsigned cell) const {
        row -= FIRST_ROW;
        cell -= FIRST_CELL;
        return row < ROWS && cell < CELLS ? entries[row * CELLS + cell] : REPLACEMENT_CHARACTER;
    }

    /// Calls visit(entry, row << 8 | cell) for each code that has a character.
    template <typename Visitor>
    void forEach(Visitor visit) const {
        for (unsigned i = 0; i < ROWS * CELLS; ++i) {
            if (entries[i] != REPLACEMENT_CHARACTER)
                visit(entries[i], (FIRST_ROW + i / CELLS) << 8 | (FIRST_CELL + i % CELLS));
        }
    }

    ReverseTable reversed() const {
        ReverseTable codes;
        forEach([&](CodePoint c, unsigned code) { codes.set(c, code); });
        return codes;
    }
};

} // namespace tessaline::encoding::implementation
