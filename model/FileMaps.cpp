#include "model/FileMaps.h"

#include "model/GenBank.h"
#include "model/GenBankImport.h"
#include "model/LocalNames.h"
#include "model/MapFile.h"
#include "model/WorkProgress.h"


namespace {

// Reading the lines of a GenBank file and making its maps (the enzyme search) take about as long
// as each other on a long sequence.
constexpr int ReadShare = 500;

FileMaps Stopped(const QString &path)
{
    FileMaps stopped;
    stopped.Error = QStringLiteral("The reading of %1 was stopped.").arg(ShownFileName(path));
    return stopped;
}

} // namespace

FileMaps MapsOfGenBank(const GenBankRead &read, WorkProgress *progress)
{
    FileMaps file;
    file.FromGenBank = true;
    if (!read.Ok()) {
        file.Error = read.Error;
        return file;
    }
    file.Notes = read.Notes;
    const auto count = static_cast<int>(read.Records.size());
    for (int i = 0; i < count; ++i) {
        if (progress) {
            if (progress->Stopped())
                return {};
            progress->SetSpan(ReadShare + (1000 - ReadShare) * i / count, ReadShare + (1000 - ReadShare) * (i + 1) / count);
        }
        file.Maps.push_back(MapFromGenBank(read.Records[static_cast<std::size_t>(i)], {}, progress));
    }
    return file;
}

FileMaps ReadFileMaps(const QString &path, WorkProgress *progress)
{
    FileMaps file;
    if (IsGenBankFile(path)) {
        if (progress)
            progress->SetSpan(0, ReadShare);
        const GenBankRead read = LoadGenBankFile(path, progress);
        file = MapsOfGenBank(read, progress);
    } else {
        MapFileRead read = LoadMapFile(path);
        if (read.Ok()) {
            file.Maps = std::move(read.Contents.Maps);
            file.Unknown = std::move(read.Contents.Unknown);
        } else {
            file.Error = std::move(read.Error);
        }
    }
    if (progress && progress->Stopped())
        return Stopped(path);
    return file;
}
