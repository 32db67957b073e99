// GenBank flat files: records read leniently (files in the wild break the rules; what is sound is
// read and what is not is listed), and written back.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <vector>

class WorkProgress;

// A feature as drawn: one stretch from First to Last (1-based, both included). A stretch through
// the origin of a circular sequence has Last below First.
struct GenBankFeature {
    QString Key;
    std::int32_t First = 1;
    std::int32_t Last = 1;
    bool Complement = false;
    std::map<QString, QString> Qualifiers; // the first value of each qualifier
    int Line = 0;                          // where it starts in the file

    QString Name() const; // /label, else /gene, /product, /note, else the key
};

struct GenBankRecord {
    QString Name;
    std::int32_t Length = 0;  // the sequence's length when there is one, else the LOCUS length
    bool Circular = false;
    QByteArray Sequence;      // upper case; empty when the record has none
    std::vector<GenBankFeature> Features;
};

struct GenBankRead {
    std::vector<GenBankRecord> Records;
    // Lines that were not read, and what else a person should know ("LOCUS says 2690 bp, the
    // sequence has 2686"); one line each, with its line number.
    QStringList Notes;
    // Set when nothing could be read: no LOCUS, or no usable length.
    QString Error;
    bool Ok() const { return Error.isEmpty(); }
};

// The suffixes of GenBank files, and the file type a dialog offers.
bool IsGenBankPath(const QString &path);
// Whether the file at path is read as GenBank: by its content (a LOCUS line at its head is
// GenBank, a JSON object a map file), by its suffix where the content says neither.
bool IsGenBankFile(const QString &path);
QString GenBankFileFilter();

// The records of a GenBank file, or why it cannot be read (a folder, missing, too large). A read
// given a progress reports how far it is and ends early, reading nothing, when asked to stop.
GenBankRead LoadGenBankFile(const QString &path, WorkProgress *progress = nullptr);
// fileName only names the file in messages.
GenBankRead ReadGenBank(const QByteArray &bytes, const QString &fileName, WorkProgress *progress = nullptr);
QByteArray WriteGenBank(const GenBankRecord &record, const QStringList &comments);
