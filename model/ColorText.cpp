// Colours read from and written as text.
#include "model/ColorText.h"

#include <QSet>
#include <QStringList>

namespace {

const QLatin1String None("none");

bool IsHexDigits(QStringView text)
{
    for (const QChar c : text)
        if (!c.isDigit() && !(c.toLower() >= u'a' && c.toLower() <= u'f'))
            return false;
    return true;
}

// The colour names Qt knows (those of SVG), but for "transparent", which is what "none" says.
const QSet<QString> &ColorNames()
{
    static const QSet<QString> names = [] {
        QSet<QString> set;
        for (const QString &name : QColor::colorNames())
            if (name != QLatin1String("transparent"))
                set.insert(name);
        return set;
    }();
    return names;
}

} // namespace

QString TextOfColor(const QColor &color)
{
    return color.alpha() == 0 ? QString(None) : color.name(QColor::HexRgb);
}

std::optional<QColor> ColorFromText(const QString &text, ColorUse use)
{
    const QString typed = text.trimmed().toLower();
    if (typed == None)
        return use == ColorUse::Fill ? std::optional<QColor>(QColor(0, 0, 0, 0)) : std::nullopt;
    const bool hex = typed.startsWith(u'#') && (typed.size() == 4 || typed.size() == 7)
                     && IsHexDigits(QStringView(typed).mid(1));
    if (!hex && !ColorNames().contains(typed))
        return std::nullopt;
    // One form for every colour, so that the same colour typed two ways compares equal.
    return QColor::fromRgb(QColor::fromString(typed).rgb());
}

QColor InkOnFill(const QColor &fill)
{
    // Rec. 709 luma.
    const double luma = fill.alpha() == 0 ? 1.0 : 0.2126 * fill.redF() + 0.7152 * fill.greenF() + 0.0722 * fill.blueF();
    return luma < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
}
