#pragma once

// The frame of the register's windows: a fixed dialog without a close box.
// Esc does nothing (none of these windows gives it a meaning), and the
// window manager's close does what the window's exit button does while that
// button is enabled, else nothing. No button is a default button, so Enter
// never presses one by surprise.

#include "widget_tools.h"

#include <QDialog>

class QPushButton;

namespace investors {

class FixedDialog : public QDialog {
    Q_OBJECT
public:
    FixedDialog(QWidget* parent, const QString& caption, int widthTwips, int heightTwips);

protected:
    // Call at the end of the constructor, once the controls exist.
    void finishLayout(QPushButton* exitButton);

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    QPushButton* exit_ = nullptr;
    int widthTwips_;
    int heightTwips_;
};

// The register's windows make their buttons with the shared helper.
using ui::plainButton;

} // namespace investors
