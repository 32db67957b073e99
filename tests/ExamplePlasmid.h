// The example plasmid shipped with the program (pUC19), read as its record and as its map, for
// the tests that check the published facts of real bases. Needs VECTRIX_EXAMPLES.
#pragma once

#include "model/GenBank.h"
#include "model/GenBankImport.h"

#include <QFile>

#include <gtest/gtest.h>

inline GenBankRecord ExamplePUC19Record()
{
    QFile file(QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const GenBankRead read = ReadGenBank(file.readAll(), QStringLiteral("pUC19.gb"));
    EXPECT_EQ(read.Records.size(), 1u);
    return read.Records.empty() ? GenBankRecord{} : read.Records.front();
}

inline MapData ExamplePUC19Map()
{
    return MapFromGenBank(ExamplePUC19Record());
}
