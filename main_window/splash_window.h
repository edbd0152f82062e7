#pragma once

// frmSplash: the product name and the version while the start-up runs.
// Modeless; it closes with the start-up, or earlier on Esc. Its one-shot
// timer only marks that the delay is over.

#include "messages.h"

#include <QDialog>

class QLabel;
class QTimer;

namespace mainwin {

// "версия <major>.<minor>.<revision>" of the build.
QString BuildVersionText();

class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    // The load event: version text, timer on, window shown, one yield to
    // the event loop so that it paints.
    void Form_Load();

    QString VersionText() const;
    bool ReadyToClose() const { return readyToClose_; }
    void setReadyToClose(bool ready) { readyToClose_ = ready; }

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Image1 = nullptr;
    QTimer* tmrDelay = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void tmrDelay_Timer();
    bool readyToClose_ = false;
};

// The boxes shown while the splash is up. The splash stays on top of every
// other window, so it steps aside while a box is up and comes back after it
// (unless Esc had hidden it before).
class SplashMessages : public ui::Messages {
public:
    SplashMessages(frmSplash& splash, ui::Messages& inner) : splash_(splash), inner_(inner) {}
    ui::Answer ask(const ui::MessageBox& box) override;

private:
    frmSplash& splash_;
    ui::Messages& inner_;
};

} // namespace mainwin
