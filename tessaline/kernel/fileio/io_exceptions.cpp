#include "tessaline/kernel/fileio/io_exceptions.hpp"

#include "rudik/win32/windows.hpp"

namespace tessaline::kernel::fileio {
namespace {

std::string systemMessage(DWORD code) {
    char text[1024];
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof text, nullptr);
    return {text, length};
}

} // namespace

IOException::IOException(const String& fileName) : IOException(fileName, GetLastError()) {}

IOException::IOException(const String& fileName, std::uint32_t code)
    : Failure(systemMessage(code)), fileName_(fileName), code_(code) {}

} // namespace tessaline::kernel::fileio
