#include "progress_sink.h"

namespace excel_forms {

ProgressShown::ProgressShown(ProgressSink& sink, const QString& caption, int min, int max) : sink_(sink), max_(max)
{
    sink_.setCaption(caption);
    sink_.setMin(min);
    sink_.setMax(max);
    sink_.setValue(min);
    sink_.show();
}

ProgressShown::~ProgressShown()
{
    try {
        sink_.hide();
    } catch (...) {
        // Hiding a window must never turn a finished form into a failure.
    }
}

void ProgressShown::complete() { sink_.setValue(max_); }

} // namespace excel_forms
