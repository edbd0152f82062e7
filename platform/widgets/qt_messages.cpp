#include "qt_messages.h"

#include <QApplication>
#include <QAbstractButton>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

namespace ui {

bool installQtTranslation(const QString& folder)
{
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_bg"), from)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

namespace {
QMessageBox::Icon toIcon(Icon i)
{
    switch (i) {
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Question: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButton toButton(Answer a)
{
    switch (a) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    default: return QMessageBox::No;
    }
}
} // namespace

namespace {
// While a box is up it shows the normal cursor; the wait cursor of the work
// around it, if any, is back once the box is answered.
class NormalCursorWhileUp {
public:
    NormalCursorWhileUp() : pushed_(QApplication::overrideCursor() != nullptr)
    {
        if (pushed_)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalCursorWhileUp()
    {
        if (pushed_)
            QApplication::restoreOverrideCursor();
    }
    NormalCursorWhileUp(const NormalCursorWhileUp&) = delete;
    NormalCursorWhileUp& operator=(const NormalCursorWhileUp&) = delete;

private:
    bool pushed_;
};

// The window the box belongs to: the given one, else the active one unless
// it was hidden (the splash hides itself for the boxes of the start-up).
QWidget* ownerOf(QWidget* given)
{
    if (given)
        return given;
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : nullptr;
}
} // namespace

Answer QtMessages::ask(const MessageBox& box)
{
    QMessageBox mb(ownerOf(parent_));
    mb.setWindowTitle(box.title.isEmpty() ? applicationTitle() : box.title);
    QString text = box.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    mb.setText(text);
    mb.setIcon(toIcon(box.icon));
    QMessageBox::StandardButtons buttons;
    switch (box.buttons) {
    case Buttons::Ok: buttons = QMessageBox::Ok; break;
    case Buttons::OkCancel: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Buttons::YesNo: buttons = QMessageBox::Yes | QMessageBox::No; break;
    case Buttons::YesNoCancel: buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    mb.setStandardButtons(buttons);
    // The standard buttons keep their usual names, also where Qt's own
    // texts are Bulgarian: several texts say "Натиснете OK … или Cancel".
    const std::pair<QMessageBox::StandardButton, const char*> names[] = {
        {QMessageBox::Ok, "OK"}, {QMessageBox::Cancel, "Cancel"}, {QMessageBox::Yes, "Yes"}, {QMessageBox::No, "No"}};
    for (const auto& [button, name] : names)
        if (QAbstractButton* b = mb.button(button))
            b->setText(QString::fromLatin1(name));
    if (buttons.testFlag(toButton(box.defaultAnswer)))
        mb.setDefaultButton(toButton(box.defaultAnswer));
    if (buttons.testFlag(QMessageBox::Cancel))
        mb.setEscapeButton(QMessageBox::Cancel);
    else if (box.buttons == Buttons::YesNo)
        mb.setEscapeButton(QMessageBox::No);
    const int r = [&mb] {
        const NormalCursorWhileUp cursor;
        return mb.exec();
    }();
    switch (r) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return box.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

} // namespace ui
