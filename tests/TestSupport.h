// Shared helpers of the window tests: readable Qt values in failure messages, and error boxes caught.
#pragma once

#include "platform/ErrorBox.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QPoint &p, std::ostream *out) { *out << '(' << p.x() << ", " << p.y() << ')'; }
inline void PrintTo(const QSize &s, std::ostream *out) { *out << s.width() << 'x' << s.height(); }
inline void PrintTo(const QRect &r, std::ostream *out)
{
    *out << r.width() << 'x' << r.height() << '+' << r.x() << '+' << r.y();
}
QT_END_NAMESPACE

// Collects the error boxes shown while it lives instead of opening modal boxes.
class ErrorBoxRecorder {
public:
    ErrorBoxRecorder()
        : m_previous(platform::setErrorBoxHook([this](const QString &text) { m_texts << text; }))
    {
    }
    ~ErrorBoxRecorder() { platform::setErrorBoxHook(std::move(m_previous)); }

    const QStringList &texts() const { return m_texts; }

private:
    QStringList m_texts;
    platform::ErrorBoxHook m_previous;
};
