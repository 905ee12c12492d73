// The program's executable module.
#pragma once

#include "rudik/win32/object.hpp"

#include <string>

namespace rudik::win32 {

class Module : public Object<HINSTANCE> {
public:
    Module();

    const std::wstring& getModuleFileName() const noexcept { return fileName_; }

private:
    std::wstring fileName_;
};

} // namespace rudik::win32
