// The base of the tests on real X windows: skipped off an X display or without xdotool, which
// sends the events a person makes.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

class RealWindowTest : public testing::Test {
protected:
    static constexpr int WaitMs = 5000;

    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display and QT_QPA_PLATFORM=xcb; ctest runs it that way";
        m_xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (m_xdotool.isEmpty())
            GTEST_SKIP() << "xdotool is missing";
    }

    // Runs xdotool; the X server has the events when it returns.
    void xdotool(const QStringList &arguments)
    {
        ASSERT_EQ(QProcess::execute(m_xdotool, arguments), 0) << arguments.join(' ').toStdString();
    }

private:
    QString m_xdotool;
};
