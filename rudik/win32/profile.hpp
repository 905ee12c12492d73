// A settings file in the system's INI format. A new file is UTF-16; an existing one keeps the encoding it has.
#pragma once

#include <string>
#include <string_view>

namespace rudik::win32 {

class Profile {
public:
    /// With an empty name every read answers its default and every write fails.
    explicit Profile(std::wstring fileName);

    /// `executable` with "ini" in place of what follows its last dot; empty when it has no dot.
    static std::wstring fileNameBeside(std::wstring_view executable);

    /// For calling the system's profile functions directly. They would create a missing file in the ANSI code page, so
    /// it is created here.
    const wchar_t* getINIFileName() const;

    unsigned readIntegerProfile(const wchar_t* section, const wchar_t* key, unsigned defaultValue) const;
    bool writeIntegerProfile(const wchar_t* section, const wchar_t* key, unsigned value);

    /// Answers at most 1023 characters.
    std::wstring readStringProfile(const wchar_t* section, const wchar_t* key,
                                   const wchar_t* defaultValue = nullptr) const;
    /// A null value removes the key. A value with a line break cannot be stored, and is refused.
    bool writeStringProfile(const wchar_t* section, const wchar_t* key, const wchar_t* value);

    /// Answers false, leaving `value` alone, when the entry is missing, of another size or damaged.
    template <typename Structure>
    bool readStructureProfile(const wchar_t* section, const wchar_t* key, Structure& value) const {
        Structure stored;
        if (!readBytes(section, key, &stored, sizeof(stored)))
            return false;
        value = stored;
        return true;
    }
    template <typename Structure>
    bool writeStructureProfile(const wchar_t* section, const wchar_t* key, Structure value) {
        return writeBytes(section, key, &value, sizeof(value));
    }

private:
    bool readBytes(const wchar_t* section, const wchar_t* key, void* bytes, unsigned size) const;
    bool writeBytes(const wchar_t* section, const wchar_t* key, void* bytes, unsigned size);

    std::wstring fileName_;
};

} // namespace rudik::win32
