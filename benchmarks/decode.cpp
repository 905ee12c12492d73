// decode FILE ENCODING [COPY]: reads a file as the editor does, into no document, and prints the seconds that it took.
// COPY receives the text as UTF-16LE.
#include "tessaline/kernel/fileio/text_file_stream_buffer.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

int wmain(int count, wchar_t* arguments[]) {
    using namespace tessaline;
    if (count < 3)
        return 2;
    std::ofstream copy;
    if (count > 3)
        copy.open(std::filesystem::path(arguments[3]), std::ios_base::binary);

    const auto start = std::chrono::steady_clock::now();
    kernel::fileio::TextFileStreamBuffer file(arguments[1], std::ios_base::in,
                                              std::filesystem::path(arguments[2]).string(),
                                              encoding::Encoder::DONT_SUBSTITUTE, false);
    std::vector<Char> units(0x8000);
    while (const std::streamsize length = file.sgetn(units.data(), std::ssize(units))) {
        if (copy.is_open())
            copy.write(reinterpret_cast<const char*>(units.data()), length * sizeof(Char));
    }
    file.close();
    std::printf("%f\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}
