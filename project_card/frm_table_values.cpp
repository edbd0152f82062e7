// The evaluation table's value editor and its documents.

#include "frm_table.h"

#include "app_state.h"
#include "attachment_names.h"
#include "disk_commit.h"
#include "doc_names.h"
#include "forexport_files.h"
#include "grade_values.h"
#include "messages.h"
#include "xml_names.h"
#include "xml_tools.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace names = core::names;

namespace project_card {

void frmTable::StartGradeEdit(int row)
{
    if (!ValueItemAtRow(row))
        return;
    const QRect cell = grdGrade->visualRect(grdGrade->model()->index(row, 3));
    txtEdit->setGeometry(QRect(grdGrade->viewport()->mapTo(fraMain, cell.topLeft()), cell.size()));
    const QString shown = CellText(TableGrid::Grade, row, 3);
    txtEdit->setText(IsPercentRow(row) && !shown.isEmpty() ? shown.left(shown.size() - 2) : shown);
    nEditRow = row;
    txtEdit->show();
    txtEdit->raise();
    txtEdit->setFocus();
}

bool frmTable::FinishGradeEdit()
{
    const std::optional<QString> itemId = ValueItemAtRow(nEditRow);
    if (!itemId || validating_)
        return true;
    validating_ = true;
    QString text = txtEdit->text();
    const bool ok = ValidateGradeValue(msg_, *itemId, text);
    validating_ = false;
    if (!ok) {
        txtEdit->setText(text);
        txtEdit->setFocus();
        return false;
    }
    SetItemValue(oTable, *itemId, text);
    txtEdit->hide();
    SetGradeValue(nEditRow, IsPercentRow(nEditRow) ? text + QStringLiteral(" %") : text);
    txtEdit->clear();
    nEditRow = 0;
    return true;
}

void frmTable::cancelGradeEdit()
{
    txtEdit->hide();
    txtEdit->clear();
    nEditRow = 0;
}

void frmTable::editorLeft()
{
    // "Изход" works whatever the editor holds; it drops the edit itself.
    if (nEditRow == 0 || cmdExit->isDown() || QApplication::focusWidget() == cmdExit)
        return;
    FinishGradeEdit();
}

bool frmTable::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtEdit && event->type() == QEvent::FocusOut && !validating_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Checked after the focus has moved, never inside the focus change:
        // a message box shown there would take the focus back and forth.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            QTimer::singleShot(0, this, &frmTable::editorLeft);
    }
    return QDialog::eventFilter(watched, event);
}

QString frmTable::AttachTableDoc(int id)
{
    if (!oTable)
        return {};
    const QString folder = core::ForExportFolder(state_);
    const QString chosen = chooser_ ? chooser_(this, QStringLiteral("Прикачване на файл"), TableFileFilter(), lastFile_)
                                    : QString();
    xml::Node docs = DocsEntry(oTable, id);
    const QString old = docs.text();

    if (chosen.isEmpty()) {
        if (!docs)
            return {};
        if (msg_.question(QStringLiteral("Желаете ли да изтриете файла, който е записан?"),
                          QStringLiteral("Изтриване на файл"), ui::Buttons::YesNo) != ui::Answer::Yes)
            return DisplayName(old);
        return removeTableDoc(id, docs) ? QString() : DisplayName(old);
    }
    lastFile_ = chosen;
    if (docs &&
        msg_.question(QStringLiteral("Открит е файл, записан за този раздел от таблицата, при запис на нов файл стария "
                                     "ще бъде изтрит. Желатете ли да запишете новия файл?"),
                      QStringLiteral("Запис на файл"), ui::Buttons::YesNo) != ui::Answer::Yes)
        return DisplayName(old);

    const QString title = AttachmentTitle(chosen);
    const QString stored = TableDocName(state_.WorkRazp, objectId_, id, title);
    // Replacing a document by one of the same title overwrites its own
    // file: the user has just agreed to that, so no second question.
    const bool prompt = !docs || stored != old;
    const CopyResult copied =
        title.isEmpty() ? CopyResult::Failed : CopyIntoFolder(msg_, folder, chosen, stored, prompt);
    if (copied != CopyResult::Copied) {
        // The entry stays as it was: it never names a file that was not copied.
        if (copied == CopyResult::Failed)
            msg_.warning(QStringLiteral("файла не е копиран!"), QStringLiteral("Прикачване на файл"));
        return docs ? DisplayName(old) : QString();
    }
    if (!docs) {
        docs = core::AppendElement(oTable, names::kDocs, QString());
        core::SetAttr(docs, names::kId, qint64(id));
    }
    docs.setText(StoredNameText(stored));
    // The old file stays until the new entry is saved: until then the file
    // on disk and the table given back by "Изход" still name it.
    if (!old.isEmpty() && old != docs.text())
        replacedFiles_.append(old);
    return title;
}

bool frmTable::removeTableDoc(int id, xml::Node docs)
{
    const QString name = docs.text();
    const RemoveOutcome removed = RemoveStoredFile(core::ForExportFolder(state_), name);
    switch (removed.result) {
    case RemoveOutcome::Result::Refused:
        // Nothing outside the folder is touched; the entry still goes.
        msg_.error(core::RefusalText(name, removed.problem, core::ForExportFolder(state_)));
        break;
    case RemoveOutcome::Result::Failed:
        msg_.error(QStringLiteral("Грешка при изтриване на файл! ") + removed.description + QLatin1Char(' ') +
                   QString::number(removed.error));
        return false;
    case RemoveOutcome::Result::Missing: // already gone: the entry goes all the same
    case RemoveOutcome::Result::Removed:
        break;
    }
    docs.remove();
    snapshot_.forgetDocs(id);
    // The removal is written at once, and only it: no other pending edit.
    CommitTableDocRemoval(state_, objectId_, id);
    deleteReplacedFiles(false);
    return true;
}

void frmTable::deleteReplacedFiles(bool saved)
{
    const auto named = [](const xml::Node& table, const QString& name) {
        for (const xml::Node& docs : table.childElements(names::kDocs))
            if (docs.text() == name)
                return true;
        return false;
    };
    QStringList kept;
    for (const QString& name : std::as_const(replacedFiles_)) {
        if (named(oTable, name) || (!saved && named(snapshot_.table(), name)))
            kept.append(name);
        else
            RemoveStoredFile(core::ForExportFolder(state_), name); // a failure leaves an unnamed file, no harm
    }
    replacedFiles_ = kept;
}

} // namespace project_card
