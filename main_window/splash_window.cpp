/*
 * Shows the emblem, the name and the version while the start-up works. The constructor lays
 * everything out at fixed positions in twips and leaves Label2 empty; Form_Load gives it its text,
 * restarts the one-second timer and shows the window. The timer and Esc both set readyToClose_,
 * but of the two only Esc hides the window. SplashMessages passes each question on to the wrapped
 * Messages with the splash out of the way.
 */
#include "splash_window.h"

#include "emblem.h"
#include "widget_tools.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace mainwin {

QString BuildVersionText() { return QStringLiteral("версия ") + QStringLiteral(KALVIR_VERSION); }

frmSplash::frmSplash(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    ui::setDrawnSize(this, 4575, 2910);
    const auto px = [this](int twips) { return ui::twipsToPixels(twips, this); };
    setFixedSize(px(4575), px(2910));
    // Lets the dialog itself take the focus that Form_Load gives it, so that Esc reaches
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(px(120), px(60), px(4332), px(2712));

    Image1 = new QLabel(frame);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(px(120), px(240), px(1485), px(1305));
    Image1->setPixmap(ProgramEmblem(qMin(px(1485), px(1305))));

    Label1 = new QLabel(QStringLiteral("''Калвир''"), frame);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f = Label1->font();
    f.setPointSize(12);
    f.setBold(true);
    Label1->setFont(f);
    Label1->move(px(1500), px(480));
    Label1->adjustSize();

    Label2 = new QLabel(frame);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(px(2220), px(840));

    tmrDelay = new QTimer(this);
    tmrDelay->setObjectName(QStringLiteral("tmrDelay"));
    tmrDelay->setSingleShot(true);
    connect(tmrDelay, &QTimer::timeout, this, &frmSplash::tmrDelay_Timer);
}

void frmSplash::Form_Load()
{
    Label2->setText(BuildVersionText());
    Label2->adjustSize();
    readyToClose_ = false;
    tmrDelay->setInterval(1000);
    tmrDelay->start();
    // rect() starts at 0,0: a window of 300 by 200 has its centre at (149, 99), so on an area
    // centred at (960, 520) it moves to (811, 421).
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    show();
    setFocus();
    QCoreApplication::processEvents();
}

QString frmSplash::VersionText() const { return Label2->text(); }

void frmSplash::keyPressEvent(QKeyEvent* event)
{
    // Handled here and not passed on, because QDialog would answer Esc with reject(). The window
    // is only hidden, so its owner can still use and close it.
    if (event->key() == Qt::Key_Escape) {
        readyToClose_ = true;
        tmrDelay->stop();
        hide();
        return;
    }
    QDialog::keyPressEvent(event);
}

ui::Answer SplashMessages::ask(const ui::MessageBox& box)
{
    const bool shown = splash_.isVisible();
    if (shown)
        splash_.hide();
    const ui::Answer answer = inner_.ask(box);
    if (shown)
        splash_.show();
    return answer;
}

void frmSplash::tmrDelay_Timer()
{
    tmrDelay->stop();
    readyToClose_ = true;
}

} // namespace mainwin
