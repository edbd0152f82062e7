#include "screen_fit.h"

#include "twips.h"
#include "widget_tools.h"

#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace ui {

namespace {

constexpr const char* kDrawnProperty = "kalvirDrawnTwips";
constexpr const char* kScaleProperty = "kalvirScale";
constexpr const char* kScaleForFontProperty = "kalvirScaleForFont";
constexpr const char* kScrollsProperty = "kalvirScrollsToFit";

// Before any window has shown, a frame like a common window manager's:
// a title bar, thin borders and a handle at the bottom.
QMargins& seenFrame()
{
    static QMargins frame(4, 30, 4, 8);
    return frame;
}

QScreen* screenOf(const QWidget* window)
{
    if (const QWindow* handle = window->windowHandle())
        if (handle->screen())
            return handle->screen();
    if (const QWidget* parent = window->parentWidget())
        return parent->window()->screen();
    return window->screen();
}

// The frame of a shown window as the window manager drew it, else the last
// one seen.
QMargins frameOf(const QWidget* window)
{
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    if (const QWindow* handle = window->windowHandle()) {
        const QMargins m = handle->frameMargins();
        if (window->isVisible() && !m.isNull()) {
            seenFrame() = m;
            return m;
        }
    }
    return seenFrame();
}

QSize roomFor(const QWidget* window, const QMargins& frame)
{
    const QScreen* screen = screenOf(window);
    if (!screen)
        return {};
    const QSize available = screen->availableGeometry().size();
    return QSize(std::max(0, available.width() - frame.left() - frame.right()),
                 std::max(0, available.height() - frame.top() - frame.bottom()));
}

bool scrollsToFit(const QWidget* window) { return window->property(kScrollsProperty).toBool(); }

bool exceeds(const QSize& size, const QSize& room)
{
    return size.width() > room.width() || size.height() > room.height();
}

// Moves a window, frame included, onto its screen's available room.
void keepFrameOnScreen(QWidget* window)
{
    const QScreen* screen = screenOf(window);
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = window->geometry().marginsAdded(frameOf(window));
    int x = frame.left();
    int y = frame.top();
    if (frame.right() > available.right())
        x -= frame.right() - available.right();
    if (frame.bottom() > available.bottom())
        y -= frame.bottom() - available.bottom();
    x = std::max(x, available.left());
    y = std::max(y, available.top());
    if (x != frame.left() || y != frame.top())
        window->move(x, y); // a window's position is its frame's
}

// Puts the window's content into a scroll area, so that a window whose
// smallest size does not fit the screen still shows every part.
void scrollContent(QWidget* window, const QSize& room)
{
    auto* content = new QWidget;
    QSize least = window->minimumSize();
    if (QLayout* layout = window->layout()) {
        least = least.expandedTo(layout->totalMinimumSize());
        content->setLayout(layout); // takes the layout's widgets along
    } else {
        // Placed by hand: the parts keep their places inside the content.
        least = least.expandedTo(window->size());
        const QList<QWidget*> parts = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* part : parts) {
            if (part->isWindow())
                continue;
            const bool shown = !part->isHidden();
            const QRect place = part->geometry();
            part->setParent(content);
            part->setGeometry(place);
            part->setVisible(shown);
        }
    }
    content->setMinimumSize(least);
    // The window keeps as much of its smallest size as the screen holds.
    window->setMinimumSize(least.boundedTo(room));
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    auto* area = new QScrollArea(window);
    area->setObjectName(QStringLiteral("screenFitScrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
    window->setProperty(kScrollsProperty, true);

    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    window->resize((least + QSize(bar, bar)).boundedTo(room));
}

// Fits the window to its screen each time it shows; in the first moments
// after, the window manager's frame arrives and is taken into account too.
class ScreenKeeper : public QObject {
public:
    explicit ScreenKeeper(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            fit();
            settling_ = QDeadlineTimer(1500);
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // Only when the window manager's frame arrives and differs from
            // the one assumed; other moves and sizes are the user's.
            if (window_->isVisible() && !settling_.hasExpired() && !busy_ && frameOf(window_) != fittedFrame_)
                fit();
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool maximised() const { return window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen); }

    void fit()
    {
        const QSize room = roomOnScreen(window_);
        if (room.isEmpty())
            return;
        busy_ = true;
        fittedFrame_ = frameOf(window_);
        QSize least = window_->minimumSize();
        if (window_->layout())
            least = least.expandedTo(window_->layout()->totalMinimumSize());
        if (!scrollsToFit(window_) && exceeds(least, room))
            scrollContent(window_, room);
        if (!maximised()) {
            if (exceeds(window_->size(), room))
                window_->resize(window_->size().boundedTo(room).expandedTo(window_->minimumSize()));
            keepFrameOnScreen(window_);
        }
        busy_ = false;
    }

    QWidget* window_;
    QDeadlineTimer settling_;
    QMargins fittedFrame_;
    bool busy_ = false;
};

} // namespace

void setDrawnSize(QWidget* window, int widthTwips, int heightTwips)
{
    if (!window)
        return;
    if (!window->property(kDrawnProperty).isValid())
        new ScreenKeeper(window);
    window->setProperty(kDrawnProperty, QSize(widthTwips, heightTwips));
    window->setProperty(kScaleProperty, QVariant());
}

QSize roomOnScreen(const QWidget* window)
{
    if (!window)
        return {};
    const QWidget* top = window->window();
    return roomFor(top, frameOf(top));
}

double windowScale(const QWidget* reference)
{
    const double font = fontScale();
    if (!reference)
        return font;
    QWidget* window = reference->window();
    // Chosen again only when the application's font changes.
    const QVariant chosen = window->property(kScaleProperty);
    if (chosen.isValid() && window->property(kScaleForFontProperty).toDouble() == font)
        return chosen.toDouble();
    const QVariant drawn = window->property(kDrawnProperty);
    if (!drawn.isValid())
        return font;
    const QSize twips = drawn.toSize();
    const QSize room = roomOnScreen(window);
    double scale = font;
    const double perTwip = window->logicalDpiX() / double(grid::kTwipsPerInch);
    if (twips.width() > 0 && room.width() > 0)
        scale = std::min(scale, (room.width() - 0.5) / (twips.width() * perTwip));
    if (twips.height() > 0 && room.height() > 0)
        scale = std::min(scale, (room.height() - 0.5) / (twips.height() * perTwip));
    scale = std::max(1.0, scale);
    window->setProperty(kScaleProperty, scale);
    window->setProperty(kScaleForFontProperty, font);
    return scale;
}

void widenWithinScreen(QWidget* part, int wanted)
{
    QWidget* window = part->window();
    if (QLayout* layout = window->layout())
        layout->activate();
    const int now = std::max(part->minimumWidth(), part->minimumSizeHint().width());
    const int spare = std::max(0, roomOnScreen(window).width() - window->minimumSizeHint().width());
    part->setMinimumWidth(std::max(now, std::min(wanted, now + spare)));
}

} // namespace ui
