// Whole files written: a write the disk cuts short says the system's reason, and nothing but the
// old file is left.
#include "model/FileBytes.h"

#include "model/MapFile.h"
#include "scene/MapExport.h"
#include "scene/MapScene.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

// While it lives, a file can grow to at most the given bytes: a write past them fails as on a
// disk that fills up (EFBIG here, ENOSPC there), without the signal that would end the process.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = m_before;
        capped.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_before{};
    void (*m_handler)(int) = nullptr;
};

TEST(FileBytesTest, aWriteCutShortSaysTheSystemsReasonAndLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.vectrix"));
    ASSERT_EQ(WriteFileBytes(path, "old"), QString());
    const QByteArray large(256 * 1024, 'x');
    QString error;
    {
        const FileSizeCap cap(16 * 1024);
        error = WriteFileBytes(path, large);
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_NE(error, QStringLiteral("Unknown error"));
    EXPECT_TRUE(error.contains(QStringLiteral("too large"), Qt::CaseInsensitive)) << error.toStdString();
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("map.vectrix")}) << "no half-written file left";
}

// Every figure format and the map file say the reason the same way.
TEST(FileBytesTest, figuresAndMapFilesCutShortSayWhy)
{
    QTemporaryDir dir;
    MapData map;
    map.Plasmid.Name = QStringLiteral("big");
    for (int i = 0; i < 400; ++i) {
        SiteRecord site;
        site.Name = QStringLiteral("Site%1").arg(i);
        site.Pos = i * 20;
        map.Sites.push_back(site);
    }
    MapScene scene(map, QSize(800, 600));
    const FileSizeCap cap(4 * 1024);
    for (const char *suffix : {"svg", "png", "pdf", "emf"}) {
        const QString error = ExportToFile(scene, dir.filePath(QStringLiteral("half.") + QLatin1String(suffix)), {});
        EXPECT_TRUE(error.contains(QStringLiteral("too large"), Qt::CaseInsensitive)) << suffix << ": " << error.toStdString();
    }
    const MapFileWrite saved = SaveMapFile(dir.filePath(QStringLiteral("half.vectrix")), MapFileContents{{map}, {}});
    EXPECT_TRUE(saved.Error.contains(QStringLiteral("too large"), Qt::CaseInsensitive)) << saved.Error.toStdString();
}

TEST(FileBytesTest, aFolderWhereTheFileShouldBeIsNoFileToWrite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("figure.svg")));
    const QString error = WriteFileBytes(dir.filePath(QStringLiteral("figure.svg")), "<svg/>");
    EXPECT_TRUE(error.contains(QStringLiteral("is a folder"))) << error.toStdString();
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("figure.svg"))).isEmpty());
}

} // namespace
