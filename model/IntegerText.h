// The one way integer texts are read: inspector rows, applies and every numeric field.
#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>
#include <stdexcept>

// Reads a 32-bit signed integer: leading blanks, an optional sign, then decimal digits or
// hexadecimal digits after "$", "x" or "X". Nothing may follow the digits. Empty text,
// other text and values outside the 32-bit range give no value.
std::optional<std::int32_t> parseInteger(QStringView text);

// The conversion error raised when a text that must be an integer is not one.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// parseInteger, raising ConvertError ("'abc' is not a valid integer value") on failure.
std::int32_t toInteger(QStringView text);
