// Shared helpers of the window tests: readable Qt values in failure messages, and error boxes caught.
#pragma once

#include "platform/ErrorBox.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <algorithm>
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

// Collects the error and warning boxes shown while it lives instead of opening modal boxes.
class ErrorBoxRecorder {
public:
    ErrorBoxRecorder()
        : m_previous(platform::setErrorBoxHook([this](const QString &text, platform::BoxLevel level) {
              m_texts << text;
              if (level == platform::BoxLevel::Warning)
                  m_warnings << text;
          }))
    {
    }
    ~ErrorBoxRecorder() { platform::setErrorBoxHook(std::move(m_previous)); }

    const QStringList &texts() const { return m_texts; }       // errors and warnings alike
    const QStringList &warnings() const { return m_warnings; } // the warnings among them

private:
    QStringList m_texts;
    QStringList m_warnings;
    platform::ErrorBoxHook m_previous;
};

// A circular GenBank record of so many random bases in lines of 60, as GenBank files hold them:
// a file that takes seconds to read and search for enzymes.
inline QByteArray LongGenBankRecord(qsizetype bases)
{
    QByteArray text = "LOCUS       long " + QByteArray::number(bases) + " bp    DNA     circular\nORIGIN\n";
    text.reserve(text.size() + bases + bases / 5);
    quint32 state = 2026;
    for (qsizetype at = 0; at < bases; at += 60) {
        text += QByteArray::number(at + 1).rightJustified(9, ' ');
        for (qsizetype i = at; i < std::min(at + 60, bases); ++i) {
            if ((i - at) % 10 == 0)
                text += ' ';
            state = state * 1664525u + 1013904223u;
            text += "acgt"[state >> 30];
        }
        text += '\n';
    }
    return text + "//\n";
}

// The part of a picture a figure holds, white where it reaches beyond the picture's edge: what a
// figure's PNG shows of the screen's picture.
inline QImage PartOfPicture(const QImage &picture, const QRect &part)
{
    QImage copy(part.size(), QImage::Format_RGB32);
    copy.fill(Qt::white);
    QPainter painter(&copy);
    painter.drawImage(-part.topLeft(), picture);
    return copy;
}
