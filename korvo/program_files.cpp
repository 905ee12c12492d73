#include "korvo/program_files.hpp"

#include "rudik/win32/windows.hpp"

namespace korvo {

tessaline::String programFolder() {
    tessaline::String path(UNICODE_STRING_MAX_CHARS, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), UNICODE_STRING_MAX_CHARS));
    return path.substr(0, path.rfind(L'\\'));
}

tessaline::String programFile(tessaline::StringView name) {
    return programFolder().append(L"\\").append(name);
}

} // namespace korvo
