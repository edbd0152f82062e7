#pragma once

// frmProgress: the modeless progress window of long work (consolidation,
// spreadsheet output). Callers set the frame's caption and the bar's
// limits and value, show it and hide it; it repaints as the value moves,
// while the work keeps the event loop busy.

#include <QDialog>
#include <QElapsedTimer>

class QGroupBox;
class QProgressBar;

namespace mainwin {

class frmProgress : public QDialog {
    Q_OBJECT
public:
    explicit frmProgress(QWidget* parent = nullptr);

    QGroupBox* fraProgress = nullptr;
    QProgressBar* pBar = nullptr;

    void setCaption(const QString& caption); // fraProgress.Caption
    QString caption() const;
    void setMin(int value);
    void setMax(int value);
    void setValue(int value);
    int Min() const;
    int Max() const;
    int Value() const;

    // Shown modeless, centred on the screen, and painted at once.
    void showModeless();
    // Paints now and lets the window system catch up; no user input is
    // taken while the work runs.
    void Refresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QElapsedTimer sinceRepaint_;
};

} // namespace mainwin
