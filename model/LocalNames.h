// Files named by bytes that are not UTF-8. A Linux name is bytes; Qt decodes it as UTF-8 and
// turns every byte that is not into U+FFFD, a name that no longer reaches the file. Such a file is
// reached through a descriptor opened on its true name, and shown with those bytes written out.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// The path to reach the file a name of bytes names: the decoded name where it reaches the same
// file again; else /proc/self/fd/N of a descriptor opened now on the name (which stays open until
// ForgetLocalName), or, where nothing of that name is there, the name as shown (whose true name
// LocalNameOf still gives, for a file to be written there).
QString PathOfLocalName(const QByteArray &name);

// The program's arguments, each file name among them made a path by PathOfLocalName.
QStringList LocalArguments(int argc, char **argv);

// The paths to the entries of a folder named by a path whose shown names are wanted, in name
// order, each made by PathOfLocalName; empty when the folder cannot be read.
QStringList LocalNamesIn(const QString &folder, const std::function<bool(const QString &)> &wanted);

// The path to reach the file a person chose by its name decoded as text (in a file dialog, which
// lists names so): where no file has that name, the one file of the folder whose name of bytes
// decodes to it, reached by PathOfLocalName; else the path as it is.
QString PathOfChosenName(const QString &path);

// Whether the path reaches its file only by a descriptor: its true name cannot be written as text,
// so nothing can be saved under it by that name.
bool IsReachedByDescriptor(const QString &path);

// The file's true name made readable, bytes that are not UTF-8 written as \xE9; other paths as
// they are. ShownFileName is its last part.
QString ShownPath(const QString &path);
QString ShownLocalName(const QByteArray &name);
QString ShownFileName(const QString &path);

// The file's true name, bytes and all (QFile::encodeName of other paths).
QByteArray LocalNameOf(const QString &path);

// Closes the descriptor the path reaches its file by; the path reaches nothing after.
void ForgetLocalName(const QString &path);
