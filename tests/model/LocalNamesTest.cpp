// Files whose names are not UTF-8: shown with their bytes written out, read by their bytes, and
// never written to by a name decoded as text.
#include "model/LocalNames.h"

#include "model/FileBytes.h"
#include "model/MapFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct ShownCase {
    const char *Name;
    QByteArray Bytes;
    QString Shown;
};

class ShownLocalNameTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownLocalNameTest, writesOutTheBytesThatAreNotUtf8)
{
    EXPECT_EQ(ShownLocalName(GetParam().Bytes), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ShownLocalNameTest,
    ::testing::Values(ShownCase{"plainText", "pUC19.gb", QStringLiteral("pUC19.gb")},
                      ShownCase{"utf8Accents", "caf\xC3\xA9 \xE2\x82\xAC.gb", QStringLiteral("caf\u00E9 \u20AC.gb")},
                      ShownCase{"latin1Byte", "caf\xE9.gb", QStringLiteral("caf\\xE9.gb")},
                      ShownCase{"truncatedSequence", "a\xE2\x82", QStringLiteral("a\\xE2\\x82")},
                      ShownCase{"overlongNul", "a\xC0\x80z", QStringLiteral("a\\xC0\\x80z")},
                      ShownCase{"loneContinuation", "\x80\xBF", QStringLiteral("\\x80\\xBF")},
                      ShownCase{"encodedSurrogate", "\xED\xA0\x80", QStringLiteral("\\xED\\xA0\\x80")}),
    [](const auto &info) { return std::string(info.param.Name); });

class LocalNamesTest : public ::testing::Test {
protected:
    // Qt cannot take away what it cannot name.
    void TearDown() override
    {
        for (const QString &path : LocalNamesIn(m_dir.path(), [](const QString &) { return true; })) {
            std::remove(LocalNameOf(path).constData());
            ForgetLocalName(path);
        }
    }
    QTemporaryDir m_dir;
    QByteArray Local(const char *name) const { return QFile::encodeName(m_dir.path()) + '/' + name; }
    void Write(const QByteArray &name, const QByteArray &bytes) const
    {
        FILE *file = std::fopen(name.constData(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), file);
        std::fclose(file);
    }
};

TEST_F(LocalNamesTest, aNameOfTextIsItsDecodedPathAndANameOfBytesIsReachedByItsDescriptor)
{
    Write(Local("plain.vectrix"), "plain");
    const QString plain = PathOfLocalName(Local("plain.vectrix"));
    EXPECT_EQ(plain, m_dir.filePath(QStringLiteral("plain.vectrix")));
    EXPECT_FALSE(IsReachedByDescriptor(plain));

    Write(Local("map-\xE9.vectrix"), "latin");
    const QString bytes = PathOfLocalName(Local("map-\xE9.vectrix"));
    EXPECT_TRUE(IsReachedByDescriptor(bytes));
    EXPECT_EQ(ReadFileBytes(bytes, QStringLiteral("a map file")).Bytes, QByteArray("latin"));
    EXPECT_EQ(ShownFileName(bytes), QStringLiteral("map-\\xE9.vectrix"));
    EXPECT_EQ(LocalNameOf(bytes), Local("map-\xE9.vectrix"));
    ForgetLocalName(bytes);
    EXPECT_FALSE(IsReachedByDescriptor(bytes));

    // Where no file has the name, the name is shown, and read as missing.
    const QString missing = PathOfLocalName(Local("none-\xE9.vectrix"));
    EXPECT_FALSE(IsReachedByDescriptor(missing));
    EXPECT_EQ(LocalNameOf(missing), Local("none-\xE9.vectrix")) << "the true name, for a file written there";
    EXPECT_TRUE(ReadFileBytes(missing, QStringLiteral("a map file")).Error.contains(QStringLiteral("none-\\xE9.vectrix does not exist")));
}

TEST_F(LocalNamesTest, aFileReachedByItsDescriptorIsNeverWrittenAndNeitherIsTheFileOfItsNameDecoded)
{
    Write(Local("map-\xE9.vectrix"), "latin");
    // Decoded as text, the name is this file's: U+FFFD in place of the byte.
    Write(Local("map-\xEF\xBF\xBD.vectrix"), "other");
    const QString bytes = PathOfLocalName(Local("map-\xE9.vectrix"));
    const QString said = SaveMapFile(bytes, {}).Error;
    EXPECT_TRUE(said.contains(QStringLiteral("map-\\xE9.vectrix is not UTF-8 text"))) << said.toStdString();
    EXPECT_EQ(ReadFileBytes(bytes, {}).Bytes, QByteArray("latin"));
    EXPECT_EQ(ReadFileBytes(m_dir.filePath(QStringLiteral("map-\uFFFD.vectrix")), {}).Bytes, QByteArray("other"));
    ForgetLocalName(bytes);
    const QStringList files = LocalNamesIn(m_dir.path(), [](const QString &) { return true; });
    EXPECT_EQ(files.size(), 2);
    for (const QString &file : files)
        ForgetLocalName(file);
}

TEST_F(LocalNamesTest, aFolderListsItsNamesOfBytesAsPathsThatReachThem)
{
    Write(Local("a.gb"), "a");
    Write(Local("b-\xE9.gb"), "b");
    Write(Local("c-\xE9.txt"), "c");
    const QStringList listed = LocalNamesIn(m_dir.path(), [](const QString &name) { return name.endsWith(QLatin1String(".gb")); });
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0], m_dir.filePath(QStringLiteral("a.gb")));
    EXPECT_EQ(ShownFileName(listed[1]), QStringLiteral("b-\\xE9.gb"));
    EXPECT_EQ(ReadFileBytes(listed[1], {}).Bytes, QByteArray("b"));
    ForgetLocalName(listed[1]);
}

} // namespace
