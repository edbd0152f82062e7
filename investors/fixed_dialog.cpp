#include "fixed_dialog.h"

#include "widget_tools.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>

namespace investors {

FixedDialog::FixedDialog(QWidget* parent, const QString& caption, int widthTwips, int heightTwips)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      widthTwips_(widthTwips),
      heightTwips_(heightTwips)
{
    setWindowTitle(caption);
    ui::setDrawnSize(this, widthTwips, heightTwips);
    setModal(true);
}

void FixedDialog::finishLayout(QPushButton* exitButton)
{
    exit_ = exitButton;
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // The size the window was drawn with, or what its controls need when the
    // font asks for more.
    if (layout())
        layout()->activate();
    const QSize drawn(ui::twipsToPixels(widthTwips_, this), ui::twipsToPixels(heightTwips_, this));
    setFixedSize(drawn.expandedTo(minimumSizeHint()));
}

void FixedDialog::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (exit_ && exit_->isEnabled() && exit_->isVisible())
        exit_->click();
}

void FixedDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FixedDialog::reject()
{
    // Esc and the window manager come here; neither closes the window.
}

} // namespace investors
