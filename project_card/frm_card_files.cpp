// The card's attached documents: attach, open, remove, and the removal of
// every stored file with "Изтриване данни".

#include "frm_card.h"

#include "app_state.h"
#include "attachment_names.h"
#include "card_records.h"
#include "disk_commit.h"
#include "doc_names.h"
#include "forexport_files.h"
#include "messages.h"

#include <QListWidget>
#include <QStringList>

namespace project_card {

namespace {

const QString kAttachTitle = QStringLiteral("Прикачване на файл");
const QString kRemoveTitle = QStringLiteral("Премахване на файл");

} // namespace

// Rebuilds the list in the order of CardDocRecords, so row n stands for record n. Opening and
// deleting rely on that match, so nothing may be sorted or left out here.
void frmCard::FillFileList(const QString& itemId)
{
    lstFiles->clear();
    for (const xml::Node& record : CardDocRecords(oCard, itemId))
        lstFiles->addItem(DisplayName(record.text()));
}

// Takes the name as stored in the record, not the shortened display name from the list.
bool frmCard::OpenDoc(const QString& DocFile) { return OpenStoredFile(msg_, core::ForExportFolder(state_), DocFile); }

// Attaches a chosen file to the selected item. The copy is made first and the record added
// afterwards, so a failed copy leaves no record pointing to a file that is not there.
void frmCard::cmdBrowse_Click()
{
    const QString itemId = selectedItemId();
    if (itemId.isEmpty() || !oCard || !chooser_)
        return;
    // An empty path means that nothing was chosen.
    const QString chosen = chooser_(this, kAttachTitle, CardFileFilter(), QString());
    if (chosen.isEmpty())
        return;
    const QString title = AttachmentTitle(chosen);
    if (title.isEmpty()) {
        FillFileList(itemId);
        return;
    }
    // The stored name is made of the unit, the object, the item and the title. Two files that give
    // the same title under one item therefore get the same stored name, and the second counts as a
    // replacement of the first.
    const QString stored = CardDocName(state_.WorkRazp, objectId_, itemId, title);
    const CopyResult copied = CopyIntoFolder(msg_, core::ForExportFolder(state_), chosen, stored, true);
    // A refused copy ends here without a message from this method; a failed one gets the warning
    // below.
    if (copied == CopyResult::Refused)
        return;
    if (copied == CopyResult::Failed) {
        // The card is left as it was.
        msg_.warning(QStringLiteral("файла не е копиран!"), kAttachTitle);
        return;
    }
    // Compared in the form in which the record keeps the name; comparing the raw stored name could
    // miss a match.
    const QString text = StoredNameText(stored);
    bool replaced = false;
    for (const xml::Node& record : CardDocRecords(oCard, itemId))
        replaced = replaced || record.text() == text;
    // A replaced file already has its record, and a second one would list the same document twice.
    if (replaced) {
        msg_.info(QStringLiteral("Файлът е подменен в директория 'forexport'. Прикачен е към данните за обекта! При "
                                 "подаване на данните към Дрестан освен пакетния файл трябва да бъдат предствени и "
                                 "всички файлове от директория 'forexport'."),
                  kAttachTitle);
    } else {
        AppendCardDocRecord(oCard, itemId, text);
        msg_.info(QStringLiteral("Файлът е копиран в директория 'forexport'. Прикачен е към данните за обекта!При "
                                 "подаване на данните към Дрестан освен пакетния файл трябва да бъдат предствени и "
                                 "всички файлове от директория 'forexport'."),
                  kAttachTitle);
    }
    FillFileList(itemId);
}

void frmCard::lstFiles_DblClick()
{
    // The row is -1 when no line is current. It is also checked against the records read now,
    // which may be fewer than the lines shown.
    const int row = lstFiles->currentRow();
    const QList<xml::Node> records = CardDocRecords(oCard, selectedItemId());
    // The line stands for the record at its position, whatever its count says.
    if (row >= 0 && row < records.size())
        OpenDoc(records[row].text());
}

// Removes the current file from the folder and its record from the card. The file goes first, and
// its outcome decides what happens to the record.
void frmCard::cmdDelFile_Click()
{
    const QString itemId = selectedItemId();
    const int row = lstFiles->currentRow();
    if (row < 0) {
        msg_.info(QStringLiteral("Не сте избрали файл за изтриване!"), QStringLiteral("Изтриване на файл"));
        return;
    }
    const QList<xml::Node> records = CardDocRecords(oCard, itemId);
    if (records.isEmpty()) {
        msg_.warning(QStringLiteral("Към този раздел не е намерен прикачен файл!"), kRemoveTitle);
        return;
    }
    if (msg_.question(QStringLiteral("Потвърдете премахването на файла от данните за този раздел?"), kRemoveTitle,
                      ui::Buttons::OkCancel, ui::Icon::Exclamation, ui::Answer::Ok) != ui::Answer::Ok)
        return;
    // The list may show more lines than there are records; a line without a record ends the
    // command with nothing changed.
    if (row >= records.size())
        return;
    xml::Node record = records[row];
    // The name is taken now because the messages and the removal on disk need it after the record
    // has left the document.
    const QString name = record.text();
    const RemoveOutcome removed = RemoveStoredFile(core::ForExportFolder(state_), name);
    switch (removed.result) {
    case RemoveOutcome::Result::Failed:
        // The file is still there, so its record stays too.
        msg_.error(QStringLiteral("Грешка при изтриване на файл! ") + removed.description + QLatin1Char(' ') +
                   QString::number(removed.error));
        return;
    case RemoveOutcome::Result::Missing:
    case RemoveOutcome::Result::Refused:
        // The record goes in memory only; nothing else is deleted.
        record.remove();
        // Renumbering follows the removal, so that the removed record is no longer among those
        // numbered.
        RenumberCardDocs(oCard, itemId);
        if (removed.result == RemoveOutcome::Result::Missing)
            msg_.error(QStringLiteral("Файла е бил изтрит от директорията 'forexport' ръчно! В случаи че прогамата "
                                      "установи повторо ръчно изтриване на файл от тази директория всички данни за "
                                      "инвеститора ще бъдат изтрити!"));
        else
            msg_.error(core::RefusalText(name, removed.problem, core::ForExportFolder(state_)));
        FillFileList(itemId);
        return;
    case RemoveOutcome::Result::Removed:
        break;
    }
    record.remove();
    msg_.ask({QStringLiteral("Файлът беше премахнат от данните за този раздел."), kRemoveTitle, ui::Icon::None,
              ui::Buttons::Ok, ui::Answer::Ok});
    // In memory the record is now gone, so CommitCardDocRemoval is told by item and name which one
    // to take off the disk.
    RenumberCardDocs(oCard, itemId);
    // The file is gone, so its record goes from the disk at once; the
    // card's other edits wait for "Запис".
    CommitCardDocRemoval(state_, objectId_, itemId, name);
    FillFileList(itemId);
}

// Deletes the files named by the card and by the evaluation table. It needs both nodes still in
// place, and cmdDel_Click removes them straight after.
void frmCard::removeAttachedFiles()
{
    // Names are gathered from both places first. If one occurs twice, its second removal finds no
    // file, and that outcome is ignored.
    QStringList names;
    // Items marked file='1' are document records; the others hold texts and name no file.
    for (const xml::Node& record : oCard.select(QStringLiteral("item[@file='1']")))
        names << record.text();
    for (const xml::Node& docs : oElement.select(QStringLiteral("table/docs")))
        names << docs.text();
    // Refusals are collected into a single message with one line per name, instead of one box
    // after another.
    QStringList refused;
    for (const QString& name : std::as_const(names)) {
        // Other failures are ignored, as a file already gone is.
        const RemoveOutcome removed = RemoveStoredFile(core::ForExportFolder(state_), name);
        if (removed.result == RemoveOutcome::Result::Refused)
            refused << core::RefusalText(name, removed.problem, core::ForExportFolder(state_));
    }
    if (!refused.isEmpty())
        msg_.error(refused.join(QLatin1Char('\n')));
}

} // namespace project_card
