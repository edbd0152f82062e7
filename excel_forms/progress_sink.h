#pragma once

// The progress window as the forms drive it: a caption, a bar with its
// limits and value, shown while one form is written and hidden on every
// path. The main window implements it over frmProgress; tests record it.

#include <QString>

namespace excel_forms {

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void setCaption(const QString& caption) = 0;
    virtual void setMin(int value) = 0;
    virtual void setMax(int value) = 0;
    virtual void setValue(int value) = 0;
    virtual int value() const = 0;
    // Modeless, painted at once.
    virtual void show() = 0;
    virtual void hide() = 0;

    // One more grid row copied.
    void advance() { setValue(value() + 1); }
};

// For writers run without a window (benchmarks, the card's own tests).
class NullProgress : public ProgressSink {
public:
    void setCaption(const QString&) override {}
    void setMin(int) override {}
    void setMax(int) override {}
    void setValue(int value) override { value_ = value; }
    int value() const override { return value_; }
    void show() override {}
    void hide() override {}

private:
    int value_ = 0;
};

// Shows the window for one form and hides it when the form ends, also when
// it fails.
class ProgressShown {
public:
    ProgressShown(ProgressSink& sink, const QString& caption, int min, int max);
    ~ProgressShown();
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

    // The bar at its end once the form is complete.
    void complete();

private:
    ProgressSink& sink_;
    int max_;
};

} // namespace excel_forms
