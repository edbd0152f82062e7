/*
 * Lets the user pick a package file and hands its path to ImportPackage, with the id and name of
 * the target sub-investor fixed at construction. Browsing only fills the read-only path field; the
 * import begins with the start button. A successful import closes the window with Accepted, and
 * every other outcome leaves it open.
 */
#include "frm_import.h"

#include "app_state.h"
#include "file_choosers.h"
#include "package_import.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace investors {

frmImport::frmImport(core::AppState& state, ui::Messages& msg, QString targetId, QString targetName, QWidget* parent)
    : FixedDialog(parent, QStringLiteral("Импорт на данни "), 6120, 3240),
      state_(state),
      msg_(msg),
      targetId_(std::move(targetId)),
      targetName_(std::move(targetName))
{
    setObjectName(QStringLiteral("frmImport"));
    // Built from the member targetName_, because the parameter has been moved from by now.
    lblBar = new QLabel(QStringLiteral("Импорт на пакет с данни за инвеститор ") + targetName_, this);
    lblBar->setObjectName(QStringLiteral("lblBar"));
    lblBar->setWordWrap(true);
    txtFile = new QLineEdit(this);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setReadOnly(true);
    cmdBrowse = plainButton(QStringLiteral("…"), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setAccessibleName(QStringLiteral("Избор на файл"));
    cmdImport = plainButton(QStringLiteral("Старт"), this);
    cmdExit = plainButton(QStringLiteral("Изход"), this);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(txtFile, 1);
    fileRow->addWidget(cmdBrowse);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdImport);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Файл с пакет за импорт:"), this));
    layout->addLayout(fileRow);
    layout->addWidget(lblBar);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(cmdBrowse, &QPushButton::clicked, this, &frmImport::browse);
    connect(cmdImport, &QPushButton::clicked, this, &frmImport::start);
    connect(cmdExit, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    finishLayout(cmdExit);
}

void frmImport::browse()
{
    // The dialog opens where the last choice was made: with /data/in/p.xml shown it starts in
    // /data/in, with an empty field in the home folder.
    const QString start = txtFile->text().isEmpty() ? QDir::homePath() : QFileInfo(txtFile->text()).absolutePath();
    // trimmed() drops the space the window title ends in.
    const QString chosen = chooseFile(this, windowTitle().trimmed(), start,
                                      QStringLiteral("Пакети (*.xml *.XML);;Всички файлове (*)"));
    if (!chosen.isEmpty())
        txtFile->setText(chosen);
}

void frmImport::start()
{
    // The path goes along as it stands, even when it is empty because no file was chosen yet;
    // judging it is left to ImportPackage.
    const ImportOutcome outcome = ImportPackage(state_, msg_, {txtFile->text(), targetId_, targetName_});
    // After a refusal the window stays for another file.
    if (outcome == ImportOutcome::Imported)
        done(QDialog::Accepted);
}

} // namespace investors
