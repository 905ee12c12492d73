// The ways in which reading or writing a text file fails.
#pragma once

#include "tessaline/common/types.hpp"

#include <cstdint>
#include <ios>
#include <string>
#include <utility>

namespace tessaline::kernel::fileio {

/// An I/O failure whose text is exactly the one given; the standard class would append its error category's.
class Failure : public std::ios_base::failure {
public:
    const char* what() const noexcept override { return text_.c_str(); }

protected:
    explicit Failure(std::string text) : failure(text), text_(std::move(text)) {}

private:
    std::string text_;
};

/// A file call failed. The text is the system's message for the code.
class IOException : public Failure {
public:
    /// Takes the code from the thread's last error.
    explicit IOException(const String& fileName);
    IOException(const String& fileName, std::uint32_t code);

    const String& fileName() const noexcept { return fileName_; }
    /// The Win32 error code.
    std::uint32_t code() const noexcept { return code_; }

private:
    String fileName_;
    std::uint32_t code_;
};

/// A file system removed the old file but did not give the new one its name. The text is in a temporary file beside it.
class LostFileException : public Failure {
public:
    LostFileException() : Failure("lost the disk file.") {}
};

class MalformedInputException : public Failure {
public:
    MalformedInputException() : Failure("detected malformed input in encoding/decoding.") {}
};

class UnmappableCharacterException : public Failure {
public:
    UnmappableCharacterException() : Failure("encountered an unmappable character in encoding/decoding.") {}
};

} // namespace tessaline::kernel::fileio
