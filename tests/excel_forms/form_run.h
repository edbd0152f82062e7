#pragma once

// Runs one sheet driver on a fixture into a print session of its own and
// gives the sheet back, with a progress window that records what it was
// told.

#include "forms_fixture.h"
#include "print_session.h"
#include "progress_sink.h"
#include "sheet_drivers.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

namespace forms_test {

class RecordingProgress : public excel_forms::ProgressSink {
public:
    void setCaption(const QString& c) override { caption = c; }
    void setMin(int v) override { min = v; }
    void setMax(int v) override { max = v; }
    void setValue(int v) override
    {
        value_ = v;
        if (failAt >= 0 && v >= failAt)
            throw std::runtime_error("Приложението за електронни таблици е затворено");
    }
    int value() const override { return value_; }
    void show() override { ++shows, visible = true; }
    void hide() override { ++hides, visible = false; }

    QString caption;
    int min = 0, max = 0;
    int shows = 0, hides = 0;
    bool visible = false;
    // A value at which the window "fails" (the user closing it mid-form).
    int failAt = -1;

private:
    int value_ = 0;
};

enum class Form { FR1, FR5, FR2, Spec };

struct Printed {
    excel_forms::PrintSession session;
    excel_forms::FormResult result;
    RecordingProgress progress;
    bool hasSheet() const { return session.sheetCount() > 0; }
    const workbook::Sheet& sheet() const { return session.book().sheet(0); }
};

inline std::unique_ptr<Printed> Print(FormsFixture& fx, Form form, const grid::GridData& grid,
                                      const excel_forms::SpecInfo& spec = {})
{
    auto p = std::make_unique<Printed>();
    const excel_forms::FormInput in{fx.state(), grid, p->progress};
    switch (form) {
    case Form::FR1: p->result = excel_forms::PrintFinancingPlanToExcel(p->session, in); break;
    case Form::FR5: p->result = excel_forms::PrintExternalSourcesToExcel(p->session, in); break;
    case Form::FR2: p->result = excel_forms::PrintNamedDistributionToExcel(p->session, in); break;
    case Form::Spec: p->result = excel_forms::PrintSpecToExcel(p->session, in, spec); break;
    }
    return p;
}

} // namespace forms_test
