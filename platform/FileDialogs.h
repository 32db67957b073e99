// The questions a document editor asks: which files to open, where to save, whether to keep
// changes. Each has a seam for tests, which must not block on a modal dialog.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace platform {

enum class SaveChoice { Save, Discard, Cancel };
enum class RecoveryChoice { Restore, Discard, Later };

// "Save the changes to name?" with Save, Discard and Cancel; Escape cancels.
SaveChoice askSaveChanges(QWidget *parent, const QString &name);
// Whether to restore autosaved maps, with Restore, Discard and Later; Escape answers Later, which
// keeps them for the next start.
RecoveryChoice askRecovery(QWidget *parent, const QString &title, const QString &text);
// A line of text asked for with a prompt, starting from initial; none when the person cancels.
std::optional<QString> askText(QWidget *parent, const QString &title, const QString &prompt, const QString &initial);
// How a PNG picture is made: pixels per map pixel (1 to 8) and whether it is on nothing.
struct PngChoice {
    int Scale = 4;
    bool Transparent = false;
};
std::optional<PngChoice> askPngChoice(QWidget *parent);
// Which of the items are on: a list of check boxes under a prompt, each as given; none when the
// person cancels.
struct CheckedItem {
    QString Text;
    bool On = false;
};
std::optional<std::vector<bool>> askChecked(QWidget *parent, const QString &title, const QString &prompt,
                                            const std::vector<CheckedItem> &items);
// The files to open, none when the person cancels. The dialog starts in the folder last chosen
// in, and every dialog here remembers the folder of the file chosen.
QStringList chooseFilesToOpen(QWidget *parent, const QString &filter);
// Where to save, in a dialog of the title, starting from suggested and offering the file types of
// the filter ("SVG pictures (*.svg);;PNG pictures (*.png)"); empty when the person cancels. A name
// typed without a suffix of the types offered ("map", "pcDNA3.1") gets the suffix of the file type
// chosen, as every editor does, and the dialog asks before it replaces a file of the name so made.
QString chooseFileToSave(QWidget *parent, const QString &title, const QString &suggested, const QString &filter);

// Replaces the dialogs, for tests; an empty member leaves that dialog as it is. Returns the
// previous hooks.
struct DialogHooks {
    std::function<SaveChoice(const QString &name)> SaveChanges;
    std::function<RecoveryChoice(const QString &text)> Recovery;
    std::function<QStringList()> Open;
    std::function<QString(const QString &suggested)> Save;
    std::function<std::optional<QString>(const QString &prompt)> Text;
    std::function<std::optional<PngChoice>()> Png;
    std::function<std::optional<std::vector<bool>>(const std::vector<CheckedItem> &items)> Checked;
};
DialogHooks setDialogHooks(DialogHooks hooks);

} // namespace platform
