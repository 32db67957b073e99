// The document questions as Qt's standard dialogs.
#include "platform/FileDialogs.h"

#include "platform/RecentFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QSpinBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace platform {
namespace {

DialogHooks &hooks()
{
    static DialogHooks current;
    return current;
}

// The suffixes file types' filters name: "gb" and "gbk" for "GenBank files (*.gb *.gbk)".
QStringList SuffixesOf(const QString &nameFilters)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^ )*;]+)"));
    QStringList suffixes;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(nameFilters))
        suffixes << match.captured(1);
    return suffixes;
}

// The suffix a file type's filter names first; empty for none.
QString FirstSuffixOf(const QString &nameFilter) { return SuffixesOf(nameFilter).value(0); }

// The name as it is saved: with the chosen type's suffix added, unless it ends in a suffix of one
// of the types offered. Plasmid names hold dots ("pcDNA3.1"), which Qt takes for a suffix.
QString WithKnownSuffix(const QString &name, const QString &chosenType, const QString &offeredTypes)
{
    const QString suffix = FirstSuffixOf(chosenType);
    if (name.isEmpty() || suffix.isEmpty() || SuffixesOf(offeredTypes).contains(QFileInfo(name).suffix(), Qt::CaseInsensitive))
        return name;
    return name + u'.' + suffix;
}

// Qt's save dialog, which adds the chosen type's suffix to a name whose last dot starts no suffix
// of the types offered, before it asks whether to replace a file of the name.
class SaveDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QString typed = selectedFiles().value(0);
        if (!typed.isEmpty() && !QFileInfo(typed).isDir()) {
            const QString named = WithKnownSuffix(typed, selectedNameFilter(), nameFilters().join(QStringLiteral(";;")));
            // selectFile leaves the name field alone while it has the focus, as it has when a
            // person presses Return in it: the field itself takes the name.
            auto *field = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (named != typed) {
                if (field)
                    field->setText(named);
                else
                    selectFile(named);
            }
        }
        QFileDialog::accept();
    }
};

} // namespace

SaveChoice askSaveChanges(QWidget *parent, const QString &name)
{
    if (hooks().SaveChanges)
        return hooks().SaveChanges(name);
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(),
                    QStringLiteral("Save the changes to %1 before closing?").arg(name),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setInformativeText(QStringLiteral("Your changes are lost if you do not save them."));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save: return SaveChoice::Save;
    case QMessageBox::Discard: return SaveChoice::Discard;
    default: return SaveChoice::Cancel;
    }
}

RecoveryChoice askRecovery(QWidget *parent, const QString &title, const QString &text)
{
    if (hooks().Recovery)
        return hooks().Recovery(text);
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton *restore = box.addButton(QStringLiteral("Restore"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
    QPushButton *later = box.addButton(QStringLiteral("Later"), QMessageBox::RejectRole);
    box.setDefaultButton(restore);
    box.setEscapeButton(later);
    box.exec();
    if (box.clickedButton() == restore)
        return RecoveryChoice::Restore;
    if (box.clickedButton() == discard)
        return RecoveryChoice::Discard;
    return RecoveryChoice::Later;
}

std::optional<QString> askText(QWidget *parent, const QString &title, const QString &prompt, const QString &initial)
{
    if (hooks().Text)
        return hooks().Text(prompt);
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, initial, &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}

std::optional<std::vector<bool>> askChecked(QWidget *parent, const QString &title, const QString &prompt,
                                            const std::vector<CheckedItem> &items)
{
    if (hooks().Checked)
        return hooks().Checked(items);
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(prompt, &dialog));
    auto *list = new QListWidget(&dialog);
    for (const CheckedItem &item : items) {
        auto *entry = new QListWidgetItem(item.Text, list);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        entry->setCheckState(item.On ? Qt::Checked : Qt::Unchecked);
    }
    layout->addWidget(list);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    std::vector<bool> on;
    for (int i = 0; i < list->count(); ++i)
        on.push_back(list->item(i)->checkState() == Qt::Checked);
    return on;
}

std::optional<PngChoice> askPngChoice(QWidget *parent)
{
    if (hooks().Png)
        return hooks().Png();
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("PNG Picture"));
    auto *form = new QFormLayout(&dialog);
    auto *scale = new QSpinBox(&dialog);
    scale->setRange(1, 8);
    scale->setValue(PngChoice{}.Scale);
    scale->setSuffix(QStringLiteral(" x"));
    scale->setToolTip(QStringLiteral("4 x prints a map of the default size sharp at 300 dpi"));
    auto *transparent = new QCheckBox(QStringLiteral("Transparent background"), &dialog);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(QStringLiteral("Scale:"), scale);
    form->addRow(transparent);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return PngChoice{scale->value(), transparent->isChecked()};
}

QStringList chooseFilesToOpen(QWidget *parent, const QString &filter)
{
    const QStringList chosen =
        hooks().Open ? hooks().Open() : QFileDialog::getOpenFileNames(parent, QStringLiteral("Open"), lastFolder(), filter);
    if (!chosen.isEmpty())
        rememberFolderOf(chosen.front());
    return chosen;
}

QString chooseFileToSave(QWidget *parent, const QString &title, const QString &suggested, const QString &filter)
{
    if (hooks().Save) {
        // The name as typed into the dialog with its first file type chosen.
        const QString chosen = WithKnownSuffix(hooks().Save(suggested), filter.section(QStringLiteral(";;"), 0, 0), filter);
        rememberFolderOf(chosen);
        return chosen;
    }
    SaveDialog dialog(parent, title, suggested, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A desktop's own dialog asks about replacing a file by the name as typed, before Qt adds the
    // suffix: "puc" would replace puc.vectrix unasked.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // A name typed without a suffix takes the suffix of the file type chosen, before the dialog
    // asks whether to replace a file of that name: "map" with GenBank chosen is map.gb.
    const auto takeSuffixOf = [&dialog](const QString &nameFilter) { dialog.setDefaultSuffix(FirstSuffixOf(nameFilter)); };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, takeSuffixOf);
    takeSuffixOf(dialog.selectedNameFilter());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString chosen = dialog.selectedFiles().value(0);
    rememberFolderOf(chosen);
    return chosen;
}

DialogHooks setDialogHooks(DialogHooks replacement)
{
    DialogHooks previous = std::move(hooks());
    hooks() = std::move(replacement);
    return previous;
}

} // namespace platform
