#pragma once

// Sets the application's font to `points` for its lifetime (0 keeps the
// default), then puts the previous font back.

#include <QApplication>
#include <QFont>

namespace testing_support {

class ApplicationFont {
public:
    explicit ApplicationFont(int points) : saved_(QApplication::font())
    {
        if (points > 0) {
            QFont font = saved_;
            font.setPointSize(points);
            QApplication::setFont(font);
        }
    }
    ~ApplicationFont() { QApplication::setFont(saved_); }
    ApplicationFont(const ApplicationFont&) = delete;
    ApplicationFont& operator=(const ApplicationFont&) = delete;

private:
    QFont saved_;
};

} // namespace testing_support
