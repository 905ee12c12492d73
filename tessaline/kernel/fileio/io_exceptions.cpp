#include "tessaline/kernel/fileio/io_exceptions.hpp"

#include "rudik/win32/system_message.hpp"

namespace tessaline::kernel::fileio {

IOException::IOException(const String& fileName) : IOException(fileName, GetLastError()) {}

IOException::IOException(const String& fileName, std::uint32_t code)
    : Failure(rudik::win32::systemMessage(code)), fileName_(fileName), code_(code) {}

} // namespace tessaline::kernel::fileio
