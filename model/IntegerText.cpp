// Reading integer texts.
#include "model/IntegerText.h"

#include <QString>

// Scans once from left to right: blanks, one sign, one hexadecimal mark, then digits to the end.
// The sign comes before the mark, so " -$1F" gives 1, then 1 * 16 + 15 = 31, and returns -31,
// while "$-1F" has no value.
std::optional<std::int32_t> parseInteger(QStringView text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at] == QLatin1Char(' '))
        ++at;

    bool negative = false;
    if (at < text.size() && (text[at] == QLatin1Char('+') || text[at] == QLatin1Char('-'))) {
        negative = text[at] == QLatin1Char('-');
        ++at;
    }

    int base = 10;
    if (at < text.size()
        && (text[at] == QLatin1Char('$') || text[at] == QLatin1Char('x') || text[at] == QLatin1Char('X'))) {
        base = 16;
        ++at;
    }

    // A sign or mark with no digit after it stops here; the loop below would otherwise not run and
    // "-" would read as 0.
    if (at == text.size())
        return std::nullopt;

    // The magnitude is kept in 64 bits and checked after each digit, so no text can overflow it.
    const std::int64_t limit = negative ? std::int64_t{INT32_MAX} + 1 : std::int64_t{INT32_MAX};
    std::int64_t magnitude = 0;
    for (; at < text.size(); ++at) {
        // isDigit also accepts digits of other scripts, whose codes minus '0' are not their
        // values, hence the ASCII test.
        const int digit = QChar(text[at]).isDigit() && text[at].unicode() < 128
            ? text[at].unicode() - '0'
            : base == 16 && QChar(text[at]).toLower() >= QLatin1Char('a') && QChar(text[at]).toLower() <= QLatin1Char('f')
            ? QChar(text[at]).toLower().unicode() - 'a' + 10
            : -1;
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return std::nullopt;
    }
    // Negated while still 64 bits wide, since 2147483648 fits std::int32_t only once it is
    // -2147483648.
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::int32_t toInteger(QStringView text)
{
    if (const auto value = parseInteger(text))
        return *value;
    throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
}
